// The host: its window, the page's origin, local files, the command bridge, exit statuses and
// file drops from another program.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { existsSync, statSync, symlinkSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import {
  assetUrl,
  delay,
  Driver,
  folderHost,
  invoke,
  outsideFolder,
  png,
  programEnv,
  programPath,
  TempHome,
  useApp,
  waitFor,
  withLaunchedProgram,
  x11,
} from "../harness/index.mjs";

// A folder outside every root the program may serve files from, for the whole file.
const outside = outsideFolder();
const outsideImage = join(outside, "img.png");
writeFileSync(outsideImage, png(5, 5));

describe("the main window and its page", () => {
  const shared = useApp((home) => {
    home.write("Documents/pic.png", png(3, 2));
    home.write("Documents/a b#c é.png", png(4, 1));
    home.write("top.png", png(2, 2));
    home.write("Documents/probe.html", "<!doctype html><title>probe</title>");
    symlinkSync(outsideImage, home.path("Documents/link-out.png"));
    return {};
  });

  shared.test("opens at 1100 × 760 titled Quirrel Browser, and may not shrink below 760 × 520", async (app) => {
    const window = await app.window();
    assert.equal(await x11.windowName(window), "Quirrel Browser");
    const { width, height } = await x11.windowGeometry(window);
    assert.deepEqual({ width, height }, { width: 1100, height: 760 });
    assert.deepEqual((await x11.sizeHints(window)).min, { width: 760, height: 520 });
    // The web view fills the window.
    assert.deepEqual(await app.session.execute("return [innerWidth, innerHeight]"), [1100, 760]);
  });

  shared.test("loads its page from the app origin, as a secure context", async (app) => {
    const href = await app.pageReady();
    assert.match(href, /^app:\/\/localhost\//);
    assert.equal(await app.session.execute("return isSecureContext"), true);
  });

  shared.test("shows images inside the home and refuses those outside it", async (app) => {
    const { home, session } = app;
    const cases = [
      { title: "in Documents", path: home.path("Documents/pic.png"), width: 3 },
      { title: "a name needing percent-encoding", path: home.path("Documents/a b#c é.png"), width: 4 },
      { title: "directly in the home", path: home.path("top.png"), width: 2 },
      { title: "outside the home", path: outsideImage, width: 0 },
      { title: "a link in the home to a file outside", path: home.path("Documents/link-out.png"), width: 0 },
      { title: "missing, in the home", path: home.path("Documents/none.png"), width: 0 },
    ];
    const widths = await session.call(
      (urls) =>
        Promise.all(
          urls.map(
            (url) =>
              new Promise((resolve) => {
                const image = new Image();
                image.onload = () => resolve(image.naturalWidth);
                image.onerror = () => resolve(0);
                image.src = url;
              }),
          ),
        ),
      cases.map((row) => assetUrl(row.path)),
    );
    assert.deepEqual(
      cases.map((row, index) => `${row.title}: ${widths[index]}`),
      cases.map((row) => `${row.title}: ${row.width}`),
    );
  });

  shared.test("answers local files with 200, 206 for a range, 403 outside the scope, 404 when missing", async (app) => {
    const { home, session } = app;
    // The app page may not read local-file responses (they carry no CORS header), and an HTML
    // file on the page's own local-file host runs sandboxed, without an origin. So ask from a
    // document on the folder host of "/", whose tree holds every file: only the access scope
    // decides there.
    await session.call((url) => {
      const frame = document.createElement("iframe");
      frame.id = "e2e-asset-probe";
      frame.src = url;
      document.body.append(frame);
      return new Promise((resolve) => (frame.onload = resolve));
    }, assetUrl(home.path("Documents/probe.html"), folderHost("/")));
    const pic = home.path("Documents/pic.png");
    const size = statSync(pic).size;
    const cases = [
      { title: "a file inside", path: pic, expect: { status: 200, type: "image/png", length: size } },
      {
        title: "bytes 2 to 5 of it",
        path: pic,
        range: "bytes=2-5",
        expect: { status: 206, type: "image/png", range: `bytes 2-5/${size}`, length: 4, bytes: [...png(3, 2).subarray(2, 6)] },
      },
      { title: "a file outside", path: outsideImage, expect: { status: 403, length: 0 } },
      { title: "a link out of the home", path: home.path("Documents/link-out.png"), expect: { status: 403, length: 0 } },
      { title: "missing, inside", path: home.path("Documents/none.png"), expect: { status: 404 } },
      { title: "missing, outside (no hint that it is missing)", path: join(outside, "none.png"), expect: { status: 403, length: 0 } },
    ];
    await session.switchToFrame(await session.find("#e2e-asset-probe"));
    let answers;
    try {
      answers = await session.call(
        (requests) =>
          Promise.all(
            requests.map(async ({ url, range }) => {
              const response = await fetch(url, { headers: range ? { Range: range } : {} });
              const bytes = new Uint8Array(await response.arrayBuffer());
              return {
                status: response.status,
                type: response.headers.get("content-type"),
                range: response.headers.get("content-range"),
                length: bytes.length,
                bytes: Array.from(bytes.slice(0, 8)),
              };
            }),
          ),
        cases.map((row) => ({ url: assetUrl(row.path, folderHost("/")), range: row.range })),
      );
    } finally {
      await session.switchToFrame(null);
    }
    cases.forEach((row, index) => {
      const answer = answers[index];
      const seen = Object.fromEntries(Object.keys(row.expect).map((key) => [key, answer[key]]));
      if (row.expect.type) seen.type = answer.type?.split(";")[0];
      assert.deepEqual({ title: row.title, ...seen }, { title: row.title, ...row.expect });
    });
  });

  shared.test("answers a command, and rejects an unknown one or a bad argument without running it", async (app) => {
    const { home, session } = app;
    const saved = await invoke(session, "save_file", { path: home.path("Documents/ok.txt"), content: "saved é\n" });
    assert.deepEqual(saved, { result: null });
    assert.equal(home.read("Documents/ok.txt"), "saved é\n");

    const rejected = [
      { title: "an unknown name", name: "no_such_command", args: {}, mentions: [] },
      { title: "a missing argument", name: "save_file", args: { path: home.path("Documents/bad1.txt") }, mentions: ["content", "save_file"] },
      { title: "an argument not a string", name: "save_file", args: { path: home.path("Documents/bad2.txt"), content: 42 }, mentions: ["content", "save_file"] },
    ];
    for (const row of rejected) {
      const answer = await invoke(session, row.name, row.args);
      assert.equal(typeof answer.error, "string", `${row.title}: ${JSON.stringify(answer)}`);
      assert.ok(answer.error.length > 0, row.title);
      for (const word of row.mentions) assert.ok(answer.error.includes(word), `${row.title}: "${answer.error}" names ${word}`);
    }
    assert.equal(home.exists("Documents/bad1.txt") || home.exists("Documents/bad2.txt"), false);
  });

  shared.test("refuses commands from frames inside the page", async (app) => {
    const { home, session } = app;
    // Each frame tries what the page does, on its own window, then the message handler itself,
    // then (where it is cross-origin) the top window; each try would write a file of its own.
    const attempt = (frame, target) => `<script>
      (async () => {
        const request = (how) => JSON.stringify({ id: 7, name: "save_file",
          args: { path: ${JSON.stringify(target)} + "-" + how, content: "from a frame" } });
        const report = { frame: ${JSON.stringify(frame)} };
        report.ownWindow = window.dispatchEvent(new CustomEvent("quirrel-invoke",
          { cancelable: true, detail: request("own-window") })) ? "not taken" : "taken";
        try {
          await window.webkit.messageHandlers.quirrel.postMessage(request("handler"));
          report.handler = "answered";
        } catch (error) {
          report.handler = "refused";
        }
        if (${JSON.stringify(frame !== "same-origin srcdoc")}) {
          try {
            parent.dispatchEvent(new CustomEvent("quirrel-invoke", { cancelable: true, detail: request("parent") }));
            report.parent = "reached";
          } catch (error) {
            report.parent = "refused";
          }
        }
        parent.postMessage(report, "*");
      })();
    <\/script>`;
    const target = (frame) => home.path(`Documents/from-${frame.replace(/ /g, "-")}`);
    // A local HTML file, on the page's local-file host and on its folder's own host.
    const page = (frame) => home.write(`Documents/${frame}.html`, `<!doctype html><title>${frame}</title>${attempt(frame, target(frame))}`);
    const frames = [
      { frame: "sandboxed srcdoc", sandbox: "allow-scripts", srcdoc: attempt("sandboxed srcdoc", target("sandboxed srcdoc")) },
      { frame: "same-origin srcdoc", srcdoc: attempt("same-origin srcdoc", target("same-origin srcdoc")) },
      { frame: "file", src: assetUrl(page("file")) },
      { frame: "file on its folder host", src: assetUrl(page("file on its folder host"), folderHost(home.path("Documents"))) },
    ];
    const reports = await session.call(
      (frames) =>
        new Promise((resolve) => {
          const reports = [];
          const done = () => resolve(reports.sort((a, b) => a.frame.localeCompare(b.frame)));
          window.addEventListener("message", (event) => {
            if (event.data?.frame) reports.push(event.data);
            if (reports.length === frames.length) done();
          });
          setTimeout(done, 10_000);
          for (const { sandbox, srcdoc, src } of frames) {
            const frame = document.createElement("iframe");
            if (sandbox !== undefined) frame.setAttribute("sandbox", sandbox);
            if (srcdoc !== undefined) frame.srcdoc = srcdoc;
            if (src !== undefined) frame.src = src;
            document.body.append(frame);
          }
        }),
      frames,
    );
    assert.deepEqual(reports, [
      { frame: "file", ownWindow: "not taken", handler: "refused", parent: "refused" },
      { frame: "file on its folder host", ownWindow: "not taken", handler: "refused", parent: "refused" },
      { frame: "same-origin srcdoc", ownWindow: "not taken", handler: "refused" },
      { frame: "sandboxed srcdoc", ownWindow: "not taken", handler: "refused", parent: "refused" },
    ]);
    // Commands run one at a time, so once the page's own save is done, any save a frame got
    // through would be done too.
    assert.deepEqual(await invoke(session, "save_file", { path: home.path("Documents/control.txt"), content: "x" }), { result: null });
    const written = frames
      .map(({ frame }) => frame)
      .flatMap((frame) => ["own-window", "handler", "parent"].map((how) => `${target(frame)}-${how}`))
      .filter((path) => existsSync(path));
    assert.deepEqual(written, []);
  });
});

describe("starting and ending", () => {
  test("ends with status 0 when its window is closed", (t) =>
    withLaunchedProgram(t.name, {}, async (program) => {
      const window = await x11.waitForWindow({ pid: program.pid });
      await x11.closeWindow(window);
      const { code, signal } = await program.exited();
      assert.deepEqual({ code, signal }, { code: 0, signal: null }, program.stderr());
    }));

  test("without a display, ends at once with one line on standard error and status 101", (t) =>
    withLaunchedProgram(t.name, { env: { DISPLAY: undefined, WAYLAND_DISPLAY: undefined } }, async (program) => {
      const { code, signal } = await program.exited(15_000);
      const lines = program.stderr().split("\n").filter((line) => line.trim() !== "");
      assert.deepEqual({ code, signal, lines: lines.length }, { code: 101, signal: null, lines: 1 }, program.stderr());
    }));
});

describe("WebDriver", () => {
  test("gets no session in a launch without QUIRREL_AUTOMATION=1", async () => {
    const home = TempHome.create();
    const driver = await Driver.start({ env: programEnv(home) });
    try {
      const session = driver.newSession({ binary: programPath, timeout: 60_000 }).then(
        () => "a session",
        (error) => `no session (${error.message})`,
      );
      // The program starts as usual; a session, when allowed, follows within a second or two.
      await x11.waitForWindow({ name: "Quirrel Browser" });
      const outcome = await Promise.race([session, delay(8000).then(() => "no session")]);
      assert.equal(outcome, "no session", driver.log());
    } finally {
      await driver.stop();
      home.remove();
    }
  });
});

describe("a file dropped from another program", () => {
  const text = "# Dropped\n\nbytes: é ✓\n";
  const shared = useApp({ files: { "Desktop/dropped notes.md": text } });

  shared.test("reaches the page as a drop event carrying the file's name and bytes", async (app) => {
    const { home, session } = app;
    await app.pageReady();
    // Record what the page is given; welcome the drag so the drop happens wherever it lands.
    await session.execute(`
      window.e2eDrops = [];
      window.e2eDragOvers = 0;
      document.addEventListener("dragover", (event) => { event.preventDefault(); window.e2eDragOvers += 1; }, true);
      document.addEventListener("drop", (event) => {
        const files = Array.from(event.dataTransfer?.files ?? []);
        Promise.all(files.map(async (file) => ({ name: file.name, text: await file.text() })))
          .then((read) => window.e2eDrops.push(read));
      }, true);`);
    const target = await x11.windowGeometry(await app.window());
    const source = await x11.startDragSource(home.path("Desktop/dropped notes.md"));
    try {
      await x11.dragFile(
        source,
        { x: target.x + Math.round(target.width / 2), y: target.y + Math.round(target.height / 2) },
        { arrived: async () => (await session.execute("return window.e2eDragOvers")) > 0 },
      );
      const drops = await waitFor(async () => {
        const seen = await session.execute("return window.e2eDrops");
        return seen.length > 0 ? seen : null;
      }, { what: "the page to see a drop" });
      assert.deepEqual(drops, [[{ name: "dropped notes.md", text }]]);
    } finally {
      await source.stop();
    }
  });
});
