// The Scope 3 preset rows offered to the user: the Greek third-party combustion rows, computed
// from the active Greek factors, then the ADEME rows, then the EU rows. The UK rows are never
// offered; they only serve older projects.

import { derivedCombustionFactor } from "./derived-factor.js";
import { GREEK_SCOPE3_SUFFIX_EL, GREEK_SCOPE3_SUFFIX_EN } from "./library-adapter.js";
import { requireFactor } from "./library-failure.js";

/** @typedef {import("./library-adapter.js").CalculationInterface} CalculationInterface */
/** @typedef {import("./library-adapter.js").GreekCombustionMapping} GreekCombustionMapping */
/** @typedef {import("./library-adapter.js").Scope3Preset} Scope3Preset */

/**
 * One preset row per mapping, valued from the active adapted definitions and GWPs.
 * @param {GreekCombustionMapping[]} mappings
 * @param {CalculationInterface["greece"]} greece the active Greek factor set
 * @returns {Scope3Preset[]}
 */
export function makeGreekScope3(mappings, greece) {
  const { CH4, N2O } = greece.gwp;
  return mappings.map(([activityId, categories, nameEn, nameEl, unit]) => {
    const definition = greece.activities.find((a) => a.id === activityId);
    requireFactor(definition, "Invalid derived factor gr-" + activityId);
    const reference =
      `YPEN ${greece.factorYear} ${definition.ref}; derived from NCV, density where relevant ` +
      `and GWP CH4=${CH4}, N2O=${N2O}; combustion only`;
    return [
      "gr-" + activityId,
      [...categories],
      nameEn + GREEK_SCOPE3_SUFFIX_EN,
      nameEl + GREEK_SCOPE3_SUFFIX_EL,
      unit,
      derivedCombustionFactor(
        activityId,
        unit,
        /** @type {import("./derived-factor.js").CombustionFactors} */ (definition),
        greece.gwp,
      ),
      reference,
      "GR",
    ];
  });
}

/**
 * The full Scope 3 preset list of a calculation interface.
 * @param {CalculationInterface} calculationInterface
 * @returns {Scope3Preset[]}
 */
export function scope3Presets(calculationInterface) {
  const { greece, scope3 } = calculationInterface;
  return [
    ...makeGreekScope3(scope3.greekCombustionMappings, greece),
    ...scope3.ademe.map(copyPreset),
    ...scope3.eu.map(copyPreset),
  ];
}

/**
 * @param {Scope3Preset} row
 * @returns {Scope3Preset}
 */
function copyPreset(row) {
  const copy = /** @type {Scope3Preset} */ ([...row]);
  copy[1] = [...row[1]];
  return copy;
}
