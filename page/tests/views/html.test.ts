import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { DocumentTab } from "../../src/document";
import { createFrameDocument, releaseFrameDocument, renderHtml } from "../../src/views/html";
import { renderPlainText } from "../../src/views/text";

const FILE_SANDBOX = "allow-downloads allow-forms allow-modals allow-popups allow-same-origin allow-scripts";
const CONTENT_SANDBOX = "allow-downloads allow-forms allow-modals allow-popups allow-scripts";

function tab(fields: Partial<DocumentTab>): DocumentTab {
  return {
    path: "/home/me/site/page.html",
    name: "page.html",
    extension: "html",
    content: "<head><title>t</title></head><p>hi</p>",
    base_url: "file:///home/me/site/",
    id: "1",
    dirty: false,
    mode: "preview",
    ...fields,
  };
}

let blobs: Map<string, Blob>;
let serial: number;

beforeEach(() => {
  blobs = new Map();
  serial = 0;
  URL.createObjectURL = vi.fn((blob: Blob) => {
    const url = `blob:app://localhost/${++serial}`;
    blobs.set(url, blob);
    return url;
  });
  URL.revokeObjectURL = vi.fn((url: string) => {
    blobs.delete(url);
  });
});

afterEach(() => {
  releaseFrameDocument();
});

describe("renderHtml", () => {
  it("frames a saved document from its file on its folder's origin", () => {
    const viewer = document.createElement("div");
    const inserted: HTMLIFrameElement[] = [];
    new MutationObserver((records) => {
      for (const record of records) inserted.push(...(Array.from(record.addedNodes) as HTMLIFrameElement[]));
    }).observe(viewer, { childList: true });
    viewer.innerHTML = "<p>old</p>";
    renderHtml(tab({}), viewer);

    const frame = viewer.querySelector("iframe")!;
    expect(viewer.children).toHaveLength(1);
    expect(frame.className).toBe("html-frame");
    expect(frame.getAttribute("sandbox")).toBe(FILE_SANDBOX);
    expect(frame.getAttribute("src")).toBe("asset://f2f686f6d652f6d652f73697465/home/me/site/page.html");
    expect(viewer.classList.contains("is-html")).toBe(true);
    expect(viewer.style.getPropertyValue("padding")).toBe("0px");
    expect(viewer.style.getPropertyValue("background")).not.toBe("");
    expect(URL.createObjectURL).not.toHaveBeenCalled();
  });

  it.each([
    ["an edited document", { dirty: true }, '<head><base href="asset://f2f686f6d652f6d652f73697465/home/me/site/"><title>'],
    ["a dropped document", { path: "", base_url: "" }, "<head><title>"],
  ])("shows %s from its text", async (_title, fields, start) => {
    const viewer = document.createElement("div");
    renderHtml(tab(fields), viewer);
    const frame = viewer.querySelector("iframe")!;
    expect(frame.getAttribute("sandbox")).toBe(CONTENT_SANDBOX);
    const blob = blobs.get(frame.getAttribute("src")!)!;
    expect(blob.type).toBe("text/html;charset=utf-8");
    expect(await blob.text()).toMatch(new RegExp("^" + start.replace(/[.?*+^$()[\]{}|\\/]/g, "\\$&")));
  });

  it("keeps a base that is not a local folder as written", async () => {
    const url = createFrameDocument(tab({ content: "<p>x</p>", base_url: "https://example.com/a&b/" }));
    expect(await blobs.get(url)!.text()).toBe('<base href="https://example.com/a&amp;b/"><p>x</p>');
  });

  it("holds at most one object URL: every view releases the last one", () => {
    const viewer = document.createElement("div");
    renderHtml(tab({ dirty: true }), viewer);
    renderHtml(tab({ dirty: true }), viewer);
    expect(blobs.size).toBe(1);
    renderPlainText(tab({ content: "x" }), viewer);
    expect(blobs.size).toBe(0);
    releaseFrameDocument();
    expect(URL.revokeObjectURL).toHaveBeenCalledTimes(2);
  });
});

describe("renderPlainText", () => {
  it("shows markup as text and drops the HTML view's look", () => {
    const viewer = document.createElement("div");
    viewer.className = "viewer";
    renderHtml(tab({}), viewer);
    renderPlainText(tab({ content: "<b>bold</b>\n  two" }), viewer);
    expect(viewer.innerHTML).toBe('<pre class="plain-text">&lt;b&gt;bold&lt;/b&gt;\n  two</pre>');
    // jsdom keeps the longhands of a removed shorthand, so the inline style is checked end to end.
    expect(viewer.className).toBe("viewer");
  });
});
