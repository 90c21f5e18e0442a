// A node:test reporter that writes {"passed":N,"failed":N,"skipped":N} for scripts/test.
// Tests count, suites only when something of their own failed (a hook, say); "todo" tests
// count as skipped.
export default async function* summary(source) {
  const counts = { passed: 0, failed: 0, skipped: 0 };
  for await (const event of source) {
    if (event.type !== "test:pass" && event.type !== "test:fail") continue;
    const { data } = event;
    if (data.details?.type === "suite" && event.type === "test:pass") continue;
    // A suite or file that failed only because tests inside it did adds no failure of its own.
    if (data.details?.error?.failureType === "subtestsFailed") continue;
    if (data.skip !== undefined || data.todo !== undefined) counts.skipped += 1;
    else if (event.type === "test:pass") counts.passed += 1;
    else counts.failed += 1;
  }
  yield JSON.stringify(counts) + "\n";
}
