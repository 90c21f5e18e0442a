// Markdown view benchmark in the real program: open-to-drawn and input-to-live-preview for
// generated documents of 20 KB, 1 MB and 10 MB, each against marked's parse plus DOMPurify's
// sanitize alone on the same text, in the same page, in the same run.
//
//   xvfb-run -a -s "-screen 0 1600x1200x24" node bench/views/run.mjs [--max-seconds N]
//
// QUIRREL_BINARY names the program (default build/host/src/shell/quirrel-browser). Prints a
// Markdown table and writes bench/out/views.json.
import { mkdirSync, writeFileSync } from "node:fs";
import { App, waitFor, x11 } from "../../e2e/harness/index.mjs";
import { installSteps, timeInPage } from "./page-timing.mjs";
import { figureFiles, markdownOfSize } from "./fixture.mjs";

const maxSecondsArg = process.argv.indexOf("--max-seconds");
// A size whose parse + sanitize alone takes longer than this is the last one measured.
const MAX_SECONDS = maxSecondsArg > 0 ? Number(process.argv[maxSecondsArg + 1]) : 60;

const SIZES = [
  { label: "20 KB", bytes: 20_000, opens: 5, inputs: 41 },
  { label: "1 MB", bytes: 1_000_000, opens: 3, inputs: 5 },
  { label: "10 MB", bytes: 10_000_000, opens: 1, inputs: 3 },
];

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

/**
 * Arms a timer in the page: from the open command's answer naming `name` (the reply event's time
 * stamp: the page's own listener may run before this one) to the viewer holding the drawn
 * document, and to the next frame after it.
 */
function armOpenTimer(session, name) {
  return session.execute(
    `const name = arguments[0];
     window.__benchOpened = null;
     const viewer = document.getElementById("viewer");
     let answered = null;
     let drawn = null;
     const report = () => {
       if (answered !== null && drawn !== null) {
         window.__benchOpened = { dom: drawn.dom - answered, frame: drawn.frame - answered };
       }
     };
     const onReply = (event) => {
       if (typeof event.detail === "string" && event.detail.includes(name)) {
         answered = event.timeStamp;
         window.removeEventListener("quirrel-reply", onReply, true);
         report();
       }
     };
     window.addEventListener("quirrel-reply", onReply, true);
     const observer = new MutationObserver(() => {
       if (!viewer.querySelector("h1")) return;
       const dom = performance.now();
       observer.disconnect();
       requestAnimationFrame(() => {
         drawn = { dom, frame: performance.now() };
         report();
       });
     });
     observer.observe(viewer, { childList: true });`,
    name,
  );
}

async function openThroughDialog(app, mainWindow, path) {
  const { session } = app;
  // Under Xvfb the dialog now and then ignores the typed path; the user would simply try again.
  for (let attempt = 1; ; attempt += 1) {
    const clicking = session.click(await session.find("#open-button")).catch(() => {});
    const dialog = await x11.waitForDialog({ pid: await app.pid(), mainWindow });
    try {
      await x11.chooseInDialog(dialog, path);
      await clicking;
      break;
    } catch (error) {
      if (attempt === 3) throw error;
      console.error(`retrying the open dialog: ${error.message}`);
      await x11.cancelDialog(dialog).catch(() => {});
      await clicking;
    }
  }
  // Polled: a large document takes longer to draw than one WebDriver request may wait.
  return waitFor(() => session.execute("return window.__benchOpened"), {
    timeout: 30 * 60_000,
    interval: 200,
    what: `${path} to be drawn`,
  });
}

const baselineBody = `
  const steps = window.__quirrelSteps;
  const start = performance.now();
  steps.sanitize(steps.parse(window.__benchText));
  return performance.now() - start;`;

