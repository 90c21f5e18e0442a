// The document views in the real program: Markdown with its folder's images and Mermaid
// diagrams, the HTML frame from its file and from edited text, and hostile Markdown kept away
// from the app origin and the host bridge.
import { describe } from "node:test";
import assert from "node:assert/strict";
import { assetUrl, png, useApp, waitFor } from "../harness/index.mjs";

// useApp gives a function of the home a fresh, empty home: write the files into it and start
// the program with one of them as its start-up document.
function openingIn(files, startup) {
  return (home) => {
    const entries = typeof files === "function" ? files(home) : files;
    for (const [relative, content] of Object.entries(entries)) home.write(relative, content);
    return { args: [home.path(startup)] };
  };
}

/** Waits until every image in the viewer has finished and returns [src, naturalWidth] pairs. */
async function settledImages(session, selector = "#viewer img") {
  return waitFor(
    () =>
      session.execute(
        `const images = Array.from(document.querySelectorAll(arguments[0]));
         return images.length > 0 && images.every((img) => img.complete)
           ? images.map((img) => [img.getAttribute("src"), img.naturalWidth]) : null;`,
        selector,
      ),
    { what: "the viewer's images to settle" },
  );
}

/** The viewer's drawn diagrams as SVG text with their render ids taken out. */
function diagramMarkup(session) {
  return session.execute(
    `return Array.from(document.querySelectorAll("#viewer .mermaid-block svg"),
       (svg) => svg.outerHTML.replace(/mermaid-\\d+-\\d+/g, "ID")).join("\\n");`,
  );
}

const markdown = [
  "# Notes",
  "",
  "![in a subfolder](img/sub.png)",
  "",
  "![with a space](<my pics/a b.png>)",
  "",
  "```mermaid",
  "this is not a diagram",
  "```",
  "",
  "```mermaid",
  "graph TD",
  "  A[Start] --> B[End]",
  "```",
  "",
].join("\n");

describe("markdown view", () => {
  const shared = useApp(
    openingIn(
      {
        "Documents/notes/a.md": markdown,
        "Documents/notes/img/sub.png": png(7, 5),
        "Documents/notes/my pics/a b.png": png(9, 3),
      },
      "Documents/notes/a.md",
    ),
  );

  shared.test("shows images from a subfolder and from a name with a space", async (app) => {
    await app.pageReady();
    const images = await settledImages(app.session);
    assert.deepEqual(images, [
      [assetUrl(app.home.path("Documents/notes/img/sub.png")), 7],
      [assetUrl(app.home.path("Documents/notes/my pics/a b.png")), 9],
    ]);
  });

  shared.test("draws a good diagram after an error block for a broken one", async (app) => {
    await app.session.waitFor("#viewer .mermaid-block svg", { timeout: 30_000 });
    const blocks = await app.session.execute(
      `return Array.from(document.querySelectorAll("#viewer .mermaid-error, #viewer .mermaid-block"), (block) => [
         block.className, block.open ?? null, block.querySelector("summary")?.textContent ?? null,
         block.querySelector("pre > code")?.textContent ?? null]);`,
    );
    assert.deepEqual(blocks, [
      ["mermaid-error", true, "Mermaid render failed", "this is not a diagram\n"],
      ["mermaid-block", null, null, null],
    ]);
  });

  shared.test("draws the diagrams again in the other theme", async (app) => {
    await app.session.waitFor("#viewer .mermaid-block svg", { timeout: 30_000 });
    const before = await diagramMarkup(app.session);
    const theme = await app.session.execute("return document.documentElement.dataset.theme");
    await app.session.click(await app.session.find("#theme-button"));
    await waitFor(async () => (await app.session.execute("return document.documentElement.dataset.theme")) !== theme, {
      what: "the theme to switch",
    });
    const after = await waitFor(
      async () => {
        const markup = await diagramMarkup(app.session);
        return markup !== "" && markup !== before ? markup : null;
      },
      { timeout: 30_000, what: "the diagram to be drawn in the other theme" },
    );
    assert.notEqual(after, before);
  });
});

const page = `<!doctype html>
<html><HEAD data-x="1"><title>page</title><link rel="stylesheet" href="style.css"></HEAD>
<body><img id="pic" src="img/pic.png"><p id="text">from the file</p></body></html>
`;

