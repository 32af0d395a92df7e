// Builds a new Greek annual library from a library CSV edited from a base library (the active
// one). The CSV may change values, references, source details and the year, and may add, drop or
// rename electricity suppliers; everything else is taken from the base, and the result must pass
// the annual rules as a whole.

import { SUPPLIER_PREFIX, validateAnnualLibrary } from "./annual-library.js";
import { cloneLibrary, sameLibrary } from "./canonical-form.js";
import { refreshDerivedFactors } from "./derived-refresh.js";
import { requireFactor } from "./library-failure.js";
import { parseLibraryCsv } from "./library-csv.js";

/** @typedef {import("./library-pack.js").LibraryPack} LibraryPack */
/** @typedef {import("./library-pack.js").FactorRecord} FactorRecord */
/** @typedef {import("./library-pack.js").SourceRecord} SourceRecord */

export const USER_LIBRARY_NOTES = "User-updated library; source data require verification.";

const NUMBER_TEXT = /^\d+(?:[.,]\d+)?(?:[eE][+-]?\d+)?$/;
const YEAR_TEXT = /^\d{4}$/;

/**
 * @param {string} id
 * @param {string} name
 * @returns {FactorRecord}
 */
function newSupplier(id, name) {
  return {
    id,
    name,
    value: 0,
    unit: "g CO2/kWh",
    source: "dapeep",
    activity: "electric",
    scope: 2,
    gas: "CO2",
    method: "supplier residual mix",
  };
}

/**
 * @param {string} text the CSV text
 * @param {LibraryPack} base the library the CSV was edited from
 * @returns {LibraryPack} a validated new pack
 */
export function importAnnualCsv(text, base) {
  const rows = parseLibraryCsv(text);
  const yearText = rows[0].year;
  const year = Number(yearText);
  requireFactor(
    YEAR_TEXT.test(yearText) &&
      year >= 1900 &&
      year <= 2100 &&
      rows.every((row) => row.year === yearText),
    "Use one four-digit year in every CSV row",
  );

  const baseFactors = new Map(base.factors.map((f) => [f.id, f]));
  /** Source details by key, as the first row naming the source gives them. */
  /** @type {Map<string, {record: SourceRecord, cells: string}>} */
  const sources = new Map();
  /** @type {FactorRecord[]} */
  const factors = [];
  const seen = new Set();
  for (const row of rows) {
    const id = row.id;
    requireFactor(!seen.has(id), "Duplicate factor " + id);
    seen.add(id);
    const supplier = id.startsWith(SUPPLIER_PREFIX);
    const old = baseFactors.get(id) ?? (supplier ? newSupplier(id, row.name) : undefined);
    requireFactor(
      old &&
        !Object.hasOwn(old, "derivedFrom") &&
        row.unit === old.unit &&
        row.source === old.source,
      "Unknown ID or changed unit/source: " + id,
    );
    requireFactor(supplier || row.name === old.name, "Fixed factor name changed: " + id);
    requireFactor(NUMBER_TEXT.test(row.value), "Invalid number: " + id);
    const value = Number(row.value.replace(",", "."));
    requireFactor(Number.isFinite(value) && value >= 0, "Invalid value: " + id);

    const cells = JSON.stringify([row.source_name, row.source_url, row.source_licence]);
    const known = sources.get(row.source);
    requireFactor(!known || known.cells === cells, "Inconsistent source details: " + row.source);
    if (!known) {
      /** @type {SourceRecord} */
      const record = { name: row.source_name, url: row.source_url };
      if (row.source_licence !== "") record.licence = row.source_licence;
      sources.set(row.source, { record, cells });
    }

    /** @type {FactorRecord} */
    const factor = { ...cloneLibrary(old), name: row.name, value };
    if (row.reference !== "") factor.reference = row.reference;
    else delete factor.reference;
    factors.push(factor);
  }

  for (const [id, factor] of baseFactors) {
    if (Object.hasOwn(factor, "derivedFrom") || id.startsWith(SUPPLIER_PREFIX)) continue;
    requireFactor(seen.has(id), "Missing CSV row " + id);
  }

  const pack = cloneLibrary(base);
  for (const [key, { record }] of sources) pack.sources[key] = record;
  pack.factors = [...factors, ...pack.factors.filter((f) => Object.hasOwn(f, "derivedFrom"))];
  if (year !== base.metadata.year) {
    pack.metadata = {
      id: "gr-" + yearText,
      name: "Greece " + yearText,
      geography: "GR",
      year,
      notes: USER_LIBRARY_NOTES,
    };
  }
  refreshDerivedFactors(pack);
  if (year === base.metadata.year && !sameLibrary(pack, base)) {
    pack.metadata.notes = USER_LIBRARY_NOTES;
  }
  validateAnnualLibrary(pack);
  return pack;
}
