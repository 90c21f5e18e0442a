import { defineConfig } from "vitest/config";

// The page is built from page/ into dist/, which the host build packs into the executable.
export default defineConfig({
  root: "page",
  base: "/",
  build: {
    outDir: process.env.QUIRREL_DIST_DIR ?? "../dist",
    emptyOutDir: true,
    target: "es2022",
    assetsDir: "assets",
  },
  test: {
    root: ".",
    include: ["page/tests/**/*.test.ts"],
    environment: "jsdom",
  },
});
