// Files dropped on the workspace open as documents without a path.
import { extensionOf, isSupportedExtension } from "./document-kind";
import { errorText } from "./status";
import type { Tabs } from "./tabs";

export async function openDroppedFile(tabs: Tabs, file: File): Promise<void> {
  const extension = extensionOf(file.name);
  if (!isSupportedExtension(extension)) {
    tabs.setStatus("Only HTML, Markdown, and text files are supported.");
    return;
  }
  let content: string;
  try {
    content = await file.text();
  } catch (failure) {
    tabs.setStatus(`Could not read the dropped file ${file.name}: ${errorText(failure)}`);
    return;
  }
  const payload = { path: "", name: file.name, extension, content, base_url: "" };
  await tabs.openDocument(payload, false, "preview");
  tabs.setStatus("Opened dropped file. Use Save As to save changes.");
}

/** Outlines the drop zone while something is dragged over it and hands on the first dropped file. */
export function wireDropZone(dropZone: HTMLElement, onFile: (file: File) => void): void {
  dropZone.addEventListener("dragover", (event) => {
    event.preventDefault();
    dropZone.classList.add("is-dragging");
  });
  dropZone.addEventListener("dragleave", () => {
    dropZone.classList.remove("is-dragging");
  });
  dropZone.addEventListener("drop", (event) => {
    event.preventDefault();
    dropZone.classList.remove("is-dragging");
    const file = event.dataTransfer?.files[0];
    if (file) onFile(file);
  });
}
