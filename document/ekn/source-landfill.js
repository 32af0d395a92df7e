// Landfill (category 1.4): CH4 from the degradable organic carbon of an explicit six-type waste
// composition. The workbook rescales a composition that does not add up; here only an exact,
// complete composition is accepted, so that no share is inferred.

import { fail } from "./code-failure.js";
import { fraction, isObject, nonNegative, positive } from "./source-checks.js";
import { factorsFor } from "./source-evidence.js";

export const WASTE_TYPES = Object.freeze(["paper", "textiles", "food", "green", "wood", "sludge"]);

/**
 * @param {Record<string, any>} source
 * @param {number} year
 * @returns {{ch4Tonnes: number, n2oTonnes: number}}
 */
export function landfillEmissions(source, year) {
  const factors = factorsFor(source.factors, year, "landfill-DOC");
  const total = positive(source.wasteTonnes) ?? fail("invalid-waste-total");
  const composition = source.compositionTonnes;
  if (!isObject(composition)) fail("missing-composition");
  const docFraction = factors.docFraction;
  if (!isObject(docFraction)) fail("missing-doc-factors");

  let mass = 0;
  let carbon = 0;
  for (const type of WASTE_TYPES) {
    const tonnes = nonNegative(composition[type]) ?? fail(`missing-composition-${type}`);
    const doc = fraction(docFraction[type]) ?? fail(`invalid-doc-${type}`);
    mass += tonnes;
    carbon += tonnes * doc;
  }
  if (Math.abs(mass - total) > 1e-9 * Math.max(1, total)) fail("composition-total-mismatch");

  const mcf = fraction(factors.mcf) ?? fail("invalid-mcf");
  const decomposed = fraction(factors.docDecomposed) ?? fail("invalid-doc-decomposed");
  const methaneShare = fraction(factors.methaneFraction) ?? fail("invalid-methane-fraction");
  // 16/12 converts carbon mass to methane mass.
  const potential = (carbon * mcf * decomposed * methaneShare * 16) / 12;
  const recovered = nonNegative(source.recoveredMethaneTonnes) ?? fail("missing-recovered-methane");
  const released = potential - recovered;
  if (released < 0) fail("recovered-methane-exceeds-generated");
  const oxidation = fraction(factors.oxidation) ?? fail("invalid-oxidation");
  return { ch4Tonnes: released * (1 - oxidation), n2oTonnes: 0 };
}
