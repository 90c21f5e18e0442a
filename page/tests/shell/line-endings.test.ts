import { describe, expect, it } from "vitest";
import { contentFromEditor, detectTextFormat } from "../../src/shell/line-endings";

describe("detectTextFormat", () => {
  it.each([
    { title: "all CR LF", text: "a\r\nb\r\nc", crlf: true, byteOrderMark: false },
    { title: "all LF", text: "a\nb\n", crlf: false, byteOrderMark: false },
    { title: "mixed CR LF and LF", text: "a\r\nb\nc\r\n", crlf: false, byteOrderMark: false },
    { title: "a lone CR among CR LF", text: "a\r\nb\rc\r\n", crlf: false, byteOrderMark: false },
    { title: "no line break", text: "one line", crlf: false, byteOrderMark: false },
    { title: "empty", text: "", crlf: false, byteOrderMark: false },
    { title: "only a trailing CR LF", text: "one line\r\n", crlf: true, byteOrderMark: false },
    { title: "byte-order mark and CR LF", text: "\uFEFFa\r\nb", crlf: true, byteOrderMark: true },
    { title: "U+FEFF later in the text is no mark", text: "a\uFEFF\n", crlf: false, byteOrderMark: false },
  ])("$title", ({ text, crlf, byteOrderMark }) => {
    expect(detectTextFormat(text)).toEqual({ crlf, byteOrderMark });
  });
});

describe("contentFromEditor", () => {
  const plain = { crlf: false, byteOrderMark: false };
  const crlf = { crlf: true, byteOrderMark: false };
  const crlfWithMark = { crlf: true, byteOrderMark: true };

  it.each([
    { title: "LF document: taken as the editor gives it", editor: "a\nb\n", format: plain, content: "a\nb\n" },
    { title: "CR LF document: every break becomes CR LF", editor: "a\nb\n\nc", format: crlf, content: "a\r\nb\r\n\r\nc" },
    { title: "CR LF document: CR LF from the editor is not doubled", editor: "a\r\nb\rc", format: crlf, content: "a\r\nb\r\nc" },
    { title: "mark kept once when the editor keeps it", editor: "\uFEFFa\nb", format: crlfWithMark, content: "\uFEFFa\r\nb" },
    { title: "mark restored when the editor drops it", editor: "a\nb", format: crlfWithMark, content: "\uFEFFa\r\nb" },
    {
      title: "mark on an LF document",
      editor: "a\nb",
      format: { crlf: false, byteOrderMark: true },
      content: "\uFEFFa\nb",
    },
  ])("$title", ({ editor, format, content }) => {
    expect(contentFromEditor(editor, format)).toBe(content);
  });

  it("an edited CR LF document with a mark saves exactly what it loaded plus the edit", () => {
    const loaded = "\uFEFF# Title\r\n\r\nText\r\n";
    const editorText = loaded.replace(/\r\n/g, "\n") + "more";
    expect(contentFromEditor(editorText, detectTextFormat(loaded))).toBe(loaded + "more");
  });
});
