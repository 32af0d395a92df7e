// Line wrapping and justification of drawn report text, over any measurer of text widths (a
// canvas context set to the font, or a fixed-width stand-in in tests).

/** @typedef {(text: string) => number} Measure */

/**
 * Wraps a text to a width. Paragraphs split at line breaks and words at white space; a word
 * that does not fit starts a new line, and one wider than the width is broken between
 * characters. Every paragraph ends its last line, so an empty paragraph gives an empty line.
 * @param {string} text
 * @param {number} width
 * @param {Measure} measure
 * @returns {string[]}
 */
export function wrapText(text, width, measure) {
  /** @type {string[]} */
  const lines = [];
  for (const paragraph of String(text).split(/\r\n|\r|\n/)) {
    let line = "";
    for (const word of paragraph.split(/\s+/)) {
      if (word === "") continue;
      const joined = line === "" ? word : `${line} ${word}`;
      if (measure(joined) <= width) {
        line = joined;
        continue;
      }
      if (line !== "") lines.push(line);
      line = "";
      for (const character of word) {
        if (line !== "" && measure(line + character) > width) {
          lines.push(line);
          line = character;
        } else {
          line += character;
        }
      }
    }
    lines.push(line);
  }
  return lines;
}

/**
 * Where the words of a justified line go: the positions that spread them over the full width,
 * or null when the line is drawn as it is (the last line of a paragraph, a single word, or a
 * spread outside 0 to 2 × size, as left behind by a broken long word).
 * @param {string} line
 * @param {boolean} last whether it is the paragraph's last line
 * @param {number} x
 * @param {number} width
 * @param {number} size
 * @param {Measure} measure
 * @returns {{text: string, x: number}[] | null}
 */
export function justifyLine(line, last, x, width, size, measure) {
  if (last) return null;
  const words = line.split(" ").filter((word) => word !== "");
  if (words.length < 2) return null;
  const widths = words.map(measure);
  const space = (width - widths.reduce((sum, w) => sum + w, 0)) / (words.length - 1);
  if (!(space >= 0 && space <= 2 * size)) return null;
  let position = x;
  return words.map((text, i) => {
    const placed = { text, x: position };
    position += widths[i] + space;
    return placed;
  });
}
