#!/usr/bin/env node
// Markdown benchmark: marked's parse of generated documents in Node and in WebKit's JavaScript
// engine, in one run. The engine runs twice: as the jsc shell of the web view's engine version,
// for the marked release as published ("release", the marked-pristine package) and as the page
// installs it ("patched"); and as the running program's own page, for the patched build and for
// DOMPurify's sanitize, which needs a document model (in Node it runs on jsdom). Prints Markdown
// tables; see README.md. Needs the built program and a display (xvfb-run).
//
//   xvfb-run -a node bench/markdown/run.mjs [--timeout SECONDS] [--fixtures readme-22k,doc-1m,doc-10m]
import { execFileSync, spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { availableParallelism, loadavg, tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { parseArgs } from "node:util";
import { createRequire } from "node:module";
import createDOMPurify from "dompurify";
import { JSDOM } from "jsdom";
import { marked as patched } from "marked";
import { marked as release } from "marked-pristine";
import { App } from "../../e2e/harness/index.mjs";
import { installSteps, timeInPage } from "../views/page-timing.mjs";
import { FIXTURES, generateMarkdown } from "./fixtures.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const require = createRequire(import.meta.url);
const OPTIONS = { async: false, gfm: true };

const { values: args } = parseArgs({
  options: {
    timeout: { type: "string", default: "120" },
    fixtures: { type: "string", default: FIXTURES.map((fixture) => fixture.name).join(",") },
  },
});
const timeoutSeconds = Number(args.timeout);
const chosen = FIXTURES.filter((fixture) => args.fixtures.split(",").includes(fixture.name));

/** Fewer runs for the large documents; the median is still taken. */
function runsFor(bytes) {
  if (bytes <= 64 * 1024) return 21;
  if (bytes <= 2 * 1024 * 1024) return 5;
  return 3;
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

function findJsc() {
  if (process.env.JSC) return process.env.JSC;
  if (existsSync("/usr/bin/jsc")) return "/usr/bin/jsc";
  const files = execFileSync("dpkg", ["-L", "libjavascriptcoregtk-4.0-bin"], { encoding: "utf8" }).split("\n");
  const jsc = files.find((file) => file.endsWith("/jsc"));
  if (!jsc) throw new Error("No jsc shell: install libjavascriptcoregtk-4.0-bin or set JSC.");
  return jsc;
}

function engineVersion() {
  try {
    return execFileSync("dpkg-query", ["-W", "-f", "${Version}", "libjavascriptcoregtk-4.0-18"], { encoding: "utf8" });
  } catch {
    return "unknown";
  }
}

function timeInNode(parse, text, runs) {
  const times = [];
  for (let i = 0; i < runs; i++) {
    const start = performance.now();
    parse(text);
    times.push(performance.now() - start);
  }
  return { median: median(times), runs: times.length, cut: false };
}

/** Runs the engine in its own process, so that a run cut off by the timeout ends cleanly. */
function timeInEngine(jsc, markedModule, file, runs, warmUpFile) {
  const result = spawnSync(jsc, ["-m", join(here, "jsc-parse.mjs"), "--", markedModule, file, String(runs), warmUpFile], {
    encoding: "utf8",
    timeout: timeoutSeconds * 1000,
    maxBuffer: 1 << 20,
  });
  const times = (result.stdout ?? "")
    .split("\n")
    .filter((line) => line.startsWith("run "))
    .map((line) => Number(line.slice(4)));
  const cut = result.error?.code === "ETIMEDOUT" || result.signal !== null;
  if (!cut && result.status !== 0) throw new Error(`jsc failed: ${result.stderr}`);
  return { median: times.length ? median(times) : NaN, runs: times.length, cut };
}

// One timed call in the page, on its own task: `step` is "parse" (of the document) or "sanitize"
// (of its parsed markup, kept from the first parse).
const pageStepBody = `
  const bench = window.__quirrelSteps;
  const step = index;
  window.__benchHtml ??= bench.parse(window.__benchText);
  const input = step === "parse" ? window.__benchText : window.__benchHtml;
  const start = performance.now();
  bench[step](input);
  return performance.now() - start;`;

async function timeInPageSteps(session, text, runs) {
  await session.execute("window.__benchText = arguments[0]; window.__benchHtml = undefined;", text);
  const measure = async (step, count) => {
    const times = [];
    for (let i = 0; i < count; i++) times.push(await timeInPage(session, pageStepBody, step));
    return { median: median(times), runs: times.length, cut: false };
  };
  return { parse: await measure("parse", runs), sanitize: await measure("sanitize", sanitizeRunsFor(text.length)) };
}

function sanitizeRunsFor(bytes) {
  return Math.min(runsFor(bytes), bytes > 2 << 20 ? 1 : 5);
}

function formatTime(measure) {
  if (!measure.runs) return `> ${timeoutSeconds} s`;
  const ms = measure.median;
  const text = ms >= 10000 ? `${(ms / 1000).toFixed(1)} s` : ms >= 100 ? `${ms.toFixed(0)} ms` : `${ms.toFixed(1)} ms`;
  return measure.cut ? `${text} (${measure.runs} run${measure.runs > 1 ? "s" : ""}, then cut off)` : text;
}

function formatRatio(engine, node) {
  if (!engine.runs) return `> ${(timeoutSeconds * 1000 / node.median).toFixed(0)}`;
  return (engine.median / node.median).toFixed(2);
}

const jsc = findJsc();
const folder = mkdtempSync(join(tmpdir(), "quirrel-markdown-bench-"));
const purify = createDOMPurify(new JSDOM("").window);
const modules = {
  release: require.resolve("marked-pristine").replace(/[^/]+$/, "marked.esm.js"),
  patched: require.resolve("marked").replace(/[^/]+$/, "marked.esm.js"),
};

const app = await App.start();
try {
  await app.pageReady();
  await installSteps(app.session);
  const files = new Map();
  for (const fixture of FIXTURES.filter((f) => f === FIXTURES[0] || chosen.includes(f))) {
    const text = generateMarkdown(fixture.bytes);
    const file = join(folder, `${fixture.name}.md`);
    writeFileSync(file, text);
    files.set(fixture.name, { text, file, bytes: Buffer.byteLength(text) });
  }
  const warmUp = files.get(FIXTURES[0].name);
  for (let i = 0; i < 3; i++) {
    release.parse(warmUp.text, OPTIONS);
    purify.sanitize(patched.parse(warmUp.text, OPTIONS));
  }
  await timeInPageSteps(app.session, warmUp.text, 3);

  const loadBefore = loadavg()[0];
  const rows = [];
  for (const fixture of chosen) {
    const { text, file, bytes } = files.get(fixture.name);
    const runs = runsFor(bytes);
    const html = patched.parse(text, OPTIONS);
    const row = {
      name: fixture.name,
      size: bytes >= 1 << 20 ? `${(bytes / (1 << 20)).toFixed(1)} MB` : `${(bytes / 1024).toFixed(0)} KB`,
      nodeRelease: timeInNode((t) => release.parse(t, OPTIONS), text, runs),
      nodePatched: timeInNode((t) => patched.parse(t, OPTIONS), text, runs),
      engineRelease: timeInEngine(jsc, modules.release, file, runs, warmUp.file),
      enginePatched: timeInEngine(jsc, modules.patched, file, runs, warmUp.file),
      sanitize: timeInNode((h) => purify.sanitize(h), html, sanitizeRunsFor(bytes)),
      page: await timeInPageSteps(app.session, text, runs),
    };
    rows.push(row);
    process.stderr.write(`measured ${fixture.name}\n`);
  }

  console.log(`marked ${require("marked/package.json").version}, parse with { async: false, gfm: true }; ${new Date().toISOString()}`);
  console.log(`Node ${process.version}; engine: ${jsc}, WebKitGTK JavaScriptCore ${engineVersion()}`);
  console.log(
    `Load average ${loadBefore.toFixed(1)} before, ${loadavg()[0].toFixed(1)} after, on ${availableParallelism()} cores` +
      (loadBefore > availableParallelism() ? " (busy machine: times are inflated)" : ""),
  );
  console.log(`Engine runs cut off after ${timeoutSeconds} s; medians of the runs that finished.\n`);
  console.log(
    "| Document | Size | Node, release | Node, patched | Engine, release | Engine, patched | Engine/Node, release | Engine/Node, patched | sanitize, Node + jsdom |",
  );
  console.log("|---|---|---|---|---|---|---|---|---|");
  for (const row of rows) {
    console.log(
      `| ${row.name} | ${row.size} | ${formatTime(row.nodeRelease)} | ${formatTime(row.nodePatched)} | ` +
        `${formatTime(row.engineRelease)} | ${formatTime(row.enginePatched)} | ` +
        `${formatRatio(row.engineRelease, row.nodeRelease)} | ${formatRatio(row.enginePatched, row.nodePatched)} | ` +
        `${formatTime(row.sanitize)} |`,
    );
  }
  console.log("\nThe same engine in the program's page (patched marked as the page bundles it; DOMPurify):\n");
  console.log(
    "| Document | Size | parse, Node, release | parse, web view | Web view/Node, release | sanitize, Node + jsdom | sanitize, web view | Web view/Node |",
  );
  console.log("|---|---|---|---|---|---|---|---|");
  for (const row of rows) {
    console.log(
      `| ${row.name} | ${row.size} | ${formatTime(row.nodeRelease)} | ${formatTime(row.page.parse)} | ` +
        `${formatRatio(row.page.parse, row.nodeRelease)} | ${formatTime(row.sanitize)} | ` +
        `${formatTime(row.page.sanitize)} | ${formatRatio(row.page.sanitize, row.sanitize)} |`,
    );
  }
} finally {
  await app.close();
  rmSync(folder, { recursive: true, force: true });
}
