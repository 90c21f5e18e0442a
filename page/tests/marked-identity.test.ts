// The page installs marked with some of its regular expressions rewritten (patches/), so that the
// web view's engine can compile them; these tests pin that the rewritten marked writes exactly
// the HTML of the unchanged release, installed beside it as "marked-pristine".
import { createRequire } from "node:module";
import { isDeepStrictEqual } from "node:util";
import { describe, expect, it } from "vitest";
import { marked } from "marked";
import { marked as pristine } from "marked-pristine";
import { FIXTURES, generateMarkdown, seededRandom } from "../../bench/markdown/fixtures.mjs";

const OPTIONS = { async: false, gfm: true } as const;
// Parsing the 1 MB document twice takes seconds on a busy machine; this is a limit, not a target.
const SLOW = 120_000;

interface SpecExample {
  markdown: string;
  number: number;
}

const commonmark = createRequire(import.meta.url)("commonmark-spec") as { text: string; tests: SpecExample[] };

/** The inputs whose HTML differs between the two, by name; empty when the rewrite is faithful. */
function differences(cases: ReadonlyArray<readonly [string, string]>): string[] {
  return cases
    .filter(([, markdown]) => marked.parse(markdown, OPTIONS) !== pristine.parse(markdown, OPTIONS))
    .map(([name]) => name);
}

// GitHub Flavored Markdown and the block shapes whose rules were rewritten, with their near misses.
const SAMPLES: ReadonlyArray<readonly [string, string]> = [
  ["table", "| a | b |\n| :-- | --: |\n| 1 | 2 |\n| `|` | \\| |\n"],
  ["table without outer pipes", "a | b | c\n--- | :---: | ---\n1 | 2\n3 | 4 | 5 | 6\n"],
  ["table ended by a list", "| a |\n| - |\n| 1 |\n- item\n"],
  ["table delimiter interrupting a setext heading", "Title\n| --- | --- |\n==\n"],
  ["task list", "- [ ] open\n- [x] done\n- [X] shouted\n  - [ ] nested\n* [ ]not a task\n"],
  ["strikethrough", "~one~ ~~two~~ ~~~three~~~ a~~b~~c ~~ spaced ~~\n"],
  ["autolinks", "www.example.com, https://example.com/a_(b)?c=d. <me@example.com> mailto:x@y.org xmpp:a@b.io/r a.b@c.de!\n"],
  ["thematic breaks", "---\n***\n___\n - - -\n *\t*\t*\n_ _ _ _   \n---\t\n    ---\n"],
  ["near thematic breaks", "-- -\n--- x\n*-*\n__\n- -\n"],
  ["setext headings", "Title\n===\nLong\ntitle\n---\nLazy\ncontinued\n  ==  \nNot one\n=x\n"],
  ["setext heading after a definition", "[a]: /url\nTitle\n===\n"],
  ["setext blocked by other blocks", "para\n- item\n---\npara\n> quote\n===\npara\n# head\n---\npara\n```\ncode\n```\n===\n"],
  ["setext with a blank-space line", "para\n   \n---\n"],
  ["setext across odd line ends", "a\u2028b\n===\nc\rd\n---\ne\u2029\n===\n"],
  ["paragraph into html block", "text\n<div>\n\n<DIV class=x>\nin\n</div>\n"],
  ["raw html blocks", "<script>\nlet a = 1;\n\n</SCRIPT> after\n<Pre>\n\nx\n</pre>\n<style\n>p{}</style>\n<textarea>\n\n</textarea>\n"],
  ["raw html closed only by its own name", "<pre>\n</script>\nstill pre\n</PRE>\nafter\n"],
  ["raw html not closed", "<script type=x>\nnever closed\n\nstill inside\n"],
  ["raw html near names", "<scripts>\n\n<prefix>\n<pre-x>\n\n<textareas>\n"],
  ["html blocks ended by blank lines", "<div>\n \t\n \nafter\n<custom-tag a=\"1\">\nx\n\t\n\ny\n</custom-tag>\n\t \n\nz\n"],
  ["comments and declarations", "<!-- a\n\nb -->\n<?php x ?>\n<!DOCTYPE html>\n<![CDATA[ y ]]>\n"],
  ["blockquote with lazy lines", "> a\nb\n> ---\n> c\n***\n"],
  ["links", "[a [b] c](d) [`]`](x) [a\\]b](c(d)e) [x](y \"t\") ![i](a(b(c(d)))e) [x]( y ) [l](<a b>) [u](a(b) [v](a\\(b)\n"],
  ["links across lines and references", "[long\nlabel](http://x.io/a_b\n'title') [r][ref] [ref] [a\tb](c\td)\n\n[ref]: /u \"t\"\n"],
  [
    "link titles",
    "[a](b \"one two \\\" three\") [c](d 'it\\'s') [e](f (g \\) h)) [i](j \"open [k](l 'm\n'n') [o](p \"\n\n\")\n",
  ],
  [
    "reference links of every kind",
    "[a][r] [r][] [r] ![r] ![x][r] [x [y] z][r] [r](u) [r][missing] [`r`][r] [\\[r][r] [[r]][r] [r]\n\n[r]: /u 't'\n",
  ],
  ["list items and breaks", "- a\n- b\n---\n1. c\n   - d\n* * *\n"],
  [
    "autolink protocols and www after letters, digits and punctuation",
    "Xhttp://a.b ahttp://a.b 1http://a.b (www.a.b) *www.a.b* _www.a.b_ awww.a.b Awww.a.b 1www.a.b ~www.a.b\n" +
      "xhttp://a.b  \nnext xhttp://mailto:a@b.c xwww.a@b.cd foo.http://x.y -http://x.y ahttps://x Zftp://z xwww.  \ny\n",
  ],
  ["html inside list", "- <div>\n  x\n\n  </div>\n- <script>\n  y\n  </script>\n"],
];

