import { test } from "node:test";
import assert from "node:assert/strict";

import { calculateRecordedSources } from "../../../document/ekn/source-subtotal.js";
import {
  getHistoricalElectricity,
  getHistoricalFuel,
  getHistoricalGwp,
} from "../../../document/libraries/historical-lookup.js";
import { GWP, YEAR, evidence, record } from "./source-fixtures.mjs";

// `calculateSource` is reached through the subtotal, as the workspace reaches it.
/** @param {unknown} row @param {unknown} [gwp] @param {number} [year] */
function calculate(row, gwp = GWP, year = YEAR) {
  const outcome = calculateRecordedSources([row], gwp, year);
  if (outcome.issues.length) return { code: outcome.issues[0].code };
  return outcome.results[0];
}

const RESULT_ORDER = [
  "id",
  "category",
  "energyTJ",
  "co2Tonnes",
  "biogenicCo2Tonnes",
  "ch4Tonnes",
  "n2oTonnes",
  "ch4Co2e",
  "n2oCo2e",
  "hfcTonnes",
  "hfcCo2e",
  "pfcTonnes",
  "pfcCo2e",
  "sf6Tonnes",
  "sf6Co2e",
  "nf3Tonnes",
  "nf3Co2e",
  "totalCo2e",
  "landUseRemovalCo2e",
  "netAfterLandUseCo2e",
];

/**
 * The result equals `expected` on the listed fields (to the last digits of a double), every other
 * gas field is 0, and the fields come in result order.
 */
function assertResult(actual, expected, label) {
  assert.equal(actual.code, undefined, `${label}: failed with ${actual.code}`);
  const order = [...RESULT_ORDER];
  if ("method" in expected) order.push("method");
  if ("signedLandUseCo2Tonnes" in expected) order.push("signedLandUseCo2Tonnes");
  assert.deepEqual(Object.keys(actual), order, label);
  for (const key of order.slice(2)) {
    if (key === "method") {
      assert.equal(actual.method, expected.method, label);
      continue;
    }
    const want = key in expected ? expected[key] : key === "netAfterLandUseCo2e" ? null : 0;
    if (want === null) continue;
    const tolerance = 1e-12 * Math.max(1, Math.abs(want));
    assert.ok(
      Math.abs(actual[key] - want) <= tolerance,
      `${label}: ${key} is ${actual[key]}, expected ${want}`,
    );
  }
  assert.equal(actual.netAfterLandUseCo2e, actual.totalCo2e - actual.landUseRemovalCo2e, label);
}

