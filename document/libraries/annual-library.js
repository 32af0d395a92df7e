// The strict rules for a Greek annual library, the only library a user can replace. An annual
// library may change values, references and notes, and may add, drop or rename electricity
// suppliers; every other factor must keep the shape it has in the built-in Greek pack. The
// library then has to adapt together with the fixed international packs.

import { ACTIVITY_DEFINITIONS } from "../estimator/activity-definitions.js";
import { canonicalJson } from "./canonical-form.js";
import { DEFAULT_LIBRARY_PACKS } from "./default-library-packs.js";
import { adaptLibraries } from "./library-adapter.js";
import { requireFactor } from "./library-failure.js";
import { isIdentifier, isRecord, validateLibrary } from "./library-pack.js";

/** @typedef {import("./library-pack.js").LibraryPack} LibraryPack */
/** @typedef {import("./library-pack.js").FactorRecord} FactorRecord */
/** @typedef {import("./library-adapter.js").CalculationInterface} CalculationInterface */

/** The most factor rows an annual library may hold. */
export const MAX_ANNUAL_FACTORS = 600;

/** The longest source text a Scope 3 entry of a project may carry. */
export const MAX_ENTRY_SOURCE_LENGTH = 350;

export const SUPPLIER_PREFIX = "electric.supplier.";

/** The supplier value a project uses for a factor the user enters. */
export const CUSTOM_SUPPLIER_ID = SUPPLIER_PREFIX + "custom";

export const BUILT_IN_GREEK_PACK = DEFAULT_LIBRARY_PACKS[0];
const INTERNATIONAL_PACKS = DEFAULT_LIBRARY_PACKS.slice(1);

const PACK_KEYS = new Set(["schemaVersion", "metadata", "sources", "factors"]);
const METADATA_KEYS = new Set(["id", "name", "geography", "year", "version", "notes"]);
const SOURCE_KEYS = new Set(["ypen", "dapeep", "ipcc", "foen"]);
const SOURCE_FIELDS = new Set(["name", "url", "licence"]);
const FACTOR_FIELDS = new Set([
  "id",
  "name",
  "nameEl",
  "value",
  "unit",
  "source",
  "activity",
  "scope",
  "categories",
  "gas",
  "kind",
  "method",
  "geography",
  "year",
  "reference",
  "derivedFrom",
  "notes",
]);
/** Fields a non-supplier factor must keep exactly as the built-in pack has them. */
const FIXED_FIELDS = /** @type {const} */ ([
  "unit",
  "activity",
  "scope",
  "categories",
  "gas",
  "kind",
  "method",
  "derivedFrom",
  "source",
  "geography",
  "year",
]);

