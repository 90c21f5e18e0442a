// Ids for tabs: unique within one page life, stored nowhere.

export function newDocumentId(): string {
  if (typeof crypto !== "undefined" && typeof crypto.randomUUID === "function") {
    return crypto.randomUUID();
  }
  // Without randomUUID: the time in milliseconds and the base-36 digits of a random fraction.
  return `${Date.now()}-${Math.random().toString(36).slice(2)}`;
}
