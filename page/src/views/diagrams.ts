// Mermaid code blocks of a drawn Markdown document, replaced by their drawings.
import { currentTheme } from "../shell/theme";

/** The two operations of the diagram library that the page uses. */
export interface DiagramLibrary {
  initialize(config: { startOnLoad: boolean; securityLevel: "strict"; theme: "dark" | "default" }): void;
  render(id: string, text: string): Promise<{ svg: string }>;
}

const BLOCK_SELECTOR = "pre > code[class*='language-mermaid']";
const ERROR_TITLE = "Mermaid render failed";

let diagramLibrary: DiagramLibrary | null = null;
let pendingLoad: Promise<DiagramLibrary> | null = null;

/**
 * The diagram library, fetched the first time a document needs it and kept from then on. The
 * library is a chunk of its own and fetches each diagram kind's code when it first draws one.
 * Passes that ask while a load runs share it; a failed load leaves nothing, so the next pass
 * tries again.
 */
export function loadDiagramLibrary(): Promise<DiagramLibrary> {
  if (diagramLibrary !== null) {
    return Promise.resolve(diagramLibrary);
  }
  pendingLoad ??= import("mermaid").then(
    (module) => {
      diagramLibrary = module.default;
      pendingLoad = null;
      return module.default;
    },
    (error: unknown) => {
      pendingLoad = null;
      throw error;
    },
  );
  return pendingLoad;
}

/** The message of an error object (the library's parse errors are not all Error instances). */
function errorText(error: unknown): string {
  if (typeof error === "object" && error !== null && "message" in error && typeof error.message === "string") {
    return error.message;
  }
  return String(error);
}

function drawingElement(svg: string): HTMLElement {
  const block = document.createElement("div");
  block.className = "mermaid-block";
  block.innerHTML = svg;
  return block;
}

function errorElement(error: unknown, source: string): HTMLElement {
  const details = document.createElement("details");
  details.className = "mermaid-error";
  details.open = true;
  const summary = document.createElement("summary");
  summary.textContent = ERROR_TITLE;
  const message = document.createElement("div");
  message.textContent = errorText(error);
  const pre = document.createElement("pre");
  const code = document.createElement("code");
  code.textContent = source;
  pre.append(code);
  details.append(summary, message, pre);
  return details;
}

/**
 * Replaces each Mermaid code block in the element by its drawing, or by an error block when the
 * library can't draw it. Blocks are drawn one at a time in document order; a failed block never
 * stops the pass. Fails only when the library can't be loaded, before any block changes.
 */
export async function renderDiagramBlocks(root: Element): Promise<void> {
  const blocks = Array.from(root.querySelectorAll(BLOCK_SELECTOR));
  if (blocks.length === 0) {
    return;
  }
  const library = await loadDiagramLibrary();
  library.initialize({
    startOnLoad: false,
    securityLevel: "strict",
    theme: currentTheme === "dark" ? "dark" : "default",
  });
  for (const [index, code] of blocks.entries()) {
    const pre = code.parentElement!;
    const source = code.textContent ?? "";
    let replacement: HTMLElement;
    try {
      const { svg } = await library.render(`mermaid-${Date.now()}-${index}`, source);
      replacement = drawingElement(svg);
    } catch (error) {
      replacement = errorElement(error, source);
    }
    pre.replaceWith(replacement);
  }
}
