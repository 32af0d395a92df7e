// The energy of a fuel amount in TJ on a net-calorific basis. Amounts by mass or volume need the
// record's own NCV (and density for litres); nothing is taken from a default table.

import { fail } from "./code-failure.js";
import { positive, requireResult } from "./source-checks.js";
import { evidenceFor } from "./source-evidence.js";

/** TJ per unit for amounts already given on a net-calorific energy basis. */
const ENERGY_UNITS = /** @type {Record<string, number>} */ ({
  "TJ NCV": 1,
  "kWh NCV": 0.0000036,
  "MWh NCV": 0.0036,
});

/**
 * @param {Record<string, any>} quantity its `unit`, `ncv` and `density`
 * @param {number} amount in the quantity's unit
 * @param {number} year the record's year, which every evidence object must match
 * @returns {number}
 */
export function fuelEnergyTJ(quantity, amount, year) {
  const unit = quantity.unit;
  if (typeof unit === "string" && Object.hasOwn(ENERGY_UNITS, unit)) {
    return requireResult(amount * ENERGY_UNITS[unit]);
  }
  if (unit !== "t" && unit !== "kg" && unit !== "L") fail("invalid-fuel-unit");

  const ncv = evidenceFor(quantity.ncv, year);
  if (ncv.unit !== "TJ/t") fail("invalid-ncv-unit");
  let density = 0;
  if (unit === "L") {
    const evidence = evidenceFor(quantity.density, year);
    if (evidence.unit !== "kg/L") fail("invalid-density-unit");
    density = positive(evidence.value) ?? fail("invalid-density");
  }
  const ncvValue = positive(ncv.value) ?? fail("invalid-ncv");
  if (unit === "t") return requireResult(amount * ncvValue);
  if (unit === "kg") return requireResult((amount / 1000) * ncvValue);
  return requireResult(((amount * density) / 1000) * ncvValue);
}
