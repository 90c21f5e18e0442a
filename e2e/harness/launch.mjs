// Starting the program directly, as a user's launcher does, to watch its window and its exit.
import { writeFileSync } from "node:fs";
import { saveScreen } from "./artifacts.mjs";
import { programPath } from "./paths.mjs";
import { programEnv } from "./home.mjs";
import { spawnGroup, stopGroup } from "./processes.mjs";
import { withTimeout } from "./wait.mjs";

/**
 * Starts the program with `args` in `home` (a TempHome). `env` entries are added to the
 * environment; an entry whose value is undefined is removed from it.
 */
export function launch({ home, args = [], env = {} } = {}) {
  const full = programEnv(home);
  for (const [name, value] of Object.entries(env)) {
    if (value === undefined) delete full[name];
    else full[name] = value;
  }
  const child = spawnGroup(programPath, args, { env: full });
  return {
    pid: child.pid,
    stderr: () => child.stderrText(),
    stdout: () => child.stdoutText(),
    /** Waits for the program to end; `{ code, signal }`. */
    exited: (timeout = 20_000) => withTimeout(child.exited, timeout, "the program to exit"),
    /** Saves a screen capture and the program's output as artifacts of `name`. */
    saveArtifacts: async (name) => {
      const stem = await saveScreen(name);
      writeFileSync(`${stem}.log`, child.stdoutText() + child.stderrText());
    },
    /** Stops the program and everything it started, if still running. */
    stop: () => stopGroup(child),
  };
}
