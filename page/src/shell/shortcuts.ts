// Keyboard shortcuts: Ctrl and the value of the key, whatever key produced it.

export type ShortcutAction = "open" | "new" | "save" | "saveAs" | "toggleMode";

/** The action a key press asks for, if any. Shift counts only for S; Alt and Meta never count. */
export function shortcutFor(event: Pick<KeyboardEvent, "ctrlKey" | "shiftKey" | "key">): ShortcutAction | null {
  if (!event.ctrlKey || typeof event.key !== "string") return null;
  switch (event.key.toLowerCase()) {
    case "o":
      return "open";
    case "n":
      return "new";
    case "s":
      return event.shiftKey ? "saveAs" : "save";
    case "e":
      return "toggleMode";
    default:
      return null;
  }
}
