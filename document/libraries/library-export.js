// The two exports of the active library. Their names begin "carbon-footprint-", the prefix the
// desktop host admits for every file the document saves.

import { libraryCsv } from "./library-csv.js";

/** @typedef {import("./library-pack.js").LibraryPack} LibraryPack */
/** @typedef {{name: string, text: string, type: string}} LibraryExport */

/**
 * @param {LibraryPack} pack
 * @param {boolean} decimalComma write CSV values with "," (the Greek interface)
 * @returns {LibraryExport}
 */
export function libraryCsvExport(pack, decimalComma) {
  return {
    name: `carbon-footprint-emission-factors-${pack.metadata.year}.csv`,
    text: libraryCsv(pack, decimalComma),
    type: "text/csv;charset=utf-8",
  };
}

/**
 * @param {LibraryPack} pack
 * @returns {LibraryExport}
 */
export function libraryJsonExport(pack) {
  return {
    name: `carbon-footprint-emission-factors-${pack.metadata.year}.json`,
    text: JSON.stringify(pack, null, 2),
    type: "application/json",
  };
}
