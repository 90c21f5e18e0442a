// The Markdown view's steps one by one, with the same library copies and the view's own sanitizer.
import DOMPurify from "dompurify";
import { marked } from "marked";
import { sanitizeForFolder } from "../../page/src/views/sanitize.ts";

window.__quirrelSteps = {
  parse: (text) => marked.parse(text, { async: false, gfm: true }),
  sanitize: (html) => DOMPurify.sanitize(html),
  sanitizeForFolder,
};
