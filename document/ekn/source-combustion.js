// Stationary and mobile fuel combustion (categories 1.1 and 1.2). The biogenic share of the CO2
// is reported apart from the fossil CO2; CH4 and N2O apply to the whole energy.

import { fail } from "./code-failure.js";
import { nonNegative, text } from "./source-checks.js";
import { factorsFor, threeGasFactors } from "./source-evidence.js";
import { fuelEnergyTJ } from "./source-fuel-energy.js";
import { buildResult } from "./source-result.js";

/**
 * @param {Record<string, any>} source
 * @param {number} amount the quantity's amount in its unit
 * @param {number} year
 * @param {import("./source-evidence.js").GwpRecord} gwp
 */
export function combustionSource(source, amount, year, gwp) {
  const { co2, ch4, n2o } = threeGasFactors(factorsFor(source.factors, year, "combustion"));
  const energy = fuelEnergyTJ(source.quantity, amount, year);
  const biogenic = nonNegative(source.biogenicFraction) ?? fail("missing-biogenic-fraction");
  if (biogenic > 1) fail("invalid-biogenic-fraction");
  if (text(source.biogenicEvidence) === undefined) fail("missing-biogenic-evidence");
  return buildResult(
    {
      category: source.category,
      energyTJ: energy,
      co2Tonnes: energy * co2 * (1 - biogenic),
      biogenicCo2Tonnes: energy * co2 * biogenic,
      ch4Tonnes: (energy * ch4) / 1000,
      n2oTonnes: (energy * n2o) / 1000,
    },
    gwp,
  );
}
