// Fugitive emissions (category 1.4), one calculation per subcategory. None of them has energy or
// CO2; refrigerant replenishment gives fluorinated gases only.

import { fail } from "./code-failure.js";
import { nonNegative } from "./source-checks.js";
import { factorsFor, methaneAndNitrousFactors } from "./source-evidence.js";
import { fluorinatedGases } from "./source-fluorinated-gases.js";
import { landfillEmissions } from "./source-landfill.js";
import { buildResult } from "./source-result.js";
import { wastewaterEmissions } from "./source-wastewater.js";

export const FUGITIVE_METHODS = Object.freeze([
  "refrigerant-replenishment",
  "municipal-wastewater",
  "industrial-wastewater",
  "landfill",
  "biological-waste-treatment",
  "livestock",
]);

/**
 * @param {Record<string, any>} source
 * @param {number} year
 * @returns {{ch4Tonnes: number, n2oTonnes: number}}
 */
function biologicalTreatmentEmissions(source, year) {
  const factors = factorsFor(source.factors, year, "biological-waste-kg/t-dry");
  const { ch4, n2o } = methaneAndNitrousFactors(factors);
  const dry = nonNegative(source.dryWasteTonnes) ?? fail("missing-dry-waste-mass");
  const recovered = nonNegative(source.recoveredMethaneTonnes) ?? fail("missing-recovered-methane");
  const ch4Tonnes = (dry * ch4) / 1000 - recovered;
  if (ch4Tonnes < 0) fail("recovered-methane-exceeds-generated");
  return { ch4Tonnes, n2oTonnes: (dry * n2o) / 1000 };
}

/**
 * @param {Record<string, any>} source
 * @param {number} year
 * @returns {{ch4Tonnes: number, n2oTonnes: number}}
 */
function livestockEmissions(source, year) {
  const { ch4, n2o } = methaneAndNitrousFactors(
    factorsFor(source.factors, year, "livestock-kg/animal/year"),
  );
  const animals =
    nonNegative(source.annualAverageAnimals) ?? fail("missing-annual-average-animals");
  return { ch4Tonnes: (animals * ch4) / 1000, n2oTonnes: (animals * n2o) / 1000 };
}

/**
 * @param {Record<string, any>} source
 * @param {number} year
 * @param {import("./source-evidence.js").GwpRecord} gwp
 */
export function fugitiveSource(source, year, gwp) {
  const method = source.method;
  if (!FUGITIVE_METHODS.includes(method)) fail("unsupported-fugitive-method");
  /** @type {Record<string, number> | undefined} */
  let fluorinated;
  let gases = { ch4Tonnes: 0, n2oTonnes: 0 };
  if (method === "refrigerant-replenishment") {
    const list = source.fluorinatedGases;
    if (!Array.isArray(list) || list.length === 0) fail("missing-refrigerant-gases");
    fluorinated = fluorinatedGases(list, year, gwp, 1, "replenishment");
  } else if (method === "landfill") {
    gases = landfillEmissions(source, year);
  } else if (method === "biological-waste-treatment") {
    gases = biologicalTreatmentEmissions(source, year);
  } else if (method === "livestock") {
    gases = livestockEmissions(source, year);
  } else {
    gases = wastewaterEmissions(source, year);
  }
  return buildResult(
    { category: "1.4", energyTJ: 0, co2Tonnes: 0, biogenicCo2Tonnes: 0, ...gases },
    gwp,
    { fluorinated, method },
  );
}
