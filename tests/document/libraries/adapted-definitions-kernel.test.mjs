// The built-in library, adapted and turned into the activity table, evaluated by the real kernel.
import assert from "node:assert/strict";
import fs from "node:fs";
import { before, describe, test } from "node:test";

import { ACTIVITY_DEFINITIONS } from "../../../document/estimator/activity-definitions.js";
import { BASE_COUNT, buildActivityTable } from "../../../document/estimator/activity-table.js";
import { createKernel } from "../../../document/estimator/kernel-client.js";
import { DEFAULT_LIBRARY_PACKS } from "../../../document/libraries/default-library-packs.js";
import { adaptLibraries } from "../../../document/libraries/library-adapter.js";
import { buildOutput } from "../../support/paths.mjs";

const calculation = adaptLibraries(DEFAULT_LIBRARY_PACKS, ACTIVITY_DEFINITIONS);
const table = buildActivityTable(calculation);
const { greece } = calculation;
const context = {
  ch4Gwp: greece.gwp.CH4,
  n2oGwp: greece.gwp.N2O,
  gasRatio: greece.assumptions.gasGcvToNcv,
  oilDensity: greece.assumptions.heatingOilDensityKgPerL,
  gridCo2: greece.electricity.gridProductionCO2gPerKWh,
  suppliers: greece.electricity.supplierResidualFactors,
};

/** @type {{call(request: object): any}} */
let kernel;
before(async () => {
  const { instance } = await WebAssembly.instantiate(
    fs.readFileSync(buildOutput("kernel.wasm")),
    {},
  );
  kernel = createKernel(instance);
});

/**
 * @param {string} id
 * @param {Record<string, string>} row
 */
function calc(id, row) {
  const definition = table.find((f) => f.id === id);
  const full = {
    id,
    status: "entered",
    amount: "",
    unit: "",
    factor: "",
    source: "",
    density: "",
    supplier: "",
    ...row,
  };
  return kernel.call({ op: "calc", definition, row: full, context });
}

/** @param {number | null} x */
const tenDigits = (x) => (x === null ? null : Number(x.toPrecision(10)));

describe("the worked values", () => {
  // row, expected value, co2, ch4, n2o, energy, factor (ten significant digits)
  /** @type {[string, Record<string, string>, (number | null)[]][]} */
  const WORKED = [
    [
      "gas",
      { amount: "10000", unit: "kWh GCV" },
      [1.8090378, 1.807272, 0.0009072, 0.0008586, 0.0324, 0.18090378],
    ],
    [
      "gas",
      { amount: "10", unit: "MWh NCV" },
      [2.010042, 2.00808, 0.001008, 0.000954, 0.036, 201.0042],
    ],
    [
      "electric",
      { amount: "1000", unit: "kWh", supplier: "dei" },
      [0.2747611685, 0.27421, 0.00014707, 0.0004040985, null, 0.2747611685],
    ],
    [
      "oil",
      { amount: "1000", unit: "L" },
      [2.658106712, 2.649380776, 0.0030163728, 0.0057095628, 0.0359092, 2.658106712],
    ],
    ["biomass", { amount: "1", unit: "t" }, [0.02964, 0, 0.013104, 0.016536, 0.0156, 29.64]],
  ];
  for (const [id, row, expected] of WORKED) {
    test(`${id}, ${row.amount} ${row.unit}`, () => {
      const result = calc(id, row);
      assert.equal(result.status, "included");
      const got = [result.value, result.co2, result.ch4, result.n2o, result.energy, result.factor];
      assert.deepEqual(got.map(tenDigits), expected);
    });
  }

  test("biomass reports its CO2 as biogenic, outside the total", () => {
    assert.equal(tenDigits(calc("biomass", { amount: "1", unit: "t" }).biogenic), 1.7472);
  });

  test("SF6, 2 kg", () => {
    assert.deepEqual(calc("sf6", { amount: "2", unit: "kg" }), {
      factor: 23500,
      status: "included",
      value: 47,
    });
  });

  test("an amount of 0 still reports the natural-gas factor", () => {
    const result = calc("gas", { amount: "0", unit: "kWh NCV" });
    assert.equal(result.value, 0);
    assert.equal(tenDigits(result.factor), 0.2010042);
  });
});

