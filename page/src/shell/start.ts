// Page start: the theme, the skeleton, every user action, then the start-up document.
import { Actions } from "./actions";
import { openDroppedFile, wireDropZone } from "./drop";
import { lookUpElements, writeSkeleton } from "./skeleton";
import { shortcutFor, type ShortcutAction } from "./shortcuts";
import { Tabs } from "./tabs";
import { applyTheme, readStoredTheme, setCurrentTheme } from "./theme";
import { guardUnload } from "./unload-guard";

export function startPage(): void {
  setCurrentTheme(readStoredTheme(window.localStorage));
  const app = document.getElementById("app");
  if (!app) throw new Error("App root was not found.");
  writeSkeleton(app);
  const elements = lookUpElements();
  applyTheme(elements.themeButton);

  const tabs = new Tabs(elements);
  const actions = new Actions(tabs, elements);
  const run: Record<ShortcutAction, () => unknown> = {
    open: () => actions.openWithDialog(),
    new: () => actions.createMarkdownDocument(),
    save: () => actions.saveActiveDocument(),
    saveAs: () => actions.saveActiveDocumentAs(),
    toggleMode: () => actions.toggleMode(),
  };

  elements.openButton.addEventListener("click", run.open);
  elements.newMdButton.addEventListener("click", run.new);
  elements.saveButton.addEventListener("click", run.save);
  elements.saveAsButton.addEventListener("click", run.saveAs);
  elements.modeButton.addEventListener("click", run.toggleMode);
  elements.themeButton.addEventListener("click", () => actions.toggleTheme());
  elements.editor.addEventListener("input", () => actions.editorInput());
  wireDropZone(elements.dropZone, (file) => void openDroppedFile(tabs, file));
  window.addEventListener("keydown", (event) => {
    const action = shortcutFor(event);
    if (!action) return;
    event.preventDefault();
    run[action]();
  });
  window.addEventListener("beforeunload", (event) => guardUnload(event, tabs.documents));

  void actions.openStartupDocument();
  tabs.refreshTitle();
}
