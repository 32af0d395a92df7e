// An uncertainty assessment as the user entered it, read into what the indicators use. Without
// evidence, or with an unusable value, the source counts as unassessed.

import { decimalDigits, decimalNumber } from "./exact-decimal.js";
import { isObject, text } from "./source-checks.js";

/**
 * @typedef {"low" | "medium" | "high"} UncertaintyLevel
 * @typedef {{mode: "quantitative", pct: number} | {mode: "qualitative", level: UncertaintyLevel}} Assessment
 */

/** Qualitative levels, lowest first. */
export const UNCERTAINTY_LEVELS = /** @type {ReadonlyArray<UncertaintyLevel>} */ (
  Object.freeze(["low", "medium", "high"])
);

/**
 * @param {unknown} assessment `mode`, `pct` (text), `level` and `evidence`
 * @returns {Assessment | null} null when unassessed
 */
export function readUncertainty(assessment) {
  if (!isObject(assessment) || text(assessment.evidence) === undefined) return null;
  if (assessment.mode === "qualitative" && UNCERTAINTY_LEVELS.includes(assessment.level)) {
    return { mode: "qualitative", level: assessment.level };
  }
  if (assessment.mode === "quantitative") {
    const digits = decimalDigits(assessment.pct);
    const pct = digits === undefined ? NaN : decimalNumber(digits);
    if (Number.isFinite(pct) && pct >= 0) return { mode: "quantitative", pct };
  }
  return null;
}
