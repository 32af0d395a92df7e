// A saved draft read back: every field checked against the blank's type and the limits, the
// objects rebuilt in the blank's field order, and every confirmation that must be given again
// against the current source inventory cleared. A failure names the part that is wrong.

import { CATEGORIES, SPECIAL_CATEGORIES } from "./categories.js";
import { fail } from "./code-failure.js";
import {
  ADJUSTMENT_KINDS,
  DRAFT_TEXT_FIELDS,
  GAS_FIELDS,
  GAS_GROUPS,
  PROGRESS_FIELDS,
  UNCERTAINTY_FIELDS,
  blankAdjustment,
  blankDraft,
  blankProgress,
  blankSpecial,
} from "./draft-forms.js";
import { EXPORT_INPUT_KEYS } from "./export-input-keys.js";
import { NITROGEN_METHODS, PROCESS_MODES, SPECIAL_METHODS } from "./special-fields.js";
import { isObject } from "./source-checks.js";
import { LIMITS } from "./workspace-limits.js";

/**
 * @typedef {import("./draft-forms.js").Draft} Draft
 * @typedef {import("./draft-forms.js").SourceForm} SourceForm
 * @typedef {import("./draft-forms.js").SpecialForm} SpecialForm
 * @typedef {{ key: string, fingerprint: string, values: Record<string, string> }} ExportInputEntry
 * @typedef {{ draft: Draft, exportInputs: ExportInputEntry[] }} ValidatedDraft
 */

const COVERAGE_STATUSES = Object.freeze(["unknown", "recorded", "na"]);
const UNCERTAINTY_MODES = Object.freeze(["", "quantitative", "qualitative"]);
const UNCERTAINTY_LEVELS = Object.freeze(["", "low", "medium", "high"]);
/** @type {ReadonlyArray<string>} */
const METHOD_KEYS = Object.freeze(SPECIAL_METHODS.map((method) => method.key));
const EXPORT_KEYS = new Set(EXPORT_INPUT_KEYS);
const ADJUSTMENT_KEYS = Object.keys(blankAdjustment("", ""));

/**
 * @param {unknown} value
 * @param {number} limit
 * @returns {value is string}
 */
const textWithin = (value, limit) => typeof value === "string" && value.length <= limit;

/**
 * Whether `value` has the type of `blank` (texts within `limit`).
 * @param {unknown} value
 * @param {unknown} blank
 * @param {number} limit
 */
function sameType(value, blank, limit) {
  if (typeof blank === "string") return textWithin(value, limit);
  return typeof value === typeof blank;
}

/**
 * @param {unknown} value
 * @returns {SpecialForm}
 */
export function validateSpecial(value) {
  if (!isObject(value)) fail("special-data");
  const special = blankSpecial();
  for (const [key, blank] of Object.entries(special)) {
    if (key === "gases") continue;
    if (!sameType(value[key], blank, LIMITS.formText)) fail("special-field");
    special[key] = value[key];
  }
  if (
    !METHOD_KEYS.includes(special.method) ||
    !PROCESS_MODES.includes(special.processMode) ||
    !NITROGEN_METHODS.includes(special.nitrogenMethod)
  ) {
    fail("special-method");
  }
  const gases = value.gases;
  if (!Array.isArray(gases) || gases.length > LIMITS.gases) fail("gas-list");
  special.gases = gases.map((gas) => {
    if (!isObject(gas)) fail("gas-field");
    /** @type {Record<string, string>} */
    const entry = {};
    for (const key of GAS_FIELDS) {
      if (!textWithin(gas[key], LIMITS.formText)) fail("gas-field");
      entry[key] = gas[key];
    }
    if (!GAS_GROUPS.includes(entry.group)) fail("gas-group");
    return /** @type {import("./draft-forms.js").GasForm} */ (entry);
  });
  return special;
}

/**
 * @param {Record<string, any>} value
 * @returns {SourceForm}
 */
