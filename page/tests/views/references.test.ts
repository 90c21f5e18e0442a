import { describe, expect, it } from "vitest";
import {
  fileUrlToPath,
  isRelativeReference,
  resolveReference,
  rewriteRelativeReferences,
} from "../../src/views/references";

describe("isRelativeReference", () => {
  it.each([
    ["img/a.png", true],
    ["./a.png", true],
    ["../a.png", true],
    ["sub\\page.md", true],
    ["?q=1", true],
    ["a%3Ab.png", true],
    ["file:///etc/passwd", false],
    ["mailto:me@example.com", false],
    ["HTTPS://example.com/", false],
    ["C:\\pics\\a.png", false],
    ["c:/pics/a.png", false],
    ["x-y.z+w:rest", false],
    ["#part", false],
    ["/abs.png", false],
    ["//host/a.png", false],
    ["1abc:x", true],
  ])("%s -> %s", (address, relative) => {
    expect(isRelativeReference(address)).toBe(relative);
  });
});

describe("fileUrlToPath, Windows flavour", () => {
  const windows = (address: string, base: string) => fileUrlToPath(new URL(address, base), "windows");

  it.each([
    ["img/a.png", "file:///C:/Docs/notes/", "C:\\Docs\\notes\\img\\a.png"],
    ["../shared/b%20c.png", "file:///C:/Docs/notes/", "C:\\Docs\\shared\\b c.png"],
    ["sub\\page.md#part", "file:///C:/Docs/notes/", "C:\\Docs\\notes\\sub\\page.md"],
    ["../../../../x.png", "file:///C:/Docs/notes/", "C:\\x.png"],
    ["a.png?size=2", "file:///C:/Docs/notes/", "C:\\Docs\\notes\\a.png"],
    ["%C3%A9t%C3%A9.png", "file:///C:/Docs/notes/", "C:\\Docs\\notes\\été.png"],
    ["a%2Fb.png", "file:///C:/Docs/notes/", "C:\\Docs\\notes\\a\\b.png"],
    ["a.png", "file://server/share/docs/", "\\\\server\\share\\docs\\a.png"],
    ["../../../../a.png", "file://server/share/docs/", "\\\\server\\a.png"],
  ])("%s against %s", (address, base, path) => {
    expect(windows(address, base)).toBe(path);
  });

  it.each([["100%.png"], ["%E9.png"], ["%zz.png"]])("%s has no path", (address) => {
    expect(windows(address, "file:///C:/Docs/notes/")).toBeNull();
  });
});

describe("fileUrlToPath, POSIX flavour", () => {
  const posix = (address: string, base: string) => fileUrlToPath(new URL(address, base));

  it.each([
    ["img/a.png", "file:///home/me/Docs/notes/", "/home/me/Docs/notes/img/a.png"],
    ["../shared/b%20c.png", "file:///home/me/Docs/notes/", "/home/me/Docs/shared/b c.png"],
    ["sub\\page.md#part", "file:///home/me/Docs/notes/", "/home/me/Docs/notes/sub/page.md"],
    ["../../../../../../x.png", "file:///home/me/Docs/notes/", "/x.png"],
    ["a.png?size=2", "file:///home/me/Docs/notes/", "/home/me/Docs/notes/a.png"],
    ["日本.png", "file:///home/me/", "/home/me/日本.png"],
    ["a%2Fb.png", "file:///home/me/", "/home/me/a/b.png"],
  ])("%s against %s", (address, base, path) => {
    expect(posix(address, base)).toBe(path);
  });

  it.each([
    ["100%.png", "file:///home/me/"],
    ["%FF.png", "file:///home/me/"],
    // An overlong form of "/" and an encoded surrogate are not UTF-8.
    ["%C0%AF.png", "file:///home/me/"],
    ["%ED%A0%80.png", "file:///home/me/"],
    // A network share has no POSIX path.
    ["a.png", "file://server/share/docs/"],
  ])("%s against %s has no path", (address, base) => {
    expect(posix(address, base)).toBeNull();
  });
});

describe("resolveReference", () => {
  const base = "file:///home/me/Docs/notes/";

  it.each([
    ["img/a.png", "asset://localhost/home/me/Docs/notes/img/a.png"],
    ["../shared/b%20c.png", "asset://localhost/home/me/Docs/shared/b%20c.png"],
    ["sub/page.md#part", "asset://localhost/home/me/Docs/notes/sub/page.md"],
    ["café%20menu.png", "asset://localhost/home/me/Docs/notes/caf%C3%A9%20menu.png"],
    ["a#b.png", "asset://localhost/home/me/Docs/notes/a"],
    ["x%3Fy.png", "asset://localhost/home/me/Docs/notes/x%3Fy.png"],
    // Kept as written: an escape that decodes to nothing, and a share host.
    ["100%.png", "100%.png"],
    ["//server/share/a.png", "//server/share/a.png"],
  ])("%s", (address, resolved) => {
    expect(resolveReference(address, base)).toBe(resolved);
  });

  it("writes out a result that is not a file: URL in full", () => {
    expect(resolveReference("a b.png", "https://example.com/docs/")).toBe("https://example.com/docs/a%20b.png");
  });

  it("keeps the address when the base can't be parsed", () => {
    expect(resolveReference("a.png", "not a url")).toBe("a.png");
  });
});

describe("rewriteRelativeReferences", () => {
  const fixture = `
    <p><img src="img/a.png"><img src=""><img src="/abs.png"><img src="C:\\pics\\a.png"></p>
    <p><a href="page.md#part">page</a><a href="#top">top</a><a href="mailto:me@example.com">mail</a></p>
    <p><img srcset="img/b.png 2x" src="img/b.png"><video src="v.mp4"></video><a>no href</a></p>`;

  it("rewrites relative img src and a href only", () => {
    const root = document.createElement("div");
    root.innerHTML = fixture;
    rewriteRelativeReferences(root, "file:///home/me/");
    const srcs = Array.from(root.querySelectorAll("img"), (img) => img.getAttribute("src"));
    expect(srcs).toEqual([
      "asset://localhost/home/me/img/a.png",
      "",
      "/abs.png",
      "C:\\pics\\a.png",
      "asset://localhost/home/me/img/b.png",
    ]);
    expect(root.querySelector("img[srcset]")!.getAttribute("srcset")).toBe("img/b.png 2x");
    expect(root.querySelector("video")!.getAttribute("src")).toBe("v.mp4");
    const hrefs = Array.from(root.querySelectorAll("a"), (a) => a.getAttribute("href"));
    expect(hrefs).toEqual(["asset://localhost/home/me/page.md", "#top", "mailto:me@example.com", null]);
  });

  it("changes nothing without a base", () => {
    const root = document.createElement("div");
    root.innerHTML = fixture;
    const before = root.innerHTML;
    rewriteRelativeReferences(root, "");
    expect(root.innerHTML).toBe(before);
  });
});
