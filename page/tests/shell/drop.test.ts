import { describe, expect, it } from "vitest";
import { openDroppedFile, wireDropZone } from "../../src/shell/drop";
import { makeShell, tabNames } from "./fixture";

describe("dropped files", () => {
  it.each([
    { name: "Notes.MD", status: "Opened dropped file. Use Save As to save changes.", tabs: ["Notes.MD"] },
    { name: "README", status: "Only HTML, Markdown, and text files are supported.", tabs: [] },
    { name: "draft.", status: "Only HTML, Markdown, and text files are supported.", tabs: [] },
  ])("$name", async ({ name, status, tabs }) => {
    const shell = makeShell();
    await openDroppedFile(shell.tabs, new File(["# Hi\r\n"], name));
    expect(shell.elements.status.textContent).toBe(status);
    expect(tabNames(shell)).toEqual(tabs);
    if (tabs.length) {
      expect(shell.tabs.documents[0]).toMatchObject({ path: "", extension: "md", content: "# Hi\r\n", dirty: false });
    }
  });

  it("a file whose text cannot be read is reported", async () => {
    const shell = makeShell();
    const file = new File(["x"], "gone.txt");
    file.text = () => Promise.reject(new Error("The file could not be found."));
    await openDroppedFile(shell.tabs, file);
    expect(shell.elements.status.textContent).toBe("Could not read the dropped file gone.txt: The file could not be found.");
    expect(shell.tabs.documents).toEqual([]);
  });

  it("the same file dropped twice opens two tabs", async () => {
    const shell = makeShell();
    for (let i = 0; i < 2; i++) await openDroppedFile(shell.tabs, new File(["x"], "a.txt"));
    expect(tabNames(shell)).toEqual(["a.txt", "a.txt"]);
  });

  it("outlines the zone while dragging and hands on only the first file of a drop", () => {
    const zone = document.createElement("section");
    const received: string[] = [];
    wireDropZone(zone, (file) => received.push(file.name));
    const fire = (type: string, files: File[] = []) => {
      const event = Object.assign(new Event(type, { cancelable: true }), { dataTransfer: { files } });
      zone.dispatchEvent(event);
      return event.defaultPrevented;
    };

    expect(fire("dragover")).toBe(true);
    expect(zone.classList.contains("is-dragging")).toBe(true);
    fire("dragleave");
    expect(zone.classList.contains("is-dragging")).toBe(false);
    fire("dragover");
    expect(fire("drop", [new File([""], "first.md"), new File([""], "second.md")])).toBe(true);
    expect(fire("drop")).toBe(true);
    expect(zone.classList.contains("is-dragging")).toBe(false);
    expect(received).toEqual(["first.md"]);
  });
});
