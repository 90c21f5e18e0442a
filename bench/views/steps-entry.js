// The Markdown view's steps, with the same library copies and options as the page, to time in
// the program's page: marked's parse, DOMPurify's sanitize and the view's reference rewrite.
import DOMPurify from "dompurify";
import { marked } from "marked";
import { rewriteRelativeReferences } from "../../page/src/views/references.ts";

window.__quirrelSteps = {
  parse: (text) => marked.parse(text, { async: false, gfm: true }),
  sanitize: (html) => DOMPurify.sanitize(html),
  rewrite: rewriteRelativeReferences,
};
