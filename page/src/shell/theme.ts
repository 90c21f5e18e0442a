// The page's theme: read once from page storage at start, switched by the theme button.

const STORAGE_KEY = "theme";

/** "dark", "light", or whatever other value was stored. The diagram view reads it live. */
export let currentTheme: string = "dark";

export function setCurrentTheme(theme: string): void {
  currentTheme = theme;
}

/** The stored theme, taken as stored; "dark" when nothing or an empty text is stored. */
export function readStoredTheme(storage: Storage): string {
  return storage.getItem(STORAGE_KEY) || "dark";
}

/** The theme the button switches to: "dark" from "light", "light" from anything else. */
export function nextTheme(theme: string): string {
  return theme === "light" ? "dark" : "light";
}

export function storeTheme(storage: Storage, theme: string): void {
  storage.setItem(STORAGE_KEY, theme);
}

/** Shows the current theme on the root element; the button names the theme it switches to. */
export function applyTheme(themeButton: HTMLElement): void {
  document.documentElement.setAttribute("data-theme", currentTheme);
  themeButton.textContent = currentTheme === "light" ? "Dark" : "Light";
}
