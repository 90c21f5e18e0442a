import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";

// A stand-in for the diagram library: draws "good" sources, fails on anything else.
function fakeLibrary() {
  return {
    initialize: vi.fn(),
    render: vi.fn(async (id: string, text: string) => {
      if (!text.startsWith("good")) {
        throw new Error(`Parse error in ${id}`);
      }
      return { svg: `<svg id="${id}"><text>${text}</text></svg>`, bindFunctions: vi.fn() };
    }),
  };
}

let library: ReturnType<typeof fakeLibrary>;
let imports: number;

async function freshModules() {
  vi.resetModules();
  const theme = await import("../../src/shell/theme");
  const diagrams = await import("../../src/views/diagrams");
  return { theme, diagrams };
}

function element(html: string): HTMLElement {
  const root = document.createElement("div");
  root.innerHTML = html;
  return root;
}

beforeEach(() => {
  library = fakeLibrary();
  imports = 0;
  vi.doMock("mermaid", () => {
    imports += 1;
    return { default: library };
  });
});

afterEach(() => {
  vi.doUnmock("mermaid");
});

describe("renderDiagramBlocks", () => {
  it("loads nothing for a document without diagram blocks", async () => {
    const { diagrams } = await freshModules();
    const root = element(`<pre><code class="language-js">x</code></pre><code class="language-mermaid">good</code>`);
    await diagrams.renderDiagramBlocks(root);
    expect(imports).toBe(0);
    expect(library.initialize).not.toHaveBeenCalled();
  });

  it("draws good blocks and puts error blocks in place of broken ones, in order", async () => {
    const { diagrams } = await freshModules();
    vi.spyOn(Date, "now").mockReturnValue(1700000000000);
    const root = element(
      `<pre><code class="language-mermaid">bad &lt;b&gt;</code></pre>` +
        `<p>between</p>` +
        `<pre><code class="language-mermaidjs extra">good one</code></pre>` +
        `<pre><code class="language-python">good? no</code></pre>`,
    );
    await diagrams.renderDiagramBlocks(root);
    vi.restoreAllMocks();

    expect(library.render.mock.calls.map((call) => call[0])).toEqual(["mermaid-1700000000000-0", "mermaid-1700000000000-1"]);
    const [first, , second, third] = Array.from(root.children);
    expect(first.outerHTML).toBe(
      `<details class="mermaid-error" open=""><summary>Mermaid render failed</summary>` +
        `<div>Parse error in mermaid-1700000000000-0</div><pre><code>bad &lt;b&gt;</code></pre></details>`,
    );
    expect(second.outerHTML).toBe(
      `<div class="mermaid-block"><svg id="mermaid-1700000000000-1"><text>good one</text></svg></div>`,
    );
    expect(third.outerHTML).toBe(`<pre><code class="language-python">good? no</code></pre>`);
  });

  it("initialises with the theme of the moment before each pass", async () => {
    const { theme, diagrams } = await freshModules();
    const block = `<pre><code class="language-mermaid">good</code></pre>`;
    theme.setCurrentTheme("light");
    await diagrams.renderDiagramBlocks(element(block));
    theme.setCurrentTheme("dark");
    await diagrams.renderDiagramBlocks(element(block));
    expect(library.initialize.mock.calls).toEqual([
      [{ startOnLoad: false, securityLevel: "strict", theme: "default" }],
      [{ startOnLoad: false, securityLevel: "strict", theme: "dark" }],
    ]);
    expect(imports).toBe(1);
  });

  it("lets passes that start during the first load share it", async () => {
    const { diagrams } = await freshModules();
    const roots = [1, 2].map(() => element(`<pre><code class="language-mermaid">good</code></pre>`));
    await Promise.all(roots.map((root) => diagrams.renderDiagramBlocks(root)));
    expect(imports).toBe(1);
    expect(roots.every((root) => root.querySelector(".mermaid-block") !== null)).toBe(true);
  });

  it.each([
    ["a text", "no diagram type detected", "no diagram type detected"],
    ["an object with a message", { message: "Lexical error", hash: {} }, "Lexical error"],
    ["a number", 42, "42"],
  ])("shows a failure value that is %s as text", async (_title, failure, shown) => {
    const { diagrams } = await freshModules();
    library.render.mockRejectedValueOnce(failure);
    const root = element(`<pre><code class="language-mermaid"></code></pre>`);
    await diagrams.renderDiagramBlocks(root);
    expect(root.querySelector(".mermaid-error > div")!.textContent).toBe(shown);
    expect(library.render).toHaveBeenCalledWith(expect.any(String), "");
  });

  it("leaves the blocks alone when the library fails to load, and tries again next pass", async () => {
    const { diagrams } = await freshModules();
    vi.doMock("mermaid", () => {
      throw new Error("offline");
    });
    const root = element(`<pre><code class="language-mermaid">good</code></pre>`);
    const before = root.innerHTML;
    await expect(diagrams.renderDiagramBlocks(root)).rejects.toThrow();
    expect(root.innerHTML).toBe(before);

    vi.doMock("mermaid", () => ({ default: library }));
    await diagrams.renderDiagramBlocks(root);
    expect(root.querySelector(".mermaid-block svg")).not.toBeNull();
  });
});
