import { describe, expect, it } from "vitest";
import { escapeAttributeValue, insertBaseElement } from "../../src/views/base-element";

describe("insertBaseElement", () => {
  const base = "file:///home/me/";
  it.each([
    ["empty base leaves the text", "<head><title>t</title></head>", "", "<head><title>t</title></head>"],
    ["after a plain head", "<html><head><title>t</title>", base, '<html><head><base href="file:///home/me/"><title>t</title>'],
    [
      "capitalised head with an attribute spanning lines",
      '<HTML><HEAD\n  data-x="1">x</HEAD><head>',
      base,
      '<HTML><head\n  data-x="1"><base href="file:///home/me/">x</HEAD><head>',
    ],
    ["header alone is no head", "<header>h</header>", base, '<base href="file:///home/me/"><header>h</header>'],
    ["header before the head", "<header></header><head>", base, '<header></header><head><base href="file:///home/me/">'],
    ["no head at all", "<p>x</p>", base, '<base href="file:///home/me/"><p>x</p>'],
    ["& and quote escaped", "<head>", 'file:///a&b/"c"/', '<head><base href="file:///a&amp;b/&quot;c&quot;/">'],
    ["dollar signs kept", "<head>", "file:///$1/$&/", '<head><base href="file:///$1/$&amp;/">'],
  ])("%s", (_title, html, baseUrl, expected) => {
    expect(insertBaseElement(html, baseUrl)).toBe(expected);
  });
});

describe("escapeAttributeValue", () => {
  it("escapes & before quotes and nothing else", () => {
    expect(escapeAttributeValue(`&quot;"<>'`)).toBe(`&amp;quot;&quot;<>'`);
  });
});