// Expected values worked by hand from the formulas; the working is in the comments.
const WORKED = [
  {
    name: "1.1 stationary diesel by stock balance, in tonnes",
    row: record("stationary"),
    // 10 + 2 - 1 - 3 = 8 t; E = 8 x 0.0428 = 0.3424 TJ; CO2 = 0.3424 x 73.78 = 25.262272;
    // CH4 = 0.3424 x 3 / 1000 = 0.0010272 (x28 = 0.0287616); N2O = 0.3424 x 0.6 / 1000 =
    // 0.00020544 (x265 = 0.0544416); total = 25.262272 + 0.0287616 + 0.0544416.
    expected: {
      energyTJ: 0.3424,
      co2Tonnes: 25.262272,
      ch4Tonnes: 0.0010272,
      n2oTonnes: 0.00020544,
      ch4Co2e: 0.0287616,
      n2oCo2e: 0.0544416,
      totalCo2e: 25.3454752,
    },
  },
  {
    name: "1.1 biomass in kg, wholly biogenic",
    row: record("stationary", (r) => {
      r.quantity = {
        mode: "direct",
        unit: "kg",
        value: 2000,
        ncv: evidence("TJ/t", { value: 0.0156 }),
      };
      r.factors = evidence("combustion", { co2: 112, ch4: 30, n2o: 4 });
      r.biogenicFraction = 1;
      r.biogenicEvidence = "Wood pellets certificate";
    }),
    // E = 2000 / 1000 x 0.0156 = 0.0312 TJ; all CO2 biogenic: 0.0312 x 112 = 3.4944;
    // CH4 = 0.0312 x 30 / 1000 = 0.000936 (x28 = 0.026208); N2O = 0.0312 x 4 / 1000 =
    // 0.0001248 (x265 = 0.033072); total = 0.026208 + 0.033072 = 0.05928.
    expected: {
      energyTJ: 0.0312,
      co2Tonnes: 0,
      biogenicCo2Tonnes: 3.4944,
      ch4Tonnes: 0.000936,
      n2oTonnes: 0.0001248,
      ch4Co2e: 0.026208,
      n2oCo2e: 0.033072,
      totalCo2e: 0.05928,
    },
  },
  {
    name: "1.1 gas in MWh NCV, a quarter biogenic, no NCV or density needed",
    row: record("stationary", (r) => {
      r.quantity = { mode: "direct", unit: "MWh NCV", value: 1000 };
      r.factors = evidence("combustion", { co2: 55.79, ch4: 1, n2o: 0.1 });
      r.biogenicFraction = 0.25;
    }),
    // E = 1000 x 0.0036 = 3.6 TJ; E x CO2 = 200.844: fossil x 0.75 = 150.633, biogenic x 0.25 =
    // 50.211; CH4 = 0.0036 (x28 = 0.1008); N2O = 0.00036 (x265 = 0.0954); total = 150.8292.
    expected: {
      energyTJ: 3.6,
      co2Tonnes: 150.633,
      biogenicCo2Tonnes: 50.211,
      ch4Tonnes: 0.0036,
      n2oTonnes: 0.00036,
      ch4Co2e: 0.1008,
      n2oCo2e: 0.0954,
      totalCo2e: 150.8292,
    },
  },
  {
    name: "1.1 LPG in tonnes",
    row: record("stationary", (r) => {
      r.quantity = {
        mode: "direct",
        unit: "t",
        value: 5,
        ncv: evidence("TJ/t", { value: 0.0473 }),
      };
      r.factors = evidence("combustion", { co2: 63.1, ch4: 1, n2o: 0.1 });
    }),
    // E = 5 x 0.0473 = 0.2365; CO2 = 14.92315; CH4 = 0.0002365 (x28 = 0.006622);
    // N2O = 0.00002365 (x265 = 0.00626725); total = 14.93603925.
    expected: {
      energyTJ: 0.2365,
      co2Tonnes: 14.92315,
      ch4Tonnes: 0.0002365,
      n2oTonnes: 0.00002365,
      ch4Co2e: 0.006622,
      n2oCo2e: 0.00626725,
      totalCo2e: 14.93603925,
    },
  },
  {
    name: "1.2 passenger diesel in litres",
    row: record("mobile"),
    // E = 1000 x 0.8325 / 1000 x 0.04275 = 0.035589375; CO2 = E x 73.23 = 2.60620993125;
    // CH4 = E x 0.03 / 1000 = 0.00000106768125 (x28 = 0.000029895075);
    // N2O = E x 3.06 / 1000 = 0.0001089034875 (x265 = 0.0288594241875);
    // total = 2.60620993125 + 0.000029895075 + 0.0288594241875 = 2.6350992505125.
    expected: {
      energyTJ: 0.035589375,
      co2Tonnes: 2.60620993125,
      ch4Tonnes: 0.00000106768125,
      n2oTonnes: 0.0001089034875,
      ch4Co2e: 0.000029895075,
      n2oCo2e: 0.0288594241875,
      totalCo2e: 2.6350992505125,
    },
  },
  {
    name: "1.2 petrol in kWh NCV",
    row: record("mobile", (r) => {
      r.quantity = { mode: "direct", unit: "kWh NCV", value: 10000 };
      r.factors = evidence("combustion", { co2: 73.26, ch4: 8.8, n2o: 1.31 });
    }),
    // E = 10000 x 0.0000036 = 0.036; CO2 = 2.63736; CH4 = 0.0003168 (x28 = 0.0088704);
    // N2O = 0.00004716 (x265 = 0.0124974); total = 2.6587278.
    expected: {
      energyTJ: 0.036,
      co2Tonnes: 2.63736,
      ch4Tonnes: 0.0003168,
      n2oTonnes: 0.00004716,
      ch4Co2e: 0.0088704,
      n2oCo2e: 0.0124974,
      totalCo2e: 2.6587278,
    },
  },
  {
    name: "2.1 electricity of a supplier, 1000 kWh at 274.21 g/kWh",
    row: record("electricity"),
    // E = 1000 x 0.0000036 = 0.0036 TJ; CO2 = 1000 x 274.21 / 1e6 = 0.27421.
    expected: { energyTJ: 0.0036, co2Tonnes: 0.27421, totalCo2e: 0.27421 },
  },
  {
    name: "2.2 steam in kWh",
    row: record("steam"),
    // CO2 = 2000 x 200 / 1e6 = 0.4; CH4 = 0.00002 (x28 = 0.00056); N2O = 0.000002 (x265 =
    // 0.00053); E = 0.0072; total = 0.40109.
    expected: {
      energyTJ: 0.0072,
      co2Tonnes: 0.4,
      ch4Tonnes: 0.00002,
      n2oTonnes: 0.000002,
      ch4Co2e: 0.00056,
      n2oCo2e: 0.00053,
      totalCo2e: 0.40109,
    },
  },
  {
    name: "1.3 production balance with SF6 and an HFC",
    row: record("process"),
    // Q = 100 + 15 - 10 - 5 = 100 t; CO2 = 50; CH4 = 0.2 (x28 = 5.6); N2O = 0.1 (x265 = 26.5);
    // SF6 = 0.01 x 100 = 1 kg = 0.001 t (x23500 = 23.5); HFC = 0.2 kg = 0.0002 t (x14800 = 2.96);
    // total = 50 + 5.6 + 26.5 + 2.96 + 23.5 = 108.56.
    expected: {
      co2Tonnes: 50,
      ch4Tonnes: 0.2,
      n2oTonnes: 0.1,
      ch4Co2e: 5.6,
      n2oCo2e: 26.5,
      hfcTonnes: 0.0002,
      hfcCo2e: 2.96,
      sf6Tonnes: 0.001,
      sf6Co2e: 23.5,
      totalCo2e: 108.56,
      method: "process-mass-balance",
    },
  },
  {
    name: "1.3 consumption balance with no fluorinated gases",
    row: record("process", (r) => {
      Object.assign(r.quantity, {
        mode: "consumption-balance",
        purchases: 20,
        opening: 5,
        sales: 3,
        closing: 2,
      });
      r.factors = evidence("process", { co2: 0.44, ch4: 0, n2o: 0 });
      r.fluorinatedGases = [];
    }),
    // Q = 20 + 5 - 3 - 2 = 20 t; CO2 = 20 x 0.44 = 8.8.
    expected: { co2Tonnes: 8.8, totalCo2e: 8.8, method: "process-mass-balance" },
  },
  {
    name: "1.4 refrigerant replenishment of every group",
    row: record("refrigerant"),
    // HFC: 10 + 2 kg = 0.012 t, 0.01 x 2000 + 0.002 x 4000 = 28; PFC: 0.001 t x 7000 = 7;
    // SF6: 0.0005 t x 23500 = 11.75; NF3: 0.0001 t x 16100 = 1.61; total = 48.36.
    expected: {
      hfcTonnes: 0.012,
      hfcCo2e: 28,
      pfcTonnes: 0.001,
      pfcCo2e: 7,
      sf6Tonnes: 0.0005,
      sf6Co2e: 11.75,
      nf3Tonnes: 0.0001,
      nf3Co2e: 1.61,
      totalCo2e: 48.36,
      method: "refrigerant-replenishment",
    },
  },
  {
    name: "1.4 municipal wastewater with measured nitrogen loads",
    row: record("municipal"),
    // CH4 = (100 - 20) x 0.15 - 5 = 7 (x28 = 196); N2O = 44/28 x (0.016 x 10 + 0.005 x 4) =
    // 44/28 x 0.18 = 0.2828571428571429 (x265 = 74.95714285714286); total = 270.9571428571429.
    expected: {
      ch4Tonnes: 7,
      n2oTonnes: 0.2828571428571429,
      ch4Co2e: 196,
      n2oCo2e: 74.95714285714286,
      totalCo2e: 270.9571428571429,
      method: "municipal-wastewater",
    },
  },
  {
    name: "1.4 industrial wastewater with a documented volume factor",
    row: record("industrial"),
    // CH4 = (50 - 10) x 0.2 - 0 = 8 (x28 = 224); N2O = 100000 x 3 / 1e6 = 0.3 (x265 = 79.5).
    expected: {
      ch4Tonnes: 8,
      n2oTonnes: 0.3,
      ch4Co2e: 224,
      n2oCo2e: 79.5,
      totalCo2e: 303.5,
      method: "industrial-wastewater",
    },
  },
  {
    name: "1.4 landfill with a complete composition",
    row: record("landfill"),
    // C = 20x0.4 + 5x0.24 + 40x0.15 + 15x0.2 + 10x0.43 + 10x0.05 = 8 + 1.2 + 6 + 3 + 4.3 + 0.5 = 23;
    // P = 23 x 1 x 0.5 x 0.5 x 16/12 = 7.666...; CH4 = (7.666... - 2) x (1 - 0.1) = 5.1 (x28 = 142.8).
    expected: { ch4Tonnes: 5.1, ch4Co2e: 142.8, totalCo2e: 142.8, method: "landfill" },
  },
  {
    name: "1.4 biological treatment",
    row: record("biological"),
    // CH4 = 200 x 4 / 1000 - 0.3 = 0.5 (x28 = 14); N2O = 200 x 0.24 / 1000 = 0.048 (x265 = 12.72).
    expected: {
      ch4Tonnes: 0.5,
      n2oTonnes: 0.048,
      ch4Co2e: 14,
      n2oCo2e: 12.72,
      totalCo2e: 26.72,
      method: "biological-waste-treatment",
    },
  },
  {
    name: "1.4 livestock",
    row: record("livestock"),
    // CH4 = 50 x 100 / 1000 = 5 (x28 = 140); N2O = 50 x 1.5 / 1000 = 0.075 (x265 = 19.875).
    expected: {
      ch4Tonnes: 5,
      n2oTonnes: 0.075,
      ch4Co2e: 140,
      n2oCo2e: 19.875,
      totalCo2e: 159.875,
      method: "livestock",
    },
  },
  {
    name: "1.5 carbon stock increase of 3 t C is a removal only",
    row: record("landUse"),
    // signed CO2 = -44/12 x 3 = -11: no emission, removal 11, net -11.
    expected: {
      co2Tonnes: 0,
      landUseRemovalCo2e: 11,
      netAfterLandUseCo2e: -11,
      method: "carbon-stock-change",
      signedLandUseCo2Tonnes: -11,
    },
  },
  {
    name: "1.5 carbon stock loss of 3 t C is an emission",
    row: record("landUse", (r) => (r.carbonStockChangeTonnes = -3)),
    expected: {
      co2Tonnes: 11,
      totalCo2e: 11,
      landUseRemovalCo2e: 0,
      method: "carbon-stock-change",
      signedLandUseCo2Tonnes: 11,
    },
  },
  {
    name: "1.5 unchanged carbon stock",
    row: record("landUse", (r) => (r.carbonStockChangeTonnes = 0)),
    expected: { method: "carbon-stock-change", signedLandUseCo2Tonnes: 0 },
  },
  {
    name: "equal recovered and generated methane give zero CH4",
    row: record("biological", (r) => (r.recoveredMethaneTonnes = 0.8)),
    // 200 x 4 / 1000 - 0.8 = 0; N2O unchanged.
    expected: {
      n2oTonnes: 0.048,
      n2oCo2e: 12.72,
      totalCo2e: 12.72,
      method: "biological-waste-treatment",
    },
  },
];

