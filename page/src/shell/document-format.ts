// The text format each open document was opened with, kept beside the tab record.
import type { DocumentTab } from "../document";
import { contentFromEditor, detectTextFormat, type TextFormat } from "./line-endings";

const formats = new WeakMap<DocumentTab, TextFormat>();

/** Notes the document's format from its content as it now stands (on opening, after Save As). */
export function noteTextFormat(doc: DocumentTab): void {
  formats.set(doc, detectTextFormat(doc.content));
}

/** The document's content for the editor's text, in the format the document was opened with. */
export function contentForEditorText(doc: DocumentTab, editorText: string): string {
  return contentFromEditor(editorText, formats.get(doc) ?? { crlf: false, byteOrderMark: false });
}
