// A general activity is a budget that the links of one article must not exceed: it is either
// transferred whole once, or split into allocations whose exact decimal sum stays within it. No
// proportional rescaling ever happens; the same activity may appear in both articles, which are
// separate reports.

import { decimalDigits, decimalNumber, scaled, scaledSum, unscaled } from "./exact-decimal.js";
import { isUsableCandidate } from "./transfer-candidate.js";
import { readAllocationState } from "./transfer-state.js";

/**
 * @typedef {object} LinkedBudget
 * @property {"current" | "stale" | "overallocated" | "unavailable"} status
 * @property {number | null} used sum of the links' amounts, when every amount is a decimal
 * @property {number | null} remaining only when current
 * @property {number} count links to the activity
 * @property {number} full links that transfer the whole activity
 *
 * @typedef {import("./exact-decimal.js").DecimalDigits} DecimalDigits
 */

/**
 * @param {unknown} generalId the general activity identifier
 * @param {unknown} candidate its transfer candidate
 * @param {unknown} drafts the drafts of one article: every Article 19 permit draft, or the one
 *   Article 20 draft; each with `article`, `permitId` and `rows`
 * @returns {LinkedBudget}
 */
export function linkedBudget(generalId, candidate, drafts) {
  const usable = isUsableCandidate(candidate) ? candidate : undefined;
  const limit = usable ? decimalDigits(usable.amount) : undefined;
  const limitNumber = limit === undefined ? NaN : decimalNumber(limit);
  const available = limit !== undefined && Number.isFinite(limitNumber) && limitNumber >= 0;
  let stale = false;
  let count = 0;
  let full = 0;
  /** @type {DecimalDigits[]} */
  const amounts = [];
  let readable = true;
  const list = Array.isArray(drafts) ? drafts : [];
  for (let at = 0; at < list.length && typeof generalId === "string" && generalId !== ""; at += 1) {
    const draft = list[at];
    const rows = draft !== null && typeof draft === "object" ? draft.rows : undefined;
    if (!Array.isArray(rows)) continue;
    const permit = draft.article === 19 ? draft.permitId : "";
    for (let index = 0; index < rows.length; index += 1) {
      const source = rows[index];
      if (source === null || typeof source !== "object" || source.linkedId !== generalId) continue;
      count += 1;
      if (source.allocated !== "yes") full += 1;
      const share = decimalDigits(source.amount);
      if (share === undefined) readable = false;
      else amounts.push(share);
      if (usable && available && !stale) {
        const state = readAllocationState(source, usable, permit, share, limit);
        if (state !== "current") stale = true;
      }
    }
  }

  if (!available) return { status: "unavailable", used: null, remaining: null, count, full };
  let scale = limit.fraction.length;
  for (const amount of amounts) scale = Math.max(scale, amount.fraction.length);
  const usedUnits = readable ? scaledSum(amounts, scale) : 0n;
  const used = readable ? unscaled(usedUnits, scale) : null;
  if (stale) return { status: "stale", used, remaining: null, count, full };
  const limitUnits = scaled(limit, scale);
  if (
    used === null ||
    !Number.isFinite(used) ||
    usedUnits > limitUnits ||
    full > 1 ||
    (full === 1 && count > 1)
  ) {
    return { status: "overallocated", used, remaining: null, count, full };
  }
  return {
    status: "current",
    used,
    remaining: unscaled(limitUnits - usedUnits, scale),
    count,
    full,
  };
}
