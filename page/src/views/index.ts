// The document views as the page shell calls them.
export { renderMarkdown } from "./markdown";
export { releaseFrameDocument, renderHtml } from "./html";
export { renderPlainText } from "./text";