// One input event in the editor: the time its handlers take, which draw the live preview.
// One keystroke's worth of typing at the end of the editor's text, as a user would add it (the
// editor keeps its text; replacing all of it would add the cost of a new 1 MB value to the
// measured event), then the input event the page listens to.
const inputBody = `
  const editor = document.getElementById("editor");
  const preview = document.getElementById("live-preview");
  const marker = "bench-edit-" + index;
  const end = editor.value.length;
  editor.setRangeText("\\n\\n" + marker + "\\n", end, end, "end");
  const start = performance.now();
  editor.dispatchEvent(new InputEvent("input", { bubbles: true, inputType: "insertText", data: "x" }));
  const elapsed = performance.now() - start;
  if (preview.lastElementChild?.textContent !== marker) throw new Error("the live preview did not follow the input");
  window.__benchText = editor.value;
  return elapsed;`;

const files = figureFiles("Documents/bench");
for (const size of SIZES) {
  const text = markdownOfSize(size.bytes);
  size.text = text;
  for (let i = 0; i < size.opens; i += 1) files[`Documents/bench/${size.label.replace(" ", "")}-${i}.md`] = text;
}

const app = await App.start({ files });
const results = [];
try {
  await app.pageReady();
  const mainWindow = await app.window();
  await app.session.setScriptTimeout(30 * 60_000);
  await installSteps(app.session);
  let previous = null;
  for (const size of SIZES) {
    // Parse time grows at least in proportion to the text: skip a size that would run too long.
    const predicted = previous ? median(previous.baseline) * (size.text.length / previous.bytes) : 0;
    if (predicted > MAX_SECONDS * 1000) {
      results.push({ size: size.label, bytes: size.text.length, skipped: `parse + sanitize predicted at ${(predicted / 1000).toFixed(0)} s` });
      break;
    }
    const row = { size: size.label, bytes: size.text.length, open: [], openFrame: [], input: [], baseline: [] };
    results.push(row);
    previous = row;
    await app.session.execute("window.__benchText = arguments[0];", size.text);
    for (let i = 0; i < size.opens; i += 1) {
      const name = `${size.label.replace(" ", "")}-${i}.md`;
      await armOpenTimer(app.session, name);
      const { dom, frame } = await openThroughDialog(app, mainWindow, app.home.path(`Documents/bench/${name}`));
      row.open.push(dom);
      row.openFrame.push(frame);
      row.baseline.push(await timeInPage(app.session, baselineBody, 0));
      console.error(`${size.label} open ${i}: ${dom.toFixed(1)} ms (baseline ${row.baseline.at(-1).toFixed(1)} ms)`);
    }
    await app.session.click(await app.session.find("#mode-button"));
    await app.session.waitFor("#editor:not([hidden])");
    for (let i = 0; i < size.inputs; i += 1) {
      row.input.push(await timeInPage(app.session, inputBody, i));
      row.baseline.push(await timeInPage(app.session, baselineBody, 0));
      console.error(`${size.label} input ${i}: ${row.input.at(-1).toFixed(1)} ms (baseline ${row.baseline.at(-1).toFixed(1)} ms)`);
    }
    await app.session.click(await app.session.find("#mode-button"));
  }
} finally {
  await app.close();
}

const lines = [
  "| Size | parse + sanitize (median) | open → drawn (median) | ratio | open → next frame | input → live preview (median) | ratio | runs (open / input / baseline) |",
  "|---|---:|---:|---:|---:|---:|---:|---|",
];
for (const row of results) {
  if (row.skipped) {
    lines.push(`| ${row.size} | not measured: ${row.skipped} | | | | | | |`);
    continue;
  }
  const base = median(row.baseline);
  const open = median(row.open);
  const input = median(row.input);
  lines.push(
    `| ${row.size} | ${base.toFixed(1)} ms | ${open.toFixed(1)} ms | ${(open / base).toFixed(2)} | ${median(row.openFrame).toFixed(1)} ms | ` +
      `${input.toFixed(1)} ms | ${(input / base).toFixed(2)} | ${row.open.length} / ${row.input.length} / ${row.baseline.length} |`,
  );
}
console.log(lines.join("\n"));
const out = new URL("../out/", import.meta.url);
mkdirSync(out, { recursive: true });
writeFileSync(new URL("views.json", out), JSON.stringify(results, null, 2) + "\n");
