import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { DocumentPayload } from "../../src/document";
import { Actions, type Invoke } from "../../src/shell/actions";
import { makeShell, payload, tabNames, type Shell } from "./fixture";

interface Call {
  name: string;
  args: Record<string, unknown>;
  resolve(value: unknown): void;
  reject(reason: unknown): void;
}

/** A host whose answers the test gives by hand. */
function fakeHost(): { calls: Call[]; invoke: Invoke } {
  const calls: Call[] = [];
  const invoke = (name: string, args: Record<string, unknown> = {}) =>
    new Promise((resolve, reject) => calls.push({ name, args, resolve, reject }));
  return { calls, invoke: invoke as Invoke };
}

/** Lets every pending promise chain run to its end. */
const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

let shell: Shell;
let host: ReturnType<typeof fakeHost>;
let actions: Actions;

function type(text: string): void {
  shell.elements.editor.value = text;
  shell.elements.editor.dispatchEvent(new Event("input"));
}

beforeEach(() => {
  shell = makeShell();
  host = fakeHost();
  localStorage.clear();
  actions = new Actions(shell.tabs, shell.elements, host.invoke, localStorage);
  shell.elements.editor.addEventListener("input", () => actions.editorInput());
});

afterEach(() => {
  document.documentElement.removeAttribute("data-theme");
  vi.restoreAllMocks();
});

describe("saving while the user types", () => {
  const saved: DocumentPayload = payload("/docs/saved.md", "saved.md", "sent");

  const cases = [
    { title: "Save, nothing typed meanwhile", saveAs: false, typed: null, dirty: false, content: "sent" },
    { title: "Save, text typed meanwhile", saveAs: false, typed: "sent and more", dirty: true, content: "sent and more" },
    { title: "Save As, nothing typed meanwhile", saveAs: true, typed: null, dirty: false, content: "sent" },
    { title: "Save As, text typed meanwhile", saveAs: true, typed: "sent and more", dirty: true, content: "sent and more" },
  ];

  it.each(cases)("$title", async ({ saveAs, typed, dirty, content }) => {
    await shell.tabs.openDocument(payload("/docs/a.md", "a.md", "old"), false, "edit");
    type("sent");
    const saving = saveAs ? actions.saveActiveDocumentAs() : actions.saveActiveDocument();
    expect(host.calls[0].args.content).toBe("sent");
    if (typed) type(typed);
    host.calls[0].resolve(saveAs ? saved : null);
    await saving;

    const doc = shell.tabs.documents[0];
    expect({ dirty: doc.dirty, content: doc.content }).toEqual({ dirty, content });
    expect(tabNames(shell)[0].endsWith(" *")).toBe(dirty);
    expect(shell.elements.status.textContent).toBe("Saved.");
    if (saveAs) expect([doc.path, doc.name, doc.base_url]).toEqual([saved.path, saved.name, saved.base_url]);
  });
});

describe("save and save as", () => {
  it("a failed save shows the host's text and leaves the document changed", async () => {
    await shell.tabs.openDocument(payload("/docs/a.md"), true, "preview");
    const saving = actions.saveActiveDocument();
    host.calls[0].reject("Access is denied. (os error 5)");
    await saving;
    expect(shell.elements.status.textContent).toBe("Access is denied. (os error 5)");
    expect(shell.tabs.documents[0].dirty).toBe(true);
  });

  it("sends save_file with the path and content of the active document", async () => {
    await shell.tabs.openDocument(payload("/docs/a.md", "a.md", "body"), true, "preview");
    void actions.saveActiveDocument();
    expect(host.calls.map((c) => [c.name, c.args])).toEqual([["save_file", { path: "/docs/a.md", content: "body" }]]);
  });

  it("Save on a clean document with a path asks the host nothing", async () => {
    await shell.tabs.openDocument(payload("/docs/a.md"), false, "preview");
    await actions.saveActiveDocument();
    expect(host.calls).toEqual([]);
    expect(shell.elements.status.textContent).toBe("No changes to save.");
  });

  it("Save on a document without a path goes through Save As, even when unchanged", async () => {
    await shell.tabs.openDocument(payload("", "dropped.htm", "<p>x</p>"), false, "preview");
    void actions.saveActiveDocument();
    expect(host.calls.map((c) => [c.name, c.args])).toEqual([
      ["save_file_dialog", { suggestedName: "dropped.htm", extension: "htm", content: "<p>x</p>" }],
    ]);
  });

  it("a cancelled Save As changes nothing, the status included", async () => {
    await shell.tabs.openDocument(payload("", "new.md"), true, "edit");
    const saving = actions.saveActiveDocumentAs();
    host.calls[0].resolve(null);
    await saving;
    expect(shell.elements.status.textContent).toBe("new.md");
    expect(shell.tabs.documents[0]).toMatchObject({ path: "", name: "new.md", dirty: true });
  });

  it("Save As to another extension keeps the tab's mode and place and switches its view", async () => {
    await shell.tabs.openDocument(payload("/docs/a.md"), false, "preview");
    await shell.tabs.openDocument(payload("/docs/b.md"), false, "preview");
    const saving = actions.saveActiveDocumentAs();
    host.calls[0].resolve(payload("/docs/b.html", "b.html", "text"));
    shell.drawn.length = 0;
    await saving;
    expect(tabNames(shell)).toEqual(["a.md", "b.html"]);
    expect(shell.tabs.documents[1].mode).toBe("preview");
    expect(shell.drawn).toEqual(["html b.html"]);
  });

  it("a saved HTML page in preview is drawn again from its file", async () => {
    await shell.tabs.openDocument(payload("/docs/a.html"), true, "preview");
    shell.drawn.length = 0;
    const saving = actions.saveActiveDocument();
    host.calls[0].resolve(null);
    await saving;
    expect(shell.drawn).toEqual(["html a.html"]);
  });
});

