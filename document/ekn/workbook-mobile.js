// Category 1.2 into sheet 6: passenger cars, commercial vehicles and machinery, each fuel by
// mass in tonnes, the mass derived from the recorded energy and NCV.
import { fail } from "./code-failure.js";
import { isObject } from "./source-checks.js";
import { decimalInput, isGiven, isNonNegative, mappingText } from "./export-values.js";
import { fuelFactorSet, writeFuelParameters } from "./workbook-fuel-parameters.js";
import { writeRowUncertainty } from "./workbook-row-uncertainty.js";
import { MOBILE_FUELS, SHEET, SOURCE_YPEN, VEHICLE_GROUP_FUELS } from "./workbook-template.js";

/**
 * @param {unknown} fuelId
 * @param {Record<string, any>} extra
 * @returns {import("./workbook-template.js").FuelRow}
 */
function mobileFuel(fuelId, extra) {
  if (typeof fuelId === "string" && Object.hasOwn(VEHICLE_GROUP_FUELS, fuelId)) {
    const group = extra.vehicleGroup;
    if (group !== "passenger" && group !== "commercial") fail("missing-vehicle-group");
    const fuels = VEHICLE_GROUP_FUELS[/** @type {keyof typeof VEHICLE_GROUP_FUELS} */ (fuelId)];
    return fuels[/** @type {"passenger" | "commercial"} */ (group)];
  }
  if (typeof fuelId === "string" && Object.hasOwn(MOBILE_FUELS, fuelId))
    return MOBILE_FUELS[/** @type {keyof typeof MOBILE_FUELS} */ (fuelId)];
  return fail("unsupported-mobile-fuel");
}

/**
 * @param {import("./workbook-context.js").MappingContext} context
 * @param {import("./workbook-context.js").ExportSource} source
 */
export function mapMobile(context, { item, row, result, extra }) {
  const fuel = mobileFuel(item.fuel, extra);
  if (row.etsStatus !== "non-ets") fail("road-ets-review");
  const recorded = row.quantity?.ncv;
  if (
    !isObject(recorded) ||
    recorded.unit !== "TJ/t" ||
    !(typeof recorded.value === "number" && recorded.value > 0)
  ) {
    fail("missing-mass-ncv");
  }
  const vehicleId = mappingText(extra.vehicleId) ?? fail("missing-vehicle-identification");
  const vehicleType = mappingText(extra.vehicleType) ?? fail("missing-vehicle-identification");
  const mass = result.energyTJ / recorded.value;
  if (!isNonNegative(mass)) fail("invalid-mobile-mass");

  const { cells, year } = context;
  const set = fuelFactorSet(row, recorded.value, SOURCE_YPEN, year);
  writeFuelParameters(cells, context.fuelSets, fuel, set, year);

  /** @type {[number, number] | null} */
  let odometer = null;
  if (isGiven(extra.startOdometer) || isGiven(extra.endOdometer)) {
    const start = decimalInput(extra.startOdometer);
    const end = decimalInput(extra.endOdometer);
    if (start === undefined || end === undefined || end < start) fail("invalid-odometer");
    odometer = [start, end];
  }

  const sheet = SHEET.mobile;
  const r = cells.nextRow(sheet, /** @type {number} */ (fuel.table));
  cells.set(sheet, `D${r}`, vehicleId);
  cells.set(sheet, `E${r}`, vehicleType);
  cells.set(sheet, `F${r}`, fuel.label);
  cells.set(sheet, `H${r}`, mass);
  if (odometer) {
    cells.set(sheet, `I${r}`, odometer[0]);
    cells.set(sheet, `J${r}`, odometer[1]);
  }
  writeRowUncertainty(cells, sheet, r, ["V", "W"], item.uncertainty);
}
