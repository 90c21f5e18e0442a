// The X display the tests run on: finding windows and typing into them like a user would.
import { execFile } from "node:child_process";
import { join } from "node:path";
import { programEnv } from "./home.mjs";
import { toolsDir } from "./paths.mjs";
import { spawnGroup, stopGroup } from "./processes.mjs";
import { delay, waitFor } from "./wait.mjs";

function run(command, args, { timeout = 10_000 } = {}) {
  return new Promise((resolve, reject) => {
    execFile(command, args, { timeout, encoding: "utf8" }, (error, stdout, stderr) => {
      // xdotool search exits 1 when nothing matches; that is an empty answer, not a failure.
      if (error && !(command === "xdotool" && args[0] === "search" && error.code === 1)) {
        reject(new Error(`${command} ${args.join(" ")}: ${stderr.trim() || error.message}`));
      } else {
        resolve(stdout);
      }
    });
  });
}

export function xdotool(...args) {
  return run("xdotool", args.map(String));
}

/** Runs one of the helper programs from e2e/tools/. */
export function tool(name, ...args) {
  return run(join(toolsDir, name), args.map(String));
}

/**
 * Waits until the window shows more than two colours: the page has drawn its skeleton, so its
 * script has run and its key and drop handlers are in place. For launches without WebDriver.
 */
export function waitForPaint(id, { timeout = 30_000 } = {}) {
  return waitFor(async () => Number(await tool("window_colours", id)) > 2 || null, {
    timeout,
    interval: 100,
    what: `window ${id} to show its page`,
  });
}

/**
 * Ids of the mapped windows whose title matches the regular expression `name` (whole title,
 * anchored) and/or that belong to process `pid`.
 */
export async function findWindows({ name, pid } = {}) {
  const args = ["search", "--onlyvisible", "--all"];
  if (pid !== undefined) args.push("--pid", pid);
  if (name !== undefined) args.push("--name", `^(${name})$`);
  else if (pid === undefined) args.push("--name", ".*");
  const out = await xdotool(...args);
  return out.split("\n").filter(Boolean).map(Number);
}

/** Waits for exactly one mapped window to match and returns its id. */
export async function waitForWindow(query, { timeout = 20_000 } = {}) {
  return waitFor(
    async () => {
      const ids = await findWindows(query);
      return ids.length === 1 ? ids[0] : null;
    },
    { timeout, what: `one window matching ${JSON.stringify(query)}` },
  );
}

export async function windowName(id) {
  return (await xdotool("getwindowname", id)).replace(/\n$/, "");
}

export async function windowPid(id) {
  return Number((await xdotool("getwindowpid", id)).trim());
}

/** Position on the screen and size of a window's inside, from xwininfo. */
export async function windowGeometry(id) {
  const out = await run("xwininfo", ["-id", String(id)]);
  const field = (label) => Number(out.match(new RegExp(`${label}:\\s+(-?\\d+)`))[1]);
  return {
    x: field("Absolute upper-left X"),
    y: field("Absolute upper-left Y"),
    width: field("Width"),
    height: field("Height"),
  };
}

/** The size hints a window manager would enforce (WM_NORMAL_HINTS), from xprop. */
export async function sizeHints(id) {
  const out = await run("xprop", ["-id", String(id), "WM_NORMAL_HINTS"]);
  const pair = (label) => {
    const match = out.match(new RegExp(`${label}: (\\d+) by (\\d+)`));
    return match ? { width: Number(match[1]), height: Number(match[2]) } : null;
  };
  return { min: pair("program specified minimum size"), max: pair("program specified maximum size") };
}

/** Asks a window to close as a window manager's close button does (WM_DELETE_WINDOW). */
export function closeWindow(id) {
  return tool("wm-close", id);
}

/**
 * Gives a window the keyboard focus (there is no window manager to do it) and waits until the
 * server reports it focused, so that the next keys reach it.
 */
export async function focusWindow(id) {
  await waitFor(
    async () => {
      await xdotool("windowfocus", id);
      return Number((await xdotool("getwindowfocus")).trim()) === id;
    },
    { timeout: 5000, interval: 100, what: `window ${id} to take the focus` },
  );
}

