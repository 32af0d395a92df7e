// The result record of one source and the keys its subtotals accumulate.

import { FGASES } from "./categories.js";
import { requireResult } from "./source-checks.js";

/** Mass and CO2e field of each fluorinated group, in result order. */
export const FLUORINATED_FIELDS = Object.freeze(
  FGASES.flatMap((group) => [`${group}Tonnes`, `${group}Co2e`]),
);

/** The keys a subtotal accumulates; the net after land use is derived, never summed. */
export const SUBTOTAL_KEYS = Object.freeze([
  "energyTJ",
  "co2Tonnes",
  "biogenicCo2Tonnes",
  "ch4Tonnes",
  "n2oTonnes",
  "ch4Co2e",
  "n2oCo2e",
  ...FLUORINATED_FIELDS,
  "totalCo2e",
  "landUseRemovalCo2e",
]);

/**
 * @typedef {object} SourceGases
 * @property {string} category
 * @property {number} energyTJ
 * @property {number} co2Tonnes
 * @property {number} biogenicCo2Tonnes
 * @property {number} ch4Tonnes
 * @property {number} n2oTonnes
 *
 * @typedef {object} ResultExtras
 * @property {Partial<Record<string, number>>} [fluorinated] group fields, 0 where absent
 * @property {number} [landUseRemovalCo2e]
 * @property {string} [method]
 * @property {number} [signedLandUseCo2Tonnes]
 *
 * @typedef {{category: string, method?: string} & Record<string, any>} SourceResult
 */

/**
 * Builds the result record: CH4 and N2O weighted by the GWP record, the fluorinated fields, the
 * gross total (biogenic CO2 and land-use removals stay outside it) and the net after land use.
 * @param {SourceGases} gases
 * @param {{ch4: number, n2o: number}} gwp
 * @param {ResultExtras} [extras]
 * @returns {SourceResult}
 */
export function buildResult(gases, gwp, extras = {}) {
  // Written out field by field: this runs once per source on every render.
  const gas = extras.fluorinated ?? {};
  const hfcCo2e = gas.hfcCo2e ?? 0;
  const pfcCo2e = gas.pfcCo2e ?? 0;
  const sf6Co2e = gas.sf6Co2e ?? 0;
  const nf3Co2e = gas.nf3Co2e ?? 0;
  const ch4Co2e = gases.ch4Tonnes * gwp.ch4;
  const n2oCo2e = gases.n2oTonnes * gwp.n2o;
  const totalCo2e = gases.co2Tonnes + ch4Co2e + n2oCo2e + hfcCo2e + pfcCo2e + sf6Co2e + nf3Co2e;
  const landUseRemovalCo2e = extras.landUseRemovalCo2e ?? 0;
  /** @type {SourceResult} */
  const result = {
    category: gases.category,
    energyTJ: gases.energyTJ,
    co2Tonnes: gases.co2Tonnes,
    biogenicCo2Tonnes: gases.biogenicCo2Tonnes,
    ch4Tonnes: gases.ch4Tonnes,
    n2oTonnes: gases.n2oTonnes,
    ch4Co2e,
    n2oCo2e,
    hfcTonnes: gas.hfcTonnes ?? 0,
    hfcCo2e,
    pfcTonnes: gas.pfcTonnes ?? 0,
    pfcCo2e,
    sf6Tonnes: gas.sf6Tonnes ?? 0,
    sf6Co2e,
    nf3Tonnes: gas.nf3Tonnes ?? 0,
    nf3Co2e,
    totalCo2e,
    landUseRemovalCo2e,
    netAfterLandUseCo2e: totalCo2e - landUseRemovalCo2e,
  };
  for (let at = 0; at < SUBTOTAL_KEYS.length; at += 1) requireResult(result[SUBTOTAL_KEYS[at]]);
  if (extras.method !== undefined) result.method = extras.method;
  if (extras.signedLandUseCo2Tonnes !== undefined) {
    result.signedLandUseCo2Tonnes = extras.signedLandUseCo2Tonnes;
  }
  return result;
}
