import { afterEach, describe, expect, it, vi } from "vitest";
import { newDocumentId } from "../../src/shell/document-id";

afterEach(() => vi.unstubAllGlobals());

describe("newDocumentId", () => {
  it("is a version 4 UUID when the page offers randomUUID", () => {
    expect(newDocumentId()).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
  });

  it("falls back to the time and random base-36 digits, still unique", () => {
    vi.stubGlobal("crypto", {});
    const ids = new Set(Array.from({ length: 50 }, () => newDocumentId()));
    expect(ids.size).toBe(50);
    for (const id of ids) expect(id).toMatch(/^\d{13}-[0-9a-z]+$/);
  });
});
