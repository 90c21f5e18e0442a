// A page with the shell's skeleton and views that only record what they were asked to draw.
import type { DocumentPayload, DocumentTab } from "../../src/document";
import { lookUpElements, writeSkeleton, type ShellElements } from "../../src/shell/skeleton";
import { Tabs, type DocumentViews } from "../../src/shell/tabs";

export interface Shell {
  elements: ShellElements;
  tabs: Tabs;
  /** One line per view call: "markdown name target-id", "html name", "text name", "release". */
  drawn: string[];
}

export function makeShell(): Shell {
  document.body.innerHTML = '<div id="app"></div>';
  writeSkeleton(document.getElementById("app")!);
  const elements = lookUpElements();
  const drawn: string[] = [];
  const views: DocumentViews = {
    renderMarkdown: async (doc: DocumentTab, target: HTMLElement) => {
      drawn.push(`markdown ${doc.name} ${target.id}`);
    },
    renderHtml: (doc: DocumentTab) => drawn.push(`html ${doc.name}`),
    renderPlainText: (doc: DocumentTab) => drawn.push(`text ${doc.name}`),
    releaseFrameDocument: () => drawn.push("release"),
  };
  return { elements, tabs: new Tabs(elements, views), drawn };
}

/** A payload for a file at `path` (empty for none), named after the path's last part. */
export function payload(path: string, name = path.split("/").pop()!, content = "text"): DocumentPayload {
  const extension = name.includes(".") ? name.slice(name.lastIndexOf(".") + 1) : "";
  return { path, name, extension, content, base_url: path ? "file:///docs/" : "" };
}

export function tabNames(shell: Shell): string[] {
  return [...shell.elements.tabBar.querySelectorAll(".tab-button")].map((button) => button.textContent ?? "");
}

export function activeTabName(shell: Shell): string | null {
  return shell.elements.tabBar.querySelector(".tab-item.is-active .tab-button")?.textContent ?? null;
}
