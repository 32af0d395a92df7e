// The input of the workbook mappings, built from the active draft: only a 2025 draft whose
// sources are all valid, inside the boundary and confirmed can be exported, and every uncertainty
// assessment it carries must be confirmed against the current data. The codes are checked in a
// fixed order so the first open requirement is the one shown.

import { fail } from "./code-failure.js";
import { decimalEntry } from "./decimal-entry.js";
import { adjustmentRecord } from "./draft-calculation.js";
import { PROGRESS_FIELDS } from "./draft-forms.js";
import { assessmentSnapshot } from "./confirmation-contexts.js";
import { readUncertainty } from "./uncertainty-assessment.js";

/**
 * @typedef {import("./draft-forms.js").Draft} Draft
 * @typedef {import("./draft-forms.js").UncertaintyRecord} UncertaintyRecord
 * @typedef {import("./draft-calculation.js").DraftCalculation} DraftCalculation
 * @typedef {import("./owner-identity.js").Identity} Identity
 * @typedef {import("./factor-lookups.js").FactorLookups} FactorLookups
 *
 * @typedef {object} ExportContext
 * @property {Draft} draft
 * @property {DraftCalculation} calculation
 * @property {Identity} owner
 * @property {FactorLookups} lookups
 * @property {unknown[]} scope the uncertainty scope context of the draft
 * @property {boolean} forExport the export itself, not its display, needs a ready summary
 */

const EXPORT_YEAR = 2025;
const TARGET_FIELDS = Object.freeze(["targetPct", "targetYear", "targetEvidence"]);

/** @param {string} text */
const blank = (text) => text.trim() === "";

/**
 * The assessment as the mappings take it: nothing without a mode, else a valid one confirmed
 * against `snapshot`.
 * @param {UncertaintyRecord | undefined} record
 * @param {string} snapshot
 */
export function confirmedUncertainty(record, snapshot) {
  if (record === undefined || record.mode === "") return null;
  const read = readUncertainty(record);
  if (read === null || record.snapshot !== snapshot) fail("unconfirmed-uncertainty");
  return read.mode === "quantitative"
    ? { mode: read.mode, pct: read.pct, evidence: record.evidence, confirmed: true }
    : { mode: read.mode, level: read.level, evidence: record.evidence, confirmed: true };
}

/**
 * @param {ExportContext} context
 * @returns {Record<string, any>}
 */
export function buildExportInput({ draft, calculation, owner, lookups, scope, forExport }) {
  const year = Number(owner.year);
  if (year !== EXPORT_YEAR) fail("preview-requires-2025-gwp");
  if (draft.rows.length === 0) fail("missing-recorded-sources");
  const { summary, invalid, records } = calculation;
  if (forExport && !summary.arithmeticReady) fail("incomplete-inventory");
  const results = summary.calculated.results;
  if (
    draft.scopeStatus !== "confirmed" ||
    invalid.length > 0 ||
    results.length !== draft.rows.length ||
    summary.excludedSourceIds.length > 0
  ) {
    fail("preview-requires-valid-sources");
  }

  const assessments = new Map(draft.uncertainty.map((record) => [record.id, record]));
  const adjustments = draft.adjustmentRecords.map((form) => ({
    ...adjustmentRecord(form, year),
    uncertainty: confirmedUncertainty(
      assessments.get(`adjustment:${form.id}`),
      assessmentSnapshot(scope, form),
    ),
  }));
  if (adjustments.length > 0 && (!draft.adjustmentsConfirmed || summary.adjustments === null)) {
    fail("unconfirmed-export-adjustments");
  }

  const progress = draft.progress;
  if (!blank(progress.baselineNet) && !(decimalEntry(progress.baselineNet, true) > 0)) {
    fail("excel-positive-baseline");
  }
  const entered = PROGRESS_FIELDS.some((key) => !blank(progress[key]));
  /** @type {Record<string, any>} */
  const extra = {};
  if (draft.article === 19) {
    const rules = /** @type {NonNullable<typeof summary.rules>} */ (summary.rules);
    const baseOnly = rules.status === "new-entrant-base-only" && rules.baseYear === EXPORT_YEAR;
    if (!(rules.status === "existing" && rules.baseYear === 2019) && !baseOnly) {
      fail("a19-template-target-review");
    }
    if (
      (entered || baseOnly) &&
      (!summary.arithmeticReady ||
        !blank(progress.baselineYear) ||
        TARGET_FIELDS.some((key) => !blank(progress[key])))
    ) {
      fail("a19-incomplete-progress");
    }
    const currentQuantity = decimalEntry(progress.currentQuantity);
    if (
      baseOnly &&
      (!blank(progress.baselineNet) ||
        !blank(progress.baselineQuantity) ||
        !blank(progress.baselineEvidence) ||
        blank(progress.currentEvidence) ||
        !(currentQuantity > 0))
    ) {
      fail("a19-base-only-review");
    }
    extra.permit = {
      id: draft.permitId,
      group: Number(draft.group),
      activityCode: draft.activityCode,
      scopeEvidence: draft.scopeEvidence,
    };
    extra.rules = rules;
    extra.progress = baseOnly
      ? { baseOnly: true, currentQuantity, currentEvidence: progress.currentEvidence }
      : entered
        ? {
            baselineNet: decimalEntry(progress.baselineNet, true),
            baselineQuantity: decimalEntry(progress.baselineQuantity),
            currentQuantity,
            baselineEvidence: progress.baselineEvidence,
            currentEvidence: progress.currentEvidence,
          }
        : null;
  } else if (entered) {
    if (
      !summary.arithmeticReady ||
      !blank(progress.baselineQuantity) ||
      !blank(progress.currentQuantity)
    ) {
      fail("a20-incomplete-progress");
    }
    extra.progress = {
      baselineYear: decimalEntry(progress.baselineYear),
      baselineNet: decimalEntry(progress.baselineNet, true),
      baselineEvidence: progress.baselineEvidence,
      currentEvidence: progress.currentEvidence,
      target: TARGET_FIELDS.some((key) => !blank(progress[key]))
        ? {
            pct: decimalEntry(progress.targetPct),
            year: decimalEntry(progress.targetYear),
            evidence: progress.targetEvidence,
          }
        : null,
    };
  }

  const forms = new Map(draft.rows.map((form) => [form.id, form]));
  const suppliers = lookups.suppliers(year);
  const rows = results.map((result, at) => {
    const form = /** @type {import("./draft-forms.js").SourceForm} */ (forms.get(result.id));
    return {
      row: records[at],
      result,
      fuel: form.fuel,
      label: form.label.trim() === "" ? form.id : form.label,
      supplierLabel:
        form.category === "2.1"
          ? (suppliers.find((supplier) => supplier.id === form.supplier)?.en ?? form.supplier)
          : "",
      uncertainty: confirmedUncertainty(
        assessments.get(`source:${form.id}`),
        assessmentSnapshot(scope, form, result),
      ),
    };
  });

  return {
    year,
    article: draft.article,
    identity: { ...owner },
    gwp: lookups.gwp(year),
    rows,
    adjustments,
    adjustmentsConfirmed: draft.adjustmentsConfirmed,
    ...(extra.progress === undefined ? {} : { progress: extra.progress }),
    ...(draft.article === 19 ? { permit: extra.permit, rules: extra.rules } : {}),
  };
}
