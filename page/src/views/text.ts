// Documents that are neither HTML nor Markdown, shown as wrapped plain text.
import type { DocumentTab } from "../document";
import { clearHtmlLook, releaseFrameDocument } from "./html";

export function renderPlainText(doc: DocumentTab, viewer: HTMLElement): void {
  releaseFrameDocument();
  clearHtmlLook(viewer);
  const pre = document.createElement("pre");
  pre.className = "plain-text";
  pre.textContent = doc.content ?? "";
  viewer.replaceChildren(pre);
}
