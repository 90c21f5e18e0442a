// Relative image and link addresses of a Markdown document, pointed at files in its folder.
import { localFileUrl } from "../local-file-url";

/** How a file URL's path becomes a file system path. This platform runs the POSIX rules. */
export type PathFlavour = "posix" | "windows";

const ABSOLUTE_START = /^(?:[a-z][a-z0-9+.-]*:|#|\/)/i;
const DRIVE_START = /^\/[a-z]:/i;

/**
 * True unless the address starts with a scheme (a drive letter counts as one), "#" or "/".
 * Bare names, "./" and "../" forms, backslash forms and "?" forms are relative.
 */
export function isRelativeReference(address: string): boolean {
  return !ABSOLUTE_START.test(address);
}

/** Percent-decodes as UTF-8; null for a "%" that starts no escape or for bytes that are not UTF-8. */
export function percentDecode(text: string): string | null {
  try {
    return decodeURIComponent(text);
  } catch {
    return null;
  }
}

/**
 * The file system path of a parsed file: URL, or null when it has none. Query and fragment are
 * dropped.
 *
 * Windows: a host makes a share path (\\host\path); a leading "/C:" loses its slash; slashes become
 * backslashes. POSIX: the decoded path as it stands. A host names a network share, which a POSIX
 * path cannot reach, so a file: URL with a host gives no path there.
 */
export function fileUrlToPath(url: URL, flavour: PathFlavour = "posix"): string | null {
  const path = percentDecode(url.pathname);
  if (path === null) {
    return null;
  }
  if (flavour === "posix") {
    return url.host === "" ? path : null;
  }
  if (url.host !== "") {
    return "\\\\" + url.host + path.replaceAll("/", "\\");
  }
  return (DRIVE_START.test(path) ? path.slice(1) : path).replaceAll("/", "\\");
}

/**
 * The address a reference of the document leads to: a file: result becomes the local-file URL of
 * its path; anything else is the parsed URL in full. When a step fails the address stays as written.
 */
export function resolveReference(address: string, base: string): string {
  try {
    const url = new URL(address, base);
    if (url.protocol !== "file:") {
      return url.href;
    }
    const path = fileUrlToPath(url);
    return path === null ? address : localFileUrl(path);
  } catch {
    return address;
  }
}

function rewriteAttribute(root: Element, selector: string, attribute: string, base: string): void {
  for (const element of root.querySelectorAll(selector)) {
    const value = element.getAttribute(attribute) ?? "";
    if (value !== "" && isRelativeReference(value)) {
      element.setAttribute(attribute, resolveReference(value, base));
    }
  }
}

/**
 * Points relative image sources, then relative link targets, inside the element at the folder
 * given by base. Links inside inline SVG match "a[href]" too and are treated like HTML links.
 */
export function rewriteRelativeReferences(root: Element, base: string): void {
  if (base === "") {
    return;
  }
  rewriteAttribute(root, "img[src]", "src", base);
  rewriteAttribute(root, "a[href]", "href", base);
}
