// The records the page keeps of documents.

/** One document as the host loads it. */
export interface DocumentPayload {
  path: string;
  name: string;
  extension: string;
  content: string;
  base_url: string;
}

export type DocumentMode = "preview" | "edit";

/** One open document: its payload fields, then the page's own state of it. */
export interface DocumentTab extends DocumentPayload {
  id: string;
  dirty: boolean;
  mode: DocumentMode;
}
