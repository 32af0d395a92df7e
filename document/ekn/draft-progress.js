// The progress of a calculated draft against its documented base year, as the targets step and
// the draft report show it: the base-year intensity when the reporting year is itself the
// Article 19 base year, otherwise the progress of the article with the baseline and the current
// year built from the draft's progress entries.

import { fail } from "./code-failure.js";
import { decimalEntry } from "./decimal-entry.js";
import { article19Progress } from "./article19-progress.js";
import { article20Progress } from "./article20-progress.js";

/**
 * @typedef {import("./draft-forms.js").Draft} Draft
 * @typedef {import("./article-summary.js").ArticleSummary} ArticleSummary
 *
 * @typedef {{ kind: "not-ready" }
 *   | { kind: "base-year", intensityKg: number, unit: string | null }
 *   | { kind: "unconfirmed" }
 *   | { kind: "article19", progress: ReturnType<typeof article19Progress> }
 *   | { kind: "article20", progress: ReturnType<typeof article20Progress>, targeted: boolean }} DraftProgress
 */

/**
 * Whether the draft is an Article 19 draft reported in its own base year.
 * @param {Draft} draft
 * @param {ArticleSummary | null} summary
 */
export function isBaseYearReport(draft, summary) {
  return draft.article === 19 && summary?.rules != null && summary.rules.baseYear === summary.year;
}

/**
 * @param {{ draft: Draft, summary: ArticleSummary, invalid: number, comparable: boolean }} input
 * @returns {DraftProgress} fails with a code when an entry is missing or invalid
 */
export function draftProgress({ draft, summary, invalid, comparable }) {
  if (invalid > 0 || !summary.arithmeticReady) return { kind: "not-ready" };
  const p = draft.progress;
  const net = /** @type {number} */ (
    summary.recordedWorkbookNetCo2e ?? summary.netBeforeOtherAdjustmentsCo2e
  );
  const currentQuantity = decimalEntry(p.currentQuantity);
  if (isBaseYearReport(draft, summary)) {
    if (!(currentQuantity > 0) || p.currentEvidence.trim() === "") {
      fail("missing-characteristic-quantity-or-evidence");
    }
    return {
      kind: "base-year",
      intensityKg: (net * 1000) / currentQuantity,
      unit: summary.rules?.unit ?? null,
    };
  }
  if (!comparable) return { kind: "unconfirmed" };
  if (draft.article === 19) {
    const rules = summary.rules;
    const unit = rules?.unit ?? null;
    return {
      kind: "article19",
      progress: article19Progress({
        rules,
        baseline: {
          year: rules?.baseYear ?? null,
          netCo2e: decimalEntry(p.baselineNet, true),
          evidence: p.baselineEvidence,
          quantity: decimalEntry(p.baselineQuantity),
          unit,
        },
        current: {
          year: summary.year,
          netCo2e: net,
          evidence: p.currentEvidence,
          quantity: currentQuantity,
          unit,
          offsetCo2e: summary.adjustments?.totalOffsetCo2e ?? 0,
        },
        comparable: true,
      }),
    };
  }
  const targeted = [p.targetPct, p.targetYear, p.targetEvidence].some(
    (value) => value.trim() !== "",
  );
  return {
    kind: "article20",
    targeted,
    progress: article20Progress({
      baseline: {
        year: decimalEntry(p.baselineYear),
        netCo2e: decimalEntry(p.baselineNet, true),
        evidence: p.baselineEvidence,
      },
      current: { year: summary.year, netCo2e: net, evidence: p.currentEvidence },
      comparable: true,
      ...(targeted
        ? {
            target: {
              pct: decimalEntry(p.targetPct),
              year: decimalEntry(p.targetYear),
              evidence: p.targetEvidence,
            },
          }
        : {}),
    }),
  };
}
