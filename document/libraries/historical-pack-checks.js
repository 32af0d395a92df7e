// The rules one annual national factor pack must pass before the workspace may use it. They run
// in a fixed order so that the first broken rule decides the code.

import { fail } from "../common/code-failure.js";
import { isRecord } from "../common/records.js";

export const HISTORICAL_REVIEW_STATUS = "draft-transcription-pending-independent-review";
export const FIRST_HISTORICAL_YEAR = 2019;
export const LAST_HISTORICAL_YEAR = 2024;
/** The last year that publishes one national residual mix instead of supplier factors. */
export const LAST_NATIONAL_MIX_YEAR = 2021;

/** Section of the annual document that each fuel comes from, in the document's order. */
export const FUEL_SECTIONS = Object.freeze({
  biomass: "B",
  hfo: "B",
  petcoke: "B",
  stationarydiesel: "B",
  lpg: "B",
  gas: "B",
  carpetrol: "C.1",
  cardiesel: "C.1",
  carlpg: "C.1",
  carcng: "C.1",
  vanpetrol: "C.2",
  vandiesel: "C.2",
  vanlpg: "C.2",
  vancng: "C.2",
  machpetrol: "C.3",
  machdiesel: "C.3",
  machlpg: "C.3",
  shiphfo: "C.4",
  shipdiesel: "C.4",
  shippetrol: "C.4",
});

const KNOWN_SECTIONS = new Set(["B", "C.1", "C.2", "C.3", "C.4"]);
const GWP_KEYS = ["co2", "ch4", "n2o", "sf6", "nf3"];

/**
 * The fuel ids a pack of `year` must hold, in order; ship fuels are first published for 2020.
 * @param {number} year
 * @returns {string[]}
 */
export function requiredFuelIds(year) {
  return Object.entries(FUEL_SECTIONS)
    .filter(([, section]) => year > FIRST_HISTORICAL_YEAR || section !== "C.4")
    .map(([id]) => id);
}

/** @param {unknown} value */
function isNonEmptyText(value) {
  return typeof value === "string" && value.trim() !== "";
}

/** @param {unknown} value @returns {value is number} */
function isNonNegative(value) {
  return typeof value === "number" && Number.isFinite(value) && value >= 0;
}

/** @param {unknown} value @returns {value is number} */
function isPositive(value) {
  return typeof value === "number" && Number.isFinite(value) && value > 0;
}

/** @param {unknown} value */
function isNullOrNonNegative(value) {
  return value === null || isNonNegative(value);
}

/**
 * @param {unknown} value
 * @returns {URL | null}
 */
function httpsAddress(value) {
  if (typeof value !== "string") return null;
  try {
    const url = new URL(value);
    return url.protocol === "https:" ? url : null;
  } catch {
    return null;
  }
}

/** @param {unknown} value */
function isYpenAddress(value) {
  const url = httpsAddress(value);
  return url !== null && (url.hostname === "ypen.gov.gr" || url.hostname.endsWith(".ypen.gov.gr"));
}

/**
 * Checks one annual pack and raises the code of the first rule it breaks.
 * @param {unknown} pack
 */
export function checkHistoricalPack(pack) {
  if (
    !isRecord(pack) ||
    pack.schemaVersion !== 1 ||
    !Number.isInteger(pack.year) ||
    pack.year < FIRST_HISTORICAL_YEAR ||
    pack.year > LAST_HISTORICAL_YEAR ||
    typeof pack.id !== "string" ||
    !isYpenAddress(pack.source)
  ) {
    fail("invalid-historical-pack");
  }
  if (pack.reviewStatus !== HISTORICAL_REVIEW_STATUS) fail("invalid-pack-review-status");

  const gwp = pack.gwp;
  if (!isRecord(gwp) || !GWP_KEYS.every((key) => isPositive(gwp[key])) || gwp.co2 !== 1) {
    fail("invalid-pack-gwp");
  }

  checkFuels(pack.fuel, pack.year);

  const density = pack.densityKgPerL;
  if (
    !isRecord(density) ||
    !isPositive(density.vehiclePetrol) ||
    !isPositive(density.vehicleDiesel)
  ) {
    fail("invalid-pack-density");
  }

  checkElectricity(pack.electricity, pack.year);
}

/**
 * @param {unknown} fuel
 * @param {number} year
 */
function checkFuels(fuel, year) {
  const required = requiredFuelIds(year);
  if (!isRecord(fuel)) fail("invalid-pack-fuel-coverage");
  const ids = Object.keys(fuel);
  if (ids.length !== required.length || !required.every((id) => Object.hasOwn(fuel, id))) {
    fail("invalid-pack-fuel-coverage");
  }
  for (const id of required) {
    const record = fuel[id];
    if (!isRecord(record) || !KNOWN_SECTIONS.has(record.section) || !isNonEmptyText(record.label)) {
      fail("invalid-pack-fuel-reference");
    }
    if (!isNonNegative(record.co2) || !isNonNegative(record.ch4) || !isNonNegative(record.n2o)) {
      fail("invalid-pack-fuel-factor");
    }
    const ncvValid = id === "gas" ? record.ncvTJPerT === null : isPositive(record.ncvTJPerT);
    if (!ncvValid) fail("invalid-pack-ncv");
  }
}

/**
 * @param {unknown} electricity
 * @param {number} year
 */
function checkElectricity(electricity, year) {
  if (
    !isRecord(electricity) ||
    !isNonNegative(electricity.ch4) ||
    !isNonNegative(electricity.n2o) ||
    httpsAddress(electricity.co2Source) === null ||
    !isNonEmptyText(electricity.co2Reference)
  ) {
    fail("invalid-pack-electricity");
  }
  if (year <= LAST_NATIONAL_MIX_YEAR) {
    if (electricity.method !== "national-residual-mix" || !isNullOrNonNegative(electricity.co2)) {
      fail("invalid-pack-national-factor");
    }
    return;
  }
  const suppliers = electricity.suppliers;
  if (
    electricity.method !== "supplier-residual-mix" ||
    !Array.isArray(suppliers) ||
    suppliers.length === 0
  ) {
    fail("invalid-pack-suppliers");
  }
  const seen = new Set();
  for (const supplier of suppliers) {
    if (
      !isRecord(supplier) ||
      !isNonEmptyText(supplier.id) ||
      seen.has(supplier.id) ||
      !isNonEmptyText(supplier.label) ||
      !isNullOrNonNegative(supplier.co2)
    ) {
      fail("invalid-pack-supplier");
    }
    seen.add(supplier.id);
  }
}
