import { beforeEach, describe, expect, it, vi } from "vitest";
import type { DocumentTab } from "../../src/document";

const library = {
  initialize: vi.fn(),
  render: vi.fn(async (id: string) => ({ svg: `<svg id="${id}"></svg>` })),
};
let imports = 0;
vi.mock("mermaid", () => {
  imports += 1;
  return { default: library };
});

const { renderMarkdown } = await import("../../src/views/markdown");

function tab(content: string, base_url = "file:///home/me/notes/"): DocumentTab {
  return { path: "/home/me/notes/a.md", name: "a.md", extension: "md", content, base_url, id: "1", dirty: false, mode: "preview" };
}

let target: HTMLElement;
beforeEach(() => {
  target = document.createElement("div");
  target.className = "viewer is-html";
  target.innerHTML = "<iframe></iframe>";
});

describe("renderMarkdown", () => {
  it("draws sanitized Markdown with its references pointed at the folder", async () => {
    const markdown = [
      "# Notes",
      "",
      "![shot](<img/my shot.png>) [page](page.md#part) [top](#top) [abs](/x) [js](javascript:alert(1))",
      "",
      '<img src="pic.png" onerror="window.hit=1"><script>window.hit=1</script>',
      "",
      '<svg><a href="figure.md"><text>figure</text></a></svg>',
      "",
      "| a | b |",
      "|---|---|",
      "| ~~c~~ | d |",
    ].join("\n");
    await renderMarkdown(tab(markdown), target);

    expect(target.className).toBe("viewer");
    expect(target.querySelector("h1")!.textContent).toBe("Notes");
    expect(target.querySelector("del")!.textContent).toBe("c");
    expect(target.querySelector("script")).toBeNull();
    expect(target.querySelector("[onerror]")).toBeNull();
    expect(Array.from(target.querySelectorAll("img"), (img) => img.getAttribute("src"))).toEqual([
      "asset://localhost/home/me/notes/img/my%20shot.png",
      "asset://localhost/home/me/notes/pic.png",
    ]);
    expect(Array.from(target.querySelectorAll("a"), (a) => a.getAttribute("href"))).toEqual([
      "asset://localhost/home/me/notes/page.md",
      "#top",
      "/x",
      null,
      "asset://localhost/home/me/notes/figure.md",
    ]);
  });

  it("keeps addresses as written without a base", async () => {
    await renderMarkdown(tab("![a](img/a.png)", ""), target);
    expect(target.querySelector("img")!.getAttribute("src")).toBe("img/a.png");
  });

  it("leaves an empty document empty and loads no diagram library", async () => {
    await renderMarkdown(tab(""), target);
    expect(target.innerHTML).toBe("");
    expect(imports).toBe(0);
  });

  it("ends with the drawn diagrams in place", async () => {
    await renderMarkdown(tab("```mermaid\ngraph TD; A-->B\n```"), target);
    expect(target.querySelector(".mermaid-block > svg")).not.toBeNull();
    expect(library.render).toHaveBeenCalledWith(expect.stringMatching(/^mermaid-\d+-0$/), "graph TD; A-->B\n");
  });
});
