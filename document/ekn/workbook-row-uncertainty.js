// The uncertainty assessment of one source as its input-table row takes it: a percentage as a
// fraction in the row's percent column, or the workbook's level label in its list column.
import { fail } from "./code-failure.js";
import { isObject } from "./source-checks.js";
import { UNCERTAINTY_LABELS } from "./workbook-template.js";

/**
 * @typedef {{ mode: "quantitative", pct: number, evidence: string }
 *   | { mode: "qualitative", level: "low" | "medium" | "high", evidence: string }} Assessment
 */

/**
 * A confirmed, valid assessment, or nothing when the source carries none.
 * @param {unknown} uncertainty
 * @returns {Assessment | null}
 */
export function confirmedAssessment(uncertainty) {
  if (uncertainty === null || uncertainty === undefined) return null;
  if (!isObject(uncertainty)) fail("invalid-uncertainty");
  if (uncertainty.confirmed !== true) fail("unconfirmed-uncertainty");
  const { mode, pct, level, evidence } = uncertainty;
  if (typeof evidence !== "string" || evidence.trim() === "") fail("invalid-uncertainty");
  if (mode === "quantitative" && typeof pct === "number" && Number.isFinite(pct) && pct >= 0)
    return { mode, pct, evidence };
  if (mode === "qualitative" && Object.hasOwn(UNCERTAINTY_LABELS, level))
    return { mode, level, evidence };
  return fail("invalid-uncertainty");
}

/**
 * Writes the assessment of a source into its row.
 * @param {import("./workbook-cell-map.js").WorkbookCells} cells
 * @param {number} sheet
 * @param {number} row
 * @param {[string, string]} columns the numeric and the qualitative column
 * @param {unknown} uncertainty the item's assessment, or null
 */
export function writeRowUncertainty(cells, sheet, row, [numeric, qualitative], uncertainty) {
  const assessment = confirmedAssessment(uncertainty);
  if (!assessment) return;
  if (assessment.mode === "quantitative")
    cells.set(sheet, `${numeric}${row}`, assessment.pct / 100);
  else cells.set(sheet, `${qualitative}${row}`, UNCERTAINTY_LABELS[assessment.level]);
}
