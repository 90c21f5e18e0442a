// One item per open document in the tab bar: a button that activates it and one that closes it.
import type { DocumentTab } from "../document";

export interface TabStripActions {
  activate(id: string): void;
  close(id: string): void;
}

function tabItem(doc: DocumentTab, active: boolean, actions: TabStripActions): HTMLElement {
  const item = document.createElement("div");
  item.className = active ? "tab-item is-active" : "tab-item";

  const tabButton = document.createElement("button");
  tabButton.type = "button";
  tabButton.className = "tab-button";
  tabButton.title = doc.path || doc.name;
  tabButton.textContent = doc.name + (doc.dirty ? " *" : "");
  tabButton.addEventListener("click", () => actions.activate(doc.id));

  const closeButton = document.createElement("button");
  closeButton.type = "button";
  closeButton.className = "tab-close";
  closeButton.title = `Close ${doc.name}`;
  closeButton.textContent = "x";
  closeButton.addEventListener("click", (event) => {
    event.stopPropagation();
    actions.close(doc.id);
  });

  item.append(tabButton, closeButton);
  return item;
}

/** Rebuilds the tab bar whole, in list order. */
export function renderTabStrip(
  tabBar: HTMLElement,
  documents: readonly DocumentTab[],
  activeId: string | null,
  actions: TabStripActions,
): void {
  tabBar.replaceChildren(...documents.map((doc) => tabItem(doc, doc.id === activeId, actions)));
}