// Lines built from the shapes above; random documents of them exercise how the rules meet.
const LINE_SHAPES = [
  "", " ", "\t", "text", "more text here", "===", "---", "- - -", "* * *", "___", "-- -", " ---  ",
  "- item", "* item", "1. item", "2) item", "  - nested", "> quote", ">", "# heading", "## heading ##",
  "```", "~~~", "    code", "\tcode", "| a | b |", "| --- | :-: |", "a | b", "--- | ---", "<div>", "</div>",
  "<script>", "</script>", "<PRE>", "</pre>", "<!-- c", "-->", "<custom-x a=\"1\">", "[ref]: /url", "[ref]",
  "[x](y)", "[a [b] c](d(e)f)", "![i](<a b> 't')", "[`x]`](y)", "[a](b\\)c)", "www.a.io", "www.a-b.c.d/e_(f).", "http://x.y-z.w?q", "a.b@c.d-e.fg.", "mailto:a@b.c.d", "xmpp:a@b.c/d.e", "~~del~~", "- [ ] task", "<textarea>", "</TEXTAREA>", "x\ry", "x\u2028y",
];

function shapeDocuments(count: number): Array<readonly [string, string]> {
  const next = seededRandom(7);
  return Array.from({ length: count }, (_, index) => {
    const lines = Array.from({ length: 2 + Math.floor(next() * 12) }, () => LINE_SHAPES[Math.floor(next() * LINE_SHAPES.length)]);
    return [`shape document ${index}`, lines.join("\n") + (next() < 0.5 ? "\n" : "")] as const;
  });
}

// Short runs of inline syntax: link and code-span brackets, emphasis, autolinks, references.
const INLINE_TOKENS = [
  "*", "_", "**", "~", "~~", "[", "]", "](", "![", "(", ")", "`", "``", "<b>", "<", ">", "\\", "|", "&amp;",
  "a", "Z", "1", " ", "é", "\n", "  \n", "http://x.y", "HTTPS://", "ftp://", "www.y.z", "www.", "a@b.cd",
  "mailto:a@b.c", "[r]", "\n\n[r]: /u\n",
];

