// Addresses under which the web view loads local files, made here without asking the host.
//
// Two forms share the "asset" scheme:
// - "asset://localhost/<path>" is how the page itself loads a file (Markdown images and links).
// - "asset://f<hex of the folder>/<path>" is how an HTML document is framed from its file. Each
//   folder gets an origin of its own, and the host serves under that host name only files inside
//   the folder's tree, so a framed page can load its own subresources but can never read the
//   user's other files, nor those of a document in another folder.

const LOCAL_HOST = "localhost";

/** The absolute POSIX path with each component percent-encoded; "/" stays between components. */
function encodePath(path: string): string {
  if (!path.startsWith("/")) {
    throw new Error(`Not an absolute path: ${path}`);
  }
  return path.split("/").map(encodeURIComponent).join("/");
}

/** The folder holding a file: no trailing slash, except for the root folder itself. */
export function parentFolder(path: string): string {
  const cut = path.lastIndexOf("/");
  return cut <= 0 ? "/" : path.slice(0, cut);
}

/** The host name of the origin that frames documents of one folder. */
export function folderHost(folder: string): string {
  let hex = "";
  for (const byte of new TextEncoder().encode(folder)) {
    hex += byte.toString(16).padStart(2, "0");
  }
  return "f" + hex;
}

/** The address under which the page loads the local file at an absolute path. */
export function localFileUrl(path: string): string {
  return `asset://${LOCAL_HOST}${encodePath(path)}`;
}

/** The address of an HTML document framed from its file, on its folder's own origin. */
export function frameFileUrl(path: string): string {
  return `asset://${folderHost(parentFolder(path))}${encodePath(path)}`;
}

/** The address of a folder (given with or without its trailing slash) on its own framing origin. */
export function frameFolderUrl(folder: string): string {
  const bare = folder.length > 1 && folder.endsWith("/") ? folder.slice(0, -1) : folder;
  const encoded = encodePath(bare);
  return `asset://${folderHost(bare)}${encoded.endsWith("/") ? encoded : encoded + "/"}`;
}
