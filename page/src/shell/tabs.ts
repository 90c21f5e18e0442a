// The open documents, the active one, and keeping the workspace, title and tab bar in step.
import type { DocumentMode, DocumentPayload, DocumentTab } from "../document";
import * as defaultViews from "../views/index";
import { isHtml, isMarkdown } from "./document-kind";
import { newDocumentId } from "./document-id";
import { noteTextFormat } from "./document-format";
import type { ShellElements } from "./skeleton";
import { setStatus } from "./status";
import { renderTabStrip } from "./tab-strip";
import { refreshTitle } from "./title";

/** The views the tabs hand documents to. */
export interface DocumentViews {
  renderMarkdown(doc: DocumentTab, target: HTMLElement): Promise<void>;
  renderHtml(doc: DocumentTab, viewer: HTMLElement): void;
  renderPlainText(doc: DocumentTab, viewer: HTMLElement): void;
  releaseFrameDocument(): void;
}

export class Tabs {
  /** Open documents in the order their tabs were made. */
  readonly documents: DocumentTab[] = [];
  activeId: string | null = null;

  constructor(
    private readonly elements: ShellElements,
    readonly views: DocumentViews = defaultViews,
  ) {}

  activeDocument(): DocumentTab | undefined {
    return this.documents.find((doc) => doc.id === this.activeId);
  }

  /** Opens a payload in a new tab, or activates the tab that already holds its path. */
  async openDocument(payload: DocumentPayload, dirty: boolean, mode: DocumentMode): Promise<void> {
    const existing = payload.path ? this.documents.find((doc) => doc.path === payload.path) : undefined;
    if (existing) {
      this.activeId = existing.id;
      await this.renderActiveDocument();
      this.refreshTitle();
      this.setStatus(existing.path);
      return;
    }
    const doc: DocumentTab = {
      path: payload.path,
      name: payload.name,
      extension: payload.extension,
      content: payload.content,
      base_url: payload.base_url,
      id: newDocumentId(),
      dirty,
      mode,
    };
    noteTextFormat(doc);
    this.documents.push(doc);
    this.activeId = doc.id;
    await this.renderActiveDocument();
    this.refreshTitle();
    this.setStatus(payload.path || payload.name);
  }

  async activateDocument(id: string): Promise<void> {
    if (id === this.activeId || !this.documents.some((doc) => doc.id === id)) return;
    this.activeId = id;
    await this.renderActiveDocument();
    this.refreshTitle();
  }

  /** Closes a tab, asking first when it has unsaved changes; the left neighbour takes over. */
  async closeDocument(id: string): Promise<void> {
    const position = this.documents.findIndex((doc) => doc.id === id);
    if (position < 0) return;
    const doc = this.documents[position];
    const unsaved = doc.dirty;
    if (unsaved && !window.confirm(`Close ${doc.name} without saving?`)) return;
    this.documents.splice(position, 1);
    if (this.activeId === id) {
      this.activeId = this.documents[Math.max(position - 1, 0)]?.id ?? null;
    }
    await this.renderActiveDocument();
    this.refreshTitle();
    this.setStatus(unsaved ? "Closed without saving." : "Closed.");
  }

  /** Shows the workspace elements the active document needs and draws it with its view. */
  async renderActiveDocument(): Promise<void> {
    const doc = this.activeDocument();
    const { emptyState, viewer, editor, livePreview, dropZone } = this.elements;
    this.renderTabStrip();

    const editing = doc?.mode === "edit";
    const markdownEdit = editing && isMarkdown(doc);
    emptyState.hidden = doc !== undefined;
    viewer.hidden = doc === undefined || editing;
    editor.hidden = !editing;
    livePreview.hidden = !markdownEdit;
    dropZone.classList.toggle("is-markdown-edit", markdownEdit);

    if (!doc) {
      this.views.releaseFrameDocument();
      return;
    }
    if (editing) {
      this.views.releaseFrameDocument();
      editor.value = doc.content;
      if (markdownEdit) await this.views.renderMarkdown(doc, livePreview);
      editor.focus();
      return;
    }
    if (isMarkdown(doc)) {
      await this.views.renderMarkdown(doc, viewer);
    } else if (isHtml(doc)) {
      this.views.renderHtml(doc, viewer);
    } else {
      this.views.renderPlainText(doc, viewer);
    }
  }

  renderTabStrip(): void {
    renderTabStrip(this.elements.tabBar, this.documents, this.activeId, {
      activate: (id) => void this.activateDocument(id),
      close: (id) => void this.closeDocument(id),
    });
  }

  refreshTitle(): void {
    refreshTitle(this.elements, this.activeDocument());
  }

  setStatus(text: string): void {
    setStatus(this.elements.status, text);
  }
}
