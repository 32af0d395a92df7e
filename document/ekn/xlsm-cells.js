// Writes mapped values into the input cells of one worksheet part. Only two cell forms are
// ever replaced: a blank self-closing cell, and a cell that holds exactly the expected plain
// constant. Formulas, other values, merged ranges and protection never match, so a mapping
// that points at the wrong cell fails instead of overwriting the workbook's structure.
import { fail } from "./code-failure.js";

/**
 * @typedef {number | string} WrittenValue
 * @typedef {{ value: WrittenValue, old: string, oldType?: string }} ExistingConstant
 * @typedef {WrittenValue | ExistingConstant} CellValue
 */

export const MAX_TEXT_LENGTH = 2000;

// Characters XML 1.0 does not allow in a part, control characters among them.
// eslint-disable-next-line no-control-regex
const FORBIDDEN_CHARACTER = /[\u0000-\u0008\u000B\u000C\u000E-\u001F\uFFFE\uFFFF]/;
// An unpaired surrogate would silently become U+FFFD when encoded as UTF-8.
const LONE_SURROGATE = /[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/;
const TYPE_ATTRIBUTE = /\st="([^"]*)"/;

/**
 * Shortest decimal text that reads back to the same double; exponent form with a lower-case
 * e below 1e-6 and from 1e21 on (1e-7, 1e+21), which is exactly what String() produces.
 * @param {number} value a finite number
 * @returns {string}
 */
export function numberText(value) {
  return String(value);
}

/**
 * @param {string} text
 * @returns {string} the text with &, < and > escaped for element content
 */
export function escapeXmlText(text) {
  return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
}

/**
 * @param {unknown} value
 * @returns {value is WrittenValue}
 */
function isWritableValue(value) {
  if (typeof value === "number") return Number.isFinite(value);
  if (typeof value === "string") {
    return (
      value.length <= MAX_TEXT_LENGTH &&
      !FORBIDDEN_CHARACTER.test(value) &&
      !LONE_SURROGATE.test(value)
    );
  }
  return false;
}

/**
 * @param {string} reference
 * @param {unknown} cell
 * @returns {{ value: WrittenValue, existing: { old: string, oldType: string } | null }}
 */
function checkedCellValue(reference, cell) {
  if (typeof cell === "number" || typeof cell === "string") {
    if (!isWritableValue(cell)) fail(`invalid-cell-value-${reference}`);
    return { value: cell, existing: null };
  }
  if (cell === null || typeof cell !== "object" || Array.isArray(cell))
    fail(`invalid-cell-value-${reference}`);
  const { value, old } = /** @type {ExistingConstant} */ (cell);
  const oldType = /** @type {ExistingConstant} */ (cell).oldType ?? "n";
  if (!isWritableValue(value) || typeof old !== "string" || typeof oldType !== "string") {
    fail(`invalid-cell-value-${reference}`);
  }
  return { value, existing: { old, oldType } };
}

/**
 * @param {string} startTag the cell's start tag without its end (`>` or `/>`)
 * @param {WrittenValue} value
 * @returns {string} the complete cell element
 */
function cellElement(startTag, value) {
  if (typeof value === "number") return `${startTag}><v>${numberText(value)}</v></c>`;
  return `${startTag} t="inlineStr"><is><t xml:space="preserve">${escapeXmlText(value)}</t></is></c>`;
}

/** @param {number} code a UTF-16 code unit @returns {boolean} a letter, digit or "_" */
const isWordCharacter = (code) =>
  (code >= 48 && code <= 57) ||
  (code >= 65 && code <= 90) ||
  (code >= 97 && code <= 122) ||
  code === 95;
/** @param {number} code @returns {boolean} XML white space */
const isSpace = (code) => code === 32 || code === 9 || code === 10 || code === 13;

/**
 * Calls `visit` for every cell start tag (`<c` then a word boundary, up to the first `>`) that
 * carries a reference attribute, in document order. A plain scan that never reads a character
 * twice for long: a pattern searching for the tag's end from every `<c` takes cubic time on an
 * unterminated tag, and one slice per tag would dominate the patch of a large sheet.
 * @param {string} xml
 * @param {(index: number, end: number, reference: string) => void} visit `end` is the index of `>`
 */
