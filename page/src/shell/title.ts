// The toolbar title, the window title and the toolbar buttons follow the active document.
import type { DocumentTab } from "../document";
import type { ShellElements } from "./skeleton";

export function refreshTitle(elements: ShellElements, doc: DocumentTab | undefined): void {
  const label = doc ? doc.name + (doc.dirty ? " *" : "") : "No file open";
  elements.fileTitle.textContent = label;
  elements.fileTitle.title = doc?.path || label;
  document.title = doc ? `${label} - Quirrel Browser` : "Quirrel Browser";
  elements.saveButton.disabled = !doc?.dirty;
  elements.saveAsButton.disabled = !doc;
  elements.modeButton.disabled = !doc;
  elements.modeButton.textContent = doc?.mode === "edit" ? "Preview" : "Edit";
}
