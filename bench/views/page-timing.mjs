// Running measured code in the program's page over WebDriver.
import { join } from "node:path";
import { build } from "vite";
import { repoRoot, waitFor } from "../../e2e/harness/index.mjs";

/**
 * A script of `entry` (relative to this folder) and its imports, to run in the page, built with
 * the page's own build settings (target, minifier).
 */
async function pageBundle(entry) {
  const output = await build({
    configFile: join(repoRoot, "vite.config.ts"),
    logLevel: "silent",
    root: repoRoot,
    build: {
      write: false,
      emptyOutDir: false,
      lib: { entry: new URL(entry, import.meta.url).pathname, formats: ["iife"], name: "QuirrelBench" },
    },
  });
  const [chunk] = (Array.isArray(output) ? output : [output]).flatMap((result) => result.output);
  return chunk.code;
}

/**
 * Puts the view's steps into the page as `window.__quirrelSteps`: `parse(text)`, `sanitize(html)`
 * and `rewrite(element, base)`.
 */
export async function installSteps(session) {
  await session.execute(`${await pageBundle("./steps-entry.js")}; return 0;`);
}

/**
 * Runs `body` (a function body of `index` that returns a number) in the page on its own task and
 * polls for its result: a large document takes longer than one WebDriver request may wait.
 */
export async function timeInPage(session, body, index) {
  await session.execute(
    `window.__benchResult = null;
     const run = new Function("index", arguments[0]);
     setTimeout(() => {
       try { window.__benchResult = { value: run(arguments[1]) }; }
       catch (error) { window.__benchResult = { error: String(error) }; }
     }, 0);`,
    body,
    index,
  );
  const result = await waitFor(() => session.execute("return window.__benchResult"), {
    timeout: 30 * 60_000,
    interval: 200,
    what: "a timing in the page",
  });
  if (result.error) throw new Error(result.error);
  return result.value;
}
