import { describe, expect, it } from "vitest";
import { shortcutFor } from "../../src/shell/shortcuts";

describe("shortcutFor", () => {
  it.each([
    { keys: "Ctrl+o", ctrlKey: true, shiftKey: false, key: "o", action: "open" },
    { keys: "Ctrl+Shift+O", ctrlKey: true, shiftKey: true, key: "O", action: "open" },
    { keys: "Ctrl+n", ctrlKey: true, shiftKey: false, key: "n", action: "new" },
    { keys: "Ctrl+s", ctrlKey: true, shiftKey: false, key: "s", action: "save" },
    { keys: "Ctrl+S with Caps Lock", ctrlKey: true, shiftKey: false, key: "S", action: "save" },
    { keys: "Ctrl+Shift+S", ctrlKey: true, shiftKey: true, key: "S", action: "saveAs" },
    { keys: "Ctrl+e", ctrlKey: true, shiftKey: false, key: "e", action: "toggleMode" },
    { keys: "s without Ctrl", ctrlKey: false, shiftKey: false, key: "s", action: null },
    { keys: "Ctrl+p", ctrlKey: true, shiftKey: false, key: "p", action: null },
    { keys: "Ctrl+Enter", ctrlKey: true, shiftKey: false, key: "Enter", action: null },
  ])("$keys", ({ ctrlKey, shiftKey, key, action }) => {
    expect(shortcutFor({ ctrlKey, shiftKey, key })).toBe(action);
  });
});
