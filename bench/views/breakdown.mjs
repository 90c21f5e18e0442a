// Where the Markdown view's time goes, step by step, in the real program's page.
//
//   xvfb-run -a -s "-screen 0 1600x1200x24" node bench/views/breakdown.mjs
import { App } from "../../e2e/harness/index.mjs";
import { markdownOfSize } from "./fixture.mjs";
import { pageBundle, timeInPage } from "./page-timing.mjs";

// Label, bytes and samples. Each sample runs on a task of its own, so the drawing it replaces has
// been laid out, as between two inputs of the live preview.
const SIZES = [
  ["20 KB", 20_000, 31],
  ["1 MB", 1_000_000, 5],
];

// Returns the step times of one sample, in order: parse, sanitize, insert (replacing the drawing
// before), rewrite references.
const stepsBody = `
  const steps = window.__quirrelSteps;
  const target = window.__benchTarget ??= document.body.appendChild(document.createElement("div"));
  const time = (step) => {
    const start = performance.now();
    const result = step();
    return [performance.now() - start, result];
  };
  const [parse, html] = time(() => steps.parse(window.__benchText));
  const [sanitize, clean] = time(() => steps.sanitize(html));
  const [insert] = time(() => (target.innerHTML = clean));
  const [rewrite] = time(() => steps.rewrite(target, "file:///home/me/docs/"));
  return [parse, sanitize, insert, rewrite];`;

const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];

const app = await App.start();
const lines = [
  "| Size | parse | sanitize | insert (replace the drawing) | rewrite references | view's steps / (parse + sanitize) |",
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
    const viewSteps = median(runs.map(([parse, sanitize, insert, rewrite]) => parse + sanitize + insert + rewrite));
    const baseline = median(runs.map(([parse, sanitize]) => parse + sanitize));
    const cells = [...steps.map((time) => `${time.toFixed(1)} ms`), (viewSteps / baseline).toFixed(2)];
    lines.push(`| ${label} | ${cells.join(" | ")} |`);
  }
} finally {
  await app.close();
}
console.log(lines.join("\n"));
