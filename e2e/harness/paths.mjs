// Where the program under test, the helper tools and the failure screenshots are.
import { fileURLToPath } from "node:url";
import { resolve } from "node:path";

export const repoRoot = fileURLToPath(new URL("../..", import.meta.url));

/** The program under test (QUIRREL_BINARY overrides the build's). */
export const programPath = resolve(repoRoot, process.env.QUIRREL_BINARY ?? "build/host/src/shell/quirrel-browser");

/** The helper programs built by e2e/run from e2e/tools/. */
export const toolsDir = resolve(repoRoot, process.env.QUIRREL_E2E_TOOLS ?? "build/e2e-tools");

export const artifactsDir = resolve(repoRoot, "e2e/artifacts");
