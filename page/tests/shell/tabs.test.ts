import { afterEach, describe, expect, it, vi } from "vitest";
import { activeTabName, makeShell, payload, tabNames, type Shell } from "./fixture";

async function openAll(shell: Shell, ...paths: string[]): Promise<void> {
  for (const path of paths) await shell.tabs.openDocument(payload(path), false, "preview");
}

function idOf(shell: Shell, name: string): string {
  return shell.tabs.documents.find((doc) => doc.name === name)!.id;
}

afterEach(() => vi.restoreAllMocks());

describe("tab operations", () => {
  const cases: {
    title: string;
    run(shell: Shell): Promise<void>;
    tabs: string[];
    active: string | null;
    status: string;
  }[] = [
    {
      title: "opening a file makes it the active tab and shows its path",
      run: (shell) => openAll(shell, "/docs/a.md"),
      tabs: ["a.md"],
      active: "a.md",
      status: "/docs/a.md",
    },
    {
      title: "opening an open path activates its tab and keeps its unsaved edits",
      run: async (shell) => {
        await openAll(shell, "/docs/a.md", "/docs/b.md");
        Object.assign(shell.tabs.documents[0], { content: "edited", dirty: true });
        await shell.tabs.openDocument(payload("/docs/a.md", "a.md", "from disk"), false, "preview");
        expect(shell.tabs.documents[0].content).toBe("edited");
      },
      tabs: ["a.md *", "b.md"],
      active: "a.md *",
      status: "/docs/a.md",
    },
    {
      title: "paths that differ only in letter case are two documents",
      run: (shell) => openAll(shell, "/docs/a.md", "/docs/A.md"),
      tabs: ["a.md", "A.md"],
      active: "A.md",
      status: "/docs/A.md",
    },
    {
      title: "documents without a path are never merged and show their name",
      run: async (shell) => {
        await shell.tabs.openDocument(payload("", "notes.md"), false, "preview");
        await shell.tabs.openDocument(payload("", "notes.md"), true, "edit");
      },
      tabs: ["notes.md", "notes.md *"],
      active: "notes.md *",
      status: "notes.md",
    },
    {
      title: "closing the first and active tab activates the one after it",
      run: async (shell) => {
        await openAll(shell, "/a.md", "/b.md", "/c.md");
        await shell.tabs.activateDocument(idOf(shell, "a.md"));
        await shell.tabs.closeDocument(idOf(shell, "a.md"));
      },
      tabs: ["b.md", "c.md"],
      active: "b.md",
      status: "Closed.",
    },
    {
      title: "closing the last and active tab activates the one before it",
      run: async (shell) => {
        await openAll(shell, "/a.md", "/b.md", "/c.md");
        await shell.tabs.closeDocument(idOf(shell, "c.md"));
      },
      tabs: ["a.md", "b.md"],
      active: "b.md",
      status: "Closed.",
    },
    {
      title: "closing a middle active tab activates its left neighbour",
      run: async (shell) => {
        await openAll(shell, "/a.md", "/b.md", "/c.md");
        await shell.tabs.activateDocument(idOf(shell, "b.md"));
        await shell.tabs.closeDocument(idOf(shell, "b.md"));
      },
      tabs: ["a.md", "c.md"],
      active: "a.md",
      status: "Closed.",
    },
    {
      title: "closing an inactive tab keeps the active one",
      run: async (shell) => {
        await openAll(shell, "/a.md", "/b.md", "/c.md");
        await shell.tabs.closeDocument(idOf(shell, "a.md"));
      },
      tabs: ["b.md", "c.md"],
      active: "c.md",
      status: "Closed.",
    },
    {
      title: "closing a changed tab after confirming says so",
      run: async (shell) => {
        vi.spyOn(window, "confirm").mockReturnValue(true);
        await openAll(shell, "/a.md");
        shell.tabs.documents[0].dirty = true;
        await shell.tabs.closeDocument(idOf(shell, "a.md"));
        expect(window.confirm).toHaveBeenCalledWith("Close a.md without saving?");
      },
      tabs: [],
      active: null,
      status: "Closed without saving.",
    },
    {
      title: "declining the confirmation keeps the tab, the active tab and the status",
      run: async (shell) => {
        vi.spyOn(window, "confirm").mockReturnValue(false);
        await openAll(shell, "/a.md", "/b.md");
        shell.tabs.documents[1].dirty = true;
        shell.tabs.renderTabStrip();
        await shell.tabs.closeDocument(idOf(shell, "b.md"));
      },
      tabs: ["a.md", "b.md *"],
      active: "b.md *",
      status: "/b.md",
    },
    {
      title: "activating an id that names no tab does nothing",
      run: async (shell) => {
        await openAll(shell, "/a.md");
        await shell.tabs.activateDocument("no-such-id");
      },
      tabs: ["a.md"],
      active: "a.md",
      status: "/a.md",
    },
    {
      title: "closing an id that names no tab does nothing",
      run: async (shell) => {
        await openAll(shell, "/a.md");
        await shell.tabs.closeDocument("no-such-id");
      },
      tabs: ["a.md"],
      active: "a.md",
      status: "/a.md",
    },
  ];

  it.each(cases)("$title", async ({ run, tabs, active, status }) => {
    const shell = makeShell();
    await run(shell);
    expect(tabNames(shell)).toEqual(tabs);
    expect(activeTabName(shell)).toBe(active);
    expect(shell.elements.status.textContent).toBe(status);
  });

  it("closing an inactive tab draws the active document afresh", async () => {
    const shell = makeShell();
    await openAll(shell, "/a.md", "/b.html");
    shell.drawn.length = 0;
    await shell.tabs.closeDocument(idOf(shell, "a.md"));
    expect(shell.drawn).toEqual(["html b.html"]);
  });

  it("the close button closes its tab without activating it first", async () => {
    const shell = makeShell();
    await openAll(shell, "/a.md", "/b.md");
    const activate = vi.spyOn(shell.tabs, "activateDocument");
    shell.elements.tabBar.querySelector<HTMLButtonElement>(".tab-close")!.click();
    await vi.waitFor(() => expect(tabNames(shell)).toEqual(["b.md"]));
    expect(activate).not.toHaveBeenCalled();
  });

  it("clicking the active tab draws nothing", async () => {
    const shell = makeShell();
    await openAll(shell, "/a.md");
    shell.drawn.length = 0;
    shell.elements.tabBar.querySelector<HTMLButtonElement>(".tab-button")!.click();
    await Promise.resolve();
    expect(shell.drawn).toEqual([]);
  });

  it("tab items carry the tooltips of their documents", async () => {
    const shell = makeShell();
    await openAll(shell, "/docs/a.md");
    await shell.tabs.openDocument(payload("", "dropped.txt"), false, "preview");
    const titles = [...shell.elements.tabBar.querySelectorAll("button")].map((b) => [b.title, b.textContent]);
    expect(titles).toEqual([
      ["/docs/a.md", "a.md"],
      ["Close a.md", "x"],
      ["dropped.txt", "dropped.txt"],
      ["Close dropped.txt", "x"],
    ]);
  });
});

