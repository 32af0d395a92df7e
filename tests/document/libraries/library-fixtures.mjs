// Copies of the built-in Greek library to change in one place, and its CSV export.
import { DEFAULT_LIBRARY_PACKS } from "../../../document/libraries/default-library-packs.js";
import { cloneLibrary } from "../../../document/libraries/canonical-form.js";

/** @typedef {import("../../../document/libraries/library-pack.js").LibraryPack} LibraryPack */
/** @typedef {import("../../../document/libraries/library-pack.js").FactorRecord} FactorRecord */

export const BUILT_IN = DEFAULT_LIBRARY_PACKS[0];

/** @returns {LibraryPack} a fresh deep copy of "gr-2025" */
export function greekCopy() {
  return cloneLibrary(BUILT_IN);
}

/**
 * @param {LibraryPack} pack
 * @param {string} id
 * @returns {FactorRecord}
 */
export function factor(pack, id) {
  const found = pack.factors.find((f) => f.id === id);
  if (!found) throw new Error(`no factor ${id}`);
  return found;
}

/**
 * A supplier row as the annual rules accept it.
 * @param {string} key
 * @param {number} value
 * @returns {FactorRecord}
 */
export function supplierRow(key, value) {
  return {
    id: "electric.supplier." + key,
    name: "Supplier " + key,
    value,
    unit: "g CO2/kWh",
    source: "dapeep",
    activity: "electric",
    scope: 2,
    gas: "CO2",
    method: "supplier residual mix",
    reference: "Table 5",
  };
}

/**
 * The cells of a library CSV as a list of rows (header first), read without any of the reader's
 * rules: every cell is quoted by the writer and none holds a line break or a ";" here.
 * @param {string} csv
 * @returns {string[][]}
 */
export function csvCells(csv) {
  return csv
    .replace(/^\uFEFF/, "")
    .split("\r\n")
    .filter((line) => line !== "")
    .map((line) => line.split(";").map((cell) => cell.slice(1, -1).replaceAll('""', '"')));
}

/**
 * Writes rows as a ";" CSV with every cell quoted and CR LF line ends.
 * @param {string[][]} rows
 */
export function csvText(rows) {
  return (
    "\uFEFF" +
    rows.map((row) => row.map((c) => '"' + c.replaceAll('"', '""') + '"').join(";")).join("\r\n") +
    "\r\n"
  );
}
