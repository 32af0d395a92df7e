// Municipal and industrial wastewater (category 1.4): CH4 from the documented annual organic
// load (BOD or COD) and N2O from measured nitrogen loads or, for industrial wastewater only, a
// documented volume factor. No population, sector or sludge fallback is inferred from blanks.

import { fail } from "./code-failure.js";
import { nonNegative, text } from "./source-checks.js";
import { factorsFor } from "./source-evidence.js";

/**
 * @param {Record<string, any>} source
 * @param {number} year
 * @returns {{ch4Tonnes: number, n2oTonnes: number}}
 */
export function wastewaterEmissions(source, year) {
  const industrial = source.method === "industrial-wastewater";
  const factors = factorsFor(
    source.factors,
    year,
    industrial ? "wastewater-COD" : "wastewater-BOD",
  );
  const load = nonNegative(source.organicLoadTonnes) ?? fail("missing-organic-load");
  const removed =
    nonNegative(source.removedOrganicLoadTonnes) ?? fail("missing-removed-organic-load");
  const recovered = nonNegative(source.recoveredMethaneTonnes) ?? fail("missing-recovered-methane");
  if (removed > load) fail("removed-load-exceeds-input");
  const methaneFactor =
    nonNegative(factors.ch4TonnesPerTonneLoad) ?? fail("missing-methane-factor");
  const ch4Tonnes = (load - removed) * methaneFactor - recovered;
  if (ch4Tonnes < 0) fail("recovered-methane-exceeds-generated");
  return { ch4Tonnes, n2oTonnes: nitrousOxideTonnes(source, factors, industrial) };
}

/**
 * @param {Record<string, any>} source
 * @param {Record<string, any>} factors
 * @param {boolean} industrial
 * @returns {number}
 */
function nitrousOxideTonnes(source, factors, industrial) {
  if (source.nitrogenMethod === "measured-loads") {
    const inflow = nonNegative(source.inflowNitrogenTonnes) ?? fail("missing-inflow-nitrogen");
    const outflow = nonNegative(source.outflowNitrogenTonnes) ?? fail("missing-outflow-nitrogen");
    const plant = nonNegative(factors.plantN2oNPerTonneN) ?? fail("missing-plant-n2o-factor");
    const effluent =
      nonNegative(factors.effluentN2oNPerTonneN) ?? fail("missing-effluent-n2o-factor");
    // The factors give N2O-N; 44/28 converts nitrogen mass to N2O mass.
    return (44 / 28) * (plant * inflow + effluent * outflow);
  }
  if (source.nitrogenMethod === "documented-volume-factor" && industrial) {
    if (text(source.nitrogenMethodEvidence) === undefined) fail("missing-nitrogen-method-evidence");
    const volume = nonNegative(source.volumeM3) ?? fail("missing-wastewater-volume");
    // This factor is g N2O (not N2O-N) per cubic metre.
    const perM3 = nonNegative(factors.n2oGramsPerM3) ?? fail("missing-volume-n2o-factor");
    return (volume * perM3) / 1000000;
  }
  return fail("unsupported-nitrogen-method");
}
