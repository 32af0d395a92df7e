// The library CSV: one row per factor that is not derived, ten columns, made to survive a round
// trip through a spreadsheet. Written RFC 4180 style with ";" (every cell quoted, CR LF after
// every row, a byte-order mark in front); read back from ";" or "," files with any line ends.

import { requireFactor } from "./library-failure.js";

/** @typedef {import("./library-pack.js").LibraryPack} LibraryPack */
/** @typedef {Record<LibraryCsvColumn, string>} LibraryCsvRow */

export const LIBRARY_CSV_HEADER = Object.freeze(
  /** @type {const} */ ([
    "id",
    "name",
    "value",
    "unit",
    "source",
    "source_name",
    "source_url",
    "source_licence",
    "reference",
    "year",
  ]),
);
/** @typedef {(typeof LIBRARY_CSV_HEADER)[number]} LibraryCsvColumn */

export const MAX_CSV_CHARACTERS = 1_000_000;
/** The header and at most 600 factor rows. */
export const MAX_CSV_ROWS = 601;

// A cell a spreadsheet would run as a formula, or one starting with a tab or line break.
const FORMULA_START = /^[\s\uFEFF]*[=+\-@]|^[\t\r\n]/;
// What the writer's apostrophe protects: read back without it.
const GUARDED_START = /^'(?=[\s\uFEFF]*[=+\-@])/;

/**
 * @param {string} text
 * @returns {string} the cell quoted, with an apostrophe before a formula-like start
 */
export function csvCell(text) {
  const guarded = FORMULA_START.test(text) ? "'" + text : text;
  return '"' + guarded.replaceAll('"', '""') + '"';
}

/**
 * The CSV template of a pack.
 * @param {LibraryPack} pack
 * @param {boolean} decimalComma write the value with "," (the Greek interface)
 * @returns {string}
 */
export function libraryCsv(pack, decimalComma) {
  const year = String(pack.metadata.year);
  const lines = [LIBRARY_CSV_HEADER.map(csvCell).join(";")];
  for (const factor of pack.factors) {
    if (Object.hasOwn(factor, "derivedFrom")) continue;
    const source = pack.sources[factor.source];
    // String() gives the shortest text that reads back to the same number
    const value = decimalComma ? String(factor.value).replace(".", ",") : String(factor.value);
    const cells = [
      factor.id,
      factor.name,
      value,
      factor.unit,
      factor.source,
      source?.name ?? "",
      source?.url ?? "",
      source?.licence ?? "",
      factor.reference ?? "",
      year,
    ];
    lines.push(cells.map(csvCell).join(";"));
  }
  return "\uFEFF" + lines.join("\r\n") + "\r\n";
}

const QUOTE = 34;
const CR = 13;
const LF = 10;

/**
 * Reads a library CSV into one record per data row, column name → cell text.
 * @param {string} text
 * @returns {LibraryCsvRow[]}
 */
export function parseLibraryCsv(text) {
  requireFactor(text.length <= MAX_CSV_CHARACTERS, "CSV too large");
  if (text.charCodeAt(0) === 0xfeff) text = text.slice(1);
  const lineEnd = text.search(/\r\n|\n/);
  const firstLine = lineEnd < 0 ? text : text.slice(0, lineEnd);
  const delimiter = firstLine.includes(";") ? 59 : 44;

  /** @type {string[][]} */
  const rows = [];
  /** @type {string[]} */
  let row = [];
  let cell = "";
  let quoted = false;
  let closed = false;
  // Characters are copied in runs rather than one by one; `start` is where the run begins.
  let start = 0;

  const endCell = () => {
    row.push(cell);
    cell = "";
    closed = false;
  };
  const endRow = () => {
    endCell();
    if (row.some((c) => c !== "")) {
      rows.push(row);
      requireFactor(rows.length <= MAX_CSV_ROWS, "Empty or oversized CSV");
    }
    row = [];
  };

  const length = text.length;
  for (let at = 0; at < length; at += 1) {
    const code = text.charCodeAt(at);
    if (quoted) {
      if (code !== QUOTE) continue;
      cell += text.slice(start, at);
      if (text.charCodeAt(at + 1) === QUOTE) {
        cell += '"';
        at += 1;
        start = at + 1;
      } else {
        quoted = false;
        closed = true;
      }
      continue;
    }
    if (code === delimiter) {
      endCell();
    } else if (code === CR || code === LF) {
      endRow();
      if (code === CR && text.charCodeAt(at + 1) === LF) at += 1;
    } else {
      requireFactor(!closed, "Invalid CSV after closing quote");
      if (code === QUOTE) {
        requireFactor(cell === "", "Invalid CSV quote");
        quoted = true;
        start = at + 1;
        continue;
      }
      // plain text: take the run up to the next delimiter, line break or quote at once
      let end = at + 1;
      while (end < length) {
        const next = text.charCodeAt(end);
        if (next === delimiter || next === CR || next === LF || next === QUOTE) break;
        end += 1;
      }
      cell += text.slice(at, end);
      at = end - 1;
      start = end;
      continue;
    }
    start = at + 1;
  }
  requireFactor(!quoted, "Unclosed CSV quote");
  endRow();

  requireFactor(rows.length > 1, "Empty or oversized CSV");
  const [header, ...data] = rows;
  requireFactor(
    header.length === LIBRARY_CSV_HEADER.length &&
      header.every((name, i) => name.trim() === LIBRARY_CSV_HEADER[i]),
    "CSV headers do not match exported template",
  );
  return data.map((cells) => {
    requireFactor(cells.length === LIBRARY_CSV_HEADER.length, "Wrong CSV column count");
    const record = /** @type {LibraryCsvRow} */ ({});
    LIBRARY_CSV_HEADER.forEach((name, i) => {
      record[name] = cells[i].replace(GUARDED_START, "").trim();
    });
    return record;
  });
}
