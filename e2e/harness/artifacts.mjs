// What a failing test leaves behind in e2e/artifacts/ for a person to look at.
import { execFile } from "node:child_process";
import { mkdirSync } from "node:fs";
import { basename, join } from "node:path";
import { artifactsDir } from "./paths.mjs";

/**
 * Saves a capture of the whole screen as e2e/artifacts/<name>.png and returns the path stem
 * for further artifacts of that name.
 */
export async function saveScreen(name) {
  mkdirSync(artifactsDir, { recursive: true });
  const stem = join(artifactsDir, name.replace(/[^A-Za-z0-9._-]+/g, "-").slice(0, 120));
  await new Promise((resolve) => execFile("import", ["-window", "root", `${stem}.png`], { timeout: 10_000 }, resolve));
  return stem;
}

/** "<test file>-<test name>", the stem of a test's artifacts. */
export function artifactName(name) {
  const file = basename(process.argv[1] ?? "e2e").replace(/\.test\.mjs$/, "");
  return `${file}-${name}`;
}
