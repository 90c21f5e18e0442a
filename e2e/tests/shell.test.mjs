// The page shell in the real program: tabs, toolbar actions, shortcuts, the close question,
// the stored theme, drops, and documents that keep their CR LF line ends and byte-order mark.
import { after, describe, test } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync, readdirSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { artifactsDir, delay, Keys, TempHome, toolsDir, useApp, waitFor, withLaunchedProgram, x11 } from "../harness/index.mjs";
import { spawnGroup, stopGroup } from "../harness/processes.mjs";

/** The page's state the tests read: tab labels, the active tab, title, status, focus. */
function shellState(session) {
  return session.execute(`
    const text = (id) => document.getElementById(id).textContent;
    return {
      tabs: [...document.querySelectorAll("#tab-bar .tab-button")].map((b) => b.textContent),
      active: document.querySelector("#tab-bar .is-active .tab-button")?.textContent ?? null,
      title: text("file-title"),
      status: text("status"),
      focus: document.activeElement?.id ?? null,
    };`);
}

/** Waits until the page's state has `expected` among its fields. */
async function waitForState(session, expected) {
  let last;
  try {
    return await waitFor(
      async () => {
        last = await shellState(session);
        return Object.entries(expected).every(([key, value]) => JSON.stringify(last[key]) === JSON.stringify(value))
          ? last
          : null;
      },
      { timeout: 15_000, what: `the page to show ${JSON.stringify(expected)}` },
    );
  } catch (error) {
    error.message += `; last seen ${JSON.stringify(last)}`;
    throw error;
  }
}

/** The text of the page's open confirmation dialog, or null when none is open. */
async function alertText(session) {
  try {
    return await session.command("GET", "/alert/text");
  } catch (error) {
    if (error.webdriverError === "no such alert") return null;
    throw error;
  }
}

/** Whether any file of the program's data folder holds `text` (page storage keeps UTF-16). */
function storedOnDisk(home, text) {
  const needles = [Buffer.from(text, "utf16le"), Buffer.from(text, "utf8")];
  const search = (folder) =>
    readdirSync(folder, { withFileTypes: true }).some((entry) => {
      const path = join(folder, entry.name);
      if (entry.isDirectory()) return search(path);
      const bytes = readFileSync(path);
      return needles.some((needle) => bytes.includes(needle));
    });
  return search(home.path(".local/share"));
}

