// The page's theme, read once from page storage at start.

/** "dark", "light", or whatever other value was stored. */
export let currentTheme: string = "dark";

export function setCurrentTheme(theme: string): void {
  currentTheme = theme;
}
