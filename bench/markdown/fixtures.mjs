// Deterministic README-like Markdown documents of a chosen size, for the Markdown benchmark and
// the marked identity test. The same name always gives the same text, byte for byte.

/** The documents the benchmark measures: a README, and two long documents of the same kind. */
export const FIXTURES = [
  { name: "readme-22k", bytes: 22 * 1024 },
  { name: "doc-1m", bytes: 1024 * 1024 },
  { name: "doc-10m", bytes: 10 * 1024 * 1024 },
];

const WORDS = (
  "the a of to and in is for on with that this by from as be are it or an at you can " +
  "file page view window document preview editor render markdown parser table list link " +
  "image code block heading theme build test install run open save tab folder path value " +
  "option setting command host script style engine text line item task note release " +
  "version update change error status result fast slow small large local remote cache " +
  "über naïve café résumé façade"
).split(" ");

const LANGUAGES = ["js", "ts", "sh", "json", "cpp", "mermaid", ""];

/** A small seeded generator (mulberry32) of numbers in [0, 1), so that every run writes the same text. */
export function seededRandom(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

function makeWriter(seed) {
  const next = seededRandom(seed);
  const pick = (list) => list[Math.floor(next() * list.length)];
  const count = (low, high) => low + Math.floor(next() * (high - low + 1));
  const words = (n) => Array.from({ length: n }, () => pick(WORDS)).join(" ");

  // One phrase of running text, now and then dressed as the inline forms a README uses.
  const phrase = () => {
    const text = words(count(2, 5));
    switch (count(0, 14)) {
      case 0: return `*${text}*`;
      case 1: return `**${text}**`;
      case 2: return `\`${pick(WORDS)}.${pick(WORDS)}()\``;
      case 3: return `[${text}](https://example.com/${pick(WORDS)}/${count(1, 999)})`;
      case 4: return `[${text}](./docs/${pick(WORDS)}.md#${pick(WORDS)})`;
      case 5: return `~~${text}~~`;
      case 6: return `https://www.example.org/${pick(WORDS)}?id=${count(1, 99)}`;
      case 7: return `<${pick(WORDS)}@example.com>`;
      case 8: return `_${text}_`;
      case 9: return `${text} (see #${count(1, 500)})`;
      default: return text;
    }
  };

  // A paragraph wrapped at about 80 columns, as READMEs are written.
  const paragraph = () => {
    const sentences = Array.from({ length: count(2, 6) }, () => {
      const s = Array.from({ length: count(2, 4) }, phrase).join(" ");
      return s[0].toUpperCase() + s.slice(1) + ".";
    });
    const lines = [];
    let line = "";
    for (const token of sentences.join(" ").split(" ")) {
      if (line && line.length + token.length > 78) {
        lines.push(line);
        line = token;
      } else {
        line = line ? `${line} ${token}` : token;
      }
    }
    lines.push(line);
    return lines.join("\n");
  };

  const bulletList = () => {
    const marker = pick(["-", "*", "+"]);
    const items = [];
    for (let i = count(2, 6); i > 0; i--) {
      items.push(`${marker} ${phrase()} ${words(count(1, 6))}`);
      if (next() < 0.2) items.push(`  ${marker} ${phrase()}`);
    }
    return items.join("\n");
  };

  const orderedList = () =>
    Array.from({ length: count(2, 5) }, (_, i) => `${i + 1}. ${phrase()} ${words(count(1, 5))}`).join("\n");

  const taskList = () =>
    Array.from({ length: count(2, 5) }, () => `- [${next() < 0.5 ? "x" : " "}] ${phrase()}`).join("\n");

  const codeBlock = () => {
    const language = pick(LANGUAGES);
    if (language === "mermaid") return "```mermaid\ngraph TD\n  A[Open] --> B{Markdown?}\n  B -->|yes| C[Render]\n```";
    const body = Array.from({ length: count(2, 8) }, () => {
      const indent = "  ".repeat(count(0, 2));
      return `${indent}${pick(WORDS)}_${pick(WORDS)}(${count(0, 99)}, "${words(2)}"); // ${words(3)}`;
    });
    return "```" + language + "\n" + body.join("\n") + "\n```";
  };

  const table = () => {
    const columns = count(2, 4);
    const row = () => "| " + Array.from({ length: columns }, () => phrase()).join(" | ") + " |";
    const rule = "|" + Array.from({ length: columns }, (_, i) => (i === 1 ? " :---: " : " --- ")).join("|") + "|";
    return [row(), rule, ...Array.from({ length: count(2, 6) }, row)].join("\n");
  };

  const quote = () => `> **Note**\n> ${phrase()} ${words(count(4, 10))}\n> ${words(count(4, 10))}.`;

  const details = () =>
    `<details>\n<summary>${words(3)}</summary>\n\n${paragraph()}\n\n</details>`;

  const image = () => `![${words(2)}](images/${pick(WORDS)}-${count(1, 9)}.png "${words(2)}")`;

  const blocks = [paragraph, paragraph, paragraph, bulletList, orderedList, taskList, codeBlock, table, quote, details, image];

  let sectionNumber = 0;
  const section = () => {
    sectionNumber += 1;
    const parts = [`## ${sectionNumber}. ${words(count(1, 4))}`];
    for (let i = count(3, 7); i > 0; i--) parts.push(pick(blocks)());
    if (next() < 0.3) parts.push(`### ${words(count(1, 3))}`, paragraph());
    if (next() < 0.15) parts.push(pick(["---", "***", "* * *", "___"]));
    return parts.join("\n\n");
  };

  return { section };
}

/**
 * A README-like Markdown text of about `bytes` UTF-8 bytes: a title and introduction, then
 * numbered sections until the size is reached. Sections are whole, so the text may run over a
 * little.
 */
export function generateMarkdown(bytes, seed = 1) {
  const writer = makeWriter(seed);
  const encoder = new TextEncoder();
  const parts = [
    "# Quirrel sample\n\n[![build](https://example.com/badge.svg)](https://example.com/ci) " +
      "A generated document for timing the Markdown view.",
  ];
  let size = encoder.encode(parts[0]).length;
  while (size < bytes) {
    const next = writer.section();
    parts.push(next);
    size += encoder.encode(next).length + 2;
  }
  return parts.join("\n\n") + "\n";
}
