// The program under test driven through WebDriver, in a temporary home, with clean-up and
// failure screenshots.
import { readdirSync, readFileSync, readlinkSync, realpathSync, writeFileSync } from "node:fs";
import { after, before, test } from "node:test";
import { artifactName, saveScreen } from "./artifacts.mjs";
import { launch } from "./launch.mjs";
import { programPath } from "./paths.mjs";
import { programEnv, TempHome } from "./home.mjs";
import { Driver } from "./webdriver.mjs";
import { waitFor } from "./wait.mjs";
import { findWindows } from "./x11.mjs";

/** Pids of the direct children of `parent`, from /proc. */
function childPids(parent) {
  const pids = [];
  for (const entry of readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, "utf8");
      const ppid = Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]);
      if (ppid === parent) pids.push(Number(entry));
    } catch {
      // The process ended while we looked.
    }
  }
  return pids;
}

function exeOf(pid) {
  try {
    return readlinkSync(`/proc/${pid}/exe`);
  } catch {
    return null;
  }
}

export class App {
  /**
   * Starts WebKitWebDriver in `home` (a TempHome; a new one holding `files` when left out) with
   * QUIRREL_AUTOMATION=1, and a session that starts the program with `args`.
   */
  static async start({ home, files = {}, args = [], env = {} } = {}) {
    const ownsHome = !home;
    home ??= TempHome.create({ files });
    const app = new App(home, ownsHome);
    try {
      app.driver = await Driver.start({ env: programEnv(home, { QUIRREL_AUTOMATION: "1", ...env }) });
      app.session = await app.driver.newSession({ binary: programPath, args });
      await app.session.setScriptTimeout(20_000);
    } catch (error) {
      const output = app.driver ? `\n--- driver and program output:\n${app.driver.log()}` : "";
      await app.close();
      throw new Error(`the program did not start under WebDriver: ${error.message}${output}`);
    }
    return app;
  }

  constructor(home, ownsHome) {
    this.home = home;
    this.ownsHome = ownsHome;
    this.driver = null;
    this.session = null;
  }

  /** The program's process id (a child of the driver). */
  async pid() {
    const program = realpathSync(programPath);
    return waitFor(() => childPids(this.driver.child.pid).find((pid) => exeOf(pid) === program), {
      timeout: 5000,
      what: "the program's process",
    });
  }

  /** The X id of the program's main window. */
  async window() {
    const pid = await this.pid();
    return waitFor(
      async () => {
        const ids = await findWindows({ pid });
        return ids.length === 1 ? ids[0] : null;
      },
      { timeout: 10_000, what: "the program's one window" },
    );
  }

  /** Waits for the page to have loaded: document ready, at the app origin. */
  async pageReady() {
    return waitFor(
      async () =>
        this.session.execute("return document.readyState === 'complete' && location.protocol === 'app:' ? location.href : null"),
      { timeout: 15_000, what: "the page to load" },
    );
  }

  /** Saves a screen capture, the page's screenshot and the program's output for `name`. */
  async saveArtifacts(name) {
    const stem = await saveScreen(name);
    try {
      if (this.session) writeFileSync(`${stem}.page.png`, await this.session.screenshot());
    } catch {
      // A blocked page (a modal dialog) gives no screenshot; the screen capture still shows it.
    }
    if (this.driver) writeFileSync(`${stem}.log`, this.driver.log());
  }

  /** Ends the session, the driver and the program, and removes the home this App made. */
  async close() {
    try {
      await this.session?.delete();
    } catch {
      // The program may be gone already; the driver's process group is stopped below anyway.
    }
    await this.driver?.stop();
    this.session = null;
    if (this.ownsHome) this.home.remove();
  }
}

/**
 * One program for the tests of the enclosing suite (or file): started before its first test,
 * stopped after its last. `options` are App.start's, or a function of a fresh TempHome that
 * returns them (to name files of that home in `args`). `shared.test(name, [options], fn)`
 * is node:test's `test`, with `fn(app, t)` and a screenshot when it fails.
 */
export function useApp(options = {}) {
  const shared = {
    app: null,
    test(name, testOptions, fn) {
      if (typeof testOptions === "function") [testOptions, fn] = [{}, testOptions];
      return test(name, { timeout: 120_000, ...testOptions }, async (t) => {
        if (!shared.app) throw new Error("the program did not start (see the first failure)");
        try {
          await fn(shared.app, t);
        } catch (error) {
          await shared.app.saveArtifacts(artifactName(name));
          throw error;
        }
      });
    },
  };
  before(
    async () => {
      if (typeof options === "function") {
        const home = TempHome.create();
        try {
          shared.app = await App.start({ ...options(home), home });
        } catch (error) {
          home.remove();
          throw error;
        }
        shared.app.ownsHome = true;
      } else {
        shared.app = await App.start(options);
      }
    },
    { timeout: 60_000 },
  );
  after(() => shared.app?.close(), { timeout: 30_000 });
  return shared;
}

/**
 * Runs `fn`, and when it throws saves the artifacts of `subject` (an App, or a program from
 * `launch`) under the test's name.
 */
export async function withArtifacts(subject, name, fn) {
  try {
    return await fn();
  } catch (error) {
    await subject.saveArtifacts(artifactName(name));
    throw error;
  }
}

/**
 * Starts the program without WebDriver, as a user would, in a fresh temporary home; runs
 * `fn(program)`, saving the program's artifacts under `name` when it throws; always stops the
 * program and removes the home. `options` go to launch (args, env).
 */
export async function withLaunchedProgram(name, options, fn) {
  const home = TempHome.create();
  const program = launch({ home, ...options });
  try {
    return await withArtifacts(program, name, () => fn(program));
  } finally {
    await program.stop();
    home.remove();
  }
}
