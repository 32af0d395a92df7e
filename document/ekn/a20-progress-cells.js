// The voluntary comparison of the Article 20 workbook: base year and base-year net on the
// identification sheet, an optional target, and their evidence appended to the warning cell.
import { fail } from "./code-failure.js";
import { isObject } from "./source-checks.js";
import { isCellText, isGiven, SUMMARY_TEXT_LENGTH } from "./export-values.js";
import { numberText } from "./xlsm-cells.js";
import { sheetPart, SHEET } from "./workbook-template.js";

/**
 * @param {import("./workbook-cell-map.js").WorkbookCellMap} map
 * @param {Record<string, any>} input
 */
export function appendA20Progress(map, input) {
  const progress = input.progress;
  if (progress === undefined || progress === null) return;
  const year = input.year;
  if (
    !isObject(progress) ||
    progress.comparable !== true ||
    !Number.isInteger(progress.baselineYear) ||
    progress.baselineYear < 1900 ||
    progress.baselineYear > year - 1 ||
    !(typeof progress.baselineNet === "number" && Number.isFinite(progress.baselineNet)) ||
    !(progress.baselineNet > 0) ||
    !isCellText(progress.baselineEvidence, SUMMARY_TEXT_LENGTH) ||
    !isCellText(progress.currentEvidence, SUMMARY_TEXT_LENGTH)
  ) {
    fail("a20-incomplete-progress");
  }
  const { baselineYear, baselineNet, baselineEvidence, currentEvidence, target } = progress;
  const part = sheetPart(SHEET.identification);
  const cells = map.get(part) ?? new Map();
  map.set(part, cells);
  cells.set("I15", baselineYear);
  cells.set("H17", baselineNet);
  let note = `Βάση ${baselineYear}: ${baselineEvidence} | Αναφορά: ${currentEvidence}`;
  if (isGiven(target)) {
    if (
      !isObject(target) ||
      !(typeof target.pct === "number" && target.pct >= 0 && target.pct <= 100) ||
      !Number.isInteger(target.year) ||
      target.year <= baselineYear ||
      target.year > 2100 ||
      !isCellText(target.evidence, SUMMARY_TEXT_LENGTH)
    ) {
      fail("a20-invalid-target");
    }
    cells.set("H18", target.pct / 100);
    note += ` | Εθελοντικός στόχος ${numberText(target.pct)}% έως ${target.year}: ${target.evidence}`;
  } else {
    note +=
      " | Δεν δηλώθηκε στόχος. Τυχόν μηδενική ένδειξη στόχου του Excel δεν είναι δηλωμένος στόχος.";
  }
  const warning = cells.get("H24");
  const text = typeof warning === "string" ? `${warning}\n${note}` : note;
  if (!isCellText(text, SUMMARY_TEXT_LENGTH)) fail("export-evidence-too-long");
  cells.set("H24", text);
}
