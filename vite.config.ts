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
    // Names are shortened and white space dropped, but the code is not rewritten: the compressor
    // turns DOMPurify's argument-copying loops (run for every string and attribute it checks)
    // into `[...arguments].slice(n)`, which the web view's engine runs so slowly that sanitizing
    // took twice as long.
    rolldownOptions: { output: { minify: { compress: false, mangle: true, codegen: { removeWhitespace: true } } } },
  },
  test: {
    root: ".",
    include: ["page/tests/**/*.test.ts"],
    environment: "jsdom",
  },
});
