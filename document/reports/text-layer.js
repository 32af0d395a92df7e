// The invisible, searchable text over each page image. Only one-byte glyph codes enter the PDF
// syntax, never the user's text: distinct characters (code points) are numbered in order of
// first appearance across the document, a hundred to a font (a beginbfchar block holds at most
// 100 entries), and each font's ToUnicode map alone gives the characters back, since the glyph
// names /g... mean nothing to a text extractor. Every glyph advances exactly one em, so a
// horizontal scaling per line makes the invisible line as wide as the painted one.

/** @typedef {import("./pdf-page.js").RecordedLine} RecordedLine */

/** Characters per text-layer font. */
export const FONT_CHARACTERS = 100;

/**
 * Writes one object: its number and body (streams included in the body).
 * @typedef {(number: number, body: string) => void} ObjectWriter
 */

/**
 * @typedef {object} TextLayer
 * @property {string[]} commands the text commands of each page
 * @property {string} fonts the font resources every page refers to
 * @property {() => void} writeFonts writes the glyph procedure, fonts and maps
 * @property {number} objects how many objects writeFonts writes
 */

/** @param {number} value */
const hex2 = (value) => value.toString(16).padStart(2, "0");
/** @param {number} value */
const hex4 = (value) => value.toString(16).padStart(4, "0");

/**
 * A position in the content stream: plain for ordinary numbers, fixed-point where the number
 * would print with an exponent, which PDF does not read.
 * @param {number} value
 */
function coordinate(value) {
  const text = String(value);
  return /e/i.test(text) ? value.toFixed(3) : text;
}

/**
 * The UTF-16BE hexadecimal of a code point: four digits per code unit.
 * @param {number} codePoint
 */
function utf16Hex(codePoint) {
  if (codePoint < 0x10000) return hex4(codePoint);
  const offset = codePoint - 0x10000;
  return hex4(0xd800 + (offset >> 10)) + hex4(0xdc00 + (offset & 0x3ff));
}

/** @param {string} body */
const stream = (body) => `<< /Length ${body.length} >>\nstream\n${body}\nendstream`;

/**
 * @param {number} index font number
 * @param {number[]} codePoints its characters in code order
 */
function toUnicodeMap(index, codePoints) {
  const entries = codePoints.map((cp, i) => `<${hex2(i + 1)}> <${utf16Hex(cp)}>`).join("\n");
  return [
    "/CIDInit /ProcSet findresource begin",
    "12 dict begin",
    "begincmap",
    "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def",
    `/CMapName /Report${index} def`,
    "/CMapType 2 def",
    "1 begincodespacerange",
    "<00> <ff>",
    "endcodespacerange",
    `${codePoints.length} beginbfchar`,
    entries,
    "endbfchar",
    "endcmap",
    "CMapName currentdict /CMap defineresource pop",
    "end",
    "end",
  ].join("\n");
}

/**
 * The text layer of a document.
 * @param {{lines: RecordedLine[]}[]} pages
 * @param {number} pageHeight in points
 * @param {ObjectWriter} write where writeFonts sends its objects
 * @returns {TextLayer}
 */
export function reportTextLayer(pages, pageHeight, write) {
  /** @type {Map<number, number>} */
  const numbers = new Map();
  /** @type {number[]} */
  const order = [];
  const commands = pages.map((page) =>
    page.lines
      .map((line) => {
        const characters = [...line.text];
        if (characters.length === 0) return "";
        const scaling = (100 * line.width) / (characters.length * line.size);
        const baseline = (pageHeight - line.y - 0.85 * line.size).toFixed(3);
        let command = `BT 3 Tr ${scaling.toFixed(5)} Tz ${coordinate(line.x)} ${baseline} Td `;
        let font = -1;
        for (const character of characters) {
          const cp = /** @type {number} */ (character.codePointAt(0));
          let k = numbers.get(cp);
          if (k === undefined) {
            k = order.length;
            numbers.set(cp, k);
            order.push(cp);
          }
          const own = Math.floor(k / FONT_CHARACTERS);
          if (own !== font) {
            if (font >= 0) command += "> Tj ";
            command += `/T${own} ${line.size} Tf <`;
            font = own;
          }
          command += hex2((k % FONT_CHARACTERS) + 1);
        }
        return `${command}> Tj ET\n`;
      })
      .join(""),
  );

  const start = 3 + 3 * pages.length;
  const fontCount = Math.ceil(order.length / FONT_CHARACTERS);
  const fontObject = (/** @type {number} */ i) => start + 1 + 2 * i;
  const fonts = Array.from({ length: fontCount }, (_, i) => `/T${i} ${fontObject(i)} 0 R`).join(
    " ",
  );

  function writeFonts() {
    if (fontCount === 0) return;
    write(start, stream("1000 0 d0"));
    for (let i = 0; i < fontCount; i += 1) {
      const codePoints = order.slice(i * FONT_CHARACTERS, (i + 1) * FONT_CHARACTERS);
      const names = codePoints.map((_, k) => `/g${k}`);
      write(
        fontObject(i),
        [
          "<< /Type /Font /Subtype /Type3",
          "/FontBBox [0 0 1000 1000]",
          "/FontMatrix [0.001 0 0 0.001 0 0]",
          "/Resources << >>",
          `/CharProcs << ${names.map((glyph) => `${glyph} ${start} 0 R`).join(" ")} >>`,
          `/Encoding << /Type /Encoding /Differences [1 ${names.join(" ")}] >>`,
          `/FirstChar 1 /LastChar ${codePoints.length}`,
          `/Widths [${codePoints.map(() => "1000").join(" ")}]`,
          `/ToUnicode ${fontObject(i) + 1} 0 R >>`,
        ].join("\n"),
      );
      write(fontObject(i) + 1, stream(toUnicodeMap(i, codePoints)));
    }
  }

  return { commands, fonts, writeFonts, objects: fontCount === 0 ? 0 : 1 + 2 * fontCount };
}
