import { describe, expect, it } from "vitest";
import { extensionOf, isSupportedExtension } from "../../src/shell/document-kind";

describe("extensionOf and isSupportedExtension", () => {
  it.each([
    { name: "notes.md", extension: "md", supported: true },
    { name: "Notes.MD", extension: "md", supported: true },
    { name: "archive.tar.HTM", extension: "htm", supported: true },
    { name: "README", extension: "readme", supported: false },
    { name: "text", extension: "text", supported: true },
    { name: "draft.", extension: "", supported: false },
    { name: ".markdown", extension: "markdown", supported: true },
    { name: "report.pdf", extension: "pdf", supported: false },
  ])("$name gives '$extension'", ({ name, extension, supported }) => {
    expect(extensionOf(name)).toBe(extension);
    expect(isSupportedExtension(extensionOf(name))).toBe(supported);
  });
});
