// The common format of every emission-factor library, and its general validation.

import { isRecord } from "../common/records.js";
import { SCOPE3_ACTIVITY_UNITS } from "../common/scope3-units.js";
import { requireFactor } from "./library-failure.js";

/**
 * @typedef {object} SourceRecord
 * @property {string} name
 * @property {string} url
 * @property {string} [licence]
 */

/**
 * @typedef {object} FactorRecord
 * @property {string} id
 * @property {string} name
 * @property {string} [nameEl]
 * @property {number} value
 * @property {string} unit
 * @property {string} source
 * @property {string} [activity]
 * @property {1 | 2 | 3} [scope]
 * @property {number[]} [categories]
 * @property {string} [gas]
 * @property {"conversion" | "gwp"} [kind]
 * @property {string} [method]
 * @property {string} [geography]
 * @property {number} [year]
 * @property {string} [reference]
 * @property {string[]} [derivedFrom]
 * @property {string} [notes]
 */

/**
 * @typedef {object} LibraryPack
 * @property {1} schemaVersion
 * @property {{id: string, name: string, geography: string, year: number | null, notes?: string,
 *   version?: string}} metadata
 * @property {Record<string, SourceRecord>} sources
 * @property {FactorRecord[]} factors
 */

/** Units of the combustion factors, keyed by factor-id suffix. */
export const COMBUSTION_UNITS = Object.freeze({
  ncv: "TJ/t",
  co2: "t CO2/TJ",
  ch4: "kg CH4/TJ",
  n2o: "kg N2O/TJ",
  density: "kg/L",
});

/** Units of the electricity factors, keyed by factor-id suffix. */
export const ELECTRIC_UNITS = Object.freeze({
  co2: "g CO2/kWh",
  ch4: "g CH4/kWh",
  n2o: "g N2O/kWh",
});

export const GWP_UNIT = "kg CO2e/kg gas";

/** Every Scope 3 factor unit is this prefix followed by one activity unit below. */
export const SCOPE3_UNIT_PREFIX = "kg CO2e/";

export { SCOPE3_ACTIVITY_UNITS };

// The record check lives in common; library modules take it from here as well.
export { isRecord };

const IDENTIFIER = /^[A-Za-z0-9][A-Za-z0-9_.-]*$/;
const WEB_ADDRESS = /^https?:\/\/\S+$/;

/**
 * @param {unknown} value
 * @returns {value is string}
 */
export function isIdentifier(value) {
  return typeof value === "string" && IDENTIFIER.test(value);
}

/**
 * A string that keeps at least one character once surrounding white space is removed.
 * @param {unknown} value
 * @returns {value is string}
 */
export function isText(value) {
  return typeof value === "string" && value.trim() !== "";
}

/**
 * The activity unit of a Scope 3 factor unit ("kg CO2e/km" gives "km"), or null when the unit is
 * outside the Scope 3 vocabulary.
 * @param {unknown} unit
 * @returns {string | null}
 */
export function scope3ActivityUnit(unit) {
  if (typeof unit !== "string" || !unit.startsWith(SCOPE3_UNIT_PREFIX)) return null;
  const activityUnit = unit.slice(SCOPE3_UNIT_PREFIX.length);
  return SCOPE3_ACTIVITY_UNITS.includes(activityUnit) ? activityUnit : null;
}

/** @param {unknown} year */
function isPackYear(year) {
  return (
    year === null ||
    (typeof year === "number" && Number.isInteger(year) && year >= 1900 && year <= 2200)
  );
}

/** @param {unknown} categories */
function isCategoryList(categories) {
  return (
    Array.isArray(categories) &&
    categories.length > 0 &&
    categories.every((c) => Number.isInteger(c) && c >= 1 && c <= 15) &&
    new Set(categories).size === categories.length
  );
}

/**
 * Checks one pack against the rules every library shares; the first broken rule fails.
 * @param {unknown} pack
 * @returns {Map<string, FactorRecord>} the pack's factors by id, in pack order
 */
export function validateLibrary(pack) {
  requireFactor(
    isRecord(pack) &&
      pack.schemaVersion === 1 &&
      isRecord(pack.metadata) &&
      isRecord(pack.sources) &&
      Array.isArray(pack.factors) &&
      pack.factors.length > 0,
    "Invalid library",
  );
  const { metadata, sources, factors } = /** @type {LibraryPack} */ (pack);

  requireFactor(
    isIdentifier(metadata.id) &&
      isText(metadata.name) &&
      isText(metadata.geography) &&
      Object.hasOwn(metadata, "year") &&
      isPackYear(metadata.year),
    "Invalid library metadata",
  );

  for (const [key, source] of Object.entries(sources)) {
    requireFactor(
      IDENTIFIER.test(key) &&
        isRecord(source) &&
        isText(source.name) &&
        typeof source.url === "string" &&
        WEB_ADDRESS.test(source.url),
      "Invalid source " + key,
    );
  }

  /** @type {Map<string, FactorRecord>} */
  const byId = new Map();
  for (const factor of /** @type {unknown[]} */ (factors)) {
    const id = isRecord(factor) ? factor.id : undefined;
    requireFactor(
      isRecord(factor) &&
        isIdentifier(id) &&
        !byId.has(id) &&
        isText(factor.name) &&
        typeof factor.value === "number" &&
        Number.isFinite(factor.value) &&
        factor.value >= 0 &&
        isText(factor.unit) &&
        typeof factor.source === "string" &&
        Object.hasOwn(sources, factor.source),
      "Invalid factor " + id,
    );
    if (factor.scope === 3) {
      requireFactor(
        isCategoryList(factor.categories) && scope3ActivityUnit(factor.unit) !== null,
        "Invalid Scope 3 factor " + id,
      );
    }
    byId.set(id, /** @type {FactorRecord} */ (/** @type {unknown} */ (factor)));
  }

  for (const [id, factor] of byId) {
    if (!Object.hasOwn(factor, "derivedFrom")) continue;
    const inputs = factor.derivedFrom;
    requireFactor(
      Array.isArray(inputs) &&
        inputs.length > 0 &&
        inputs.every((input) => typeof input === "string" && input !== id && byId.has(input)),
      "Invalid dependencies " + id,
    );
  }
  return byId;
}
