// parse + sanitize alone, with the same library copies and options as the Markdown view.
import DOMPurify from "dompurify";
import { marked } from "marked";

window.__quirrelBaseline = (text) => DOMPurify.sanitize(marked.parse(text, { async: false, gfm: true }));
