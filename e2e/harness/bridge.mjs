// Sending a command over the program's bridge from a test, the way the page does: a cancelable
// "quirrel-invoke" event on the window, answered by a "quirrel-reply" event with the same id.

/** The script that sends one command from the current browsing context; `window` is its own. */
export async function invokeFromPage(name, args) {
  // High ids keep clear of the page's own counter, whose replies arrive on the same event.
  const id = 1_000_000_000 + Math.floor(Math.random() * 1_000_000_000);
  return new Promise((resolve) => {
    const onReply = (event) => {
      const message = JSON.parse(event.detail);
      if (message.id !== id) return;
      window.removeEventListener("quirrel-reply", onReply);
      resolve("error" in message ? { error: message.error } : { result: message.result });
    };
    window.addEventListener("quirrel-reply", onReply);
    const request = new CustomEvent("quirrel-invoke", { detail: JSON.stringify({ id, name, args }), cancelable: true });
    if (window.dispatchEvent(request)) {
      window.removeEventListener("quirrel-reply", onReply);
      resolve({ unanswered: true });
    }
  });
}

/**
 * Sends command `name` with `args` from the session's current browsing context. Resolves with
 * `{ result }`, `{ error }` (the host's rejection text), or `{ unanswered: true }` when no
 * bridge took the request.
 */
export function invoke(session, name, args = {}) {
  return session.call(invokeFromPage, name, args);
}