test("every Scope 1/2 activity of the table is evaluated in every one of its units", () => {
  for (const f of table.slice(0, BASE_COUNT)) {
    for (const unit of f.units) {
      const result = calc(f.id, {
        amount: "3",
        unit,
        factor: "2",
        source: "Invoice 2025",
        supplier: "dei",
      });
      assert.equal(result.status, "included", `${f.id} in ${unit}`);
      assert.ok(result.value > 0, `${f.id} in ${unit}`);
    }
  }
});

// The preset is rounded to 12 significant digits; the kernel works unrounded.
test("each Greek derived preset equals the kernel's own factor for that fuel and unit", () => {
  for (const [id, , , , unit] of calculation.scope3.greekCombustionMappings) {
    const preset = DEFAULT_LIBRARY_PACKS[0].factors.find((f) => f.id === "gr-" + id)?.value ?? NaN;
    const { factor } = calc(id, { amount: "1", unit });
    assert.ok(Math.abs(factor - preset) <= preset * 5e-12, `${id}: ${factor} vs ${preset}`);
  }
});

// The published Greek combustion factors, transcribed independently of the pack: CO2 t/TJ,
// CH4 kg/TJ, N2O kg/TJ, NCV TJ/t, density kg/L (null where the fuel has none).
/** @type {[string, number, number, number, number, number | null][]} */
const PUBLISHED = [
  ["oil", 73.78, 3, 0.6, 0.0428, null],
  ["lpg", 63.1, 1, 0.1, 0.0473, null],
  ["carpetrol", 73.26, 8.79, 1.31, 0.04279, 0.7475],
  ["cardiesel", 73.23, 0.03, 3.05, 0.04275, 0.8325],
  ["vanpetrol", 73.26, 16.56, 2.71, 0.04279, 0.7475],
  ["vandiesel", 73.23, 0.94, 2.17, 0.04275, 0.8325],
  ["vehiclelpg", 63.92, 8.54, 1.62, 0.0473, null],
  ["hfo", 78.31, 3, 0.6, 0.04102, null],
  ["petcoke", 95.76, 3, 0.6, 0.03163, null],
  ["biomass", 112, 30, 4, 0.0156, null],
  ["vehiclecng", 55.82, 102.22, 3.33, 0.048, null],
  ["machpetrol", 73.26, 110, 1.2, 0.04279, 0.7475],
  ["machdiesel", 73.23, 4.15, 28.6, 0.04275, 0.8325],
  ["machlpg", 63.92, 8.54, 1.62, 0.0473, null],
  ["shiphfo", 78.34, 7, 2, 0.04014, null],
  ["shipdiesel", 76.93, 4, 30, 0.04275, null],
  ["shippetrol", 73.26, 80, 2, 0.04279, null],
];

test("every fuel burnt by the tonne, and by the litre where it has a density, gives the published factors", () => {
  for (const [id, co2, ch4, n2o, ncv, density] of PUBLISHED) {
    // amount, unit, tonnes of fuel it stands for
    /** @type {[string, string, number][]} */
    const cases = [["1", "t", 1]];
    if (density !== null) cases.push(["1000", "L", density]);
    for (const [amount, unit, tonnes] of cases) {
      const energy = tonnes * ncv;
      const gases = [energy * co2, (energy * ch4 * 28) / 1000, (energy * n2o * 265) / 1000];
      const result = calc(id, { amount, unit });
      const label = `${id}, ${amount} ${unit}`;
      assert.equal(result.status, "included", label);
      assert.deepEqual(
        [result.energy, result.co2, result.ch4, result.n2o].map(tenDigits),
        [energy, id === "biomass" ? 0 : gases[0], gases[1], gases[2]].map(tenDigits),
        label,
      );
      if (id === "biomass") assert.equal(tenDigits(result.biogenic), tenDigits(gases[0]), label);
    }
  }
});