describe("actions without a document", () => {
  it.each(["saveActiveDocument", "saveActiveDocumentAs", "toggleMode", "editorInput"] as const)(
    "%s does nothing and says nothing",
    async (name) => {
      await actions[name]();
      expect(host.calls).toEqual([]);
      expect(shell.elements.status.textContent).toBe("Ready");
    },
  );
});

describe("opening", () => {
  it.each([
    ["open_startup_file", () => actions.openStartupDocument()],
    ["open_file_dialog", () => actions.openWithDialog()],
  ] as const)("%s: a document opens clean in preview, a failure shows its text", async (command, open) => {
    const opening = open();
    expect(host.calls[0].name).toBe(command);
    host.calls[0].resolve(payload("/docs/a.md"));
    await opening;
    expect(shell.tabs.documents[0]).toMatchObject({ path: "/docs/a.md", dirty: false, mode: "preview" });

    const failing = open();
    host.calls[1].reject(new Error("Only HTML, Markdown, and text files are supported."));
    await failing;
    expect(shell.elements.status.textContent).toBe("Only HTML, Markdown, and text files are supported.");
  });

  it("a cancelled open dialog changes nothing, the status included", async () => {
    const opening = actions.openWithDialog();
    host.calls[0].resolve(null);
    await opening;
    expect(shell.tabs.documents).toEqual([]);
    expect(shell.elements.status.textContent).toBe("Ready");
  });
});

describe("new Markdown documents", () => {
  it("are numbered on, open changed in edit mode, and never reuse a number", async () => {
    await actions.createMarkdownDocument();
    await actions.createMarkdownDocument();
    expect(tabNames(shell)).toEqual(["Untitled-1.md *", "Untitled-2.md *"]);
    expect(shell.elements.status.textContent).toBe("Created Untitled-2.md");
    expect(shell.elements.editor.value).toBe("# Untitled\n\n");
    expect(document.activeElement).toBe(shell.elements.editor);
    expect(shell.elements.saveButton.disabled).toBe(false);

    vi.spyOn(window, "confirm").mockReturnValue(true);
    for (const doc of [...shell.tabs.documents]) await shell.tabs.closeDocument(doc.id);
    await actions.createMarkdownDocument();
    expect(tabNames(shell)).toEqual(["Untitled-3.md *"]);
  });
});

describe("editing", () => {
  it.each([
    { name: "a.md", preview: ["markdown a.md live-preview"] },
    { name: "a.html", preview: [] },
  ])("marks $name changed at the first keystroke; live preview: $preview", async ({ name, preview }) => {
    await shell.tabs.openDocument(payload("/docs/" + name, name, "x"), false, "edit");
    shell.drawn.length = 0;
    type("x");
    expect(shell.tabs.documents[0]).toMatchObject({ content: "x", dirty: true });
    expect(tabNames(shell)).toEqual([name + " *"]);
    expect(shell.elements.fileTitle.textContent).toBe(name + " *");
    expect(shell.drawn).toEqual(preview);
  });

  it("a CR LF document with a byte-order mark keeps both when edited", async () => {
    await shell.tabs.openDocument(payload("/docs/w.txt", "w.txt", "\uFEFFone\r\ntwo\r\n"), false, "edit");
    type("one\ntwo\nthree");
    expect(shell.tabs.documents[0].content).toBe("\uFEFFone\r\ntwo\r\nthree");
  });

  it("mode switch changes the button text at once and keeps the status", async () => {
    await shell.tabs.openDocument(payload("/docs/a.md"), false, "preview");
    actions.toggleMode();
    expect(shell.elements.modeButton.textContent).toBe("Preview");
    expect(shell.tabs.documents[0].mode).toBe("edit");
    expect(shell.elements.status.textContent).toBe("/docs/a.md");
  });
});

describe("theme switch", () => {
  it.each([
    { stored: null, next: "light", button: "Dark" },
    { stored: "light", next: "dark", button: "Light" },
    { stored: "solarized", next: "light", button: "Dark" },
  ])("from $stored to $next", async ({ stored, next, button }) => {
    const { setCurrentTheme, readStoredTheme } = await import("../../src/shell/theme");
    if (stored) localStorage.setItem("theme", stored);
    setCurrentTheme(readStoredTheme(localStorage));
    actions.toggleTheme();
    expect(document.documentElement.getAttribute("data-theme")).toBe(next);
    expect(shell.elements.themeButton.textContent).toBe(button);
    expect(localStorage.getItem("theme")).toBe(next);
  });

  it.each([
    { open: ["/a.md", "preview"], redrawn: ["markdown a.md viewer"] },
    { open: ["/a.md", "edit"], redrawn: [] },
    { open: ["/a.html", "preview"], redrawn: [] },
    { open: null, redrawn: [] },
  ] as const)("with $open redraws $redrawn", async ({ open, redrawn }) => {
    if (open) await shell.tabs.openDocument(payload(open[0]), false, open[1]);
    shell.drawn.length = 0;
    actions.toggleTheme();
    await settle();
    expect(shell.drawn).toEqual(redrawn);
  });
});