for (const { name, row, expected } of WORKED) {
  test(`worked source: ${name}`, () => assertResult(calculate(row), expected, name));
}

test("the unchanged land-use stock gives +0, not -0", () => {
  const result = calculate(record("landUse", (r) => (r.carbonStockChangeTonnes = 0)));
  assert.ok(Object.is(result.signedLandUseCo2Tonnes, 0));
  assert.ok(Object.is(result.netAfterLandUseCo2e, 0));
});

test("historical factors feed the calculation as they are handed out", () => {
  // 2020 national mix, 150 - 100 = 50 MWh = 50000 kWh: CO2 = 50000 x 487.22 / 1e6 = 24.361;
  // CH4 = 50000 x 0.0073514 / 1e6 = 0.00036757 (x28 = 0.01029196); N2O = 50000 x 0.003027 / 1e6
  // = 0.00015135 (x265 = 0.04010775); total = 24.41139971.
  const electricity = {
    id: "site",
    category: "2.1",
    year: 2020,
    evidence: "Meter readings",
    supplier: "national",
    quantity: { mode: "meter", unit: "MWh", end: 150, start: 100 },
    factors: getHistoricalElectricity(2020, "national"),
  };
  assertResult(
    calculate(electricity, getHistoricalGwp(2020), 2020),
    {
      energyTJ: 0.18,
      co2Tonnes: 24.361,
      ch4Tonnes: 0.00036757,
      n2oTonnes: 0.00015135,
      ch4Co2e: 0.01029196,
      n2oCo2e: 0.04010775,
      totalCo2e: 24.41139971,
    },
    "2020 national electricity",
  );

  // 2022 machinery diesel, 1000 L: E = 1000 x 0.8325 / 1000 x 0.04275 = 0.035589375 TJ (values
  // carried from 2024); CO2 = E x 73.23 = 2.60620993125.
  const machine = getHistoricalFuel(2022, "machdiesel");
  const fuel = {
    id: "excavator",
    category: machine.category,
    year: 2022,
    evidence: "Fuel cards",
    quantity: {
      mode: "direct",
      unit: "L",
      value: 1000,
      ncv: machine.ncv,
      density: machine.density,
    },
    factors: machine.factors,
    biogenicFraction: 0,
    biogenicEvidence: "Fossil diesel",
  };
  const result = calculate(fuel, getHistoricalGwp(2022), 2022);
  assert.equal(result.category, "1.2");
  assert.ok(Math.abs(result.co2Tonnes - 2.60620993125) < 1e-12);

  // Stationary gas has no mass-based NCV, so a quantity in tonnes cannot be converted.
  const gas = getHistoricalFuel(2022, "gas");
  const inTonnes = {
    ...fuel,
    category: "1.1",
    factors: gas.factors,
    quantity: { mode: "direct", unit: "t", value: 1, ncv: gas.ncv },
  };
  assert.equal(calculate(inTonnes, getHistoricalGwp(2022), 2022).code, "missing-evidence");
});

