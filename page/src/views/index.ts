// The document views as the page shell calls them. Placeholders until the views land:
// they draw the text plainly.
import type { DocumentTab } from "../document";

export async function renderMarkdown(doc: DocumentTab, target: HTMLElement): Promise<void> {
  renderPlainText(doc, target);
}

export function renderHtml(doc: DocumentTab, viewer: HTMLElement): void {
  renderPlainText(doc, viewer);
}

export function renderPlainText(doc: DocumentTab, viewer: HTMLElement): void {
  const pre = document.createElement("pre");
  pre.className = "plain-text";
  pre.textContent = doc.content;
  viewer.replaceChildren(pre);
}

export function releaseFrameDocument(): void {}
