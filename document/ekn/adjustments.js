// Removals, storage, carbon credits and energy certificates claimed against an article's
// recorded emissions. Each claim counts once, only for its year, only once its evidence and the
// absence of double counting were confirmed, and only where the article admits its kind.

import { fail } from "./code-failure.js";
import { isObject, nonNegative, requireSum, text } from "./source-checks.js";

/** @typedef {"removal" | "storage" | "carbon-credit" | "energy-certificate"} AdjustmentKind */

/** @type {ReadonlyArray<AdjustmentKind>} */
export const ADJUSTMENT_KINDS = Object.freeze([
  "removal",
  "storage",
  "carbon-credit",
  "energy-certificate",
]);

/**
 * @typedef {Record<AdjustmentKind, number> & {
 *   certificateCo2e: number, electricityMWh: number, totalOffsetCo2e: number
 * }} Adjustments
 */

/** TJ in one MWh. */
const TJ_PER_MWH = 0.0036;

/**
 * @param {unknown} records the adjustment records, in order
 * @param {{article: number, year: number}} profile
 * @param {import("./source-subtotal.js").RecordedSources} calculated the article's subtotal
 * @param {ReadonlySet<string>} sourceIds trimmed IDs of every source row, valid or not
 * @returns {Adjustments}
 */
export function evaluateAdjustments(records, profile, calculated, sourceIds) {
  if (!Array.isArray(records)) fail("missing-adjustments-list");
  /** @type {Record<AdjustmentKind, number>} */
  const totals = { removal: 0, storage: 0, "carbon-credit": 0, "energy-certificate": 0 };
  const ids = new Set();
  const claims = new Set();
  for (let at = 0; at < records.length; at += 1) {
    const record = records[at];
    if (!isObject(record)) fail("invalid-adjustment");
    const id = text(record.id) ?? fail("missing-adjustment-id");
    const claimId = text(record.claimId) ?? fail("missing-adjustment-claim-id");
    if (sourceIds.has(id) || ids.has(id) || claims.has(claimId)) fail("duplicate-adjustment");
    ids.add(id);
    claims.add(claimId);
    if (record.year !== profile.year) fail("adjustment-year-mismatch");
    const kind = /** @type {AdjustmentKind} */ (record.kind);
    if (!ADJUSTMENT_KINDS.includes(kind)) fail("invalid-adjustment-kind");
    if (text(record.evidence) === undefined) fail("missing-adjustment-evidence");
    if (record.confirmed !== true || record.noDoubleCount !== true) fail("unconfirmed-adjustment");
    if (profile.article === 20) {
      if (kind === "carbon-credit" || kind === "energy-certificate") {
        fail("a20-offset-not-deductible");
      }
      if (kind === "removal" && profile.year === 2022) fail("a20-2022-removal-not-reported");
    }
    if (record.unit !== (kind === "energy-certificate" ? "MWh" : "t CO2e")) {
      fail("adjustment-unit-mismatch");
    }
    const amount = nonNegative(record.amount) ?? fail("invalid-adjustment-amount");
    totals[kind] = requireSum(totals[kind] + amount);
  }

  const electricity = calculated.byCategory["2.1"];
  const electricityMWh = electricity ? electricity.energyTJ / TJ_PER_MWH : 0;
  const certificateMWh = totals["energy-certificate"];
  if (certificateMWh > electricityMWh + 1e-9 * Math.max(1, electricityMWh)) {
    fail("certificate-volume-exceeds-electricity");
  }
  // The workbook's average-electricity arithmetic: certificates take the mean emission of the
  // recorded electricity.
  const certificateCo2e =
    electricity && electricityMWh > 0
      ? requireSum((certificateMWh * electricity.totalCo2e) / electricityMWh)
      : 0;
  return {
    ...totals,
    certificateCo2e,
    electricityMWh,
    totalOffsetCo2e: requireSum(totals["carbon-credit"] + certificateCo2e),
  };
}