// Each case breaks one input of a valid record; cases that break two inputs show which check
// comes first.
const FAILURES = [
  // The record itself
  ["array record", () => [], "invalid-source"],
  ["null record", () => null, "invalid-source"],
  ["blank id", () => record("electricity", (r) => (r.id = "  ")), "missing-source-id"],
  [
    "blank activity evidence",
    () => record("electricity", (r) => (r.evidence = "")),
    "missing-activity-evidence",
  ],
  [
    "year of another reporting year",
    () => record("electricity", (r) => (r.year = 2023)),
    "source-year-mismatch",
  ],
  [
    "unknown category",
    () => record("electricity", (r) => (r.category = "3.1")),
    "unsupported-category",
  ],
  // Quantities
  ["no quantity", () => record("steam", (r) => delete r.quantity), "missing-quantity"],
  [
    "negative direct value",
    () => record("steam", (r) => (r.quantity.value = -1)),
    "invalid-quantity",
  ],
  [
    "direct value as text",
    () => record("steam", (r) => (r.quantity.value = "2000")),
    "invalid-quantity",
  ],
  [
    "stock mode for mobile fuel",
    () => record("mobile", (r) => (r.quantity.mode = "stock")),
    "invalid-quantity-mode",
  ],
  [
    "meter mode for a fuel",
    () => record("stationary", (r) => (r.quantity.mode = "meter")),
    "invalid-quantity-mode",
  ],
  [
    "meter mode for heat",
    () => record("steam", (r) => (r.quantity = { mode: "meter", unit: "kWh", end: 2, start: 1 })),
    "invalid-quantity-mode",
  ],
  [
    "stock without purchases",
    () => record("stationary", (r) => delete r.quantity.purchases),
    "missing-purchases",
  ],
  [
    "purchases checked before closing",
    () => record("stationary", (r) => ((r.quantity.closing = -1), (r.quantity.purchases = null))),
    "missing-purchases",
  ],
  [
    "stock without opening",
    () => record("stationary", (r) => delete r.quantity.opening),
    "missing-opening-stock",
  ],
  [
    "stock without sales",
    () => record("stationary", (r) => (r.quantity.sales = NaN)),
    "missing-sales",
  ],
  [
    "stock without closing",
    () => record("stationary", (r) => (r.quantity.closing = -3)),
    "missing-closing-stock",
  ],
  [
    "stock sold beyond supply",
    () => record("stationary", (r) => (r.quantity.closing = 12)),
    "negative-consumption",
  ],
  [
    "meter without end",
    () => record("electricity", (r) => (r.quantity = { mode: "meter", unit: "kWh", start: 5 })),
    "missing-meter-end",
  ],
  [
    "meter without start",
    () => record("electricity", (r) => (r.quantity = { mode: "meter", unit: "kWh", end: 5 })),
    "missing-meter-start",
  ],
  [
    "meter running backwards",
    () =>
      record("electricity", (r) => (r.quantity = { mode: "meter", unit: "kWh", end: 5, start: 6 })),
    "negative-consumption",
  ],
  // Fuel factors and energy
  ["no fuel factors", () => record("mobile", (r) => delete r.factors), "missing-evidence"],
  [
    "fuel factors of another year",
    () => record("mobile", (r) => (r.factors.year = 2023)),
    "factor-year-mismatch",
  ],
  [
    "fuel factors with a non-integer year",
    () => record("mobile", (r) => (r.factors.year = 2024.5)),
    "invalid-year",
  ],
  [
    "fuel factors without source",
    () => record("mobile", (r) => (r.factors.source = " ")),
    "missing-factor-source",
  ],
  [
    "fuel factors of another unit",
    () => record("mobile", (r) => (r.factors.unit = "process")),
    "factor-unit-mismatch",
  ],
  ["no CO2 factor", () => record("mobile", (r) => delete r.factors.co2), "missing-co2-factor"],
  [
    "negative CH4 factor",
    () => record("mobile", (r) => (r.factors.ch4 = -0.03)),
    "missing-ch4-factor",
  ],
  ["no N2O factor", () => record("mobile", (r) => (r.factors.n2o = null)), "missing-n2o-factor"],
  [
    "factors checked before the unit",
    () => record("mobile", (r) => ((r.factors.n2o = null), (r.quantity.unit = "GJ"))),
    "missing-n2o-factor",
  ],
  [
    "unknown fuel unit",
    () => record("mobile", (r) => (r.quantity.unit = "GJ")),
    "invalid-fuel-unit",
  ],
  [
    "litres without density",
    () => record("mobile", (r) => delete r.quantity.density),
    "missing-evidence",
  ],
  [
    "tonnes without NCV",
    () => record("stationary", (r) => delete r.quantity.ncv),
    "missing-evidence",
  ],
  [
    "NCV of another year",
    () => record("stationary", (r) => (r.quantity.ncv.year = 2023)),
    "factor-year-mismatch",
  ],
  [
    "NCV of another unit",
    () => record("stationary", (r) => (r.quantity.ncv.unit = "GJ/t")),
    "invalid-ncv-unit",
  ],
  [
    "density of another unit",
    () => record("mobile", (r) => (r.quantity.density.unit = "kg/m3")),
    "invalid-density-unit",
  ],
  [
    "zero density",
    () => record("mobile", (r) => (r.quantity.density.value = 0)),
    "invalid-density",
  ],
  ["zero NCV", () => record("stationary", (r) => (r.quantity.ncv.value = 0)), "invalid-ncv"],
  [
    "density checked before the NCV value",
    () => record("mobile", (r) => ((r.quantity.ncv.value = 0), delete r.quantity.density)),
    "missing-evidence",
  ],
  [
    "energy beyond a double",
    () =>
      record(
        "stationary",
        (r) =>
          (r.quantity = {
            ...r.quantity,
            mode: "direct",
            value: 1e308,
            ncv: evidence("TJ/t", { value: 10 }),
          }),
      ),
    "invalid-result",
  ],
  [
    "no biogenic fraction",
    () => record("mobile", (r) => delete r.biogenicFraction),
    "missing-biogenic-fraction",
  ],
  [
    "negative biogenic fraction",
    () => record("mobile", (r) => (r.biogenicFraction = -0.1)),
    "missing-biogenic-fraction",
  ],
  [
    "biogenic fraction above 1",
    () => record("mobile", (r) => (r.biogenicFraction = 1.5)),
    "invalid-biogenic-fraction",
  ],
  [
    "no biogenic evidence",
    () => record("mobile", (r) => (r.biogenicEvidence = " ")),
    "missing-biogenic-evidence",
  ],
  // Purchased energy
  [
    "electricity factors of a fuel",
    () => record("electricity", (r) => (r.factors.unit = "combustion")),
    "factor-unit-mismatch",
  ],
  [
    "no electricity CO2 factor",
    () => record("electricity", (r) => (r.factors.co2 = null)),
    "missing-co2-factor",
  ],
  [
    "no supplier",
    () => record("electricity", (r) => delete r.supplier),
    "missing-electricity-supplier",
  ],
  [
    "unknown factor method",
    () => record("electricity", (r) => (r.factors.method = "location-based")),
    "invalid-electricity-factor-method",
  ],
  [
    "national mix in 2024",
    () => record("electricity", (r) => (r.factors.method = "national-residual-mix")),
    "national-electricity-factor-year-not-supported",
  ],
  [
    "factor of another supplier",
    () => record("electricity", (r) => (r.factors.supplier = "zenith")),
    "supplier-factor-mismatch",
  ],
  [
    "unknown energy type",
    () => record("steam", (r) => (r.energyType = "hot-water")),
    "invalid-energy-type",
  ],
  [
    "energy in GJ",
    () => record("steam", (r) => (r.quantity.unit = "GJ")),
    "invalid-purchased-energy-unit",
  ],
  [
    "electricity in kWh NCV",
    () => record("electricity", (r) => (r.quantity.unit = "kWh NCV")),
    "invalid-purchased-energy-unit",
  ],
  // GWP record
  ["no GWP record", () => record("steam"), "missing-evidence", null],
  ["GWP of another year", () => record("steam"), "factor-year-mismatch", { ...GWP, year: 2023 }],
  ["GWP without source", () => record("steam"), "missing-factor-source", { ...GWP, source: "" }],
  ["CO2 GWP not 1", () => record("steam"), "invalid-co2-gwp", { ...GWP, co2: 1.1 }],
  ["CH4 GWP zero", () => record("steam"), "invalid-ch4-gwp", { ...GWP, ch4: 0 }],
  ["N2O GWP missing", () => record("steam"), "invalid-n2o-gwp", { ...GWP, n2o: undefined }],
  // Industrial processes
  [
    "process without quantity",
    () => record("process", (r) => delete r.quantity),
    "missing-quantity",
  ],
  [
    "process in kg",
    () => record("process", (r) => (r.quantity.unit = "kg")),
    "invalid-process-unit",
  ],
  [
    "process with stock mode",
    () => record("process", (r) => (r.quantity.mode = "stock")),
    "invalid-process-mode",
  ],
  [
    "negative direct process value",
    () => record("process", (r) => (r.quantity = { mode: "direct", unit: "t", value: -1 })),
    "invalid-quantity",
  ],
  [
    "opening read first",
    () => record("process", (r) => ((r.quantity.closing = null), (r.quantity.opening = null))),
    "missing-opening-stock",
  ],
  [
    "process without purchases",
    () => record("process", (r) => delete r.quantity.purchases),
    "missing-purchases",
  ],
  [
    "process without sales",
    () => record("process", (r) => (r.quantity.sales = "100")),
    "missing-sales",
  ],
  [
    "process without closing",
    () => record("process", (r) => delete r.quantity.closing),
    "missing-closing-stock",
  ],
  [
    "process output below its inputs",
    () => record("process", (r) => Object.assign(r.quantity, { sales: 0, closing: 14 })),
    "negative-process-flow",
  ],
  [
    "process factors of a fuel",
    () => record("process", (r) => (r.factors.unit = "combustion")),
    "factor-unit-mismatch",
  ],
  [
    "process without CO2 factor",
    () => record("process", (r) => delete r.factors.co2),
    "missing-co2-factor",
  ],
  [
    "process without gas list",
    () => record("process", (r) => delete r.fluorinatedGases),
    "missing-fluorinated-gases",
  ],
  [
    "gas factor of another unit",
    () => record("process", (r) => (r.fluorinatedGases[0].factor.unit = "t/t")),
    "factor-unit-mismatch",
  ],
  [
    "negative gas factor",
    () => record("process", (r) => (r.fluorinatedGases[0].factor.value = -0.01)),
    "invalid-fluorinated-factor",
  ],
  [
    "gas factor of another year",
    () => record("process", (r) => (r.fluorinatedGases[0].factor.year = 2025)),
    "factor-year-mismatch",
  ],
  // Fluorinated gases
  [
    "no refrigerant list",
    () => record("refrigerant", (r) => delete r.fluorinatedGases),
    "missing-refrigerant-gases",
  ],
  [
    "empty refrigerant list",
    () => record("refrigerant", (r) => (r.fluorinatedGases = [])),
    "missing-refrigerant-gases",
  ],
  [
    "gas entry not an object",
    () => record("refrigerant", (r) => (r.fluorinatedGases[1] = "R-404A")),
    "invalid-fluorinated-gas",
  ],
  [
    "gas without name",
    () => record("refrigerant", (r) => (r.fluorinatedGases[0].name = " ")),
    "missing-gas-name",
  ],
  [
    "unknown gas group",
    () => record("refrigerant", (r) => (r.fluorinatedGases[0].group = "cfc")),
    "invalid-gas-group",
  ],
  [
    "same mixture in another case and with blanks",
    () => record("refrigerant", (r) => (r.fluorinatedGases[1].name = "  r-410a ")),
    "duplicate-fluorinated-gas",
  ],
  [
    "negative refrigerant mass",
    () => record("refrigerant", (r) => (r.fluorinatedGases[0].massKg = -1)),
    "invalid-refrigerant-mass",
  ],
  [
    "no SF6 in the GWP record",
    () => record("refrigerant"),
    "missing-fixed-gas-gwp",
    { ...GWP, sf6: undefined },
  ],
  [
    "zero NF3 in the GWP record",
    () => record("refrigerant"),
    "missing-fixed-gas-gwp",
    { ...GWP, nf3: 0 },
  ],
  [
    "HFC without GWP",
    () => record("refrigerant", (r) => delete r.fluorinatedGases[0].gwp),
    "missing-evidence",
  ],
  [
    "HFC GWP of another unit",
    () => record("refrigerant", (r) => (r.fluorinatedGases[0].gwp.unit = "t CO2e/t")),
    "factor-unit-mismatch",
  ],
  [
    "HFC GWP zero",
    () => record("refrigerant", (r) => (r.fluorinatedGases[2].gwp.value = 0)),
    "invalid-fluorinated-gwp",
  ],
  [
    "SF6 under another name",
    () => record("refrigerant", (r) => (r.fluorinatedGases[3].name = "Sulphur hexafluoride")),
    "fixed-gas-name-mismatch",
  ],
  [
    "SF6 with its own GWP",
    () =>
      record(
        "refrigerant",
        (r) => (r.fluorinatedGases[3].gwp = evidence("kg CO2e/kg gas", { value: 22800 })),
      ),
    "fixed-gas-gwp-override",
  ],
  [
    "name checked before the GWP override",
    () =>
      record("refrigerant", (r) =>
        Object.assign(r.fluorinatedGases[4], {
          name: "NF-3",
          gwp: evidence("kg CO2e/kg gas", { value: 1 }),
        }),
      ),
    "fixed-gas-name-mismatch",
  ],
  // Fugitive methods
  [
    "unknown fugitive method",
    () => record("livestock", (r) => (r.method = "coal-mining")),
    "unsupported-fugitive-method",
  ],
  [
    "municipal wastewater with COD factors",
    () => record("municipal", (r) => (r.factors.unit = "wastewater-COD")),
    "factor-unit-mismatch",
  ],
  [
    "no organic load",
    () => record("municipal", (r) => delete r.organicLoadTonnes),
    "missing-organic-load",
  ],
  [
    "no removed load",
    () => record("municipal", (r) => (r.removedOrganicLoadTonnes = "")),
    "missing-removed-organic-load",
  ],
  [
    "no recovered methane",
    () => record("municipal", (r) => delete r.recoveredMethaneTonnes),
    "missing-recovered-methane",
  ],
  [
    "more removed than received",
    () => record("municipal", (r) => (r.removedOrganicLoadTonnes = 101)),
    "removed-load-exceeds-input",
  ],
  [
    "no methane factor",
    () => record("municipal", (r) => delete r.factors.ch4TonnesPerTonneLoad),
    "missing-methane-factor",
  ],
  [
    "more methane recovered than generated",
    () => record("municipal", (r) => (r.recoveredMethaneTonnes = 12.5)),
    "recovered-methane-exceeds-generated",
  ],
  [
    "no inflow nitrogen",
    () => record("municipal", (r) => delete r.inflowNitrogenTonnes),
    "missing-inflow-nitrogen",
  ],
  [
    "no outflow nitrogen",
    () => record("municipal", (r) => (r.outflowNitrogenTonnes = -4)),
    "missing-outflow-nitrogen",
  ],
  [
    "no plant N2O factor",
    () => record("municipal", (r) => delete r.factors.plantN2oNPerTonneN),
    "missing-plant-n2o-factor",
  ],
  [
    "no effluent N2O factor",
    () => record("municipal", (r) => delete r.factors.effluentN2oNPerTonneN),
    "missing-effluent-n2o-factor",
  ],
  [
    "volume method for municipal wastewater",
    () =>
      record("municipal", (r) =>
        Object.assign(r, {
          nitrogenMethod: "documented-volume-factor",
          nitrogenMethodEvidence: "x",
          volumeM3: 10,
        }),
      ),
    "unsupported-nitrogen-method",
  ],
  [
    "no nitrogen method",
    () => record("industrial", (r) => delete r.nitrogenMethod),
    "unsupported-nitrogen-method",
  ],
  [
    "volume method without evidence",
    () => record("industrial", (r) => (r.nitrogenMethodEvidence = " ")),
    "missing-nitrogen-method-evidence",
  ],
  [
    "volume method without volume",
    () => record("industrial", (r) => delete r.volumeM3),
    "missing-wastewater-volume",
  ],
  [
    "volume method without factor",
    () => record("industrial", (r) => delete r.factors.n2oGramsPerM3),
    "missing-volume-n2o-factor",
  ],
  [
    "industrial wastewater with BOD factors",
    () => record("industrial", (r) => (r.factors.unit = "wastewater-BOD")),
    "factor-unit-mismatch",
  ],
  [
    "landfill without waste total",
    () => record("landfill", (r) => (r.wasteTonnes = 0)),
    "invalid-waste-total",
  ],
  [
    "landfill without composition",
    () => record("landfill", (r) => delete r.compositionTonnes),
    "missing-composition",
  ],
  [
    "landfill without DOC fractions",
    () => record("landfill", (r) => (r.factors.docFraction = [])),
    "missing-doc-factors",
  ],
  [
    "landfill without food mass",
    () => record("landfill", (r) => delete r.compositionTonnes.food),
    "missing-composition-food",
  ],
  [
    "landfill with a wood DOC above 1",
    () => record("landfill", (r) => (r.factors.docFraction.wood = 1.2)),
    "invalid-doc-wood",
  ],
  [
    "landfill mass read before its DOC",
    () =>
      record(
        "landfill",
        (r) => ((r.compositionTonnes.sludge = -1), (r.factors.docFraction.sludge = -1)),
      ),
    "missing-composition-sludge",
  ],
  [
    "composition of 99.9 t for 100 t",
    () => record("landfill", (r) => (r.compositionTonnes.sludge = 9.9)),
    "composition-total-mismatch",
  ],
  ["MCF above 1", () => record("landfill", (r) => (r.factors.mcf = 1.01)), "invalid-mcf"],
  [
    "no decomposed DOC fraction",
    () => record("landfill", (r) => delete r.factors.docDecomposed),
    "invalid-doc-decomposed",
  ],
  [
    "negative methane fraction",
    () => record("landfill", (r) => (r.factors.methaneFraction = -0.5)),
    "invalid-methane-fraction",
  ],
  [
    "landfill without recovered methane",
    () => record("landfill", (r) => delete r.recoveredMethaneTonnes),
    "missing-recovered-methane",
  ],
  [
    "landfill recovery beyond generation",
    () => record("landfill", (r) => (r.recoveredMethaneTonnes = 8)),
    "recovered-methane-exceeds-generated",
  ],
  [
    "oxidation above 1",
    () => record("landfill", (r) => (r.factors.oxidation = 2)),
    "invalid-oxidation",
  ],
  [
    "biological treatment with livestock factors",
    () => record("biological", (r) => (r.factors.unit = "livestock-kg/animal/year")),
    "factor-unit-mismatch",
  ],
  [
    "biological treatment without CH4 factor",
    () => record("biological", (r) => delete r.factors.ch4),
    "missing-ch4-factor",
  ],
  [
    "no dry waste mass",
    () => record("biological", (r) => delete r.dryWasteTonnes),
    "missing-dry-waste-mass",
  ],
  [
    "biological recovery beyond generation",
    () => record("biological", (r) => (r.recoveredMethaneTonnes = 0.9)),
    "recovered-methane-exceeds-generated",
  ],
  [
    "livestock without N2O factor",
    () => record("livestock", (r) => delete r.factors.n2o),
    "missing-n2o-factor",
  ],
  [
    "no animal count",
    () => record("livestock", (r) => delete r.annualAverageAnimals),
    "missing-annual-average-animals",
  ],
  // Land use
  [
    "no carbon stock change",
    () => record("landUse", (r) => delete r.carbonStockChangeTonnes),
    "missing-carbon-stock-change",
  ],
  [
    "carbon stock change as text",
    () => record("landUse", (r) => (r.carbonStockChangeTonnes = "3")),
    "missing-carbon-stock-change",
  ],
  [
    "carbon stock change beyond a double",
    () => record("landUse", (r) => (r.carbonStockChangeTonnes = -1e308)),
    "invalid-result",
  ],
];

// A fourth element replaces the GWP record. The subtotal checks the record's general values
// before any row and raises their failures; SF6 and NF3 are checked per row and recorded.
const RAISED = new Set(["missing-evidence", "factor-year-mismatch", "missing-factor-source"]);
for (const [name, make, code, gwp] of FAILURES) {
  test(`source fails on ${name}`, () => {
    const row = make();
    if (gwp === undefined || code === "missing-fixed-gas-gwp") {
      assert.equal(calculate(row, gwp ?? GWP).code, code);
    } else {
      assert.ok(RAISED.has(code) || code.endsWith("-gwp"));
      assert.throws(() => calculate(row, gwp), { name: "CodeFailure", code });
    }
  });
}

test("a fuel in kWh NCV needs neither NCV nor density", () => {
  const row = record(
    "mobile",
    (r) => (r.quantity = { mode: "direct", unit: "kWh NCV", value: 1000 }),
  );
  assert.equal(calculate(row).code, undefined);
});
