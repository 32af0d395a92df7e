// Draft uncertainty indicators of a category: not a statistical confidence interval, but a
// weighted percentage where every source has a quantitative assessment, the quantitative subset
// with its weight coverage, and the highest qualitative level.

import { fail } from "./code-failure.js";
import { isObject, nonNegative } from "./source-checks.js";
import { UNCERTAINTY_LEVELS } from "./uncertainty-assessment.js";

/**
 * @typedef {import("./uncertainty-assessment.js").UncertaintyLevel} UncertaintyLevel
 *
 * @typedef {object} UncertaintyIndicators
 * @property {number} count
 * @property {number} weight
 * @property {number} quantCount
 * @property {number} qualCount
 * @property {number} missingCount
 * @property {number} quantWeight
 * @property {number} qualWeight
 * @property {number} missingWeight
 * @property {number | null} weightedPct only when every entry is quantitative
 * @property {number | null} quantitativeSubsetPct
 * @property {number | null} quantitativeWeightPct share of the weight assessed quantitatively
 * @property {UncertaintyLevel | null} highestQualitative
 * @property {boolean} complete at least one entry and none unassessed
 */

/**
 * @param {number} value
 * @returns {number}
 */
const finite = (value) => (Number.isFinite(value) ? value : fail("uncertainty-overflow"));

/**
 * @param {unknown} entries each `{weight, assessment}`, the assessment as `readUncertainty`
 *   returns it (null: unassessed)
 * @returns {UncertaintyIndicators}
 */
export function summarizeUncertainty(entries) {
  if (!Array.isArray(entries)) fail("invalid-uncertainty-rows");
  let weight = 0;
  let quantCount = 0;
  let qualCount = 0;
  let missingCount = 0;
  let quantWeight = 0;
  let qualWeight = 0;
  let missingWeight = 0;
  let weightedSum = 0;
  let highest = -1;
  for (let at = 0; at < entries.length; at += 1) {
    const entry = entries[at];
    const entryWeight =
      (isObject(entry) ? nonNegative(entry.weight) : undefined) ??
      fail("invalid-uncertainty-weight");
    const assessment = /** @type {Record<string, any>} */ (entry).assessment;
    weight += entryWeight;
    const level = isObject(assessment) ? UNCERTAINTY_LEVELS.indexOf(assessment.level) : -1;
    if (
      isObject(assessment) &&
      assessment.mode === "quantitative" &&
      nonNegative(assessment.pct) !== undefined
    ) {
      quantCount += 1;
      quantWeight += entryWeight;
      weightedSum += entryWeight * assessment.pct;
    } else if (isObject(assessment) && assessment.mode === "qualitative" && level >= 0) {
      qualCount += 1;
      qualWeight += entryWeight;
      if (level > highest) highest = level;
    } else {
      missingCount += 1;
      missingWeight += entryWeight;
    }
  }
  for (const sum of [weight, quantWeight, qualWeight, missingWeight, weightedSum]) finite(sum);

  return {
    count: entries.length,
    weight,
    quantCount,
    qualCount,
    missingCount,
    quantWeight,
    qualWeight,
    missingWeight,
    weightedPct:
      weight > 0 && missingCount === 0 && qualCount === 0 ? finite(weightedSum / weight) : null,
    quantitativeSubsetPct: quantWeight > 0 ? finite(weightedSum / quantWeight) : null,
    quantitativeWeightPct: weight > 0 ? finite((100 * quantWeight) / weight) : null,
    highestQualitative: highest < 0 ? null : UNCERTAINTY_LEVELS[highest],
    complete: entries.length > 0 && missingCount === 0,
  };
}

/**
 * The absolute activity weight of a source: its gross emissions, land-use removals and biogenic
 * CO2 all count, and a removal is never cancelled against a positive source.
 * @param {unknown} result the source's result record
 * @returns {number}
 */
export function uncertaintyWeight(result) {
  if (!isObject(result)) fail("invalid-uncertainty-weight");
  const total = nonNegative(result.totalCo2e) ?? fail("invalid-uncertainty-weight");
  const land = nonNegative(result.landUseRemovalCo2e) ?? fail("invalid-uncertainty-weight");
  const biogenic = nonNegative(result.biogenicCo2Tonnes) ?? fail("invalid-uncertainty-weight");
  const weight = total + land + biogenic;
  return Number.isFinite(weight) ? weight : fail("invalid-uncertainty-weight");
}