function inlineStrings(count: number): Array<readonly [string, string]> {
  const next = seededRandom(11);
  const pick = () => INLINE_TOKENS[Math.floor(next() * INLINE_TOKENS.length)];
  return Array.from({ length: count }, (_, index) => {
    const text = Array.from({ length: 4 + Math.floor(next() * 10) }, pick).join("");
    return [`inline string ${index}`, text] as const;
  });
}

// Reference labels at and around the longest a reference may have (999 characters, an escape
// counting as one), ending in an escaped bracket.
function longLabels(): Array<readonly [string, string]> {
  return [998, 999, 1000, 1001].flatMap((length) => {
    const label = "x".repeat(length - 1) + "\\]";
    return [
      [`shortcut reference of ${length}`, `[${label}] and [${label}][]\n\n[${label}]: /u\n`],
      [`full reference of ${length}`, `[${"y".repeat(length)}][${label}] [a][${label}]\n\n[${label}]: /u\n`],
    ] as const;
  });
}

/** Every match of a global expression in the text, as exec gives them. */
function allMatches(expression: RegExp, text: string): unknown[] {
  const found: unknown[] = [];
  expression.lastIndex = 0;
  for (let match = expression.exec(text); match !== null; match = expression.exec(text)) {
    found.push([Array.from(match), match.index, Object.keys(match), match.groups]);
  }
  return found;
}

describe("the installed marked", () => {
  it("is the rewritten one, so that these comparisons mean something", () => {
    expect(marked.Lexer.rules.block.gfm.hr.source).not.toBe(pristine.Lexer.rules.block.gfm.hr.source);
    expect(marked.Lexer.rules.block.gfm.html.source).not.toBe(pristine.Lexer.rules.block.gfm.html.source);
  });

  it("writes the unchanged HTML for the README-like and 1 MB documents", () => {
    const documents = FIXTURES.filter((fixture) => fixture.bytes <= 1024 * 1024).map(
      (fixture) => [fixture.name, generateMarkdown(fixture.bytes)] as const,
    );
    expect(documents).toHaveLength(2);
    expect(differences(documents)).toEqual([]);
  }, SLOW);

  it("writes the unchanged HTML for every CommonMark example, and for the CommonMark text itself", () => {
    const examples = commonmark.tests.map((example) => [`example ${example.number}`, example.markdown.replace(/→/g, "\t")] as const);
    expect(examples.length).toBeGreaterThan(600);
    expect(differences([...examples, ["the CommonMark text", commonmark.text]])).toEqual([]);
  }, SLOW);

  it("writes the unchanged HTML for GitHub Flavored Markdown and the rewritten block shapes", () => {
    expect(differences(SAMPLES)).toEqual([]);
  });

  it("writes the unchanged HTML for random documents made of those shapes", () => {
    expect(differences(shapeDocuments(3000))).toEqual([]);
  }, SLOW);

  it("writes the unchanged HTML for references with labels around the longest allowed", () => {
    expect(differences(longLabels())).toEqual([]);
  });

  it("keeps the reference search's own pattern, which a search for all matches copies", () => {
    expect(marked.Lexer.rules.inline.gfm.reflinkSearch.source).toBe(pristine.Lexer.rules.inline.gfm.reflinkSearch.source);
  });

  // Two rules run through an exec of their own (the rest are plain expressions): the search for
  // reference links, and the spans that emphasis never reaches into (links, code, tags).
  it.each(["reflinkSearch", "blockSkip"] as const)("finds every %s match exactly as the released rule does", (name) => {
    const rule = marked.Lexer.rules.inline.gfm[name];
    const released = pristine.Lexer.rules.inline.gfm[name];
    const texts = [...inlineStrings(20_000), ...longLabels(), ...SAMPLES].map(([, text]) => text);
    const mismatches = texts.filter((text) => !isDeepStrictEqual(allMatches(rule, text), allMatches(released, text)));
    expect(mismatches).toEqual([]);
  }, SLOW);

  it("writes the unchanged HTML for random strings of inline syntax", () => {
    expect(differences(inlineStrings(50_000))).toEqual([]);
  }, SLOW);
});
