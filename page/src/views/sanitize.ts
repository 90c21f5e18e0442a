// The sanitizer of a Markdown document's markup.
import DOMPurify from "dompurify";
import { rewriteRelativeReference } from "./references";

// An instance of its own, so that its hook reaches no other user of the library (the diagram
// library sanitizes with the shared one). Relative references are rewritten while the sanitizer
// walks its own inert copy of the markup, after each element's attributes have been checked: an
// image is then requested once, at its file, and never first at the address as written, which
// the page's origin would resolve.
//
// The sanitized nodes themselves are handed back, not their markup: moving them into the page
// costs less than writing them out and parsing the text again (at 1 MB about half of that), and
// what is drawn is exactly the tree that was checked.
const purifier = DOMPurify();
let referenceBase = "";
purifier.addHook("afterSanitizeAttributes", (node) => rewriteRelativeReference(node as Element, referenceBase));

/** The markup's sanitized nodes, with relative image and link references pointed at the folder of base. */
export function sanitizeForFolder(html: string, base: string): DocumentFragment {
  referenceBase = base;
  try {
    const fragment = purifier.sanitize(html, { RETURN_DOM_FRAGMENT: true });
    if (fragment === null) {
      throw new Error("The sanitizer could not parse the document's markup.");
    }
    return fragment;
  } finally {
    referenceBase = "";
  }
}
