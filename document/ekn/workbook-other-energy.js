// Category 2.2 into sheet 11: heat, steam, cooling and compressed air by kWh with their gas
// factors.
import { fail } from "./code-failure.js";
import { isObject } from "./source-checks.js";
import { isCellText, isClose, isNonNegative } from "./export-values.js";
import { quantityKwh, TJ_PER_KWH } from "./workbook-electricity.js";
import { OTHER_ENERGY_LABELS, SHEET } from "./workbook-template.js";

/**
 * @param {import("./workbook-context.js").MappingContext} context
 * @param {import("./workbook-context.js").ExportSource} source
 */
export function mapOtherEnergy({ cells }, { row, result, label }) {
  const kwh = quantityKwh(row.quantity);
  const type = row.energyType;
  const factors = isObject(row.factors) ? row.factors : {};
  const gases = [factors.co2, factors.ch4, factors.n2o];
  if (
    !isNonNegative(kwh) ||
    !isClose(kwh * TJ_PER_KWH, result.energyTJ) ||
    typeof type !== "string" ||
    !Object.hasOwn(OTHER_ENERGY_LABELS, type) ||
    !gases.every(isNonNegative) ||
    !isCellText(factors.source) ||
    !isClose(result.co2Tonnes, (kwh * factors.co2) / 1_000_000) ||
    !isClose(result.ch4Tonnes, (kwh * factors.ch4) / 1_000_000) ||
    !isClose(result.n2oTonnes, (kwh * factors.n2o) / 1_000_000)
  ) {
    fail("invalid-other-energy-source");
  }
  const sheet = SHEET.otherEnergy;
  const r = cells.nextRow(sheet, 11);
  cells.set(sheet, `D${r}`, label);
  cells.set(
    sheet,
    `E${r}`,
    OTHER_ENERGY_LABELS[/** @type {keyof typeof OTHER_ENERGY_LABELS} */ (type)],
  );
  cells.set(sheet, `F${r}`, kwh);
  cells.set(sheet, `G${r}`, factors.co2);
  cells.set(sheet, `I${r}`, factors.ch4);
  cells.set(sheet, `K${r}`, factors.n2o);
  cells.note(sheet, "E20", `${label}: ${factors.source}`);
}
