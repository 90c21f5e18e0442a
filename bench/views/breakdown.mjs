// Where the Markdown view's time goes, step by step, in the real program's page.
//
//   xvfb-run -a -s "-screen 0 1600x1200x24" node bench/views/breakdown.mjs
import { App } from "../../e2e/harness/index.mjs";
import { markdownOfSize } from "./fixture.mjs";
import { pageBundle, timeInPage } from "./page-timing.mjs";

const SIZES = [
  ["20 KB", 20_000, 15],
  ["1 MB", 1_000_000, 5],
];

// Returns the step times of one run, in order: parse, sanitize alone, sanitize with the
// reference rewrite (the view's own), insert. The view runs parse, the third and the fourth.
const stepsBody = `
  const steps = window.__quirrelSteps;
  const target = window.__benchTarget ??= document.body.appendChild(document.createElement("div"));
  const times = [];
  let start = performance.now();
  const html = steps.parse(window.__benchText);
  times.push(performance.now() - start);
  start = performance.now();
  steps.sanitize(html);
  times.push(performance.now() - start);
  start = performance.now();
  const clean = steps.sanitizeForFolder(html, "file:///home/me/docs/");
  times.push(performance.now() - start);
  start = performance.now();
  target.innerHTML = clean;
  times.push(performance.now() - start);
  target.replaceChildren();
  return times;`;

const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];

const app = await App.start();
const lines = [
  "| Size | parse | sanitize | sanitize + rewrite references | insert (innerHTML) | view's steps / (parse + sanitize) |",
  "|---|---:|---:|---:|---:|---:|",
];
try {
  await app.pageReady();
  await app.session.execute(`${await pageBundle("./breakdown-entry.js")}; return typeof window.__quirrelSteps;`);
  for (const [label, bytes, runCount] of SIZES) {
    await app.session.execute("window.__benchText = arguments[0];", markdownOfSize(bytes));
    const runs = [];
    for (let i = 0; i < runCount; i += 1) runs.push(await timeInPage(app.session, stepsBody, i));
    const steps = [0, 1, 2, 3].map((step) => median(runs.map((run) => run[step])));
    const viewSteps = median(runs.map(([parse, , sanitizeForFolder, insert]) => parse + sanitizeForFolder + insert));
    const baseline = median(runs.map(([parse, sanitize]) => parse + sanitize));
    const cells = [...steps.map((time) => `${time.toFixed(1)} ms`), (viewSteps / baseline).toFixed(2)];
    lines.push(`| ${label} | ${cells.join(" | ")} |`);
  }
} finally {
  await app.close();
}
console.log(lines.join("\n"));
