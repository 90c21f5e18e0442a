// The shell's side of the command bridge. It runs in the shell's own script world and in the
// top frame only, so neither the page's scripts nor any frame can reach the message handler
// directly. The page asks with a cancelable "quirrel-invoke" event on its window whose detail
// is the JSON text {"id", "name", "args"}; taking a request cancels the event, so the page
// knows that a bridge is there. The answer comes back as a "quirrel-reply" event whose detail
// is the JSON text {"id", "result"} or {"id", "error"}.
(() => {
  const appOrigin = "app://localhost";
  if (location.origin !== appOrigin) {
    return;
  }
  const handler = window.webkit.messageHandlers.quirrel;

  function reply(text) {
    window.dispatchEvent(new CustomEvent("quirrel-reply", { detail: text }));
  }

  window.addEventListener("quirrel-invoke", (event) => {
    if (typeof event.detail !== "string" || location.origin !== appOrigin) {
      return;
    }
    let id;
    try {
      id = JSON.parse(event.detail).id;
    } catch {
      return;
    }
    if (!Number.isSafeInteger(id)) {
      return;
    }
    event.preventDefault();
    // The host answers a result as JSON text, so its key order reaches the page unchanged.
    handler.postMessage(event.detail).then(
      (result) => reply(`{"id":${id},"result":${result}}`),
      (error) => reply(JSON.stringify({ id, error: String(error?.message ?? error) })),
    );
  });
})();
