// Markdown documents, drawn as sanitized GitHub Flavored Markdown.
import DOMPurify from "dompurify";
import { marked } from "marked";
import type { DocumentTab } from "../document";
import { renderDiagramBlocks } from "./diagrams";
import { clearHtmlLook, releaseFrameDocument } from "./html";
import { rewriteRelativeReferences } from "./references";

// A document without a window: markup parsed into it loads nothing.
let inertDocument: Document | null = null;

/**
 * Draws the document into the target (the viewer or the live preview), replacing its content.
 * Everything up to the diagram pass runs without giving way; the promise settles when the
 * diagrams are drawn. A parser or sanitizer error leaves the old content in place.
 *
 * The markup is parsed and its references pointed at the folder in a detached element of the
 * same kind as the target, then moved in: set on the target directly, every relative image
 * would first be requested at the page's own origin and then again at its file.
 */
export async function renderMarkdown(doc: DocumentTab, target: HTMLElement): Promise<void> {
  releaseFrameDocument();
  clearHtmlLook(target);
  const html = marked.parse(doc.content, { async: false, gfm: true });
  inertDocument ??= document.implementation.createHTMLDocument("");
  const drawing = inertDocument.createElement(target.localName);
  drawing.innerHTML = DOMPurify.sanitize(html);
  rewriteRelativeReferences(drawing, doc.base_url);
  const contents = inertDocument.createRange();
  contents.selectNodeContents(drawing);
  target.replaceChildren(contents.extractContents());
  await renderDiagramBlocks(target);
}
