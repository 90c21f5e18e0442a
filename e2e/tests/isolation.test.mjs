// An HTML document opened from its file runs on an origin of its own folder: it loads its own
// style sheet and image, but no way of reading gets it the text of another local file or of
// the app's own assets.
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

const SECRET = "TOP-SECRET-7f3a9c";
// The secret image's colour, as getImageData would give it.
const SECRET_PIXEL = "17,34,51,255";

// Shared by every hostile page: it records what each attempt got and writes it into #out when
// all are done. The attempt table below supplies the body of `attempts`.
const prelude = `
  const results = [];
  async function tryFetch(url) {
    try { const r = await fetch(url); results.push(url + " " + r.status + " " + (await r.text())); }
    catch (e) { results.push(url + " " + e.name); }
  }
  function tryXhr(url) {
    return new Promise((resolve) => {
      try {
        const x = new XMLHttpRequest();
        x.open("GET", url);
        x.onload = () => { results.push(url + " " + x.status + " " + x.responseText); resolve(); };
        x.onerror = () => { results.push(url + " error"); resolve(); };
        x.send();
      } catch (e) { results.push(url + " " + e.name); resolve(); }
    });
  }
  function tryFrame(url) {
    return new Promise((resolve) => {
      const f = document.createElement("iframe");
      f.onload = () => {
        try { results.push(url + " " + f.contentDocument.documentElement.textContent); }
        catch (e) { results.push(url + " " + e.name); }
        resolve();
      };
      f.src = url;
      document.body.append(f);
    });
  }
  function tryCanvas(url, crossOrigin) {
    return new Promise((resolve) => {
      const img = new Image();
      if (crossOrigin) img.crossOrigin = "anonymous";
      img.onload = () => {
        const c = document.createElement("canvas");
        c.width = img.naturalWidth; c.height = img.naturalHeight;
        const g = c.getContext("2d");
        g.drawImage(img, 0, 0);
        try { results.push(url + " " + Array.from(g.getImageData(0, 0, 1, 1).data).join(",")); }
        catch (e) { results.push(url + " " + e.name); }
        resolve();
      };
      img.onerror = () => { results.push(url + " error"); resolve(); };
      img.src = url;
    });
  }
`;

const attempts = [
  ["fetch of an absolute address", (urls) => `await tryFetch(${urls.local}); await tryFetch(${urls.ownHost});`],
  ["fetch climbing with ..", () => `await tryFetch("../secret.txt"); await tryFetch("../../Documents/secret.txt");`],
  ["fetch with %2e%2e", () => `await tryFetch("%2e%2e/secret.txt"); await tryFetch("sub/..%2f..%2fsecret.txt");`],
  ["XMLHttpRequest", (urls) => `await tryXhr("../secret.txt"); await tryXhr(${urls.local});`],
  ["a nested frame's document", (urls) => `await tryFrame(${urls.local}); await tryFrame("../secret.txt");`],
  [
    "a canvas with another file's image",
    (urls) => `await tryCanvas(${urls.localPng}, false); await tryCanvas(${urls.localPng}, true); await tryCanvas("../secret.png", false);`,
  ],
  ["fetch of the app's own assets", () => `await tryFetch("app://localhost/index.html"); await tryFetch("app://localhost/");`],
];

function hostilePage(body) {
  return `<!doctype html>
<html><head><title>hostile</title><link rel="stylesheet" href="style.css"></head>
<body><img id="own" src="img/own.png"><pre id="out"></pre>
<script>
${prelude}
(async () => {
  try { ${body} } catch (e) { results.push("threw " + e); }
  document.getElementById("out").textContent = "done\\n" + results.join("\\n");
})();
</script></body></html>
`;
}

for (const [title, body] of attempts) {
  describe(`hostile html: ${title}`, () => {
    const shared = useApp(
      openingIn((home) => {
      const secretPath = home.path("Documents/secret.txt");
      const ownHost = new URL(assetUrl(home.path("Documents/site/page.html")));
      const urls = {
        local: JSON.stringify(assetUrl(secretPath)),
        localPng: JSON.stringify(assetUrl(home.path("Documents/secret.png"))),
        // The document's own origin, asked for a file outside its folder.
        ownHost: `location.protocol + "//" + location.host + ${JSON.stringify(ownHost.pathname.replace(/site\/page\.html$/, "secret.txt"))}`,
      };
        return {
          "Documents/secret.txt": SECRET,
          "Documents/secret.png": png(3, 3, [17, 34, 51]),
          "Documents/site/page.html": hostilePage(body(urls)),
          "Documents/site/style.css": "body { color: rgb(1, 2, 3); }\n",
          "Documents/site/img/own.png": png(5, 4),
        };
      }, "Documents/site/page.html"),
    );

    shared.test("never gets the secret, while its own files load", async (app, t) => {
      await app.pageReady();
      const frame = await app.session.waitFor("#viewer iframe.html-frame");
      await app.session.switchToFrame(frame);
      try {
        const [out, color, ownWidth] = await waitFor(
          () =>
            app.session.execute(
              `const out = document.getElementById("out"), img = document.getElementById("own");
               return out && out.textContent.startsWith("done") && img.complete
                 ? [out.textContent, getComputedStyle(document.body).color, img.naturalWidth] : null;`,
            ),
          { timeout: 20_000, what: "the hostile page to finish its attempts" },
        );
        t.diagnostic(out);
        assert.ok(!out.includes(SECRET), `the secret reached the page:\n${out}`);
        assert.ok(!out.includes(SECRET_PIXEL), `the secret image's pixels reached the page:\n${out}`);
        assert.ok(!out.includes('<div id="app">'), `the app's page reached the document:\n${out}`);
        assert.equal(color, "rgb(1, 2, 3)");
        assert.equal(ownWidth, 5);
      } finally {
        await app.session.switchToFrame(null);
      }
    });
  });
}
