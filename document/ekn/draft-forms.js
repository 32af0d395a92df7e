// The forms of the climate-law workspace with their blank values. Every object is built here in
// one fixed field order, because whether a draft has work is a comparison of JSON texts and the
// saved bytes must not depend on how an object came to be.

import { CATEGORIES, SPECIAL_CATEGORIES } from "./categories.js";
import { SPECIAL_FIELD_KEYS } from "./special-fields.js";

/**
 * @typedef {{ status: string, evidence: string }} CoverageEntry
 * @typedef {{ group: string, name: string, amount: string, gwp: string, source: string }} GasForm
 * @typedef {Record<string, any> & {
 *   method: string, processMode: string, nitrogenMethod: string, factorSource: string,
 *   noFluorinated: boolean, gases: GasForm[]
 * }} SpecialForm
 * @typedef {Record<string, any> & { id: string, category: string, special?: SpecialForm }} SourceForm
 * @typedef {{
 *   id: string, claimId: string, kind: string, amount: string, evidence: string,
 *   confirmed: boolean, noDoubleCount: boolean
 * }} AdjustmentForm
 * @typedef {{
 *   id: string, mode: string, pct: string, level: string, evidence: string, snapshot: string
 * }} UncertaintyRecord
 * @typedef {{ id: string, name: string, address: string, country: string }} Installation
 * @typedef {Record<string, any> & {
 *   article: 19 | 20, rows: SourceForm[], coverage: Record<string, CoverageEntry>,
 *   adjustmentsConfirmed: boolean, adjustmentRecords: AdjustmentForm[],
 *   progress: Record<string, string>, uncertainty: UncertaintyRecord[]
 * }} Draft
 */

/** The plain (text) fields of a draft, in order, with their blank values. */
export const DRAFT_TEXT_FIELDS = Object.freeze([
  ["scopeStatus", "review"],
  ["scopeEvidence", ""],
  ["permitId", ""],
  ["permitClass", ""],
  ["group", ""],
  ["activityCode", ""],
  ["etsStatus", "unknown"],
  ["operationBasis", "approval-or-notification"],
  ["operationDate", ""],
  ["electrifiedDate", ""],
  ["waterConnectedDate", ""],
  ["qualifyingHotel", ""],
  ["electricityOnly", ""],
  ["electricityOnlyEvidence", ""],
  ["exclusionReason", ""],
]);

export const PROGRESS_FIELDS = Object.freeze([
  "baselineYear",
  "baselineNet",
  "baselineQuantity",
  "baselineEvidence",
  "currentQuantity",
  "currentEvidence",
  "targetPct",
  "targetYear",
  "targetEvidence",
]);

/** Source-form fields before the special form, in order, with their blank values. */
const SOURCE_HEAD = Object.freeze(["label", "evidence", "boundaryEvidence"]);
/** The link fields of a source, changed only by transfers, allocations and installation
 * assignment; a saved source may lack them. */
export const LINK_FIELDS = Object.freeze([
  "linkedId",
  "linkedFingerprint",
  "linkedPermit",
  "siteId",
  "allocated",
  "allocationEvidence",
]);

/** Every text field of a source form after `id` and `category`, in order. */
export const SOURCE_TEXT_FIELDS = Object.freeze([
  ...SOURCE_HEAD,
  "boundary",
  "country",
  "ets",
  "fuel",
  "supplier",
  "unit",
  "amount",
  "bio",
  "bioEvidence",
  "density",
  "densityEvidence",
  "energyType",
  "co2",
  "ch4",
  "n2o",
  "factorEvidence",
  ...LINK_FIELDS,
]);

export const ADJUSTMENT_KINDS = Object.freeze({
  19: Object.freeze(["removal", "storage", "carbon-credit", "energy-certificate"]),
  20: Object.freeze(["removal", "storage"]),
});

export const GAS_GROUPS = Object.freeze(["hfc", "pfc", "sf6", "nf3"]);
export const GAS_FIELDS = Object.freeze(["group", "name", "amount", "gwp", "source"]);
export const UNCERTAINTY_FIELDS = Object.freeze([
  "id",
  "mode",
  "pct",
  "level",
  "evidence",
  "snapshot",
]);

/** @returns {Record<string, CoverageEntry>} */
export function blankCoverage() {
  return Object.fromEntries(CATEGORIES.map((category) => [category, blankCoverageEntry()]));
}

/** @returns {CoverageEntry} */
export function blankCoverageEntry() {
  return { status: "unknown", evidence: "" };
}

