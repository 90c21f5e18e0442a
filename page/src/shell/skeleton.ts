// The page's fixed elements: written into the app root at start and looked up once.

export interface ShellElements {
  openButton: HTMLButtonElement;
  newMdButton: HTMLButtonElement;
  saveButton: HTMLButtonElement;
  saveAsButton: HTMLButtonElement;
  modeButton: HTMLButtonElement;
  themeButton: HTMLButtonElement;
  fileTitle: HTMLElement;
  tabBar: HTMLElement;
  dropZone: HTMLElement;
  emptyState: HTMLElement;
  viewer: HTMLElement;
  editor: HTMLTextAreaElement;
  livePreview: HTMLElement;
  status: HTMLElement;
}

/** How to write one element: its id, class, attributes, text and children. */
interface Plan {
  id?: string;
  className?: string;
  text?: string;
  attributes?: Record<string, string>;
  children?: [string, Plan][];
}

function build(tag: string, plan: Plan): HTMLElement {
  const element = document.createElement(tag);
  if (plan.id) element.id = plan.id;
  if (plan.className) element.className = plan.className;
  for (const [name, value] of Object.entries(plan.attributes ?? {})) {
    element.setAttribute(name, value);
  }
  if (plan.text) element.textContent = plan.text;
  for (const [childTag, childPlan] of plan.children ?? []) {
    element.append(build(childTag, childPlan));
  }
  return element;
}

function button(id: string, text: string, disabled = false): [string, Plan] {
  const attributes: Record<string, string> = { type: "button" };
  if (disabled) attributes.disabled = "";
  return ["button", { id, text, attributes }];
}

const skeleton: [string, Plan] = [
  "main",
  {
    className: "shell",
    children: [
      [
        "header",
        {
          className: "toolbar",
          children: [
            [
              "div",
              {
                className: "toolbar-group",
                children: [
                  button("open-button", "Open"),
                  button("new-md-button", "New MD"),
                  button("save-button", "Save", true),
                  button("save-as-button", "Save As", true),
                  button("mode-button", "Edit", true),
                ],
              },
            ],
            ["div", { id: "file-title", className: "file-title", text: "No file open" }],
            ["div", { className: "toolbar-group", children: [button("theme-button", "Dark")] }],
          ],
        },
      ],
      ["nav", { id: "tab-bar", className: "tab-bar", attributes: { "aria-label": "Open documents" } }],
      [
        "section",
        {
          id: "drop-zone",
          className: "workspace",
          children: [
            [
              "div",
              {
                id: "empty-state",
                className: "empty-state",
                children: [
                  ["strong", { text: "Open or create a local document" }],
                  ["span", { text: "Use Open, New MD, drag a file here, or launch Quirrel with a file path." }],
                ],
              },
            ],
            ["div", { id: "viewer", className: "viewer", attributes: { hidden: "" } }],
            ["textarea", { id: "editor", className: "editor", attributes: { spellcheck: "false", hidden: "" } }],
            ["div", { id: "live-preview", className: "viewer live-preview", attributes: { hidden: "" } }],
          ],
        },
      ],
      ["footer", { className: "statusbar", children: [["span", { id: "status", text: "Ready" }]] }],
    ],
  },
];

/** Replaces the app root's content with the page skeleton. */
export function writeSkeleton(app: HTMLElement): void {
  app.replaceChildren(build(...skeleton));
}

export function requireElement(id: string): HTMLElement {
  const element = document.getElementById(id);
  if (!element) throw new Error(`Missing element: ${id}`);
  return element;
}

/** Looks up every skeleton element with an id, once, in document order. */
export function lookUpElements(): ShellElements {
  return {
    openButton: requireElement("open-button") as HTMLButtonElement,
    newMdButton: requireElement("new-md-button") as HTMLButtonElement,
    saveButton: requireElement("save-button") as HTMLButtonElement,
    saveAsButton: requireElement("save-as-button") as HTMLButtonElement,
    modeButton: requireElement("mode-button") as HTMLButtonElement,
    themeButton: requireElement("theme-button") as HTMLButtonElement,
    fileTitle: requireElement("file-title"),
    tabBar: requireElement("tab-bar"),
    dropZone: requireElement("drop-zone"),
    emptyState: requireElement("empty-state"),
    viewer: requireElement("viewer"),
    editor: requireElement("editor") as HTMLTextAreaElement,
    livePreview: requireElement("live-preview"),
    status: requireElement("status"),
  };
}
