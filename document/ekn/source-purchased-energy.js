// Purchased electricity (2.1) and other purchased energy (2.2): heat, steam, cooling and
// compressed air, with factors in g per kWh.

import { fail } from "./code-failure.js";
import { text } from "./source-checks.js";
import { factorsFor, threeGasFactors } from "./source-evidence.js";
import { buildResult } from "./source-result.js";

export const ELECTRICITY_METHODS = Object.freeze([
  "national-residual-mix",
  "supplier-residual-mix",
  "documented-specific",
]);

export const ENERGY_TYPES = Object.freeze(["heat", "steam", "cooling", "compressed-air"]);

/** The national residual mix was published only up to the supplier-factor years. */
const NATIONAL_MIX_YEARS = Object.freeze([2019, 2020, 2021]);

/** kWh per unit of a purchased-energy amount. */
const KWH_PER_UNIT = /** @type {Record<string, number>} */ ({ kWh: 1, MWh: 1000 });

/**
 * @param {Record<string, any>} source
 * @param {number} amount the quantity's amount in its unit
 * @param {number} year
 * @param {import("./source-evidence.js").GwpRecord} gwp
 */
export function purchasedEnergySource(source, amount, year, gwp) {
  const factors = factorsFor(source.factors, year, "purchased-energy");
  const { co2, ch4, n2o } = threeGasFactors(factors);
  if (source.category === "2.1") {
    const supplier = text(source.supplier) ?? fail("missing-electricity-supplier");
    if (!ELECTRICITY_METHODS.includes(factors.method)) fail("invalid-electricity-factor-method");
    if (factors.method === "national-residual-mix" && !NATIONAL_MIX_YEARS.includes(year)) {
      fail("national-electricity-factor-year-not-supported");
    }
    if (factors.method === "supplier-residual-mix" && factors.supplier !== supplier) {
      fail("supplier-factor-mismatch");
    }
  } else if (!ENERGY_TYPES.includes(source.energyType)) {
    fail("invalid-energy-type");
  }
  const unit = source.quantity.unit;
  if (typeof unit !== "string" || !Object.hasOwn(KWH_PER_UNIT, unit)) {
    fail("invalid-purchased-energy-unit");
  }
  const kwh = amount * KWH_PER_UNIT[unit];
  return buildResult(
    {
      category: source.category,
      energyTJ: kwh * 0.0000036,
      co2Tonnes: (kwh * co2) / 1000000,
      biogenicCo2Tonnes: 0,
      ch4Tonnes: (kwh * ch4) / 1000000,
      n2oTonnes: (kwh * n2o) / 1000000,
    },
    gwp,
  );
}
