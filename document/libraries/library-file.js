// A library file the user chose: a CSV edited from the active library, or a library pack in
// JSON. The bytes must be strict UTF-8, so that a file saved in a legacy code page is refused
// instead of bringing replacement characters into names.

import { importAnnualCsv } from "./csv-import.js";
import { LibraryFailure, requireFactor } from "./library-failure.js";

/** @typedef {import("./library-pack.js").LibraryPack} LibraryPack */

export const MAX_LIBRARY_FILE_BYTES = 1_000_000;
export const NOT_UTF8_MESSAGE = "Library file is not UTF-8 text";
export const UNREADABLE_JSON_MESSAGE = "Library file is not readable JSON";

/**
 * The pack a chosen file holds; not yet checked as an annual library unless it was a CSV.
 * @param {string} fileName
 * @param {Uint8Array} bytes
 * @param {LibraryPack} active the active library, the base of a CSV
 * @returns {unknown}
 */
export function readLibraryFile(fileName, bytes, active) {
  requireFactor(bytes.length <= MAX_LIBRARY_FILE_BYTES, "File too large");
  let text;
  try {
    // ignoreBOM keeps a leading U+FEFF in the text; the readers below drop it themselves
    text = new TextDecoder("utf-8", { fatal: true, ignoreBOM: true }).decode(bytes);
  } catch {
    throw new LibraryFailure(NOT_UTF8_MESSAGE);
  }
  if (fileName.toLowerCase().endsWith(".csv")) return importAnnualCsv(text, active);
  if (text.charCodeAt(0) === 0xfeff) text = text.slice(1);
  try {
    return JSON.parse(text);
  } catch {
    throw new LibraryFailure(UNREADABLE_JSON_MESSAGE);
  }
}