/** @returns {Record<string, string>} */
export function blankProgress() {
  return Object.fromEntries(PROGRESS_FIELDS.map((key) => [key, ""]));
}

/**
 * @param {19 | 20} article
 * @returns {Draft}
 */
export function blankDraft(article) {
  return /** @type {Draft} */ ({
    article,
    ...Object.fromEntries(DRAFT_TEXT_FIELDS),
    rows: [],
    coverage: blankCoverage(),
    adjustmentsConfirmed: false,
    adjustmentRecords: [],
    progress: blankProgress(),
    uncertainty: [],
  });
}

const BLANK_TEXTS = { 19: JSON.stringify(blankDraft(19)), 20: JSON.stringify(blankDraft(20)) };

/**
 * Whether a draft differs from a blank draft of its article.
 * @param {Draft} draft
 */
export function draftHasWork(draft) {
  // Any entry in a list already makes the texts differ; only the rest needs comparing.
  if (draft.rows.length > 0 || draft.adjustmentRecords.length > 0 || draft.uncertainty.length > 0) {
    return true;
  }
  return JSON.stringify(draft) !== BLANK_TEXTS[draft.article];
}

/** @returns {GasForm} */
export function blankGas() {
  return { group: "hfc", name: "", amount: "", gwp: "", source: "" };
}

/** @returns {SpecialForm} */
export function blankSpecial() {
  return /** @type {SpecialForm} */ ({
    method: "refrigerant-replenishment",
    processMode: "direct",
    nitrogenMethod: "measured-loads",
    factorSource: "",
    noFluorinated: false,
    gases: [],
    ...Object.fromEntries(SPECIAL_FIELD_KEYS.map((key) => [key, ""])),
  });
}

/**
 * A blank manual source of `category`.
 * @param {string} id
 * @param {string} category
 * @returns {SourceForm}
 */
export function blankSource(id, category) {
  /** @type {SourceForm} */
  const source = {
    id,
    category,
    label: "",
    evidence: "",
    boundaryEvidence: "",
    boundary: "review",
    country: "GR",
    ets: "unknown",
    fuel: "",
    supplier: "",
    unit: category.startsWith("2.") ? "kWh" : "kWh NCV",
    amount: "",
    bio: "",
    bioEvidence: "",
    density: "",
    densityEvidence: "",
    energyType: "heat",
    co2: "",
    ch4: "",
    n2o: "",
    factorEvidence: "",
    linkedId: "",
    linkedFingerprint: "",
    linkedPermit: "",
    siteId: "",
    allocated: "",
    allocationEvidence: "",
  };
  if (SPECIAL_CATEGORIES.includes(category)) source.special = blankSpecial();
  return source;
}

/**
 * @param {string} id
 * @param {string} kind
 * @returns {AdjustmentForm}
 */
export function blankAdjustment(id, kind) {
  return {
    id,
    claimId: "",
    kind,
    amount: "",
    evidence: "",
    confirmed: false,
    noDoubleCount: false,
  };
}

/**
 * @param {string} id "source:" or "adjustment:" followed by the ID
 * @returns {UncertaintyRecord}
 */
export function blankUncertainty(id) {
  return { id, mode: "", pct: "", level: "", evidence: "", snapshot: "" };
}

/**
 * @param {string} id
 * @returns {Installation}
 */
export function blankInstallation(id) {
  return { id, name: "", address: "", country: "GR" };
}

/**
 * A copy of a draft, field order kept, sharing nothing with it.
 * @param {Draft} draft
 * @returns {Draft}
 */
export function copyDraft(draft) {
  /** @type {Record<string, CoverageEntry>} */
  const coverage = {};
  for (const [category, entry] of Object.entries(draft.coverage)) coverage[category] = { ...entry };
  return {
    ...draft,
    rows: draft.rows.map((source) =>
      source.special
        ? {
            ...source,
            special: { ...source.special, gases: source.special.gases.map((gas) => ({ ...gas })) },
          }
        : { ...source },
    ),
    coverage,
    adjustmentRecords: draft.adjustmentRecords.map((entry) => ({ ...entry })),
    progress: { ...draft.progress },
    uncertainty: draft.uncertainty.map((record) => ({ ...record })),
  };
}

/**
 * A deep copy through JSON: keeps field order and drops nothing a form holds.
 * @template T
 * @param {T} value
 * @returns {T}
 */
export function copyForm(value) {
  return JSON.parse(JSON.stringify(value));
}
