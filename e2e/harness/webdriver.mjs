// A small W3C WebDriver client for WebKitWebDriver, over fetch.
import { createServer } from "node:net";
import { spawnGroup, stopGroup } from "./processes.mjs";
import { waitFor } from "./wait.mjs";

const DRIVER = process.env.QUIRREL_WEBDRIVER ?? "/usr/bin/WebKitWebDriver";
const ELEMENT = "element-6066-11e4-a52e-4f735466cecf";

/** A TCP port that was free a moment ago. */
async function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.unref();
    server.on("error", reject);
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

async function request(base, method, path, body, timeout = 60_000) {
  let response;
  try {
    response = await fetch(base + path, {
      method,
      headers: body === undefined ? {} : { "content-type": "application/json; charset=utf-8" },
      body: body === undefined ? undefined : JSON.stringify(body),
      signal: AbortSignal.timeout(timeout),
    });
  } catch (error) {
    const reason = error.name === "TimeoutError" ? `no answer within ${timeout} ms` : error.message;
    throw new Error(`WebDriver ${method} ${path}: ${reason}`);
  }
  const text = await response.text();
  let json;
  try {
    json = JSON.parse(text);
  } catch {
    throw new Error(`WebDriver ${method} ${path}: HTTP ${response.status}, not JSON: ${text.slice(0, 200)}`);
  }
  const value = json.value;
  if (!response.ok || (value && typeof value === "object" && "error" in value && response.status >= 400)) {
    const error = new Error(`WebDriver ${method} ${path}: ${value?.error}: ${value?.message}`);
    error.webdriverError = value?.error;
    throw error;
  }
  return value;
}

/** The WebKitWebDriver process. It passes its environment on to the program it starts. */
export class Driver {
  static async start({ env }) {
    const port = await freePort();
    const child = spawnGroup(DRIVER, [`--port=${port}`, "--host=127.0.0.1"], { env });
    const driver = new Driver(child, `http://127.0.0.1:${port}`);
    try {
      await waitFor(
        async () => {
          if (child.exitCode !== null) throw new Error(`the driver ended: ${child.stderrText()}`);
          return (await request(driver.base, "GET", "/status", undefined, 2000)).ready;
        },
        { timeout: 10_000, what: "WebKitWebDriver to listen" },
      );
    } catch (error) {
      await driver.stop();
      throw error;
    }
    return driver;
  }

  constructor(child, base) {
    this.child = child;
    this.base = base;
  }

  /** Starts `binary` with exactly `args` and opens a session on it. */
  async newSession({ binary, args = [], timeout = 30_000 }) {
    const capabilities = { alwaysMatch: { "webkitgtk:browserOptions": { binary, args } } };
    const value = await request(this.base, "POST", "/session", { capabilities }, timeout);
    return new Session(this.base, value.sessionId, value.capabilities);
  }

  /** Output of the driver and, through it, of the program under test. */
  log() {
    return this.child.stdoutText() + this.child.stderrText();
  }

  async stop() {
    await stopGroup(this.child);
  }
}

/** One WebDriver session: one program started by the driver, its window and its page. */
export class Session {
  constructor(base, id, capabilities) {
    this.base = `${base}/session/${id}`;
    this.id = id;
    this.capabilities = capabilities;
  }

  command(method, path, body, timeout) {
    return request(this.base, method, path, body, timeout);
  }

  /** Runs `script` (a function body; `arguments` holds `args`) synchronously in the page. */
  execute(script, ...args) {
    return this.command("POST", "/execute/sync", { script, args });
  }

  /**
   * Runs a self-contained async function in the current browsing context and returns what it
   * resolves to (JSON values, elements). A rejection becomes an Error with the page's message.
   * The function is sent as source text: it sees its arguments, never this file's variables.
   */
  async call(fn, ...args) {
    const script = `const done = arguments[arguments.length - 1];
      Promise.resolve().then(() => (${fn}).apply(null, Array.prototype.slice.call(arguments, 0, -1)))
        .then((value) => done({ ok: value === undefined ? null : value }),
              (error) => done({ error: String(error && error.message !== undefined ? error.message : error) }));`;
    const result = await this.command("POST", "/execute/async", { script, args });
    if (result && "error" in result) throw new Error(`in the page: ${result.error}`);
    return result?.ok;
  }

  /** How long `call` and async scripts may run (WebKitWebDriver's default is 30 s). */
  setScriptTimeout(ms) {
    return this.command("POST", "/timeouts", { script: ms });
  }

  url() {
    return this.command("GET", "/url");
  }

  navigate(url) {
    return this.command("POST", "/url", { url });
  }

  title() {
    return this.command("GET", "/title");
  }

  windowRect() {
    return this.command("GET", "/window/rect");
  }

  setWindowRect(rect) {
    return this.command("POST", "/window/rect", rect);
  }

  /** The first element matching a CSS selector, or null. */
  async find(selector) {
    try {
      return await this.command("POST", "/element", { using: "css selector", value: selector });
    } catch (error) {
      if (error.webdriverError === "no such element") return null;
      throw error;
    }
  }

  findAll(selector) {
    return this.command("POST", "/elements", { using: "css selector", value: selector });
  }

  /** Waits until `selector` matches an element and returns it. */
  waitFor(selector, { timeout = 10_000 } = {}) {
    return waitFor(() => this.find(selector), { timeout, what: `an element matching ${selector}` });
  }

  click(element) {
    return this.command("POST", `/element/${element[ELEMENT]}/click`, {});
  }

  /** Types `text` into an element; WebDriver key codes such as "\uE007" (Enter) are allowed. */
  sendKeys(element, text) {
    return this.command("POST", `/element/${element[ELEMENT]}/value`, { text });
  }

  text(element) {
    return this.command("GET", `/element/${element[ELEMENT]}/text`);
  }

  attribute(element, name) {
    return this.command("GET", `/element/${element[ELEMENT]}/attribute/${encodeURIComponent(name)}`);
  }

  /** Key presses sent to the focused element through the actions API. */
  async pressKeys(...keys) {
    const actions = [];
    for (const key of keys) actions.push({ type: "keyDown", value: key });
    for (const key of [...keys].reverse()) actions.push({ type: "keyUp", value: key });
    await this.command("POST", "/actions", { actions: [{ type: "key", id: "keyboard", actions }] });
    await this.command("DELETE", "/actions");
  }

  /** Scripts and lookups run inside `frame` (an element) from now on; null returns to the top. */
  switchToFrame(frame) {
    return this.command("POST", "/frame", { id: frame });
  }

  switchToParentFrame() {
    return this.command("POST", "/frame/parent", {});
  }

  /** A PNG of the window's page. */
  async screenshot() {
    return Buffer.from(await this.command("GET", "/screenshot", undefined, 20_000), "base64");
  }

  /** Ends the session; the driver closes the program's web view. */
  delete() {
    return request(this.base, "DELETE", "", undefined, 20_000);
  }
}

export const Keys = { Enter: "\uE007", Escape: "\uE00C", Control: "\uE009", Shift: "\uE008", Tab: "\uE004" };