describe("rendering the active document", () => {
  const cases = [
    { title: "no document", open: null, shown: ["empty-state"], split: false, drawn: ["release"] },
    { title: "Markdown preview", open: ["/a.md", "preview"], shown: ["viewer"], split: false, drawn: ["markdown a.md viewer"] },
    { title: "HTML preview", open: ["/a.htm", "preview"], shown: ["viewer"], split: false, drawn: ["html a.htm"] },
    { title: "text preview", open: ["/a.text", "preview"], shown: ["viewer"], split: false, drawn: ["text a.text"] },
    {
      title: "Markdown edit",
      open: ["/a.markdown", "edit"],
      shown: ["editor", "live-preview"],
      split: true,
      drawn: ["release", "markdown a.markdown live-preview"],
    },
    { title: "HTML edit", open: ["/a.html", "edit"], shown: ["editor"], split: false, drawn: ["release"] },
  ] as const;

  it.each(cases)("$title", async ({ open, shown, split, drawn }) => {
    const shell = makeShell();
    if (open) await shell.tabs.openDocument(payload(open[0]), false, open[1]);
    else await shell.tabs.renderActiveDocument();
    const { emptyState, viewer, editor, livePreview, dropZone } = shell.elements;
    const visible = [emptyState, viewer, editor, livePreview].filter((e) => !e.hidden).map((e) => e.id);
    expect(visible).toEqual(shown);
    expect(dropZone.classList.contains("is-markdown-edit")).toBe(split);
    expect(shell.drawn).toEqual(drawn);
  });

  it("edit mode puts the content in the editor and focuses it", async () => {
    const shell = makeShell();
    await shell.tabs.openDocument(payload("/a.txt", "a.txt", "line one\nline two"), false, "edit");
    expect(shell.elements.editor.value).toBe("line one\nline two");
    expect(document.activeElement).toBe(shell.elements.editor);
  });
});

describe("title and buttons", () => {
  const cases = [
    {
      title: "no document",
      doc: null,
      text: "No file open",
      tooltip: "No file open",
      page: "Quirrel Browser",
      enabled: [false, false, false],
      mode: "Edit",
    },
    {
      title: "a clean document in preview",
      doc: { path: "/docs/a.md", dirty: false, mode: "preview" },
      text: "a.md",
      tooltip: "/docs/a.md",
      page: "a.md - Quirrel Browser",
      enabled: [false, true, true],
      mode: "Edit",
    },
    {
      title: "a changed document without a path, in edit mode",
      doc: { path: "", dirty: true, mode: "edit" },
      text: "a.md *",
      tooltip: "a.md *",
      page: "a.md * - Quirrel Browser",
      enabled: [true, true, true],
      mode: "Preview",
    },
  ] as const;

  it.each(cases)("$title", async ({ doc, text, tooltip, page, enabled, mode }) => {
    const shell = makeShell();
    if (doc) await shell.tabs.openDocument(payload(doc.path, "a.md"), doc.dirty, doc.mode);
    shell.tabs.refreshTitle();
    const { fileTitle, saveButton, saveAsButton, modeButton } = shell.elements;
    expect([fileTitle.textContent, fileTitle.title, document.title]).toEqual([text, tooltip, page]);
    expect([saveButton, saveAsButton, modeButton].map((b) => !b.disabled)).toEqual(enabled);
    expect(modeButton.textContent).toBe(mode);
  });

  it("closing the only tab brings back the empty state", async () => {
    const shell = makeShell();
    await shell.tabs.openDocument(payload("/a.md"), false, "edit");
    await shell.tabs.closeDocument(shell.tabs.documents[0].id);
    expect(shell.tabs.activeId).toBeNull();
    expect(shell.elements.emptyState.hidden).toBe(false);
    expect([shell.elements.fileTitle.textContent, document.title]).toEqual(["No file open", "Quirrel Browser"]);
    expect(shell.elements.modeButton.textContent).toBe("Edit");
    expect(shell.elements.saveAsButton.disabled).toBe(true);
  });
});
