// The cell map of the Article 19 v1.3 workbook for a checked 2025 draft of one permit: the
// category cells of the Article 20 mapping moved to this workbook's rows, its own
// identification, permit and characteristic-unit cells, the base year or comparison, and the
// shared summary inputs. Only an existing installation (base 2019, 30 % by 2030) and a new
// entrant reporting its base year are exported; the workbook's target formulas fit no other.
import { fail } from "./code-failure.js";
import { isObject } from "./source-checks.js";
import { article19Text, isCellText, isGiven, SUMMARY_TEXT_LENGTH } from "./export-values.js";
import { a20InventoryPreviewData } from "./a20-workbook.js";
import { moveToA19Layout } from "./a19-layout-move.js";
import {
  A19_BASE_ONLY_WARNING,
  A19_GROUP_LABELS,
  A19_OLD,
  A19_UNIT_LABELS,
} from "./a19-template.js";
import { appendWorkbookSummary } from "./workbook-summary.js";
import { SHEET, WARNING_TEXT } from "./workbook-template.js";

/** @typedef {import("./workbook-cell-map.js").WorkbookCellMap} WorkbookCellMap */

/** @param {unknown} value */
const isAbsent = (value) => value === null || value === undefined;
/** @param {unknown} value @returns {value is number} */
const isPositive = (value) => typeof value === "number" && Number.isFinite(value) && value > 0;
/** @param {unknown} value trimmed text, or null for anything that is not a string */
const trimmed = (value) => (typeof value === "string" ? value.trim() : null);

/**
 * @param {Record<string, any>} rules
 * @param {number} year
 * @returns {boolean} true for a new entrant's base-only draft, false for an existing installation
 */
function templateCase(rules, year) {
  if (
    rules.status === "new-entrant-base-only" &&
    rules.baseYear === year &&
    isAbsent(rules.targetYear) &&
    isAbsent(rules.targetPct)
  ) {
    return true;
  }
  if (
    rules.status === "existing" &&
    rules.baseYear === 2019 &&
    rules.targetYear === 2030 &&
    rules.targetPct === 30
  ) {
    return false;
  }
  return fail("a19-template-target-review");
}

/**
 * Every source must lie outside the ETS and belong to exactly this permit and this taxpayer.
 * @param {unknown} items
 * @param {string} permitId
 * @param {unknown} taxId
 */
function checkBoundary(items, permitId, taxId) {
  if (!Array.isArray(items)) return;
  const permit = permitId.trim();
  const organisation = trimmed(taxId);
  for (const item of items) {
    if (!isObject(item) || !isObject(item.row)) continue;
    const { etsStatus, permitIds, taxId: sourceTaxId } = item.row;
    if (
      etsStatus !== "non-ets" ||
      !Array.isArray(permitIds) ||
      permitIds.length !== 1 ||
      trimmed(permitIds[0]) !== permit ||
      organisation === null ||
      trimmed(sourceTaxId) !== organisation
    ) {
      fail("a19-boundary-mismatch");
    }
  }
}

/**
 * @param {Record<string, any>} input the export input, `article` 19
 * @returns {WorkbookCellMap}
 */
