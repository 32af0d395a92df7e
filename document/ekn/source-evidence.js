// Evidence objects: every factor set, NCV, density and GWP a calculation uses is tagged with the
// year it applies to and the source it comes from, and, where the use demands it, its unit.

import { fail } from "./code-failure.js";
import { isObject, nonNegative, positive, requireYear, text } from "./source-checks.js";

/**
 * @typedef {Record<string, any> & {year: number, source: string, unit?: string}} Evidence
 *
 * @typedef {Evidence & {co2: 1, ch4: number, n2o: number, sf6?: number, nf3?: number}} GwpRecord
 */

/**
 * The evidence object `value`, valid for a record of `year`.
 * @param {unknown} value
 * @param {number} year
 * @returns {Evidence}
 */
export function evidenceFor(value, year) {
  if (!isObject(value)) fail("missing-evidence");
  if (requireYear(value.year) !== year) fail("factor-year-mismatch");
  if (text(value.source) === undefined) fail("missing-factor-source");
  return /** @type {Evidence} */ (value);
}

/**
 * Factor evidence of `year` tagged with exactly `unit`.
 * @param {unknown} value
 * @param {number} year
 * @param {string} unit
 * @returns {Evidence}
 */
export function factorsFor(value, year, unit) {
  const evidence = evidenceFor(value, year);
  if (evidence.unit !== unit) fail("factor-unit-mismatch");
  return evidence;
}

/**
 * The GWP record, valid for `year`; SF6 and NF3 are checked only where a gas of that group is
 * calculated.
 * @param {unknown} value
 * @param {number} year
 * @returns {GwpRecord}
 */
export function gwpRecordFor(value, year) {
  const gwp = evidenceFor(value, year);
  if (gwp.co2 !== 1) fail("invalid-co2-gwp");
  if (positive(gwp.ch4) === undefined) fail("invalid-ch4-gwp");
  if (positive(gwp.n2o) === undefined) fail("invalid-n2o-gwp");
  return /** @type {GwpRecord} */ (gwp);
}

/**
 * The CH4 and N2O values of a factor set.
 * @param {Evidence} factors
 * @returns {{ch4: number, n2o: number}}
 */
export function methaneAndNitrousFactors(factors) {
  const ch4 = nonNegative(factors.ch4) ?? fail("missing-ch4-factor");
  const n2o = nonNegative(factors.n2o) ?? fail("missing-n2o-factor");
  return { ch4, n2o };
}

/**
 * The CO2, CH4 and N2O values of a factor set, checked in that order.
 * @param {Evidence} factors
 * @returns {{co2: number, ch4: number, n2o: number}}
 */
export function threeGasFactors(factors) {
  const co2 = nonNegative(factors.co2) ?? fail("missing-co2-factor");
  return { co2, ...methaneAndNitrousFactors(factors) };
}
