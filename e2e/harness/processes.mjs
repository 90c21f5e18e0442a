// Child processes of the tests, each in a process group of its own so that stopping one also
// stops what it started (the driver starts the program, the program starts its web processes).
import { spawn } from "node:child_process";
import { delay, withTimeout } from "./wait.mjs";

const liveGroups = new Set();

function signalGroup(pid, signal) {
  try {
    process.kill(-pid, signal);
  } catch {
    // The group is already gone.
  }
}

// Whatever way this test process ends, nothing it started outlives it.
process.on("exit", () => {
  for (const pid of liveGroups) signalGroup(pid, "SIGKILL");
});
for (const signal of ["SIGINT", "SIGTERM", "SIGHUP"]) {
  process.on(signal, () => process.exit(1));
}

/**
 * Starts `command` as the leader of a new process group. The returned child has `exited`, a
 * promise of `{ code, signal }`, and `stderrText()` / `stdoutText()` when those were piped.
 */
export function spawnGroup(command, args, { env, stdio = ["ignore", "pipe", "pipe"], cwd } = {}) {
  const child = spawn(command, args, { env, stdio, cwd, detached: true });
  liveGroups.add(child.pid);
  const chunks = { stdout: [], stderr: [] };
  for (const stream of ["stdout", "stderr"]) {
    child[stream]?.on("data", (chunk) => chunks[stream].push(chunk));
  }
  child.stdoutText = () => Buffer.concat(chunks.stdout).toString("utf8");
  child.stderrText = () => Buffer.concat(chunks.stderr).toString("utf8");
  child.exited = new Promise((resolve) => {
    child.on("error", (error) => resolve({ code: null, signal: null, error }));
    child.on("exit", (code, signal) => resolve({ code, signal }));
  });
  return child;
}

/**
 * Stops a group started by `spawnGroup`: SIGTERM to the whole group, SIGKILL after `grace` ms
 * if its leader has not ended, and a final SIGKILL for stragglers the leader left behind.
 */
export async function stopGroup(child, { grace = 3000 } = {}) {
  if (!child?.pid || !liveGroups.has(child.pid)) return;
  signalGroup(child.pid, "SIGTERM");
  try {
    await withTimeout(child.exited, grace, "a process group to end");
  } catch {
    // Killed below.
  }
  await delay(50);
  signalGroup(child.pid, "SIGKILL");
  liveGroups.delete(child.pid);
}
