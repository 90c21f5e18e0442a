// The sanitizer of a Markdown document's markup.
import DOMPurify from "dompurify";
import { rewriteRelativeReference } from "./references";

// An instance of its own, so that its hook reaches no other user of the library (the diagram
// library sanitizes with the shared one). Relative references are rewritten while the sanitizer
// walks its own inert copy of the markup, after each element's attributes have been checked: an
// image is then requested once, at its file, and never first at the address as written, which
// the page's origin would resolve.
const purifier = DOMPurify();
let referenceBase = "";
purifier.addHook("afterSanitizeAttributes", (node) => rewriteRelativeReference(node as Element, referenceBase));

/** The markup, sanitized, with relative image and link references pointed at the folder of base. */
export function sanitizeForFolder(html: string, base: string): string {
  referenceBase = base;
  try {
    return purifier.sanitize(html);
  } finally {
    referenceBase = "";
  }
}
