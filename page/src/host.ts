// The page's way out to the host: commands over the bridge.

// The shell relays commands from its own script world, which the page reaches only through
// events on its window: a cancelable "quirrel-invoke" event whose detail is the JSON text of
// {id, name, args} (the shell cancels it to say that it took the request), answered by a
// "quirrel-reply" event whose detail is the JSON text of {id, result} or {id, error}.
const requestEvent = "quirrel-invoke";
const replyEvent = "quirrel-reply";

interface Waiting {
  resolve(result: unknown): void;
  reject(error: Error): void;
}

interface Reply {
  id: number;
  result?: unknown;
  error?: unknown;
}

const waiting = new Map<number, Waiting>();
let lastId = 0;
let listening = false;

function receive(event: Event): void {
  if (!(event instanceof CustomEvent) || typeof event.detail !== "string") {
    return;
  }
  let reply: Reply;
  try {
    reply = JSON.parse(event.detail) as Reply;
  } catch {
    return;
  }
  const call = waiting.get(reply.id);
  if (call === undefined) {
    return;
  }
  waiting.delete(reply.id);
  if ("error" in reply) {
    call.reject(new Error(String(reply.error)));
  } else {
    call.resolve(reply.result ?? null);
  }
}

/** Sends a command to the host; resolves with its JSON result, rejects with its error text. */
export function invoke<T>(name: string, args: Record<string, unknown> = {}): Promise<T> {
  if (!listening) {
    window.addEventListener(replyEvent, receive);
    listening = true;
  }
  return new Promise<T>((resolve, reject) => {
    lastId += 1;
    const id = lastId;
    const request = new CustomEvent(requestEvent, {
      detail: JSON.stringify({ id, name, args }),
      cancelable: true,
    });
    waiting.set(id, { resolve: resolve as (result: unknown) => void, reject });
    if (window.dispatchEvent(request)) {
      waiting.delete(id);
      reject(new Error("The host bridge is not available."));
    }
  });
}
