// Where the Markdown view's time goes, step by step, in the real program's page.
//
//   xvfb-run -a -s "-screen 0 1600x1200x24" node bench/views/breakdown.mjs
import { App } from "../../e2e/harness/index.mjs";
import { markdownOfSize } from "./fixture.mjs";
import { pageBundle, timeInPage } from "./page-timing.mjs";

// Label, bytes, samples, and how many times each sample repeats every step: the page's clock
// ticks in whole milliseconds, so a small document's steps are timed in batches.
const SIZES = [
  ["20 KB", 20_000, 9, 20],
  ["1 MB", 1_000_000, 5, 1],
];

// Returns the step times of one sample, in order: parse, sanitize alone, sanitize with the
// reference rewrite (the view's own), insert. The view runs parse, the third and the fourth.
// Each insert replaces the drawing before it, as each input does in the live preview.
const stepsBody = `
  const steps = window.__quirrelSteps;
  const target = window.__benchTarget ??= document.body.appendChild(document.createElement("div"));
  const repeat = window.__benchRepeat;
  const batch = (step) => {
    const results = [];
    const start = performance.now();
    for (let i = 0; i < repeat; i += 1) results.push(step(i));
    times.push((performance.now() - start) / repeat);
    return results;
  };
  const times = [];
  const [html] = batch(() => steps.parse(window.__benchText));
  batch(() => steps.sanitize(html));
  const fragments = batch(() => steps.sanitizeForFolder(html, "file:///home/me/docs/"));
  batch((i) => target.replaceChildren(fragments[i]));
  return times;`;

const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];

const app = await App.start();
const lines = [
  "| Size | parse | sanitize | sanitize + rewrite references | insert (move the nodes in) | view's steps / (parse + sanitize) |",
  "|---|---:|---:|---:|---:|---:|",
];
try {
  await app.pageReady();
  await app.session.execute(`${await pageBundle("./breakdown-entry.js")}; return typeof window.__quirrelSteps;`);
  for (const [label, bytes, runCount, repeat] of SIZES) {
    await app.session.execute("window.__benchText = arguments[0]; window.__benchRepeat = arguments[1];", markdownOfSize(bytes), repeat);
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
