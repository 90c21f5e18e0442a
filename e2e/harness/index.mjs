// Everything an end-to-end test file needs, from one import.
export { App, useApp, withArtifacts, withLaunchedProgram } from "./app.mjs";
export { artifactName, saveScreen } from "./artifacts.mjs";
export { TempHome, outsideFolder, programEnv } from "./home.mjs";
export { png, assetUrl, folderHost } from "./fixtures.mjs";
export { launch } from "./launch.mjs";
export { Driver, Session, Keys } from "./webdriver.mjs";
export { waitFor, withTimeout, delay } from "./wait.mjs";
export { programPath, repoRoot, toolsDir, artifactsDir } from "./paths.mjs";
export * as x11 from "./x11.mjs";
export { invoke, invokeFromPage } from "./bridge.mjs";