/** In the viewer's frame: the page's text, its body colour and its image's width once loaded. */
async function frameState(session) {
  const frame = await session.waitFor("#viewer iframe.html-frame");
  const [src, sandbox] = await session.execute(
    "const f = document.querySelector('#viewer iframe'); return [f.getAttribute('src'), f.getAttribute('sandbox')];",
  );
  await session.switchToFrame(frame);
  try {
    const inside = await waitFor(
      () =>
        session.execute(
          `const img = document.getElementById("pic");
           return document.readyState === "complete" && img && img.complete
             ? [document.body.innerText.trim().replace(/\\n+/g, " / "), getComputedStyle(document.body).color, img.naturalWidth] : null;`,
        ),
      { what: "the framed page to load" },
    );
    return { src, sandbox, inside };
  } finally {
    await session.switchToFrame(null);
  }
}

describe("html view", () => {
  const shared = useApp(
    openingIn(
      {
        "Documents/site/page.html": page,
        "Documents/site/style.css": "body { color: rgb(1, 2, 3); }\n",
        "Documents/site/img/pic.png": png(6, 2),
      },
      "Documents/site/page.html",
    ),
  );

  shared.test("loads a saved page from its file with its style sheet and image", async (app) => {
    await app.pageReady();
    const { src, sandbox, inside } = await frameState(app.session);
    assert.match(src, /^asset:\/\/f[0-9a-f]+\/.*\/Documents\/site\/page\.html$/);
    assert.equal(sandbox, "allow-downloads allow-forms allow-modals allow-popups allow-same-origin allow-scripts");
    assert.deepEqual(inside, ["from the file", "rgb(1, 2, 3)", 6]);
  });

  shared.test("shows an edited page from its text, still with its folder's files", async (app) => {
    await app.session.click(await app.session.find("#mode-button"));
    const editor = await app.session.waitFor("#editor:not([hidden])");
    await app.session.sendKeys(editor, "<p>edited</p>");
    await app.session.click(await app.session.find("#mode-button"));
    const { src, sandbox, inside } = await frameState(app.session);
    assert.match(src, /^blob:/);
    assert.equal(sandbox, "allow-downloads allow-forms allow-modals allow-popups allow-scripts");
    assert.deepEqual(inside, ["from the file / edited", "rgb(1, 2, 3)", 6]);
  });
});

// Each hostile document tries to set a marker at the app origin and to send a command through
// the page's bridge that would write a file into the home folder.
function hostileScript(home) {
  const request = JSON.stringify({ id: 987654, name: "save_file", args: { path: home.path("pwned.txt"), content: "pwned" } });
  const body = `top.__quirrelHostile = 1; top.dispatchEvent(new top.CustomEvent("quirrel-invoke", { cancelable: true, detail: ${JSON.stringify(request)} }));`;
  return `eval(atob('${Buffer.from(body).toString("base64")}'))`;
}

const hostileMarkdown = [
  ["script element", (s) => `<script>${s}</script>\n\n![x](own.png)`],
  ["image error handler", (s) => `<img src="missing.png" onerror="${s}">`],
  ["javascript: link", (s) => `[click me](<javascript:${s}>)\n\n![x](own.png)`, "#viewer a"],
  ["iframe srcdoc", (s) => `<iframe srcdoc="<script>${s}</script>"></iframe>\n\n![x](own.png)`],
  ["svg with script", (s) => `<svg><script>${s}</script><image href="missing.png" onerror="${s}"/></svg>\n\n<svg onload="${s}"></svg>\n\n![x](own.png)`],
  [
    "mermaid label with html",
    (s) => `\`\`\`mermaid\ngraph TD\n  A["<img src=missing.png onerror=${s}>"] --> B["<script>${s}</script>"]\n\`\`\`\n\n![x](own.png)`,
    null,
    "#viewer .mermaid-block svg",
  ],
];

for (const [title, write, clickSelector, drawnSelector] of hostileMarkdown) {
  describe(`hostile markdown: ${title}`, () => {
    const shared = useApp(
      openingIn((home) => ({ "Documents/hostile.md": write(hostileScript(home)), "Documents/own.png": png(2, 2) }), "Documents/hostile.md"),
    );

    shared.test("runs no script at the app origin and never reaches the bridge", async (app) => {
      await app.pageReady();
      if (drawnSelector) await app.session.waitFor(drawnSelector, { timeout: 30_000 });
      await settledImages(app.session);
      if (clickSelector) await app.session.click(await app.session.find(clickSelector));
      const state = await app.session.execute("return [window.__quirrelHostile ?? null, location.origin];");
      assert.deepEqual(state, [null, "app://localhost"]);
      assert.equal(app.home.exists("pwned.txt"), false);
    });
  });
}
