// Adds up the three test layers' results and prints the closing line that CI reads.
// Exits non-zero when anything failed or a layer left no result at all.
import { readFileSync, existsSync } from "node:fs";
import { join } from "node:path";

const dir = process.argv[2];
let passed = 0;
let failed = 0;
let skipped = 0;

function layer(name, file, read) {
  const path = join(dir, file);
  if (!existsSync(path)) {
    console.log(`${name}: no results (the layer did not run to its end)`);
    failed += 1;
    return;
  }
  const counts = read(readFileSync(path, "utf8"));
  console.log(`${name}: ${counts.passed} passed, ${counts.failed} failed, ${counts.skipped} skipped`);
  passed += counts.passed;
  failed += counts.failed;
  skipped += counts.skipped;
}

layer("host unit tests", "ctest.xml", (xml) => {
  const suite = xml.match(/<testsuite\b[^>]*>/)?.[0] ?? "";
  const attr = (key) => Number(suite.match(new RegExp(`\\b${key}="(\\d+)"`))?.[1] ?? 0);
  const total = attr("tests");
  const bad = attr("failures") + attr("errors");
  const skip = attr("skipped") + attr("disabled");
  return { passed: total - bad - skip, failed: bad, skipped: skip };
});

layer("page logic", "vitest.json", (text) => {
  const json = JSON.parse(text);
  return {
    passed: json.numPassedTests,
    failed: json.numFailedTests + (json.success === false && json.numFailedTests === 0 ? 1 : 0),
    skipped: json.numPendingTests + json.numTodoTests,
  };
});

layer("end to end", "e2e.json", (text) => JSON.parse(text));

console.log(`Total: ${passed} passed, ${failed} failed, ${skipped} skipped`);
process.exit(failed === 0 ? 0 : 1);
