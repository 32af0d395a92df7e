// Whether a workspace source linked to a general activity still shows what it took over. Any
// change of the general row, of its boundary text or of the permit makes the link stale until
// the user reviews it; nothing is brought up to date silently.

import { decimalDigits, isFiniteDecimal, isPositiveDecimal, notAbove } from "./exact-decimal.js";
import { isObject, text } from "./source-checks.js";
import { isUsableCandidate } from "./transfer-candidate.js";

/**
 * @typedef {"manual" | "unavailable" | "stale" | "current"} TransferState
 * @typedef {TransferState | "allocation-invalid"} AllocationState
 * @typedef {import("./transfer-candidate.js").TransferCandidate} TransferCandidate
 * @typedef {import("./exact-decimal.js").DecimalDigits} DecimalDigits
 */

/** @param {unknown} value */
const linkText = (value) => (typeof value === "string" ? value : "");

/**
 * The state of a linked source against a usable candidate, comparing `amount` as its amount.
 * @param {Record<string, any>} source
 * @param {TransferCandidate} candidate
 * @param {unknown} permit
 * @param {unknown} amount
 * @returns {"stale" | "current"}
 */
function linkedState(source, candidate, permit, amount) {
  const same =
    source.linkedFingerprint === candidate.fingerprint &&
    linkText(source.linkedPermit) === linkText(permit) &&
    source.category === candidate.category &&
    amount === candidate.amount &&
    source.unit === candidate.unit &&
    source.fuel === candidate.fuel &&
    source.supplier === candidate.supplier &&
    source.energyType === candidate.energyType;
  return same ? "current" : "stale";
}

/**
 * @param {unknown} source a workspace source form
 * @param {unknown} candidate the transfer candidate of its general activity, if any
 * @param {unknown} permit the permit ID of the source's draft; empty for Article 20
 * @returns {TransferState}
 */
export function transferState(source, candidate, permit) {
  if (!isObject(source) || linkText(source.linkedId) === "") return "manual";
  if (!isUsableCandidate(candidate)) return "unavailable";
  return linkedState(source, candidate, permit, source.amount);
}

/**
 * The allocation state with the amounts already read: `share` is the source's amount and
 * `limit` the candidate's, each undefined when it is no decimal.
 * @param {Record<string, any>} source
 * @param {TransferCandidate} candidate a usable candidate
 * @param {unknown} permit
 * @param {DecimalDigits | undefined} share
 * @param {DecimalDigits | undefined} limit
 * @returns {AllocationState}
 */
export function readAllocationState(source, candidate, permit, share, limit) {
  if (source.allocated !== "yes") {
    return linkText(source.linkedId) === ""
      ? "manual"
      : linkedState(source, candidate, permit, source.amount);
  }
  if (linkText(source.linkedId) === "") return "unavailable";
  const valid =
    share !== undefined &&
    limit !== undefined &&
    isPositiveDecimal(share) &&
    isFiniteDecimal(share) &&
    notAbove(share, limit) &&
    text(source.allocationEvidence) !== undefined &&
    text(source.siteId) !== undefined;
  if (!valid) return "allocation-invalid";
  return linkedState(source, candidate, permit, candidate.amount);
}

/**
 * An allocation takes a documented share of its general activity for one installation: a
 * positive amount not above the activity's, with evidence. Other sources have their transfer
 * state.
 * @param {unknown} source
 * @param {unknown} candidate
 * @param {unknown} permit
 * @returns {AllocationState}
 */
export function allocationState(source, candidate, permit) {
  if (!isObject(source) || source.allocated !== "yes") {
    return transferState(source, candidate, permit);
  }
  if (linkText(source.linkedId) === "" || !isUsableCandidate(candidate)) return "unavailable";
  return readAllocationState(
    source,
    candidate,
    permit,
    decimalDigits(source.amount),
    decimalDigits(candidate.amount),
  );
}
