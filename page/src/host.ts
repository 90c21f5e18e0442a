// The page's only ways out to the host: commands over the bridge, and local-file URLs.

/** Sends a command to the host; resolves with its JSON result, rejects with its error text. */
export function invoke<T>(name: string, args: Record<string, unknown> = {}): Promise<T> {
  void name;
  void args;
  return Promise.reject(new Error("The host bridge is not connected yet."));
}

/** The address under which the web view loads the local file at an absolute path. */
export function localFileUrl(path: string): string {
  return "asset://localhost" + path.split("/").map(encodeURIComponent).join("/");
}
