// How a document writes its line breaks and whether it opens with a byte-order mark, so
// that text coming back from the editor (which hands every line break back as a bare LF
// and may or may not keep the mark) is stored in the document's own style.

const BYTE_ORDER_MARK = "\uFEFF";

export interface TextFormat {
  /** Every line break is CR LF, and there is at least one. */
  crlf: boolean;
  /** The text starts with U+FEFF. */
  byteOrderMark: boolean;
}

export function detectTextFormat(text: string): TextFormat {
  const breaks = text.match(/\r\n|\r|\n/g) ?? [];
  return {
    crlf: breaks.length > 0 && breaks.every((lineBreak) => lineBreak === "\r\n"),
    byteOrderMark: text.startsWith(BYTE_ORDER_MARK),
  };
}

/** The document's content for the editor's text: CR LF documents keep CR LF, and a
 * document that opened with a byte-order mark keeps exactly one. Other text is taken as is. */
export function contentFromEditor(editorText: string, format: TextFormat): string {
  let text = editorText;
  if (format.byteOrderMark && text.startsWith(BYTE_ORDER_MARK)) {
    text = text.slice(BYTE_ORDER_MARK.length);
  }
  if (format.crlf) {
    text = text.replace(/\r\n|\r|\n/g, "\r\n");
  }
  return format.byteOrderMark ? BYTE_ORDER_MARK + text : text;
}