/** Presses key combinations, such as "ctrl+l" or "Return", in the focused window. */
export async function key(...combos) {
  await xdotool("key", "--delay", 30, ...combos);
}

export async function type(text) {
  await xdotool("type", "--delay", 10, "--", text);
}

/**
 * Waits for a native file dialog of the program `pid` (a mapped window of that process other
 * than `mainWindow`) and returns its id.
 */
export async function waitForDialog({ pid, mainWindow, timeout = 20_000 }) {
  return waitFor(
    async () => {
      const ids = (await findWindows({ pid })).filter((id) => id !== mainWindow);
      return ids.length > 0 ? ids[ids.length - 1] : null;
    },
    { timeout, what: `a dialog window of process ${pid}` },
  );
}

/** Presses `keyName` in `dialog` until the dialog has closed. */
async function pressUntilClosed(dialog, keyName, what) {
  await waitFor(
    async () => {
      if (!(await findWindows({ name: ".*" })).includes(dialog)) return true;
      await focusWindow(dialog);
      await key(keyName);
      return false;
    },
    { timeout: 10_000, interval: 1000, what },
  );
}

/**
 * Answers an open or save dialog with `path`: Ctrl+L, Ctrl+A (a save dialog's name field
 * holds the suggested name, which the path replaces), the path, Return. The location entry may
 * still be busy completing the path and swallow the first Return, so Return is pressed again
 * while the dialog stays open.
 */
export async function chooseInDialog(dialog, path) {
  await focusWindow(dialog);
  await key("ctrl+l", "ctrl+a");
  await type(path);
  await pressUntilClosed(dialog, "Return", `dialog ${dialog} to take ${path}`);
}

/** Cancels a dialog as a user does, with Escape, and waits until it has closed. */
export async function cancelDialog(dialog) {
  await pressUntilClosed(dialog, "Escape", `dialog ${dialog} to close`);
}

/** Waits until a window is gone (unmapped or destroyed). */
export async function waitForWindowGone(id, { timeout = 10_000 } = {}) {
  return waitFor(async () => !(await findWindows({ name: ".*" })).includes(id), {
    timeout,
    what: `window ${id} to close`,
  });
}

/**
 * Drags with the left button from `from` to `to` (screen points) in small steps, as a hand
 * does. When `arrived` is given, the button is held over the target, with the pointer nudged,
 * until `arrived()` is true (say, the page saw a dragover); then it is released there.
 */
export async function drag(from, to, { arrived, steps = 25, timeout = 10_000 } = {}) {
  await xdotool("mousemove", from.x, from.y);
  await xdotool("mousedown", 1);
  try {
    for (let step = 1; step <= steps; step += 1) {
      const x = Math.round(from.x + ((to.x - from.x) * step) / steps);
      const y = Math.round(from.y + ((to.y - from.y) * step) / steps);
      await xdotool("mousemove", x, y);
      await delay(20); // pacing, so the toolkits see a motion rather than a jump
    }
    if (arrived) {
      let nudge = 0;
      await waitFor(
        async () => {
          nudge = 1 - nudge;
          await xdotool("mousemove", to.x + nudge, to.y);
          return arrived();
        },
        { timeout, interval: 150, what: "the drag to reach its target" },
      );
    }
  } finally {
    await xdotool("mouseup", 1);
  }
}

/**
 * Starts e2e/tools/drag-source: a small window at `x`, `y` that offers `file` as a dragged
 * file, as a file manager does. Returns its window's `geometry` and `stop()`.
 */
export async function startDragSource(file, { x = 1300, y = 1000 } = {}) {
  const child = spawnGroup(join(toolsDir, "drag-source"), [file, x, y], { env: programEnv(null) });
  try {
    const window = await waitForWindow({ name: "quirrel-drag-source" });
    return { window, geometry: await windowGeometry(window), stop: () => stopGroup(child) };
  } catch (error) {
    await stopGroup(child);
    throw new Error(`${error.message}: ${child.stderrText()}`);
  }
}

/** Drags the file offered by `source` (from startDragSource) onto the screen point `to`. */
export function dragFile(source, to, options) {
  const { x, y, width, height } = source.geometry;
  return drag({ x: x + Math.round(width / 2), y: y + Math.round(height / 2) }, to, options);
}
