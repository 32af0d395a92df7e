// Category 2.1 into sheet 10: one row per meter period with its dates and readings, which must
// agree with the recorded kWh and continue from the earlier periods of the same meter; sheet 4
// then holds one CO2 factor for all meters.
import { fail } from "./code-failure.js";
import { isObject } from "./source-checks.js";
import {
  decimalInput,
  isCellText,
  isClose,
  isNonNegative,
  mappingText,
  meterDateSerial,
} from "./export-values.js";
import { writeElectricityParameters } from "./workbook-fuel-parameters.js";
import { numberText } from "./xlsm-cells.js";
import { ELECTRICITY_CH4, ELECTRICITY_N2O, SHEET } from "./workbook-template.js";

/** TJ per kWh. */
export const TJ_PER_KWH = 0.0000036;
const READING_LIMIT = 1e12;
const READING_TOLERANCE = 1e-6;

/**
 * kWh of a purchased-energy quantity: MWh are converted, any other unit is not a number.
 * @param {unknown} quantity
 * @returns {number}
 */
export function quantityKwh(quantity) {
  if (!isObject(quantity)) return NaN;
  const amount = quantity.mode === "meter" ? quantity.end - quantity.start : quantity.value;
  if (typeof amount !== "number") return NaN;
  if (quantity.unit === "MWh") return amount * 1000;
  return quantity.unit === "kWh" ? amount : NaN;
}

/**
 * @param {import("./workbook-context.js").MappingContext} context
 * @param {import("./workbook-context.js").ExportSource} source
 */
export function mapElectricity(context, { item, row, result, extra, label }) {
  const factors = isObject(row.factors) ? row.factors : {};
  const kwh = quantityKwh(row.quantity);
  const supplier = row.supplier;
  if (
    factors.method !== "supplier-residual-mix" ||
    !isCellText(supplier) ||
    factors.supplier !== supplier ||
    !isCellText(item.supplierLabel) ||
    !(Number.isFinite(kwh) && kwh > 0) ||
    !isClose(kwh * TJ_PER_KWH, result.energyTJ) ||
    !isNonNegative(factors.co2)
  ) {
    fail("invalid-electricity-source");
  }
  if (factors.ch4 !== ELECTRICITY_CH4 || factors.n2o !== ELECTRICITY_N2O)
    fail("electricity-national-factor-mismatch");
  const co2 = factors.co2;
  const known = context.supplierCo2.get(supplier);
  if (known !== undefined && known !== co2) fail("conflicting-supplier-factor");
  context.supplierCo2.set(supplier, co2);
  if (
    !isClose(result.co2Tonnes, (kwh * co2) / 1_000_000) ||
    !isClose(result.ch4Tonnes, (kwh * ELECTRICITY_CH4) / 1_000_000) ||
    !isClose(result.n2oTonnes, (kwh * ELECTRICITY_N2O) / 1_000_000)
  ) {
    fail("electricity-result-mismatch");
  }

  const code = (mappingText(extra.code) ?? fail("missing-or-duplicate-meter")).trim();
  const startSerial = meterDateSerial(extra.startDate, context.year);
  const endSerial = meterDateSerial(extra.endDate, context.year);
  const startReading = decimalInput(extra.startReading);
  const endReading = decimalInput(extra.endReading);
  if (
    startReading === undefined ||
    endReading === undefined ||
    !(endReading > startReading) ||
    endReading > READING_LIMIT ||
    !(endSerial > startSerial)
  ) {
    fail("invalid-meter-readings");
  }
  if (Math.abs(endReading - startReading - kwh) > READING_TOLERANCE)
    fail("meter-quantity-mismatch");

  const key = code.toLowerCase();
  for (const other of context.meterPeriods) {
    if (other.key !== key) continue;
    if (startSerial < other.endSerial && other.startSerial < endSerial)
      fail("overlapping-meter-periods");
    const continuous =
      other.endSerial === startSerial
        ? Math.abs(other.endReading - startReading) <= READING_TOLERANCE
        : endSerial === other.startSerial
          ? Math.abs(endReading - other.startReading) <= READING_TOLERANCE
          : other.endSerial < startSerial
            ? other.endReading <= startReading
            : endReading <= other.startReading;
    if (!continuous) fail("discontinuous-meter-readings");
  }
  context.meterPeriods.push({
    code,
    key,
    startDate: extra.startDate,
    endDate: extra.endDate,
    startSerial,
    endSerial,
    startReading,
    endReading,
    supplier,
    supplierLabel: item.supplierLabel,
    kwh,
    co2,
  });

  const { cells } = context;
  const sheet = SHEET.electricity;
  const r = cells.nextRow(sheet, 11);
  cells.set(sheet, `D${r}`, code);
  cells.set(sheet, `E${r}`, label);
  cells.set(sheet, `F${r}`, startSerial);
  cells.set(sheet, `G${r}`, startReading);
  cells.set(sheet, `H${r}`, endSerial);
  cells.set(sheet, `I${r}`, endReading);
}

/**
 * After all sources: the one CO2 factor of the workbook (kWh-weighted when the meters' factors
 * differ, so that the category total agrees with the per-supplier calculation), the national
 * CH4 and N2O factors, and the note that explains both and lists every meter period.
 * @param {import("./workbook-context.js").MappingContext} context
 */
export function writeElectricityFactors(context) {
  const periods = context.meterPeriods;
  if (periods.length === 0) return;
  let totalKwh = 0;
  for (const period of periods) totalKwh += period.kwh;
  let weighted;
  if (new Set(periods.map((period) => period.co2)).size === 1) {
    weighted = periods[0].co2;
  } else {
    let sum = 0;
    for (const period of periods) sum += period.kwh * period.co2;
    weighted = sum / totalKwh;
  }
  if (!(totalKwh > 0 && Number.isFinite(totalKwh)) || !isNonNegative(weighted))
    fail("invalid-weighted-electricity-factor");
  const { cells, year } = context;
  writeElectricityParameters(cells, weighted, year);
  const factor = numberText(weighted);
  const sheet = SHEET.electricity;
  cells.note(
    sheet,
    "E20",
    new Set(periods.map((period) => period.supplier)).size > 1
      ? `CO2: Σταθμισμένος ΣΕ = Σ(kWh × ΣΕ)/Σ(kWh) = ${factor} g/kWh. Οι επιμέρους γραμμές του Excel χρησιμοποιούν τον κοινό ΣΕ· το σύνολο συμφωνεί με τον υπολογισμό ανά προμηθευτή.`
      : `CO2: ΣΕ προμηθευτή: ${factor} g/kWh.`,
  );
  for (const period of periods) {
    cells.note(
      sheet,
      "E20",
      `${period.code} | ${period.startDate}–${period.endDate} | ${period.supplierLabel} | ${numberText(period.kwh)} kWh | ${numberText(period.co2)} g CO2/kWh`,
    );
  }
}