function validateSource(value) {
  /** @param {string} key */
  const field = (key) => {
    const text = value[key];
    if (!textWithin(text, LIMITS.loadedSourceText)) fail("row field");
    return text;
  };
  /** A link field may be absent in a saved source. @param {string} key */
  const link = (key) => (value[key] === undefined ? "" : field(key));
  // Written out field by field, in the form's order, so every source has the same shape.
  /** @type {SourceForm} */
  const source = {
    id: value.id,
    category: value.category,
    label: field("label"),
    evidence: field("evidence"),
    boundaryEvidence: field("boundaryEvidence"),
    boundary: field("boundary"),
    country: field("country"),
    ets: field("ets"),
    fuel: field("fuel"),
    supplier: field("supplier"),
    unit: field("unit"),
    amount: field("amount"),
    bio: field("bio"),
    bioEvidence: field("bioEvidence"),
    density: field("density"),
    densityEvidence: field("densityEvidence"),
    energyType: field("energyType"),
    co2: field("co2"),
    ch4: field("ch4"),
    n2o: field("n2o"),
    factorEvidence: field("factorEvidence"),
    linkedId: link("linkedId"),
    linkedFingerprint: link("linkedFingerprint"),
    linkedPermit: link("linkedPermit"),
    siteId: link("siteId"),
    allocated: link("allocated"),
    allocationEvidence: link("allocationEvidence"),
  };
  if (SPECIAL_CATEGORIES.includes(source.category)) {
    source.special = validateSpecial(value.special);
    if (source.linkedId !== "") fail("invalid special link");
  }
  return source;
}

/**
 * @param {SourceForm[]} rows
 */
function checkLinks(rows) {
  /** @type {Set<string>} */
  const transferred = new Set();
  for (const source of rows) {
    if (source.linkedId === "") {
      const linkLike =
        source.id.startsWith("general-") ||
        source.id.startsWith("allocation-") ||
        source.linkedFingerprint !== "" ||
        source.linkedPermit !== "" ||
        source.allocated !== "" ||
        source.allocationEvidence !== "";
      if (linkLike) fail("invalid link");
      continue;
    }
    if (
      source.linkedFingerprint === "" ||
      (source.allocated !== "" && source.allocated !== "yes")
    ) {
      fail("invalid link");
    }
    if (source.allocated === "yes") {
      const valid =
        source.id.startsWith("allocation-") &&
        source.siteId !== "" &&
        source.allocationEvidence.trim() !== "";
      if (!valid) fail("invalid allocation");
    } else {
      if (source.id !== `general-${source.linkedId}` || transferred.has(source.linkedId)) {
        fail("duplicate or invalid link");
      }
      transferred.add(source.linkedId);
    }
  }
}

/** Parts of an export item or adjustment that an older version also fingerprinted. */
const LEGACY_FINGERPRINT_KEYS = Object.freeze(["uncertainty", "confirmed", "noDoubleCount"]);

/**
 * An older version fingerprinted the whole export item or adjustment; the current form leaves
 * out the uncertainty assessment and the confirmations.
 * @param {string} fingerprint
 * @returns {string}
 */
function currentFingerprint(fingerprint) {
  let parsed;
  try {
    parsed = JSON.parse(fingerprint);
  } catch {
    return fingerprint;
  }
  if (!isObject(parsed)) return fingerprint;
  for (const key of LEGACY_FINGERPRINT_KEYS) delete parsed[key];
  return JSON.stringify(parsed);
}

/**
 * @param {unknown} value
 * @param {Set<string>} keys the draft's source IDs and "adjustment:" + its adjustment IDs
 * @param {boolean} current whether the fingerprints are of the current form
 * @returns {ExportInputEntry[]}
 */
function validateExportInputs(value, keys, current) {
  if (value === undefined) return [];
  if (!Array.isArray(value) || value.length > LIMITS.exportInputs) fail("export-inputs");
  /** @type {Set<string>} */
  const seen = new Set();
  return value.map((entry) => {
    const valid =
      isObject(entry) &&
      typeof entry.key === "string" &&
      keys.has(entry.key) &&
      !seen.has(entry.key) &&
      textWithin(entry.fingerprint, LIMITS.exportFingerprint) &&
      isObject(entry.values);
    if (!valid) fail("export-input-record");
    seen.add(entry.key);
    /** @type {Record<string, string>} */
    const values = {};
    for (const [key, text] of Object.entries(entry.values)) {
      if (!EXPORT_KEYS.has(key) || !textWithin(text, LIMITS.formText)) fail("export-input-value");
      values[key] = text;
    }
    const fingerprint = current ? entry.fingerprint : currentFingerprint(entry.fingerprint);
    return { key: entry.key, fingerprint, values };
  });
}

/**
 * @param {unknown} value
 * @param {19 | 20} article
 * @param {boolean} current whether the file is of the current version, which must carry the
 *   progress, adjustment and uncertainty fields
 * @returns {ValidatedDraft}
 */