export function a19InventoryPreviewData(input) {
  const data = isObject(input) ? input : {};
  const year = data.year;
  const rules = isObject(data.rules) ? data.rules : {};
  const baseOnly = templateCase(rules, year);
  const permit = isObject(data.permit) ? data.permit : {};
  const permitId = article19Text(permit.id) ?? fail("a19-missing-permit");
  const activityCode = article19Text(permit.activityCode) ?? fail("a19-missing-permit");
  const scopeEvidence = article19Text(permit.scopeEvidence) ?? fail("a19-missing-permit");
  const group = permit.group;
  if (!(typeof group === "number" && Object.hasOwn(A19_GROUP_LABELS, group)))
    fail("a19-missing-permit");
  const identity = isObject(data.identity) ? data.identity : {};
  checkBoundary(data.rows, permitId, identity.taxId);

  const cells = moveToA19Layout(a20InventoryPreviewData({ ...data, article: 19 }));
  const id = SHEET.identification;
  const summary = SHEET.summary;
  cells.set(id, "I8", year);
  cells.set(id, "H36", identity.org);
  cells.set(id, "H37", identity.taxId);
  cells.set(id, "H38", {
    value: A19_GROUP_LABELS[/** @type {keyof typeof A19_GROUP_LABELS} */ (group)],
    old: A19_OLD.group,
    oldType: "s",
  });
  cells.set(id, "K38", activityCode);
  if (isGiven(identity.kad)) cells.set(id, "H39", identity.kad);
  if (isGiven(identity.registeredOffice)) cells.set(id, "H45", identity.registeredOffice);
  const unit = rules.unit;
  const unitLabel =
    typeof unit === "string" && Object.hasOwn(A19_UNIT_LABELS, unit)
      ? A19_UNIT_LABELS[/** @type {keyof typeof A19_UNIT_LABELS} */ (unit)]
      : undefined;
  if (unitLabel) cells.set(id, "J22", { value: unitLabel, old: A19_OLD.unit, oldType: "s" });

  const notes = [
    WARNING_TEXT,
    `ΑΕΠΟ (αναγνωριστικό καταχώρισης): ${permitId}`,
    `Τεκμηρίωση υπαγωγής: ${scopeEvidence}`,
  ];
  const progress = data.progress;
  if (baseOnly) {
    if (!unitLabel) fail("a19-template-unit-unavailable");
    if (
      !isObject(progress) ||
      progress.baseOnly !== true ||
      progress.templateWarningAccepted !== true ||
      !isPositive(progress.currentQuantity) ||
      !isCellText(progress.currentEvidence, 1000)
    ) {
      fail("a19-base-only-review");
    }
    const adjustments = Array.isArray(data.adjustments) ? data.adjustments : [];
    if (adjustments.some((adjustment) => isObject(adjustment) && adjustment.amount > 0))
      fail("a19-base-only-adjustments-review");
    let net = 0;
    for (const item of /** @type {Record<string, any>[]} */ (data.rows))
      net += item.result.netAfterLandUseCo2e;
    if (!Number.isFinite(net)) fail("a19-base-only-review");
    cells.set(id, "I15", { value: year, old: A19_OLD.baseYear, oldType: "n" });
    cells.set(id, "H21", net);
    cells.set(id, "H22", progress.currentQuantity);
    cells.set(summary, "I16", progress.currentQuantity);
    cells.set(summary, "E38", A19_BASE_ONLY_WARNING);
    notes.push(A19_BASE_ONLY_WARNING, `Τεκμηρίωση έτους βάσης: ${progress.currentEvidence}`);
  } else if (!isAbsent(progress)) {
    if (!unitLabel) fail("a19-template-unit-unavailable");
    if (
      !isObject(progress) ||
      progress.baseOnly === true ||
      progress.comparable !== true ||
      typeof progress.recalculated !== "boolean" ||
      !isPositive(progress.baselineNet) ||
      !isPositive(progress.baselineQuantity) ||
      !isPositive(progress.currentQuantity) ||
      !isCellText(progress.baselineEvidence, 1000) ||
      !isCellText(progress.currentEvidence, 1000)
    ) {
      fail("a19-incomplete-progress");
    }
    cells.set(id, "I20", {
      value: progress.recalculated ? "ΝΑΙ" : "ΟΧΙ",
      old: A19_OLD.recalculated,
      oldType: "s",
    });
    cells.set(id, "H21", progress.baselineNet);
    cells.set(id, "H22", progress.baselineQuantity);
    cells.set(summary, "I16", progress.currentQuantity);
    notes.push(
      `Τεκμηρίωση βάσης 2019: ${progress.baselineEvidence}`,
      `Τεκμηρίωση έτους αναφοράς: ${progress.currentEvidence}`,
    );
  } else {
    notes.push(
      "Δεν μεταφέρθηκαν τεκμηριωμένα στοιχεία βάσης ή σύγκρισης. Οι ενδείξεις στόχου/προόδου του Excel δεν είναι αξιολογήσιμες.",
    );
  }
  if (!unitLabel) {
    notes.push(
      `Η νόμιμη μονάδα αναγωγής δεν έχει επιβεβαιωμένη αντίστοιχη επιλογή στο υπόδειγμα: ${String(unit)}`,
    );
  }
  notes.push(
    "Οι προσαρμογές, εφόσον καταχωρίστηκαν, εμφανίζονται στη σύνοψη. Εκκρεμούν διαδικασίες, στοιχεία επαληθευτή και πλήρη στοιχεία ταυτοποίησης.",
  );
  const text = notes.join("\n");
  if (!isCellText(text, SUMMARY_TEXT_LENGTH)) fail("export-evidence-too-long");
  cells.set(id, "B75", text);
  return appendWorkbookSummary(cells.map, data, 19);
}
