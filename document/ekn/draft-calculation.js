// One draft calculated for results, progress, uncertainty, the report and the export: each
// source is checked against its installation, its link to the general inventory and the linked
// budget, then normalised; the valid records go to the article summary. A draft with any invalid
// source is never arithmetic-ready, though its valid subtotal is still shown.

import { fail, isCodeFailure } from "./code-failure.js";
import { decimalEntry } from "./decimal-entry.js";
import { draftProfile } from "./draft-profile.js";
import { issueCode } from "./issue-code.js";
import { linkedBudget } from "./linked-budget.js";
import { overlapKey } from "./overlap-key.js";
import { duplicatePermit } from "./permit-key.js";
import { siteCheck } from "./site-check.js";
import { normaliseSource } from "./normalise-source.js";
import { summarizeArticle } from "./article-summary.js";
import { allocationState } from "./transfer-state.js";

/**
 * @typedef {import("./draft-forms.js").Draft} Draft
 * @typedef {import("./draft-forms.js").Installation} Installation
 * @typedef {import("./draft-forms.js").AdjustmentForm} AdjustmentForm
 * @typedef {import("./owner-identity.js").Identity} Identity
 * @typedef {import("./factor-lookups.js").FactorLookups} FactorLookups
 * @typedef {import("./article-summary.js").ArticleSummary} ArticleSummary
 *
 * @typedef {object} DraftContext
 * @property {Identity} owner
 * @property {FactorLookups} lookups
 * @property {Installation[]} sites
 * @property {Draft[]} articleDrafts the drafts of the draft's article: every Article 19 permit
 *   draft, or the one Article 20 draft
 * @property {ReadonlyMap<string, unknown>} candidates transfer candidates by general activity ID
 * @property {ReadonlyMap<unknown, string>} [linkStates] allocation states of the draft's linked
 *   sources, when the caller already has them
 *
 * @typedef {object} DraftCalculation
 * @property {ArticleSummary} summary
 * @property {Array<{ id: string, code: string }>} invalid
 * @property {Record<string, any>[]} records the normalised valid source records, in order
 */

/**
 * @param {Draft} draft
 * @returns {string} the permit a link of this draft is checked against
 */
export const linkPermit = (draft) => (draft.article === 19 ? draft.permitId : "");

/**
 * @param {AdjustmentForm} adjustment
 * @param {number} year
 */
export function adjustmentRecord(adjustment, year) {
  return {
    id: adjustment.id,
    claimId: adjustment.claimId,
    kind: adjustment.kind,
    amount: decimalEntry(adjustment.amount),
    unit: adjustment.kind === "energy-certificate" ? "MWh" : "t CO2e",
    year,
    evidence: adjustment.evidence,
    confirmed: adjustment.confirmed,
    noDoubleCount: adjustment.noDoubleCount,
  };
}

/**
 * The drafts of an article reduced, per general activity, to the sources linked to it, so that
 * each budget reads only its own links.
 * @param {Draft[]} drafts
 * @returns {Map<string, Draft[]>}
 */
function linksByActivity(drafts) {
  /** @type {Map<string, Draft[]>} */
  const found = new Map();
  for (const draft of drafts) {
    /** @type {Map<string, Draft>} */
    const own = new Map();
    for (const source of draft.rows) {
      if (source.linkedId === "") continue;
      let part = own.get(source.linkedId);
      if (!part) {
        const links = { article: draft.article, permitId: draft.permitId, rows: [] };
        part = /** @type {Draft} */ (/** @type {unknown} */ (links));
        own.set(source.linkedId, part);
        const list = found.get(source.linkedId);
        if (list) list.push(part);
        else found.set(source.linkedId, [part]);
      }
      part.rows.push(source);
    }
  }
  return found;
}

/**
 * @param {Draft} draft its adjustment review already re-checked
 * @param {DraftContext} context
 * @returns {DraftCalculation}
 */
export function calculateDraft(draft, context) {
  const { owner, lookups, sites, articleDrafts, candidates } = context;
  const year = Number(owner.year);
  if (draft.article === 19 && duplicatePermit(draft, articleDrafts)) {
    fail("duplicate-environmental-permit");
  }
  const permit = linkPermit(draft);
  /** @type {Set<string>} */
  const linkedKeys = new Set();
  for (const source of draft.rows) {
    const key = source.linkedId !== "" ? overlapKey(source) : null;
    if (key !== null) linkedKeys.add(key);
  }
  /** @type {Map<string, import("./linked-budget.js").LinkedBudget>} */
  const budgets = new Map();
  /** @type {Map<string, Draft[]> | null} */
  let linksById = null;
  /** @param {string} linkedId */
  const budget = (linkedId) => {
    let found = budgets.get(linkedId);
    if (!found) {
      linksById ??= linksByActivity(articleDrafts);
      found = linkedBudget(linkedId, candidates.get(linkedId), linksById.get(linkedId) ?? []);
      budgets.set(linkedId, found);
    }
    return found;
  };

  /** @type {Array<{ id: string, code: string }>} */
  const invalid = [];
  /** @type {Record<string, any>[]} */
  const records = [];
  for (const source of draft.rows) {
    let code = siteCheck(source, sites);
    if (code === null && source.linkedId !== "") {
      const state =
        context.linkStates?.get(source) ??
        allocationState(source, candidates.get(source.linkedId), permit);
      if (state !== "current") code = issueCode(`linked-activity-${state}`);
      const status = code === null ? budget(source.linkedId).status : "current";
      if (status !== "current") code = issueCode(`linked-budget-${status}`);
    }
    if (code === null && source.linkedId === "") {
      const key = overlapKey(source);
      if (key !== null && linkedKeys.has(key)) code = issueCode("manual-linked-overlap-review");
    }
    if (code === null) {
      try {
        records.push(normaliseSource(draft, source, { year, owner, lookups }));
      } catch (error) {
        if (!isCodeFailure(error)) throw error;
        code = error.code;
      }
    }
    if (code !== null) invalid.push({ id: source.id, code });
  }

  const summary = summarizeArticle({
    profile: draftProfile(draft, owner),
    rows: records,
    gwp: lookups.gwp(year),
    coverage: draft.coverage,
    adjustmentRecords: draft.adjustmentRecords.map((entry) => adjustmentRecord(entry, year)),
    adjustmentsConfirmed: draft.adjustmentsConfirmed,
  });
  if (invalid.length > 0) summary.arithmeticReady = false;
  return { summary, invalid, records };
}
