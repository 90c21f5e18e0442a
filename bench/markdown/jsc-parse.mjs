// Times marked's parse inside WebKit's JavaScript engine shell (jsc), the engine of the web view.
// Run by run.mjs as: jsc -m jsc-parse.mjs -- <marked module> <Markdown file> <runs> <warm-up file>
// Prints one line per finished run ("run <ms>"), so that a run cut off by the caller's timeout
// still reports the runs that finished.
/* global arguments, print, read, preciseTime */

const [markedPath, documentPath, runs, warmUpPath] = arguments;
const { marked } = await import(markedPath);
const options = { async: false, gfm: true };

// Warm the engine up on the small document, as a page that has drawn a few times would be.
const warmUp = read(warmUpPath);
for (let i = 0; i < 3; i++) marked.parse(warmUp, options);

const text = read(documentPath);
for (let i = 0; i < Number(runs); i++) {
  const start = preciseTime();
  marked.parse(text, options);
  print(`run ${((preciseTime() - start) * 1000).toFixed(3)}`);
}
