// HTML documents, shown live in a sandboxed frame: from their file while it holds what the page
// holds, otherwise from the page's text through an object URL.
import type { DocumentTab } from "../document";
import { frameFileUrl, frameFolderUrl } from "../local-file-url";
import { insertBaseElement } from "./base-element";
import { fileUrlToPath } from "./references";

const FILE_SANDBOX = "allow-downloads allow-forms allow-modals allow-popups allow-same-origin allow-scripts";
const CONTENT_SANDBOX = "allow-downloads allow-forms allow-modals allow-popups allow-scripts";
const CONTENT_TYPE = "text/html;charset=utf-8";

/** The one object URL the page may hold: that of the HTML document shown from its text. */
let frameDocumentUrl: string | null = null;

/** Revokes the object URL of the document shown from its text, if there is one. */
export function releaseFrameDocument(): void {
  if (frameDocumentUrl !== null) {
    URL.revokeObjectURL(frameDocumentUrl);
    frameDocumentUrl = null;
  }
}

/** Takes off the white, unpadded look the HTML view gives the viewer. */
export function clearHtmlLook(viewer: HTMLElement): void {
  viewer.classList.remove("is-html");
  viewer.style.removeProperty("background");
  viewer.style.removeProperty("padding");
}

/**
 * The base address of a document shown from its text. A folder on disk is given as its framing
 * origin's address, the one its file would be framed under: the web view does not load file:
 * addresses into the page, and that origin serves the folder's files and nothing else.
 */
function frameBase(baseUrl: string): string {
  if (baseUrl === "") {
    return "";
  }
  try {
    const url = new URL(baseUrl);
    const folder = url.protocol === "file:" ? fileUrlToPath(url) : null;
    return folder === null ? baseUrl : frameFolderUrl(folder);
  } catch {
    return baseUrl;
  }
}

/** Makes the object URL of the document's text with its base element, and keeps it. */
export function createFrameDocument(doc: DocumentTab): string {
  const text = insertBaseElement(doc.content, frameBase(doc.base_url));
  const url = URL.createObjectURL(new Blob([text], { type: CONTENT_TYPE }));
  frameDocumentUrl = url;
  return url;
}

export function renderHtml(doc: DocumentTab, viewer: HTMLElement): void {
  releaseFrameDocument();
  viewer.classList.add("is-html");
  viewer.style.setProperty("background", "#ffffff");
  viewer.style.setProperty("padding", "0");
  const frame = document.createElement("iframe");
  frame.className = "html-frame";
  if (doc.path.startsWith("/") && !doc.dirty) {
    frame.setAttribute("sandbox", FILE_SANDBOX);
    frame.src = frameFileUrl(doc.path);
  } else {
    frame.setAttribute("sandbox", CONTENT_SANDBOX);
    frame.src = createFrameDocument(doc);
  }
  viewer.replaceChildren(frame);
}
