// Sheet 4 of the workbook: one factor set per fuel row, shared by every source of that fuel,
// and the electricity factors that all meters share.
import { fail } from "./code-failure.js";
import { isObject } from "./source-checks.js";
import { isNonNegative } from "./export-values.js";
import {
  ELECTRICITY_CH4,
  ELECTRICITY_N2O,
  ELECTRICITY_PARAMETER_ROWS,
  SHEET,
  SOURCE_RESIDUAL_MIX,
  SOURCE_YPEN,
} from "./workbook-template.js";

/**
 * @typedef {object} FuelFactorSet
 * @property {number} ncv TJ/t, or TJ/Nm³ for natural gas
 * @property {number} co2 t/TJ
 * @property {number} ch4 kg/TJ
 * @property {number} n2o kg/TJ
 * @property {number} biogenic fraction 0–1
 * @property {string} ncvSource
 */

/**
 * The checked factor set of a combustion source.
 * @param {Record<string, any>} row the source record
 * @param {number} ncv
 * @param {string} ncvSource
 * @param {number} year
 * @returns {FuelFactorSet}
 */
export function fuelFactorSet(row, ncv, ncvSource, year) {
  const biogenic = row.biogenicFraction;
  if (
    !(typeof ncv === "number" && Number.isFinite(ncv) && ncv > 0) ||
    !isNonNegative(biogenic) ||
    biogenic > 1
  ) {
    fail("invalid-fuel-export-factor");
  }
  const factors = checkedFactors(row.factors, year);
  return { ncv, co2: factors.co2, ch4: factors.ch4, n2o: factors.n2o, biogenic, ncvSource };
}

/**
 * A factor set of the reporting year with a source text and non-negative CO2, CH4 and N2O.
 * @param {unknown} factors
 * @param {number} year
 * @returns {{ co2: number, ch4: number, n2o: number, source: string }}
 */
export function checkedFactors(factors, year) {
  if (
    !isObject(factors) ||
    factors.year !== year ||
    typeof factors.source !== "string" ||
    factors.source.trim() === "" ||
    !isNonNegative(factors.co2) ||
    !isNonNegative(factors.ch4) ||
    !isNonNegative(factors.n2o)
  ) {
    fail("invalid-export-factors");
  }
  return /** @type {{ co2: number, ch4: number, n2o: number, source: string }} */ (factors);
}

/**
 * Writes the factor set of a fuel row once; a later source of the same row must bring the
 * identical set, since the workbook holds only one.
 * @param {import("./workbook-cell-map.js").WorkbookCells} cells
 * @param {Map<number, FuelFactorSet>} written row → the set already written
 * @param {import("./workbook-template.js").FuelRow} fuel
 * @param {FuelFactorSet} set
 * @param {number} year
 */
export function writeFuelParameters(cells, written, fuel, set, year) {
  const previous = written.get(fuel.row);
  if (previous) {
    const same = /** @type {(keyof FuelFactorSet)[]} */ (Object.keys(set)).every(
      (key) => previous[key] === set[key],
    );
    if (!same) fail("conflicting-shared-fuel-factors");
    return;
  }
  written.set(fuel.row, set);
  const r = fuel.row;
  const sheet = SHEET.parameters;
  const [ncvIndex, co2Index, ch4Index, n2oIndex] = fuel.sources.map(String);
  cells.set(sheet, `D${r}`, { value: set.biogenic, old: fuel.biogenic, oldType: "n" });
  cells.set(sheet, `E${r}`, set.ncv);
  cells.set(sheet, `F${r}`, { value: set.ncvSource, old: ncvIndex, oldType: "s" });
  cells.set(sheet, `G${r}`, year);
  cells.set(sheet, `H${r}`, set.co2);
  cells.set(sheet, `I${r}`, { value: SOURCE_YPEN, old: co2Index, oldType: "s" });
  cells.set(sheet, `J${r}`, year);
  cells.set(sheet, `K${r}`, set.ch4);
  cells.set(sheet, `L${r}`, { value: SOURCE_YPEN, old: ch4Index, oldType: "s" });
  cells.set(sheet, `M${r}`, year);
  cells.set(sheet, `N${r}`, set.n2o);
  cells.set(sheet, `O${r}`, { value: SOURCE_YPEN, old: n2oIndex, oldType: "s" });
  cells.set(sheet, `P${r}`, year);
}

/**
 * Writes the one CO2 factor of all meters (the kWh-weighted factor when they differ) and the
 * national CH4 and N2O factors.
 * @param {import("./workbook-cell-map.js").WorkbookCells} cells
 * @param {number} weightedCo2 g/kWh
 * @param {number} year
 */
export function writeElectricityParameters(cells, weightedCo2, year) {
  const sheet = SHEET.parameters;
  /** @type {[number, number, string][]} */
  const rows = [
    [ELECTRICITY_PARAMETER_ROWS.co2, weightedCo2, SOURCE_RESIDUAL_MIX],
    [ELECTRICITY_PARAMETER_ROWS.ch4, ELECTRICITY_CH4, SOURCE_YPEN],
    [ELECTRICITY_PARAMETER_ROWS.n2o, ELECTRICITY_N2O, SOURCE_YPEN],
  ];
  for (const [row, factor, source] of rows) {
    cells.set(sheet, `D${row}`, factor);
    cells.set(sheet, `E${row}`, source);
    cells.set(sheet, `F${row}`, year);
  }
}