export function validateDraft(value, article, current) {
  if (
    !isObject(value) ||
    value.article !== article ||
    !Array.isArray(value.rows) ||
    value.rows.length > LIMITS.sources
  ) {
    fail("schema");
  }
  const draft = blankDraft(article);
  for (const [key, blank] of DRAFT_TEXT_FIELDS) {
    const field = !current && value[key] === undefined ? blank : value[key];
    if (!textWithin(field, LIMITS.formText)) fail("field");
    draft[key] = field;
  }
  const confirmed = value.adjustmentsConfirmed;
  if (!(confirmed === undefined && !current) && typeof confirmed !== "boolean") fail("field");

  const adjustments = value.adjustmentRecords;
  if (adjustments === undefined) {
    if (current) fail("missing progress fields");
  } else {
    if (!Array.isArray(adjustments) || adjustments.length > LIMITS.adjustments) {
      fail("adjustments");
    }
    /** @type {Set<string>} */
    const ids = new Set();
    draft.adjustmentRecords = adjustments.map((entry) => {
      const keys = isObject(entry) ? Object.keys(entry) : [];
      const exact =
        keys.length === ADJUSTMENT_KEYS.length &&
        ADJUSTMENT_KEYS.every((key) => keys.includes(key));
      const blank = blankAdjustment("", "");
      if (!exact) fail("adjustment field");
      for (const key of ADJUSTMENT_KEYS) {
        const typed = /** @type {Record<string, any>} */ (blank);
        if (!sameType(entry[key], typed[key], LIMITS.formText)) fail("adjustment field");
        typed[key] = entry[key];
      }
      const known = ADJUSTMENT_KINDS[article].includes(blank.kind);
      if (blank.id === "" || ids.has(blank.id) || !known) fail("adjustment kind or ID");
      ids.add(blank.id);
      return blank;
    });
  }

  const progress = value.progress;
  if (progress === undefined) {
    if (current) fail("missing progress fields");
  } else {
    if (!isObject(progress)) fail("progress field");
    draft.progress = blankProgress();
    for (const key of PROGRESS_FIELDS) {
      if (!textWithin(progress[key], LIMITS.formText)) fail("progress field");
      draft.progress[key] = progress[key];
    }
  }

  const uncertainty = value.uncertainty;
  if (uncertainty === undefined) {
    if (current) fail("missing uncertainty records");
  } else {
    if (!Array.isArray(uncertainty) || uncertainty.length > LIMITS.uncertaintyRecords) {
      fail("uncertainty");
    }
    /** @type {Set<string>} */
    const ids = new Set();
    draft.uncertainty = uncertainty.map((entry) => {
      if (!isObject(entry)) fail("uncertainty field");
      /** @type {Record<string, string>} */
      const record = {};
      for (const key of UNCERTAINTY_FIELDS) {
        const limit = key === "snapshot" ? LIMITS.uncertaintySnapshot : LIMITS.formText;
        if (!textWithin(entry[key], limit)) fail("uncertainty field");
        record[key] = entry[key];
      }
      const valid =
        /^(?:source|adjustment):./su.test(record.id) &&
        !ids.has(record.id) &&
        UNCERTAINTY_MODES.includes(record.mode) &&
        UNCERTAINTY_LEVELS.includes(record.level);
      if (!valid) fail("uncertainty record");
      ids.add(record.id);
      record.snapshot = "";
      return /** @type {import("./draft-forms.js").UncertaintyRecord} */ (record);
    });
  }
  // Review against the current source inventory again after every load.
  draft.adjustmentsConfirmed = false;
  for (const adjustment of draft.adjustmentRecords) adjustment.noDoubleCount = false;

  /** @type {Set<string>} */
  const sourceIds = new Set();
  draft.rows = value.rows.map((row) => {
    const valid =
      isObject(row) &&
      CATEGORIES.includes(row.category) &&
      typeof row.id === "string" &&
      row.id !== "" &&
      !sourceIds.has(row.id);
    if (!valid) fail("row");
    sourceIds.add(row.id);
    return validateSource(row);
  });
  checkLinks(draft.rows);

  const coverage = value.coverage;
  if (!isObject(coverage)) fail("coverage");
  for (const category of CATEGORIES) {
    const entry = coverage[category];
    const valid =
      isObject(entry) &&
      COVERAGE_STATUSES.includes(entry.status) &&
      textWithin(entry.evidence, LIMITS.formText);
    if (!valid) fail("coverage");
    draft.coverage[category] = { status: entry.status, evidence: entry.evidence };
  }

  const adjustmentIds = new Set(draft.adjustmentRecords.map((entry) => entry.id));
  draft.uncertainty = draft.uncertainty.filter((record) =>
    record.id.startsWith("source:")
      ? sourceIds.has(record.id.slice("source:".length))
      : adjustmentIds.has(record.id.slice("adjustment:".length)),
  );
  const keys = new Set([...sourceIds, ...[...adjustmentIds].map((id) => `adjustment:${id}`)]);
  return { draft, exportInputs: validateExportInputs(value.exportInputs, keys, current) };
}
