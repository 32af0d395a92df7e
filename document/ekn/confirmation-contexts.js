// A confirmation counts only while what it confirmed is unchanged: each stores the JSON text of
// its context, and a later calculation compares that text with the current one.

/**
 * @typedef {import("./draft-forms.js").Draft} Draft
 * @typedef {import("./draft-forms.js").Installation} Installation
 * @typedef {import("./owner-identity.js").Identity} Identity
 */

/**
 * The context of the adjustment review: owner, installations, the draft without its progress
 * (so its sources, adjustments, review flag and uncertainty records), and the state of every
 * link to the general inventory.
 * @param {Draft} draft
 * @param {Identity} owner
 * @param {Installation[]} sites
 * @param {Array<[string, string]>} links linked ID and link state of each linked source
 * @returns {string}
 */
export function reviewContext(draft, owner, sites, links) {
  /** @type {Record<string, unknown>} */
  const withoutProgress = { ...draft };
  delete withoutProgress.progress;
  return JSON.stringify([owner.year, owner.taxId, sites, withoutProgress, links]);
}

/**
 * What an uncertainty assessment was made against, besides its own source or adjustment.
 * @param {Draft} draft
 * @param {Identity} owner
 * @param {Installation[]} sites
 * @returns {unknown[]}
 */
export function scopeContext(draft, owner, sites) {
  return [
    owner.year,
    owner.taxId,
    sites,
    draft.permitId,
    draft.scopeStatus,
    draft.scopeEvidence,
    draft.etsStatus,
    draft.permitClass,
    draft.group,
    draft.activityCode,
    draft.operationBasis,
    draft.operationDate,
    draft.electricityOnly,
    draft.electricityOnlyEvidence,
  ];
}

/**
 * The confirmation text of an assessment: the scope context with the source form and its
 * result, or with the adjustment form.
 * @param {unknown[]} scope
 * @param {unknown} form
 * @param {unknown} [result] omitted for an adjustment
 * @returns {string}
 */
export function assessmentSnapshot(scope, form, result) {
  return JSON.stringify(result === undefined ? [scope, form] : [scope, form, result]);
}
