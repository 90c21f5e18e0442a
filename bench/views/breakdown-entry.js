// The Markdown view's steps one by one, with the same library copies and the view's own rewrite.
import DOMPurify from "dompurify";
import { marked } from "marked";
import { rewriteRelativeReferences } from "../../page/src/views/references.ts";

window.__quirrelSteps = {
  parse: (text) => marked.parse(text, { async: false, gfm: true }),
  sanitize: (html) => DOMPurify.sanitize(html),
  rewrite: rewriteRelativeReferences,
};
