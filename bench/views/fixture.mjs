// README-like Markdown of a given size: headings, paragraphs with inline marks and links,
// lists, task lists, tables, block quotes, fenced code and images, the same text for the same
// size.
import { png } from "../../e2e/harness/index.mjs";

const FIGURES = 5;

const WORDS = (
  "the page draws each document in its own tab with images links and code from the folder it " +
  "lives in while the host serves local files inside the access scope and answers commands"
).split(" ");

function* sections() {
  let seed = 7;
  const next = (n) => {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    return seed % n;
  };
  const sentence = (length) => {
    const words = Array.from({ length }, () => WORDS[next(WORDS.length)]);
    words[0] = words[0][0].toUpperCase() + words[0].slice(1);
    return words.join(" ") + ".";
  };
  for (let section = 1; ; section += 1) {
    let text = `## Section ${section}\n\n`;
    text += `${sentence(14)} Read **the notes** and _the guide_ at [the docs](docs/page-${section}.md) or https://example.com/${section}.\n`;
    text += `${sentence(18)} Use \`open_file\` with ~~care~~ attention. ${sentence(10)}\n\n`;
    text += `- ${sentence(6)}\n- ${sentence(8)}\n  - ${sentence(5)}\n- [x] done item\n- [ ] open item\n\n`;
    text += `> ${sentence(12)}\n\n`;
    text += "| Name | Kind | Size |\n|---|---|---:|\n";
    for (let row = 0; row < 3; row += 1) text += `| ${WORDS[next(WORDS.length)]} | ${WORDS[next(WORDS.length)]} | ${next(9000)} |\n`;
    text += "\n```ts\n";
    text += `function section${section}(input: string): number {\n  return input.length * ${next(100)};\n}\n`;
    text += "```\n\n";
    text += `${sentence(16)} ![figure](img/figure-${section % FIGURES}.png)\n\n`;
    yield text;
  }
}

/** Markdown of at least `bytes` UTF-8 bytes (all ASCII), cut at a section boundary. */
export function markdownOfSize(bytes) {
  let text = "# Benchmark document\n\n";
  for (const section of sections()) {
    if (text.length >= bytes) break;
    text += section;
  }
  return text;
}

/** The images the documents show, as files to put beside them: relative path → content. */
export function figureFiles(folder) {
  const files = {};
  for (let i = 0; i < FIGURES; i += 1) files[`${folder}/img/figure-${i}.png`] = png(120, 80, [40 * i, 90, 160]);
  return files;
}
