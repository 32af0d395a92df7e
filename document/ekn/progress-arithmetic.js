// Intensities and reduction percentages of the progress against a base year. A positive
// reduction means lower emissions; a base that is not positive has no percentage.

import { fail } from "./code-failure.js";
import { positive } from "./source-checks.js";

/**
 * Emissions per characteristic unit, in kg CO2e.
 * @param {number} tonnes emissions in t CO2e
 * @param {unknown} quantity the characteristic quantity
 * @returns {number}
 */
export function intensityKg(tonnes, quantity) {
  const amount = positive(quantity) ?? fail("invalid-characteristic-quantity");
  const intensity = (tonnes * 1000) / amount;
  return Number.isFinite(intensity) ? intensity : fail("invalid-intensity");
}

/**
 * The reduction from `base` to `value` in %, or null when the base is not positive.
 * @param {number} base
 * @param {number} value
 * @returns {number | null}
 */
export function reductionPct(base, value) {
  if (!(base > 0)) return null;
  const reduction = (1 - value / base) * 100;
  return Number.isFinite(reduction) ? reduction : fail("invalid-progress");
}
