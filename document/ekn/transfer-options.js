// What the transfer list offers for each general activity, and the sources a transfer or an
// allocation creates. The workspace decides here which activities may be taken over; the
// screens only draw the answer.

import { blankSource } from "./draft-forms.js";
import { overlapKey } from "./overlap-key.js";
import { duplicatePermit, permitKey } from "./permit-key.js";
import { isUsableCandidate } from "./transfer-candidate.js";
import { transferState } from "./transfer-state.js";
import { linkPermit } from "./draft-calculation.js";

/**
 * @typedef {import("./draft-forms.js").Draft} Draft
 * @typedef {import("./draft-forms.js").SourceForm} SourceForm
 * @typedef {import("./draft-forms.js").Installation} Installation
 * @typedef {import("./transfer-candidate.js").TransferCandidate} TransferCandidate
 *
 * @typedef {"blocked" | "available" | "current" | "stale" | "overlap" | "used"} OptionStatus
 * @typedef {object} TransferOption
 * @property {string} id
 * @property {string} label
 * @property {TransferCandidate | null} candidate null when blocked
 * @property {string | null} reason the blocked reason
 * @property {OptionStatus} status
 * @property {boolean} selectable
 *
 * @typedef {{ siteId: string, ets: string, evidence: string, boundaryEvidence: string }} CommonBlock
 */

/**
 * Whether a manual source of the draft overlaps what `candidate` would bring.
 * @param {Draft} draft
 * @param {TransferCandidate} candidate
 */
export function overlapsManual(draft, candidate) {
  const key = overlapKey(candidate);
  return (
    key !== null &&
    draft.rows.some((source) => source.linkedId === "" && overlapKey(source) === key)
  );
}

/**
 * Whether the activity is already linked by another draft of the article, or allocated in this
 * one, so a full transfer would count it twice.
 * @param {Draft} draft
 * @param {Draft[]} articleDrafts
 * @param {string} id
 */
export function usedElsewhere(draft, articleDrafts, id) {
  if (draft.rows.some((source) => source.linkedId === id && source.allocated === "yes"))
    return true;
  return articleDrafts.some(
    (peer) => peer !== draft && peer.rows.some((source) => source.linkedId === id),
  );
}

/**
 * Whether the draft may take over activities at all: its permit must be given (Article 19) and
 * unique.
 * @param {Draft} draft
 * @param {Draft[]} articleDrafts
 */
export function permitAllowsTransfer(draft, articleDrafts) {
  if (draft.article !== 19) return true;
  return permitKey(draft.permitId) !== "" && !duplicatePermit(draft, articleDrafts);
}

/**
 * @param {Draft} draft
 * @param {Draft[]} articleDrafts
 * @param {Iterable<unknown>} candidates in general row order
 * @returns {TransferOption[]}
 */
export function transferOptions(draft, articleDrafts, candidates) {
  const allowed = permitAllowsTransfer(draft, articleDrafts);
  /** @type {TransferOption[]} */
  const options = [];
  for (const entry of candidates) {
    const offered = /** @type {{ id: string, label: string, reason?: string }} */ (entry);
    if (!isUsableCandidate(entry)) {
      options.push({
        id: offered.id,
        label: offered.label,
        candidate: null,
        reason: offered.reason ?? null,
        status: "blocked",
        selectable: false,
      });
      continue;
    }
    /** @type {OptionStatus} */
    let status = "available";
    const existing = draft.rows.find(
      (source) => source.linkedId === entry.id && source.allocated !== "yes",
    );
    if (usedElsewhere(draft, articleDrafts, entry.id)) status = "used";
    else if (existing)
      status = transferState(existing, entry, linkPermit(draft)) === "stale" ? "stale" : "current";
    else if (overlapsManual(draft, entry)) status = "overlap";
    options.push({
      id: entry.id,
      label: entry.label,
      candidate: entry,
      reason: null,
      status,
      selectable: allowed && (status === "available" || status === "stale"),
    });
  }
  return options;
}

/**
 * Whether the common evidence block is complete for the draft.
 * @param {Draft} draft
 * @param {CommonBlock} common
 * @param {Installation[]} sites
 */
export function commonBlockComplete(draft, common, sites) {
  const ets = common.ets === "non-ets" || (draft.article === 20 && common.ets === "ets");
  const site = sites.find((entry) => entry.id === common.siteId);
  const siteOk =
    sites.length === 0 ||
    (site !== undefined &&
      site.country === "GR" &&
      site.name.trim() !== "" &&
      site.address.trim() !== "");
  return (
    draft.scopeStatus === "confirmed" &&
    draft.scopeEvidence.trim() !== "" &&
    common.evidence.trim() !== "" &&
    common.boundaryEvidence.trim() !== "" &&
    ets &&
    siteOk
  );
}

/**
 * A linked source taking over the candidate's activity data: a full transfer, or an
 * allocation of `amount`.
 * @param {string} id
 * @param {Draft} draft
 * @param {TransferCandidate} candidate
 * @param {{ amount?: string, siteId?: string, allocationEvidence?: string }} [allocation]
 * @returns {SourceForm}
 */
export function linkedSource(id, draft, candidate, allocation) {
  const source = blankSource(id, candidate.category);
  source.label = candidate.label;
  source.fuel = candidate.fuel;
  source.supplier = candidate.supplier;
  source.unit = candidate.unit;
  source.amount = allocation ? (allocation.amount ?? "") : candidate.amount;
  source.density = candidate.density;
  source.densityEvidence = candidate.densityEvidence;
  source.energyType = candidate.energyType;
  source.linkedId = candidate.id;
  source.linkedFingerprint = candidate.fingerprint;
  source.linkedPermit = linkPermit(draft);
  if (allocation) {
    source.siteId = allocation.siteId ?? "";
    source.allocated = "yes";
    source.allocationEvidence = allocation.allocationEvidence ?? "";
  }
  return source;
}
