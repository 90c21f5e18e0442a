// Markdown documents, drawn as sanitized GitHub Flavored Markdown.
import DOMPurify from "dompurify";
import { marked } from "marked";
import type { DocumentTab } from "../document";
import { renderDiagramBlocks } from "./diagrams";
import { clearHtmlLook, releaseFrameDocument } from "./html";
import { rewriteRelativeReferences } from "./references";

/**
 * Draws the document into the target (the viewer or the live preview), replacing its content.
 * Everything up to the diagram pass runs without giving way; the promise settles when the
 * diagrams are drawn. A parser or sanitizer error leaves the old content in place.
 */
export async function renderMarkdown(doc: DocumentTab, target: HTMLElement): Promise<void> {
  releaseFrameDocument();
  clearHtmlLook(target);
  const html = marked.parse(doc.content, { async: false, gfm: true });
  target.innerHTML = DOMPurify.sanitize(html);
  rewriteRelativeReferences(target, doc.base_url);
  await renderDiagramBlocks(target);
}