function scanCellStartTags(xml, visit) {
  const attribute = 'r="';
  let nextAttribute = -1;
  let at = xml.indexOf("<c");
  while (at >= 0) {
    if (isWordCharacter(xml.charCodeAt(at + 2))) {
      at = xml.indexOf("<c", at + 2);
      continue;
    }
    const end = xml.indexOf(">", at + 2);
    // No ">" further on: no later tag can end either.
    if (end < 0) return;
    // The next reference attribute at or after this tag, kept while it lies beyond the tag.
    if (nextAttribute !== -1 && nextAttribute < at) nextAttribute = -1;
    if (nextAttribute === -1) nextAttribute = xml.indexOf(attribute, at + 2);
    while (
      nextAttribute !== -1 &&
      nextAttribute < end &&
      !isSpace(xml.charCodeAt(nextAttribute - 1))
    )
      nextAttribute = xml.indexOf(attribute, nextAttribute + 1);
    if (nextAttribute !== -1 && nextAttribute < end) {
      const close = xml.indexOf('"', nextAttribute + attribute.length);
      if (close !== -1 && close < end)
        visit(at, end, xml.slice(nextAttribute + attribute.length, close));
    }
    at = xml.indexOf("<c", end + 1);
  }
}

/**
 * Applies `cells` to the worksheet XML `xml` in their order and returns the new XML. Every
 * cell must be found exactly once and be of the expected form, else the whole part fails.
 * @param {string} xml
 * @param {Iterable<[string, CellValue]>} cells reference → value
 * @returns {string}
 */
export function replaceCells(xml, cells) {
  let text = "";
  let at = 0;
  for (const edit of cellEdits(xml, cells)) {
    text += xml.slice(at, edit.start) + edit.text;
    at = edit.end;
  }
  return text + xml.slice(at);
}

/**
 * A stretch of a part's text, `start` to `end` (UTF-16 positions), and what replaces it.
 * @typedef {{ start: number, end: number, text: string }} TextEdit
 */

/**
 * The edits `replaceCells` makes, in text order and never overlapping. Every cut lies next to
 * an ASCII "<" or ">", never inside a surrogate pair, so the text between edits keeps the bytes
 * it had in the part.
 * @param {string} xml
 * @param {Iterable<[string, CellValue]>} cells reference → value
 * @returns {TextEdit[]}
 */
export function cellEdits(xml, cells) {
  const list = [...cells];
  /** @type {Map<string, { index: number, tag: string }[]>} */
  const found = new Map(list.map(([reference]) => [reference, []]));
  // One pass over the part: a replacement never creates or removes another cell's tag, so
  // every lookup can use the positions in the original text.
  scanCellStartTags(xml, (index, end, reference) => {
    found.get(reference)?.push({ index, tag: xml.slice(index, end + 1) });
  });

  /** @type {TextEdit[]} */
  const edits = [];
  for (const [reference, cell] of list) {
    const tags = /** @type {{ index: number, tag: string }[]} */ (found.get(reference));
    if (tags.length !== 1) fail(`unexpected-cell-${reference}`);
    const { index, tag } = tags[0];
    const { value, existing } = checkedCellValue(reference, cell);
    const selfClosing = tag.endsWith("/>");
    const type = TYPE_ATTRIBUTE.exec(tag)?.[1];
    let end = index + tag.length;
    let startTag;
    if (existing) {
      if (selfClosing) fail(`unexpected-existing-cell-${reference}`);
      const content = `<v>${existing.old}</v></c>`;
      // A value element's text never holds "<"; refusing it keeps the match inside this cell.
      if (existing.old.includes("<") || !xml.startsWith(content, end))
        fail(`unexpected-existing-value-${reference}`);
      if ((type ?? "n") !== existing.oldType) fail(`unexpected-existing-type-${reference}`);
      startTag = tag.slice(0, -1).replace(TYPE_ATTRIBUTE, "");
      end += content.length;
    } else {
      if (!selfClosing || type !== undefined) fail(`unexpected-blank-cell-${reference}`);
      startTag = tag.slice(0, -2);
    }
    edits.push({ start: index, end, text: cellElement(startTag, value) });
  }

  return edits.sort((a, b) => a.start - b.start);
}
