// Article 20 progress: the voluntary comparison of the company's net emissions with an earlier
// base year, and the emissions a documented voluntary target would allow.

import { fail } from "./code-failure.js";
import { reductionPct } from "./progress-arithmetic.js";
import { isObject, nonNegative, requireYear, signed, text } from "./source-checks.js";

/**
 * @typedef {object} Article20Progress
 * @property {"calculated"} status
 * @property {number | null} reductionPct
 * @property {number | null} targetCo2e null without a target or a positive base
 * @property {true} voluntary
 * @property {false} complianceDetermined
 */

/**
 * @param {unknown} target
 * @param {number} baseYear
 * @returns {number | null} the target percentage
 */
function targetPct(target, baseYear) {
  if (target === undefined || target === null) return null;
  if (!isObject(target)) fail("invalid-target");
  const year = requireYear(target.year);
  const pct = nonNegative(target.pct);
  if (pct === undefined || pct > 100 || year <= baseYear) fail("invalid-target");
  if (text(target.evidence) === undefined) fail("missing-target-evidence");
  return pct;
}

/**
 * @param {{baseline: unknown, current: unknown, comparable: unknown, target?: unknown}} input
 * @returns {Article20Progress | import("./article19-progress.js").UnavailableProgress}
 */
export function article20Progress({ baseline, current, comparable, target }) {
  if (!isObject(baseline)) fail("missing-baseline");
  if (!isObject(current)) fail("missing-current");
  const baseYear = requireYear(baseline.year);
  if (baseYear >= requireYear(current.year)) fail("invalid-comparison-year");
  if (text(baseline.evidence) === undefined) fail("missing-baseline-evidence");
  if (text(current.evidence) === undefined) fail("missing-current-evidence");
  const baseNet = signed(baseline.netCo2e) ?? fail("invalid-baseline-emissions");
  const currentNet = signed(current.netCo2e) ?? fail("invalid-current-emissions");
  const pct = targetPct(target, baseYear);
  const reduction = reductionPct(baseNet, currentNet);
  if (comparable !== true) return { status: "unavailable", complianceDetermined: false };

  return {
    status: "calculated",
    reductionPct: reduction,
    targetCo2e: pct !== null && baseNet > 0 ? baseNet * (1 - pct / 100) : null,
    voluntary: true,
    complianceDetermined: false,
  };
}
