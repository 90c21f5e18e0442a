// Polling instead of sleeping: every wait in the end-to-end tests has a condition and a bound.

/**
 * Calls `probe` until it returns a truthy value and returns that value. A probe that throws
 * counts as "not yet"; its last error is quoted when the time runs out.
 */
export async function waitFor(probe, { timeout = 10_000, interval = 100, what = "a condition" } = {}) {
  const deadline = Date.now() + timeout;
  let lastError;
  for (;;) {
    try {
      const value = await probe();
      if (value) return value;
      lastError = undefined;
    } catch (error) {
      lastError = error;
    }
    if (Date.now() >= deadline) {
      const cause = lastError ? ` (last error: ${lastError.message ?? lastError})` : "";
      throw new Error(`timed out after ${timeout} ms waiting for ${what}${cause}`);
    }
    await delay(interval);
  }
}

/** Settles like `promise`, or rejects once `timeout` ms have passed. */
export async function withTimeout(promise, timeout, what = "an operation") {
  let timer;
  const expiry = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`timed out after ${timeout} ms waiting for ${what}`)), timeout);
  });
  try {
    return await Promise.race([promise, expiry]);
  } finally {
    clearTimeout(timer);
  }
}

export function delay(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}