const MAX_VALUE = 1e15;
const UNSAFE_URL = /[\s"'<>\\]/;

/** @type {ReadonlyMap<string, FactorRecord>} */
const BUILT_IN_FACTORS = new Map(BUILT_IN_GREEK_PACK.factors.map((f) => [f.id, f]));

/**
 * A string of at most `limit` characters without "<", ">" or control characters.
 * @param {unknown} value
 * @param {number} limit
 * @returns {value is string}
 */
export function isTextWithin(value, limit) {
  if (typeof value !== "string" || value.length > limit) return false;
  for (let at = 0; at < value.length; at += 1) {
    const code = value.charCodeAt(at);
    // the control characters U+0000–U+001F, "<" and ">"
    if (code < 0x20 || code === 0x3c || code === 0x3e) return false;
  }
  return true;
}

/**
 * @param {Record<string, unknown>} record
 * @param {Set<string>} allowed
 */
const onlyKeys = (record, allowed) => Object.keys(record).every((key) => allowed.has(key));

/**
 * @param {unknown} value
 * @param {number} limit
 */
const absentOrTextWithin = (value, limit) => value === undefined || isTextWithin(value, limit);

/** @param {unknown} url */
function isSafeUrl(url) {
  return (
    typeof url === "string" &&
    url.length <= 500 &&
    (url.startsWith("http://") || url.startsWith("https://")) &&
    !UNSAFE_URL.test(url)
  );
}

/**
 * @param {FactorRecord} factor
 * @param {string} id
 */
function checkSupplier(factor, id) {
  requireFactor(
    id !== CUSTOM_SUPPLIER_ID &&
      isIdentifier(id.slice(SUPPLIER_PREFIX.length)) &&
      factor.unit === "g CO2/kWh" &&
      factor.source === "dapeep" &&
      factor.activity === "electric" &&
      factor.scope === 2 &&
      factor.gas === "CO2" &&
      factor.method === "supplier residual mix" &&
      typeof factor.reference === "string" &&
      factor.reference !== "" &&
      !Object.hasOwn(factor, "derivedFrom"),
    "Invalid supplier " + id,
  );
}

/**
 * @param {FactorRecord} factor
 * @param {string} id
 */
function checkFixedShape(factor, id) {
  const reference = BUILT_IN_FACTORS.get(id);
  requireFactor(
    reference &&
      FIXED_FIELDS.every(
        (field) => canonicalJson(factor[field]) === canonicalJson(reference[field]),
      ) &&
      factor.name === reference.name &&
      factor.nameEl === reference.nameEl,
    "Incompatible factor " + id,
  );
}

/**
 * The source text that a Scope 3 entry using a Greek preset carries.
 * @param {CalculationInterface["greece"]} greece
 * @param {string} activityId
 */
export function greekPresetSourceText(greece, activityId) {
  const definition = greece.activities.find((a) => a.id === activityId);
  const year = greece.factorYear;
  return (
    `GR ${year}; YPEN ${year} ${definition?.ref ?? ""}; derived from NCV, density where relevant ` +
    `and GWP CH4=${greece.gwp.CH4}, N2O=${greece.gwp.N2O}; combustion only; ${greece.sources.ypen}`
  );
}

/**
 * Checks a Greek annual library and adapts it with the built-in international packs.
 * @param {unknown} pack
 * @returns {CalculationInterface}
 */
export function validateAnnualLibrary(pack) {
  requireFactor(
    isRecord(pack) && Array.isArray(pack.factors) && pack.factors.length <= MAX_ANNUAL_FACTORS,
    "Invalid or oversized library",
  );
  validateLibrary(pack);
  const { metadata, sources, factors } = /** @type {LibraryPack} */ (pack);

  requireFactor(
    metadata.geography === "GR" &&
      Number.isInteger(metadata.year) &&
      /** @type {number} */ (metadata.year) >= 1900 &&
      /** @type {number} */ (metadata.year) <= 2100,
    "Expected Greek annual library, 1900–2100",
  );
  requireFactor(
    onlyKeys(pack, PACK_KEYS) && onlyKeys(metadata, METADATA_KEYS),
    "Unsupported metadata fields",
  );
  requireFactor(metadata.id.length <= 80 && isTextWithin(metadata.name, 160), "Invalid metadata");
  for (const key of /** @type {const} */ (["version", "notes"])) {
    requireFactor(absentOrTextWithin(metadata[key], 1000), "Invalid metadata " + key);
  }

  for (const [key, source] of Object.entries(sources)) {
    requireFactor(
      SOURCE_KEYS.has(key) &&
        onlyKeys(source, SOURCE_FIELDS) &&
        isTextWithin(source.name, 160) &&
        isSafeUrl(source.url),
      "Invalid source " + key,
    );
    requireFactor(absentOrTextWithin(source.licence, 500), "Invalid licence " + key);
  }

  const present = new Set(factors.map((f) => f.id));
  for (const id of BUILT_IN_FACTORS.keys()) {
    if (!id.startsWith(SUPPLIER_PREFIX)) requireFactor(present.has(id), "Missing factor " + id);
  }

  for (const factor of factors) {
    const id = factor.id;
    requireFactor(
      onlyKeys(factor, FACTOR_FIELDS) &&
        id.length <= 80 &&
        isTextWithin(factor.name, 160) &&
        factor.value <= MAX_VALUE,
      "Invalid factor " + id,
    );
    requireFactor(
      absentOrTextWithin(factor.nameEl, 250) &&
        absentOrTextWithin(factor.reference, 250) &&
        absentOrTextWithin(factor.method, 250) &&
        absentOrTextWithin(factor.notes, 1000),
      "Invalid text " + id,
    );
    if (id.startsWith(SUPPLIER_PREFIX)) checkSupplier(factor, id);
    else checkFixedShape(factor, id);
    if (factor.unit === "kg/L") {
      requireFactor(factor.value > 0 && factor.value <= 2, "Invalid density " + id);
    }
    if (factor.kind === "gwp") requireFactor(factor.value > 0, "Invalid GWP " + id);
  }

  const adapted = adaptLibraries([pack, ...INTERNATIONAL_PACKS], ACTIVITY_DEFINITIONS);
  for (const [activityId] of adapted.scope3.greekCombustionMappings) {
    requireFactor(
      greekPresetSourceText(adapted.greece, activityId).length <= MAX_ENTRY_SOURCE_LENGTH,
      "Scope 3 source text too long for " + activityId,
    );
  }
  return adapted;
}
