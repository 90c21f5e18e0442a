// Leaving the page while any tab has unsaved changes asks the user first.
import type { DocumentTab } from "../document";

export function guardUnload(event: BeforeUnloadEvent, documents: readonly DocumentTab[]): void {
  if (!documents.some((doc) => doc.dirty)) return;
  event.preventDefault();
  event.returnValue = "";
}
