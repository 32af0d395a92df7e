// Article 19 progress: the intensity of the reporting year against the base year, in the
// characteristic unit of the rules, with and without offsets, and the 2030 target intensity of
// an existing installation. An illustration for the draft: compliance is never determined.

import { fail } from "./code-failure.js";
import { intensityKg, reductionPct } from "./progress-arithmetic.js";
import { isObject, nonNegative, requireYear, signed, text } from "./source-checks.js";

/**
 * @typedef {{status: "unavailable", complianceDetermined: false}} UnavailableProgress
 *
 * @typedef {object} Article19Progress
 * @property {"calculated"} status
 * @property {string} unit
 * @property {number} baseIntensityKg
 * @property {number} currentIntensityKg
 * @property {number} adjustedIntensityKg after offsets
 * @property {number | null} reductionPct
 * @property {number | null} adjustedReductionPct
 * @property {number | null} workbookChangePct the reduction with the workbook's sign
 * @property {number | null} workbookAdjustedChangePct
 * @property {number | null} targetIntensityKg
 * @property {number | null} emissionsAtTargetCo2e at the current quantity, not a limit
 * @property {boolean | null} meetsNumericTarget
 * @property {false} complianceDetermined
 */

/** @type {UnavailableProgress} */
const UNAVAILABLE = Object.freeze({ status: "unavailable", complianceDetermined: false });

/** @param {number | null} pct */
const workbookSign = (pct) => (pct === null ? null : -pct);

/**
 * @param {{rules: unknown, baseline: unknown, current: unknown, comparable: unknown}} input
 * @returns {Article19Progress | UnavailableProgress}
 */
export function article19Progress({ rules, baseline, current, comparable }) {
  if (
    !isObject(rules) ||
    (rules.status !== "existing" && rules.status !== "new-entrant-base-only")
  ) {
    return { ...UNAVAILABLE };
  }
  if (!isObject(baseline)) fail("missing-baseline");
  if (!isObject(current)) fail("missing-current");
  if (
    baseline.year !== rules.baseYear ||
    baseline.unit !== rules.unit ||
    current.unit !== rules.unit
  ) {
    fail("incompatible-baseline");
  }
  if (requireYear(current.year) < baseline.year) fail("invalid-comparison-year");
  if (text(baseline.evidence) === undefined) fail("missing-baseline-evidence");
  if (text(current.evidence) === undefined) fail("missing-current-evidence");

  // Every input is checked, and the arithmetic done, before comparability decides whether the
  // figures are shown: a malformed entry is reported even while unconfirmed.
  const baseNet = signed(baseline.netCo2e) ?? fail("invalid-baseline-emissions");
  const baseIntensityKg = intensityKg(baseNet, baseline.quantity);
  const currentNet = signed(current.netCo2e) ?? fail("invalid-current-emissions");
  const currentIntensityKg = intensityKg(currentNet, current.quantity);
  const offsets = nonNegative(current.offsetCo2e) ?? fail("invalid-offset");
  const adjustedIntensityKg = intensityKg(currentNet - offsets, current.quantity);
  const reduction = reductionPct(baseIntensityKg, currentIntensityKg);
  const adjustedReduction = reductionPct(baseIntensityKg, adjustedIntensityKg);
  if (comparable !== true) return { ...UNAVAILABLE };

  const targetIntensityKg =
    rules.status === "existing" && rules.targetPct === 30 && baseIntensityKg > 0
      ? 0.7 * baseIntensityKg
      : null;
  return {
    status: "calculated",
    unit: rules.unit,
    baseIntensityKg,
    currentIntensityKg,
    adjustedIntensityKg,
    reductionPct: reduction,
    adjustedReductionPct: adjustedReduction,
    workbookChangePct: workbookSign(reduction),
    workbookAdjustedChangePct: workbookSign(adjustedReduction),
    targetIntensityKg,
    emissionsAtTargetCo2e:
      targetIntensityKg === null ? null : (targetIntensityKg * current.quantity) / 1000,
    meetsNumericTarget:
      targetIntensityKg === null
        ? null
        : adjustedIntensityKg <=
          targetIntensityKg + 1e-10 * Math.max(1, Math.abs(targetIntensityKg)),
    complianceDetermined: false,
  };
}
