// The Targets step's progress: the draft's recorded metrics, then, when every check is resolved,
// the base-year intensity of an installation reporting its base year, or the progress against a
// separately documented base year once comparability is confirmed. Draft arithmetic only.

import { article19Progress } from "./article19-progress.js";
import { article20Progress } from "./article20-progress.js";
import { fail } from "./code-failure.js";
import { decimalEntry } from "./decimal-entry.js";

/**
 * @typedef {import("./draft-forms.js").Draft} Draft
 * @typedef {import("./draft-calculation.js").DraftCalculation} DraftCalculation
 *
 * @typedef {object} DraftProgress
 * @property {Record<string, number | null>} metrics t CO2e; adjustment metrics only when evaluated
 * @property {"unresolved" | "base-year" | "comparability" | "unavailable" | "calculated"} status
 * @property {number | null} baseYearIntensityKg for an installation reporting its base year
 * @property {Record<string, any> | null} progress the progress result, when calculated
 */

/** @param {string} text */
const blank = (text) => text.trim() === "";

/**
 * @param {Draft} draft
 * @param {DraftCalculation} calculation
 * @param {boolean} comparable "Comparable boundaries and methods confirmed"
 * @returns {DraftProgress}
 */
export function draftProgress(draft, calculation, comparable) {
  const { summary, invalid } = calculation;
  const adjustments = summary.adjustments;
  /** @type {Record<string, number | null>} */
  const metrics = {
    grossCo2e: summary.grossCo2e,
    landUseRemovalCo2e: summary.landUseRemovalCo2e,
  };
  if (adjustments) {
    metrics.removal = adjustments.removal;
    metrics.storage = adjustments.storage;
    if (draft.article === 19) {
      metrics.carbonCredit = adjustments["carbon-credit"];
      metrics.certificateCo2e = adjustments.certificateCo2e;
    }
  }
  metrics.workbookNetCo2e = summary.recordedWorkbookNetCo2e;
  if (draft.article === 19) metrics.offsetAdjustedCo2e = summary.recordedOffsetAdjustedCo2e;
  /**
   * @param {DraftProgress["status"]} status
   * @param {Record<string, any> | null} [progress]
   * @param {number | null} [baseYearIntensityKg]
   * @returns {DraftProgress}
   */
  const result = (status, progress = null, baseYearIntensityKg = null) => ({
    metrics,
    status,
    baseYearIntensityKg,
    progress,
  });
  if (invalid.length > 0 || !summary.arithmeticReady) return result("unresolved");

  const fields = draft.progress;
  const net = /** @type {number} */ (summary.recordedWorkbookNetCo2e);
  const currentQuantity = decimalEntry(fields.currentQuantity);
  const rules = summary.rules;
  if (rules && rules.baseYear === summary.year) {
    if (!(currentQuantity > 0) || blank(fields.currentEvidence)) {
      fail("missing-characteristic-quantity-or-evidence");
    }
    return result("base-year", null, (net * 1000) / currentQuantity);
  }
  if (!comparable) return result("comparability");
  if (rules) {
    const progress = article19Progress({
      rules,
      baseline: {
        year: rules.baseYear,
        netCo2e: decimalEntry(fields.baselineNet, true),
        quantity: decimalEntry(fields.baselineQuantity),
        unit: rules.unit,
        evidence: fields.baselineEvidence,
      },
      current: {
        year: summary.year,
        netCo2e: net,
        quantity: currentQuantity,
        unit: rules.unit,
        evidence: fields.currentEvidence,
        offsetCo2e: adjustments ? adjustments.totalOffsetCo2e : 0,
      },
      comparable: true,
    });
    return result(progress.status === "calculated" ? "calculated" : "unavailable", progress);
  }
  const targeted =
    !blank(fields.targetPct) || !blank(fields.targetYear) || !blank(fields.targetEvidence);
  const progress = article20Progress({
    baseline: {
      year: decimalEntry(fields.baselineYear),
      netCo2e: decimalEntry(fields.baselineNet, true),
      evidence: fields.baselineEvidence,
    },
    current: { year: summary.year, netCo2e: net, evidence: fields.currentEvidence },
    comparable: true,
    target: targeted
      ? {
          pct: decimalEntry(fields.targetPct),
          year: decimalEntry(fields.targetYear),
          evidence: fields.targetEvidence,
        }
      : undefined,
  });
  return result(progress.status === "calculated" ? "calculated" : "unavailable", progress);
}
