// What the toolbar buttons, their shortcuts, typing and the theme button do.
import type { DocumentPayload } from "../document";
import { invoke as hostInvoke } from "../host";
import { isHtml, isMarkdown } from "./document-kind";
import { contentForEditorText, noteTextFormat } from "./document-format";
import type { ShellElements } from "./skeleton";
import { errorText } from "./status";
import type { Tabs } from "./tabs";
import { applyTheme, currentTheme, nextTheme, setCurrentTheme, storeTheme } from "./theme";

/** Sends a command to the host; the same shape as the bridge's `invoke`. */
export type Invoke = <T>(name: string, args?: Record<string, unknown>) => Promise<T>;

export class Actions {
  /** The number the next new document takes in its name. */
  private untitledCounter = 1;

  constructor(
    private readonly tabs: Tabs,
    private readonly elements: ShellElements,
    private readonly invoke: Invoke = hostInvoke,
    private readonly storage: Storage = window.localStorage,
  ) {}

  /** Opens the document named on the command line, if any. */
  openStartupDocument(): Promise<void> {
    return this.openFromHost("open_startup_file");
  }

  openWithDialog(): Promise<void> {
    return this.openFromHost("open_file_dialog");
  }

  private async openFromHost(command: string): Promise<void> {
    try {
      const payload = await this.invoke<DocumentPayload | null>(command);
      if (payload) await this.tabs.openDocument(payload, false, "preview");
    } catch (failure) {
      this.tabs.setStatus(errorText(failure));
    }
  }

  async createMarkdownDocument(): Promise<void> {
    const name = `Untitled-${this.untitledCounter}.md`;
    this.untitledCounter += 1;
    const payload = { path: "", name, extension: "md", content: "# Untitled\n\n", base_url: "" };
    await this.tabs.openDocument(payload, true, "edit");
    this.tabs.setStatus(`Created ${name}`);
  }

  async saveActiveDocument(): Promise<void> {
    const doc = this.tabs.activeDocument();
    if (!doc) return;
    if (!doc.path) {
      await this.saveActiveDocumentAs();
      return;
    }
    if (!doc.dirty) {
      this.tabs.setStatus("No changes to save.");
      return;
    }
    const sent = doc.content;
    try {
      await this.invoke<null>("save_file", { path: doc.path, content: sent });
      // Text typed while the save was under way is not on disk: it keeps the document changed.
      if (doc.content === sent) doc.dirty = false;
      this.tabs.refreshTitle();
      this.tabs.renderTabStrip();
      // A saved HTML page is shown from its file instead of a copy of its content.
      if (doc.mode === "preview" && isHtml(doc) && doc === this.tabs.activeDocument()) {
        await this.tabs.renderActiveDocument();
      }
      this.tabs.setStatus("Saved.");
    } catch (failure) {
      this.tabs.setStatus(errorText(failure));
    }
  }

  async saveActiveDocumentAs(): Promise<void> {
    const doc = this.tabs.activeDocument();
    if (!doc) return;
    const sent = doc.content;
    try {
      const payload = await this.invoke<DocumentPayload | null>("save_file_dialog", {
        suggestedName: doc.name,
        extension: doc.extension,
        content: sent,
      });
      if (!payload) return;
      doc.path = payload.path;
      doc.name = payload.name;
      doc.extension = payload.extension;
      doc.base_url = payload.base_url;
      // Text typed while the dialog was open stays, and keeps the document changed.
      if (doc.content === sent) {
        doc.content = payload.content;
        doc.dirty = false;
        noteTextFormat(doc);
      }
      this.tabs.refreshTitle();
      await this.tabs.renderActiveDocument();
      this.tabs.setStatus("Saved.");
    } catch (failure) {
      this.tabs.setStatus(errorText(failure));
    }
  }

  toggleMode(): void {
    const doc = this.tabs.activeDocument();
    if (!doc) return;
    doc.mode = doc.mode === "preview" ? "edit" : "preview";
    void this.tabs.renderActiveDocument();
    this.tabs.refreshTitle();
  }

  /** Takes the editor's text into the active document after each input. */
  editorInput(): void {
    const doc = this.tabs.activeDocument();
    if (!doc) return;
    doc.content = contentForEditorText(doc, this.elements.editor.value);
    doc.dirty = true;
    this.tabs.refreshTitle();
    this.tabs.renderTabStrip();
    if (doc.mode === "edit" && isMarkdown(doc)) {
      void this.tabs.views.renderMarkdown(doc, this.elements.livePreview);
    }
  }

  toggleTheme(): void {
    setCurrentTheme(nextTheme(currentTheme));
    storeTheme(this.storage, currentTheme);
    applyTheme(this.elements.themeButton);
    // Diagrams take their colours from the theme, so a previewed Markdown document is drawn again.
    const doc = this.tabs.activeDocument();
    if (doc && doc.mode === "preview" && isMarkdown(doc)) void this.tabs.renderActiveDocument();
  }
}
