// marked's parse and DOMPurify's sanitize as the page bundles them, to time in the program's page.
import DOMPurify from "dompurify";
import { marked } from "marked";

window.__markdownBench = {
  parse: (text) => marked.parse(text, { async: false, gfm: true }),
  sanitize: (html) => DOMPurify.sanitize(html),
};
