// Which kind of document a tab or a file name is, by its extension.
import type { DocumentTab } from "../document";

/** The extensions the page accepts from a drop; the host keeps the same list. */
export const supportedExtensions: readonly string[] = ["html", "htm", "md", "markdown", "txt", "text"];

export function isMarkdown(doc: DocumentTab): boolean {
  return doc.extension === "md" || doc.extension === "markdown";
}

export function isHtml(doc: DocumentTab): boolean {
  return doc.extension === "html" || doc.extension === "htm";
}

/** The part of a file name after its last dot, lower-cased; the whole name when it has no dot. */
export function extensionOf(name: string): string {
  return name.slice(name.lastIndexOf(".") + 1).toLowerCase();
}

export function isSupportedExtension(extension: string): boolean {
  return supportedExtensions.includes(extension);
}
