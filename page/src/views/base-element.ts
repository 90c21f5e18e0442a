// A base element for an HTML text shown from memory, so its relative references find its folder.

const HEAD_TAG = /<head(?=[\s>])([^>]*)>/i;

/** Escapes a text for a double-quoted attribute value: "&" first, then the double quote. */
export function escapeAttributeValue(text: string): string {
  return text.replaceAll("&", "&amp;").replaceAll('"', "&quot;");
}

/**
 * Puts <base href="..."> right after the first head tag (written back as "<head" in lower case
 * with its attributes as they were), or in front of the text when it has no head tag.
 */
export function insertBaseElement(html: string, base: string): string {
  if (base === "") {
    return html;
  }
  const element = `<base href="${escapeAttributeValue(base)}">`;
  const head = HEAD_TAG.exec(html);
  if (head === null) {
    return element + html;
  }
  const end = head.index + head[0].length;
  return html.slice(0, head.index) + "<head" + head[1] + ">" + element + html.slice(end);
}
