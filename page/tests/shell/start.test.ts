import { beforeAll, describe, expect, it, vi } from "vitest";
import { invoke } from "../../src/host";
import { requireElement } from "../../src/shell/skeleton";
import { startPage } from "../../src/shell/start";
import { applyTheme, readStoredTheme, setCurrentTheme } from "../../src/shell/theme";

vi.mock("../../src/host", () => ({ invoke: vi.fn(async () => null) }));

const SKELETON =
  '<main class="shell"><header class="toolbar"><div class="toolbar-group">' +
  '<button id="open-button" type="button">Open</button>' +
  '<button id="new-md-button" type="button">New MD</button>' +
  '<button id="save-button" type="button" disabled="">Save</button>' +
  '<button id="save-as-button" type="button" disabled="">Save As</button>' +
  '<button id="mode-button" type="button" disabled="">Edit</button></div>' +
  '<div id="file-title" class="file-title" title="No file open">No file open</div>' +
  '<div class="toolbar-group"><button id="theme-button" type="button">Light</button></div></header>' +
  '<nav id="tab-bar" class="tab-bar" aria-label="Open documents"></nav>' +
  '<section id="drop-zone" class="workspace"><div id="empty-state" class="empty-state">' +
  "<strong>Open or create a local document</strong>" +
  "<span>Use Open, New MD, drag a file here, or launch Quirrel with a file path.</span></div>" +
  '<div id="viewer" class="viewer" hidden=""></div>' +
  '<textarea id="editor" class="editor" spellcheck="false" hidden=""></textarea>' +
  '<div id="live-preview" class="viewer live-preview" hidden=""></div></section>' +
  '<footer class="statusbar"><span id="status">Ready</span></footer></main>';

describe("start-up failures", () => {
  it("stops without an app root", () => {
    document.body.innerHTML = "";
    expect(() => startPage()).toThrow("App root was not found.");
  });

  it("names a missing element", () => {
    expect(() => requireElement("viewer")).toThrow("Missing element: viewer");
  });
});

describe("the stored theme", () => {
  it.each([
    { stored: null, theme: "dark", button: "Light" },
    { stored: "", theme: "dark", button: "Light" },
    { stored: "dark", theme: "dark", button: "Light" },
    { stored: "light", theme: "light", button: "Dark" },
    { stored: "Light", theme: "Light", button: "Light" },
  ])("'$stored' gives $theme", ({ stored, theme, button }) => {
    localStorage.clear();
    if (stored !== null) localStorage.setItem("theme", stored);
    const themeButton = document.createElement("button");
    setCurrentTheme(readStoredTheme(localStorage));
    applyTheme(themeButton);
    expect(document.documentElement.getAttribute("data-theme")).toBe(theme);
    expect(themeButton.textContent).toBe(button);
  });
});

// One page start for the rest of the file: the page wires the window once per life.
describe("a started page", () => {
  const key = (key: string, shiftKey = false) => {
    const event = new KeyboardEvent("keydown", { key, ctrlKey: true, shiftKey, cancelable: true });
    window.dispatchEvent(event);
    return event;
  };
  const commands = () => vi.mocked(invoke).mock.calls.map((call) => call[0]);

  beforeAll(() => {
    localStorage.setItem("theme", "solarized");
    document.body.innerHTML = '<div id="app"><p>placeholder</p></div>';
    vi.mocked(invoke).mockClear();
    startPage();
  });

  it("writes the skeleton, keeps the stored theme and asks for the start-up document", async () => {
    expect(document.getElementById("app")!.innerHTML).toBe(SKELETON);
    expect(document.documentElement.getAttribute("data-theme")).toBe("solarized");
    expect(document.title).toBe("Quirrel Browser");
    expect(commands()).toEqual(["open_startup_file"]);
    await vi.waitFor(() => expect(vi.mocked(invoke).mock.results[0].value).resolves.toBeNull());
    expect(requireElement("status").textContent).toBe("Ready");
  });

  it("Ctrl+S and Ctrl+E without a document are swallowed and do nothing", () => {
    expect([key("s").defaultPrevented, key("e").defaultPrevented]).toEqual([true, true]);
    expect(commands()).toEqual(["open_startup_file"]);
    expect(requireElement("status").textContent).toBe("Ready");
  });

  it("Ctrl+N makes a document; Ctrl+S on it opens the save dialog", async () => {
    key("n");
    await vi.waitFor(() => expect(requireElement("status").textContent).toBe("Created Untitled-1.md"));
    key("s");
    expect(commands()).toEqual(["open_startup_file", "save_file_dialog"]);
  });

  it("an ordinary key press is left to the web view", () => {
    expect(key("p").defaultPrevented).toBe(false);
  });

  it("leaving with a changed tab asks; without one it does not", async () => {
    const leave = () => {
      const event = new Event("beforeunload", { cancelable: true });
      window.dispatchEvent(event);
      return event.defaultPrevented;
    };
    expect(leave()).toBe(true);
    vi.spyOn(window, "confirm").mockReturnValue(true);
    requireElement("tab-bar").querySelector<HTMLButtonElement>(".tab-close")!.click();
    await vi.waitFor(() => expect(requireElement("status").textContent).toBe("Closed without saving."));
    expect(leave()).toBe(false);
  });
});
