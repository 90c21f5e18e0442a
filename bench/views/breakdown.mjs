// Where the Markdown view's time goes, step by step, in the real program's page.
//
//   xvfb-run -a -s "-screen 0 1600x1200x24" node bench/views/breakdown.mjs
import { pathToFileURL } from "node:url";
import { App } from "../../e2e/harness/index.mjs";
import { figureFiles, markdownOfSize } from "./fixture.mjs";
import { installSteps, timeInPage } from "./page-timing.mjs";

// Label, bytes and samples per kind. Each sample runs on a task of its own, so the drawing it
// replaces has been laid out, as between two inputs of the live preview.
const SIZES = [
  ["20 KB", 20_000, 60],
  ["1 MB", 1_000_000, 6],
];

// One sample, of the kind `index % 3`:
// 0. the view's steps: parse, sanitize, insert (replacing the drawing before), rewrite references;
// 1. the insert in two: tearing the drawing down, then building the new one in the empty target;
// 2. building the new one with its images taken out, in the empty target (the drawing is then
//    put back whole, untimed, for the next sample to replace).
const sampleBody = `
  const steps = window.__quirrelSteps;
  const target = window.__benchTarget ??= document.body.appendChild(document.createElement("div"));
  const time = (step) => {
    const start = performance.now();
    const result = step();
    return [performance.now() - start, result];
  };
  const [parse, html] = time(() => steps.parse(window.__benchText));
  const [sanitize, clean] = time(() => steps.sanitize(html));
  switch (index % 3) {
    case 0: {
      const [insert] = time(() => (target.innerHTML = clean));
      const [rewrite] = time(() => steps.rewrite(target, window.__benchBase));
      return [parse, sanitize, insert, rewrite];
    }
    case 1: {
      const [teardown] = time(() => target.replaceChildren());
      const [build] = time(() => (target.innerHTML = clean));
      return [teardown, build];
    }
    default: {
      target.replaceChildren();
      const [buildWithoutImages] = time(() => (target.innerHTML = clean.replace(/<img [^>]*>/g, "")));
      target.innerHTML = clean;
      return [buildWithoutImages];
    }
  }`;

// The page's clock ticks in whole milliseconds, so a step of a few milliseconds has no useful
// median. The mean over many samples, without the tenth at either end (where the collector's
// pauses land), resolves it to a tenth of a millisecond.
function trimmedMean(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const cut = Math.floor(sorted.length / 10);
  const kept = sorted.slice(cut, sorted.length - cut);
  return kept.reduce((sum, value) => sum + value, 0) / kept.length;
}

const ms = (time) => `${time.toFixed(1)} ms`;

const app = await App.start({ files: figureFiles("Documents/docs") });
// The folder the document lives in, with its images.
const base = `${pathToFileURL(app.home.path("Documents/docs")).href}/`;
const views = [
  "| Size | parse | sanitize | insert (replace the drawing) | rewrite references | view's steps / (parse + sanitize) |",
  "|---|---:|---:|---:|---:|---:|",
];
const inserts = [
  "| Size | tear down the drawing | build the new one | build it without its images |",
  "|---|---:|---:|---:|",
];
try {
  await app.pageReady();
  await installSteps(app.session);
  for (const [label, bytes, samples] of SIZES) {
    await app.session.execute("window.__benchText = arguments[0]; window.__benchBase = arguments[1];", markdownOfSize(bytes), base);
    const kinds = [[], [], []];
    for (let i = 0; i < samples * 3; i += 1) kinds[i % 3].push(await timeInPage(app.session, sampleBody, i));
    const [steps, halves, withoutImages] = kinds;
    const column = (runs, index) => trimmedMean(runs.map((run) => run[index]));
    const view = trimmedMean(steps.map((run) => run.reduce((sum, time) => sum + time, 0)));
    const baseline = trimmedMean(steps.map(([parse, sanitize]) => parse + sanitize));
    views.push(`| ${label} | ${[0, 1, 2, 3].map((i) => ms(column(steps, i))).join(" | ")} | ${(view / baseline).toFixed(2)} |`);
    inserts.push(`| ${label} | ${ms(column(halves, 0))} | ${ms(column(halves, 1))} | ${ms(column(withoutImages, 0))} |`);
  }
} finally {
  await app.close();
}
console.log([...views, "", ...inserts].join("\n"));