/** Saves a picture of the page, once it has painted, for a person to compare with the style sheet. */
async function saveScreenshot(session, name) {
  await session.call(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  mkdirSync(artifactsDir, { recursive: true });
  writeFileSync(join(artifactsDir, name), await session.screenshot());
}

describe("tabs and toolbar actions", () => {
  const shared = useApp((home) => {
    home.write("Documents/start.md", "# Start\n\nSome *text* and `code`.\n\n```\nblock\n```\n");
    return { args: [home.path("Documents/start.md")] };
  });

  shared.test("the start-up document opens in a tab with its path in the status", async (app) => {
    await app.pageReady();
    await waitForState(app.session, { tabs: ["start.md"], active: "start.md", status: app.home.path("Documents/start.md") });
    assert.equal(await app.session.title(), "start.md - Quirrel Browser");
    assert.equal(await app.session.execute("return document.documentElement.dataset.theme"), "dark");
    await saveScreenshot(app.session, "shell-dark.png");
  });

  shared.test("New MD twice gives Untitled-1.md and Untitled-2.md, changed, with the editor focused", async (app) => {
    const button = await app.session.find("#new-md-button");
    await app.session.click(button);
    await waitForState(app.session, { status: "Created Untitled-1.md" });
    await app.session.click(button);
    await waitForState(app.session, {
      tabs: ["start.md", "Untitled-1.md *", "Untitled-2.md *"],
      active: "Untitled-2.md *",
      title: "Untitled-2.md *",
      status: "Created Untitled-2.md",
      focus: "editor",
    });
    assert.equal(await app.session.execute("return document.getElementById('editor').value"), "# Untitled\n\n");
    await saveScreenshot(app.session, "shell-markdown-edit.png");
  });

  shared.test("Ctrl+S on a clean document with a path says there is nothing to save", async (app) => {
    await app.session.click(await app.session.find("#tab-bar .tab-button"));
    await waitForState(app.session, { active: "start.md" });
    await app.session.pressKeys(Keys.Control, "s");
    await waitForState(app.session, { status: "No changes to save." });
  });

  shared.test("closing a changed tab asks first, and Cancel keeps everything", async (app) => {
    const { session } = app;
    const before = await shellState(session);
    // The question blocks the page, so the click is started from a timer and answered here.
    await session.execute(`setTimeout(() => document.querySelectorAll("#tab-bar .tab-close")[2].click(), 0)`);
    const question = await waitFor(() => alertText(session), { timeout: 10_000, what: "the close question" });
    assert.equal(question, "Close Untitled-2.md without saving?");
    await session.command("POST", "/alert/dismiss", {});
    assert.deepEqual(await shellState(session), before);
  });

  shared.test("Ctrl+S on a new document asks for a place and saves it there", async (app) => {
    const { home, session } = app;
    await session.click((await session.findAll("#tab-bar .tab-button"))[2]);
    await waitForState(session, { active: "Untitled-2.md *" });
    const [pid, mainWindow] = [await app.pid(), await app.window()];
    await session.pressKeys(Keys.Control, "s");
    const dialog = await x11.waitForDialog({ pid, mainWindow });
    // The name field starts with the suggested name, its stem selected: replace all of it.
    await x11.focusWindow(dialog);
    await x11.key("ctrl+l", "ctrl+a");
    await x11.type(home.path("Documents/saved.md"));
    await x11.key("Return");
    await waitForState(session, {
      tabs: ["start.md", "Untitled-1.md *", "saved.md"],
      active: "saved.md",
      status: "Saved.",
    });
    assert.equal(home.read("Documents/saved.md"), "# Untitled\n\n");
  });
});

describe("the theme", () => {
  const home = TempHome.create({ files: { "Documents/notes.md": "# Notes\n\nA [link](https://example.org) and `code`.\n\n```\nblock\n```\n" } });
  const args = [home.path("Documents/notes.md")];

  describe("survives a restart", () => {
    const shared = useApp({ home, args });

    shared.test("the theme button switches to light and stores it", async (app) => {
      await app.pageReady();
      await waitForState(app.session, { tabs: ["notes.md"] });
      await app.session.click(await app.session.find("#theme-button"));
      const theme = await app.session.execute(
        "return [document.documentElement.dataset.theme, document.getElementById('theme-button').textContent]",
      );
      assert.deepEqual(theme, ["light", "Dark"]);
      // The web view writes page storage to disk a moment later; closing before that loses it.
      await waitFor(() => storedOnDisk(home, "light"), { timeout: 10_000, what: "the theme to reach the disk" });
    });
  });

  describe("at the next start", () => {
    const shared = useApp({ home, args });

    shared.test("the page starts light", async (app) => {
      await app.pageReady();
      await waitForState(app.session, { tabs: ["notes.md"] });
      await saveScreenshot(app.session, "shell-light.png");
      const theme = await app.session.execute(
        "return [document.documentElement.dataset.theme, document.getElementById('theme-button').textContent]",
      );
      assert.deepEqual(theme, ["light", "Dark"]);
    });
  });

  after(() => home.remove());
});

describe("a CR LF document with a byte-order mark", () => {
  const loaded = "\uFEFFone\r\ntwo\r\n";
  const shared = useApp((home) => {
    home.write("Documents/windows.txt", loaded);
    return { args: [home.path("Documents/windows.txt")] };
  });

  shared.test("keeps the mark once and every CR LF when edited and saved", async (app) => {
    const { home, session } = app;
    await app.pageReady();
    await waitForState(session, { tabs: ["windows.txt"] });
    await session.pressKeys(Keys.Control, "e");
    await waitForState(session, { focus: "editor" });
    // This engine's text area keeps the mark and turns CR LF into LF; the page copes either way.
    await session.execute("const e = document.getElementById('editor'); e.setSelectionRange(e.value.length, e.value.length)");
    await session.sendKeys(await session.find("#editor"), "three");
    await waitForState(session, { tabs: ["windows.txt *"] });
    await session.pressKeys(Keys.Control, "s");
    await waitForState(session, { status: "Saved.", tabs: ["windows.txt"] });
    const bytes = home.read("Documents/windows.txt", null);
    assert.deepEqual([...bytes.subarray(0, 4)], [0xef, 0xbb, 0xbf, 0x6f]);
    assert.equal(bytes.toString("utf8"), loaded + "three");
  });
});

describe("a file dropped on the workspace", () => {
  const text = "# Dropped\n\nbytes: é ✓\n";
  const shared = useApp({ files: { "Desktop/dropped notes.md": text } });

  shared.test("opens in a tab without a path", async (app) => {
    const { home, session } = app;
    await app.pageReady();
    await waitForState(session, { tabs: [] });
    const target = await x11.windowGeometry(await app.window());
    const source = spawnGroup(join(toolsDir, "drag-source"), [home.path("Desktop/dropped notes.md"), 1300, 1000], {
      env: process.env,
    });
    try {
      const from = await x11.windowGeometry(await x11.waitForWindow({ name: "quirrel-drag-source" }));
      await x11.drag(
        { x: from.x + from.width / 2, y: from.y + from.height / 2 },
        { x: target.x + Math.round(target.width / 2), y: target.y + Math.round(target.height / 2) },
        { arrived: () => session.execute("return document.getElementById('drop-zone').classList.contains('is-dragging')") },
      );
      await waitForState(session, {
        tabs: ["dropped notes.md"],
        status: "Opened dropped file. Use Save As to save changes.",
      });
      assert.equal(await session.execute("return document.querySelector('#viewer h1')?.textContent"), "Dropped");
    } finally {
      await stopGroup(source);
    }
  });
});

// Without WebDriver: a WebDriver session accepts every leave question by itself.
describe("closing the window", () => {
  test("with a changed tab asks first: Escape stays, Return leaves", (t) =>
    withLaunchedProgram(t.name, {}, async (program) => {
      const mainWindow = await x11.waitForWindow({ pid: program.pid });
      await x11.waitForPaint(mainWindow);
      await x11.focusWindow(mainWindow);
      await x11.key("ctrl+n");
      await delay(500);
      await x11.type("unsaved");
      for (const answer of ["Escape", "Return"]) {
        await x11.closeWindow(mainWindow);
        // The question is drawn in the view; give it time to take the keyboard.
        await delay(3000);
        assert.deepEqual(await x11.findWindows({ pid: program.pid }), [mainWindow], "still open while asking");
        await x11.key(answer);
        await delay(1000);
      }
      // Return in the editor would only add a line: ending shows that the question took it.
      const { code, signal } = await program.exited();
      assert.deepEqual({ code, signal }, { code: 0, signal: null }, program.stderr());
    }));
});
