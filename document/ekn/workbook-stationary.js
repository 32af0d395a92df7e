// Category 1.1 into sheet 5: the stock balance of each fuel in physical units, reconciled with
// the recorded energy through the NCV that the workbook will use.
import { fail } from "./code-failure.js";
import { isObject } from "./source-checks.js";
import { decimalInput, isClose, isCellText } from "./export-values.js";
import { fuelFactorSet, writeFuelParameters } from "./workbook-fuel-parameters.js";
import { writeRowUncertainty } from "./workbook-row-uncertainty.js";
import { SHEET, SOURCE_OTHER, SOURCE_YPEN, STATIONARY_FUELS } from "./workbook-template.js";

export const STOCK_KEYS = Object.freeze(["opening", "purchases", "sales", "closing"]);

/**
 * The four stock inputs as numbers, or nothing when one is not a decimal.
 * @param {Record<string, any>} extra
 * @returns {[number, number, number, number] | undefined}
 */
export function stockInputs(extra) {
  const values = STOCK_KEYS.map((key) => decimalInput(extra[key]));
  if (values.some((value) => value === undefined)) return undefined;
  return /** @type {[number, number, number, number]} */ (values);
}

/**
 * @param {import("./workbook-context.js").MappingContext} context
 * @param {import("./workbook-context.js").ExportSource} source
 */
export function mapStationary(context, { item, row, result, extra, label }) {
  const fuelId = item.fuel;
  if (typeof fuelId !== "string" || !Object.hasOwn(STATIONARY_FUELS, fuelId))
    fail("unsupported-stationary-fuel");
  const fuel = STATIONARY_FUELS[/** @type {keyof typeof STATIONARY_FUELS} */ (fuelId)];
  const gas = fuelId === "gas";
  let ncv;
  if (gas) {
    ncv = decimalInput(extra.ncv);
    if (ncv === undefined || !isCellText(extra.ncvEvidence))
      fail("missing-volumetric-ncv-evidence");
  } else {
    const recorded = row.quantity?.ncv;
    if (!isObject(recorded) || recorded.unit !== "TJ/t" || typeof recorded.value !== "number")
      fail("missing-mass-ncv");
    ncv = recorded.value;
  }
  const [opening, purchases, sales, closing] = stockInputs(extra) ?? fail("missing-stock-balance");
  const consumed = opening + purchases - sales - closing;
  if (opening + purchases < sales + closing || !isClose(consumed * ncv, result.energyTJ))
    fail("stock-energy-mismatch");

  const { cells, year } = context;
  const set = fuelFactorSet(row, ncv, gas ? SOURCE_OTHER : SOURCE_YPEN, year);
  writeFuelParameters(cells, context.fuelSets, fuel, set, year);

  const ets = row.etsStatus === "ets";
  const sheet = SHEET.stationary;
  const r = cells.nextRow(sheet, ets ? 13 : 30);
  cells.set(sheet, `D${r}`, label);
  cells.set(sheet, `E${r}`, fuel.label);
  cells.set(sheet, `G${r}`, opening);
  cells.set(sheet, `H${r}`, purchases);
  cells.set(sheet, `I${r}`, sales);
  cells.set(sheet, `J${r}`, closing);
  writeRowUncertainty(cells, sheet, r, ["V", "W"], item.uncertainty);
  if (gas) cells.note(sheet, ets ? "E22" : "E40", `${label}: NCV (TJ/Nm³) ${extra.ncvEvidence}`);
}
