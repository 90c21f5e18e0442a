import { describe, expect, it } from "vitest";
import { frameFileUrl, frameFolderUrl, localFileUrl } from "../../src/local-file-url";

describe("local-file URLs", () => {
  it.each([
    ["/home/me/page.html", "asset://localhost/home/me/page.html", "asset://f2f686f6d652f6d65/home/me/page.html"],
    ["/page.html", "asset://localhost/page.html", "asset://f2f/page.html"],
    ["/a b/c#d?.html", "asset://localhost/a%20b/c%23d%3F.html", "asset://f2f612062/a%20b/c%23d%3F.html"],
    ["/é/x.html", "asset://localhost/%C3%A9/x.html", "asset://f2fc3a9/%C3%A9/x.html"],
  ])("%s", (path, local, frame) => {
    expect(localFileUrl(path)).toBe(local);
    expect(frameFileUrl(path)).toBe(frame);
  });

  it("gives a folder's framing address with one trailing slash", () => {
    expect(frameFolderUrl("/home/me/")).toBe("asset://f2f686f6d652f6d65/home/me/");
    expect(frameFolderUrl("/home/me")).toBe("asset://f2f686f6d652f6d65/home/me/");
    expect(frameFolderUrl("/")).toBe("asset://f2f/");
  });

  it("refuses a relative path", () => {
    expect(() => localFileUrl("home/me/a.png")).toThrow();
  });

  it("gives folders that differ only by case different origins", () => {
    expect(new URL(frameFileUrl("/A/x.html")).host).not.toBe(new URL(frameFileUrl("/a/x.html")).host);
  });
});
