// Category 1.5 into sheet 9: the signed carbon stock change, from which the workbook derives
// emission or removal itself.
import { fail } from "./code-failure.js";
import { writeRowUncertainty } from "./workbook-row-uncertainty.js";
import { SHEET } from "./workbook-template.js";

/**
 * @param {import("./workbook-context.js").MappingContext} context
 * @param {import("./workbook-context.js").ExportSource} source
 */
export function mapLandUse({ cells }, { item, row, label }) {
  const change = row.carbonStockChangeTonnes;
  if (!(typeof change === "number" && Number.isFinite(change))) fail("invalid-carbon-stock-change");
  const sheet = SHEET.landUse;
  const r = cells.nextRow(sheet, 12);
  cells.set(sheet, `D${r}`, label);
  cells.set(sheet, `E${r}`, change);
  writeRowUncertainty(cells, sheet, r, ["G", "H"], item.uncertainty);
}
