// What the climate-law workspace may take over from a general Scope 1 or 2 row: only the
// activity quantity, never its emissions, factors, an assumed density or biogenic fraction, an
// eligibility decision or category coverage. A row that cannot be taken over is offered blocked,
// with the reason.

import { issueCode } from "./issue-code.js";
import { isObject } from "./source-checks.js";

/**
 * @typedef {object} TransferCandidate
 * @property {string} id general activity identifier
 * @property {string} label
 * @property {string} category
 * @property {string} amount trimmed decimal text
 * @property {string} unit
 * @property {string} fuel fuel identifier, or empty
 * @property {string} supplier empty, a supplier identifier, or "national"
 * @property {string} energyType
 * @property {string} density usually empty
 * @property {string} densityEvidence usually empty
 * @property {string} fingerprint
 *
 * @typedef {{id: string, label: string, reason: string}} BlockedCandidate
 *
 * @typedef {(fuelId: string, category: string) => boolean} FuelAvailable
 * @typedef {(supplierId: string) => boolean} SupplierAvailable
 */

/** The general activities that can be transferred, by category. */
export const TRANSFER_CATEGORIES = Object.freeze({
  1.1: Object.freeze(["gas", "oil", "lpg", "hfo", "petcoke", "biomass"]),
  1.2: Object.freeze([
    "carpetrol",
    "cardiesel",
    "vanpetrol",
    "vandiesel",
    "vehiclelpg",
    "vehiclecng",
    "machpetrol",
    "machdiesel",
    "machlpg",
    "shiphfo",
    "shipdiesel",
    "shippetrol",
  ]),
  2.1: Object.freeze(["electric"]),
  2.2: Object.freeze(["heat", "steam", "cooling"]),
});

const CATEGORY_OF = new Map(
  Object.entries(TRANSFER_CATEGORIES).flatMap(([category, ids]) => ids.map((id) => [id, category])),
);

const FUEL_UNITS = Object.freeze(["kWh NCV", "MWh NCV", "TJ NCV", "kg", "t", "L"]);
const ENERGY_UNITS = Object.freeze(["kWh NCV", "MWh NCV", "TJ NCV"]);
const PLAIN_DECIMAL = /^\d+(?:\.\d+)?$/;
const LARGEST_AMOUNT = 1e15;
/** The last year whose electricity uses the national residual mix. */
const LAST_NATIONAL_MIX_YEAR = 2021;

/** @param {unknown} value */
const textOf = (value) => (typeof value === "string" ? value : "");

/**
 * The fingerprint of a general row: any change of the row or of the general boundary text makes
 * a link to it stale. Independent of the interface language.
 * @param {Record<string, any>} row
 * @param {unknown} boundaryText
 * @returns {string}
 */
export function generalFingerprint(row, boundaryText) {
  return JSON.stringify([
    row.id,
    row.status,
    row.amount,
    row.unit,
    row.supplier,
    row.density,
    row.source,
    typeof boundaryText === "string" ? boundaryText : "",
  ]);
}

/**
 * @param {unknown} row a general Scope 1/2 row as offered
 * @param {number} year the reporting year
 * @param {unknown} boundaryText the general inventory's boundary description
 * @param {FuelAvailable} fuelAvailable
 * @param {SupplierAvailable} supplierAvailable
 * @returns {TransferCandidate | BlockedCandidate | null} null when the row is not offered
 */
export function activityCandidate(row, year, boundaryText, fuelAvailable, supplierAvailable) {
  if (!isObject(row) || row.status !== "entered" || (row.scope !== 1 && row.scope !== 2)) {
    return null;
  }
  const id = textOf(row.id);
  const label = textOf(row.label);
  /** @param {string} reason @returns {BlockedCandidate} */
  const blocked = (reason) => ({ id, label, reason });

  const amount = textOf(row.amount).trim();
  const value = Number(amount);
  if (!PLAIN_DECIMAL.test(amount) || !Number.isFinite(value) || value > LARGEST_AMOUNT) {
    return blocked(issueCode("quantity-invalid"));
  }
  const category = CATEGORY_OF.get(id);
  if (category === undefined) return blocked(issueCode("special-category"));
  const unit = textOf(row.unit);
  const candidate = {
    id,
    label,
    category,
    amount,
    unit,
    fuel: "",
    supplier: "",
    energyType: "heat",
    density: "",
    densityEvidence: "",
    fingerprint: "",
  };

  if (category === "1.1" || category === "1.2") {
    if (!(id === "gas" ? ENERGY_UNITS : FUEL_UNITS).includes(unit)) {
      return blocked(issueCode("ncv-required"));
    }
    // The historical sheets split passenger and commercial vehicles; no split is inferred.
    if (year !== 2025 && (id === "vehiclelpg" || id === "vehiclecng")) {
      return blocked(issueCode("vehicle-type-required"));
    }
    if (year === 2019 && id === "hfo") return blocked(issueCode("fuel-type-review"));
    const fuel = id === "oil" && year !== 2025 ? "stationarydiesel" : id;
    if (!fuelAvailable(fuel, category)) return blocked(issueCode("fuel-unavailable"));
    candidate.fuel = fuel;
    const density = textOf(row.density).trim();
    const source = textOf(row.source).trim();
    const documented = PLAIN_DECIMAL.test(density) && Number(density) > 0 && source !== "";
    if (id === "oil" && unit === "L" && documented) {
      candidate.density = density;
      candidate.densityEvidence = source;
    }
  } else {
    if (unit !== "kWh" && unit !== "MWh") return blocked(issueCode("unit-invalid"));
    if (category === "2.1") {
      const supplier = textOf(row.supplier).trim();
      if (supplier === "" || supplier === "custom") return blocked(issueCode("supplier-review"));
      const offered = year <= LAST_NATIONAL_MIX_YEAR ? "national" : supplier;
      if (!supplierAvailable(offered)) return blocked(issueCode("supplier-unavailable"));
      candidate.supplier = offered;
    } else {
      // The general combined CO2e factor is never split into gases by guess: the user enters
      // the gas factors of the purchased energy anew.
      candidate.energyType = id;
    }
  }
  candidate.fingerprint = generalFingerprint(row, boundaryText);
  return candidate;
}

/**
 * @param {unknown} candidate
 * @returns {candidate is TransferCandidate}
 */
export function isUsableCandidate(candidate) {
  return (
    isObject(candidate) && typeof candidate.fingerprint === "string" && !("reason" in candidate)
  );
}
