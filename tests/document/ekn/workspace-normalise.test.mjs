// Form entries read into source records and calculated through the real packs and the real
// source calculation, checked against values worked by hand from the published factors.
import { test } from "node:test";
import assert from "node:assert/strict";

import { decimalEntry } from "../../../document/ekn/decimal-entry.js";
import { addSource, identify, makeWorkspace, OWNER } from "./workspace-fixtures.mjs";

/** @param {number} actual @param {number} expected @param {string} what */
function near(actual, expected, what) {
  assert.ok(
    Math.abs(actual - expected) <= 1e-12 * Math.max(1, Math.abs(expected)),
    `${what}: ${actual} ≠ ${expected}`,
  );
}

const FOSSIL = { bio: "0", bioEvidence: "Fossil fuel" };
const GAS_EVIDENCE = "Service log 2025";

// [name, year, category, fields, special, expected result fields]
const CASES = [
  [
    "heating oil 10 t (2025)",
    "2025",
    "1.1",
    { fuel: "oil", unit: "t", amount: "10", ...FOSSIL },
    null,
    // 10 t × 0.0428 TJ/t = 0.428 TJ; CO2 73.78 t/TJ, CH4 3 and N2O 0.6 kg/TJ, GWP 28 and 265
    { energyTJ: 0.428, co2Tonnes: 31.57784, ch4Co2e: 0.035952, n2oCo2e: 0.068052 },
  ],
  [
    "passenger diesel 1000 L with the library density (2025)",
    "2025",
    "1.2",
    { fuel: "cardiesel", unit: "L", amount: "1000", ...FOSSIL },
    null,
    // 1000 L × 0.8325 kg/L = 0.8325 t × 0.04275 TJ/t = 0.035589375 TJ
    {
      energyTJ: 0.035589375,
      co2Tonnes: 0.035589375 * 73.23,
      ch4Co2e: ((0.035589375 * 0.03) / 1000) * 28,
      n2oCo2e: ((0.035589375 * 3.05) / 1000) * 265,
    },
  ],
  [
    "LPG 1000 L with the form's density, comma decimal (2025)",
    "2025",
    "1.1",
    {
      fuel: "lpg",
      unit: "L",
      amount: "1000",
      density: "0,51",
      densityEvidence: "Supplier sheet",
      bio: "0",
      bioEvidence: "Fossil",
    },
    null,
    { energyTJ: 0.51 * 0.0473, co2Tonnes: 0.51 * 0.0473 * 63.1 },
  ],
  [
    "biomass 2 t, fully biogenic (2025)",
    "2025",
    "1.1",
    { fuel: "biomass", unit: "t", amount: "2", bio: "1", bioEvidence: "Wood pellets" },
    null,
    { energyTJ: 0.0312, co2Tonnes: 0, biogenicCo2Tonnes: 0.0312 * 112 },
  ],
  [
    "electricity 1000 kWh from dei (2025)",
    "2025",
    "2.1",
    { supplier: "dei", unit: "kWh", amount: "1000" },
    null,
    { energyTJ: 0.0036, co2Tonnes: 0.27421, ch4Co2e: 0.0000052525 * 28 },
  ],
  [
    "heat 1 MWh with entered factors (2025)",
    "2025",
    "2.2",
    {
      energyType: "heat",
      unit: "MWh",
      amount: "1",
      co2: "200",
      ch4: "0,1",
      n2o: "0.01",
      factorEvidence: "District heating 2025",
    },
    null,
    { energyTJ: 0.0036, co2Tonnes: 0.2, ch4Co2e: 0.0028, n2oCo2e: 0.00265, totalCo2e: 0.20545 },
  ],
  [
    "natural gas 100000 kWh NCV (2024)",
    "2024",
    "1.1",
    { fuel: "gas", unit: "kWh NCV", amount: "100000", ...FOSSIL },
    null,
    { energyTJ: 0.36, co2Tonnes: 0.36 * 55.79, ch4Co2e: 0.01008, n2oCo2e: 0.00954 },
  ],
  [
    "passenger diesel 1000 L (2024)",
    "2024",
    "1.2",
    { fuel: "cardiesel", unit: "L", amount: "1000", ...FOSSIL },
    null,
    { energyTJ: 0.035589375, co2Tonnes: 0.035589375 * 73.23 },
  ],
  [
    "electricity 1000 kWh from dei (2024)",
    "2024",
    "2.1",
    { supplier: "dei", unit: "kWh", amount: "1000" },
    null,
    { co2Tonnes: 0.271618, ch4Co2e: 0.000004862 * 28, n2oCo2e: 0.0000019101 * 265 },
  ],
  [
    "electricity 1000 kWh, national mix (2020)",
    "2020",
    "2.1",
    { supplier: "national", unit: "kWh", amount: "1000" },
    null,
    { co2Tonnes: 0.48722 },
  ],
  [
    "process 100 t direct, no fluorinated gases",
    "2025",
    "1.3",
    {},
    {
      processMode: "direct",
      mass: "100",
      co2: "0.5",
      ch4: "1",
      n2o: "0",
      noFluorinated: true,
      factorSource: "Plant study",
    },
    { co2Tonnes: 50, ch4Co2e: 2.8, totalCo2e: 52.8 },
  ],
  [
    "process production balance 30 t with an SF6 factor",
    "2025",
    "1.3",
    {},
    {
      processMode: "production-balance",
      opening: "10",
      purchases: "5",
      sales: "40",
      closing: "5",
      co2: "1",
      ch4: "0",
      n2o: "0",
      factorSource: "Plant study",
    },
    { co2Tonnes: 30, sf6Tonnes: 0.0003, sf6Co2e: 7.05 },
  ],
  [
    "refrigerant replenishment: 2 kg of a mixture and 0.5 kg SF6",
    "2025",
    "1.4",
    {},
    { method: "refrigerant-replenishment" },
    { hfcTonnes: 0.002, hfcCo2e: 4.176, sf6Co2e: 11.75, totalCo2e: 15.926 },
  ],
  [
    "municipal wastewater, measured loads",
    "2025",
    "1.4",
    {},
    {
      method: "municipal-wastewater",
      load: "100",
      removed: "20",
      recovered: "1",
      methaneFactor: "0.1",
      inflow: "10",
      outflow: "5",
      plant: "0.016",
      effluent: "0.005",
      factorSource: "Plant records",
    },
    { ch4Tonnes: 7, ch4Co2e: 196, n2oTonnes: (44 / 28) * 0.185 },
  ],
  [
    "industrial wastewater, documented volume factor",
    "2025",
    "1.4",
    {},
    {
      method: "industrial-wastewater",
      nitrogenMethod: "documented-volume-factor",
      load: "10",
      removed: "0",
      recovered: "0",
      methaneFactor: "0.2",
      volume: "1000",
      volumeFactor: "0.25",
      nitrogenEvidence: "Permit annex",
      factorSource: "Plant records",
    },
    { ch4Tonnes: 2, n2oTonnes: 0.00025 },
  ],
  [
    "landfill with a complete composition",
    "2025",
    "1.4",
    {},
    {
      method: "landfill",
      waste: "100",
      mass_paper: "20",
      doc_paper: "0.4",
      mass_textiles: "10",
      doc_textiles: "0.24",
      mass_food: "30",
      doc_food: "0.15",
      mass_green: "10",
      doc_green: "0.2",
      mass_wood: "20",
      doc_wood: "0.43",
      mass_sludge: "10",
      doc_sludge: "0.45",
      mcf: "1",
      docDecomposed: "0.5",
      methaneFraction: "0.5",
      oxidation: "0.1",
      recovered: "0",
      factorSource: "Site survey",
    },
    // degradable carbon 30 t × 1 × 0.5 × 0.5 × 16/12 = 10 t CH4, 10 % oxidised
    { ch4Tonnes: 9, ch4Co2e: 252 },
  ],
  [
    "biological treatment",
    "2025",
    "1.4",
    {},
    {
      method: "biological-waste-treatment",
      dryWaste: "100",
      recovered: "0",
      ch4: "4",
      n2o: "0.3",
      factorSource: "Operator",
    },
    { ch4Tonnes: 0.4, n2oTonnes: 0.03 },
  ],
  [
    "livestock",
    "2025",
    "1.4",
    {},
    { method: "livestock", animals: "100", ch4: "10", n2o: "0,5", factorSource: "Herd book" },
    { ch4Tonnes: 1, n2oTonnes: 0.05 },
  ],
  [
    "land use, carbon stock loss of 3 t C",
    "2025",
    "1.5",
    {},
    { delta: "-3" },
    { co2Tonnes: 11, landUseRemovalCo2e: 0 },
  ],
  [
    "land use, carbon stock gain of 3 t C",
    "2025",
    "1.5",
    {},
    { delta: "3" },
    { co2Tonnes: 0, landUseRemovalCo2e: 11, netAfterLandUseCo2e: -11 },
  ],
];

/** Gases for the cases that list them. */
function addGases(ws, id, name) {
  if (name.startsWith("refrigerant")) {
    ws.addGas(id);
    ws.addGas(id);
    for (const [key, value] of Object.entries({
      name: "R-410A",
      amount: "2",
      gwp: "2088",
      source: GAS_EVIDENCE,
    })) {
      ws.setGasField(id, 0, key, value);
    }
    for (const [key, value] of Object.entries({
      group: "sf6",
      name: "ignored",
      amount: "0,5",
      source: GAS_EVIDENCE,
    })) {
      ws.setGasField(id, 1, key, value);
    }
  } else if (name.includes("SF6")) {
    ws.addGas(id);
    for (const [key, value] of Object.entries({
      group: "sf6",
      amount: "0.01",
      source: GAS_EVIDENCE,
    })) {
      ws.setGasField(id, 0, key, value);
    }
  }
}

test("worked sources of every category and special method calculate as worked by hand", async (t) => {
  for (const [name, year, category, fields, special, expected] of CASES) {
    await t.test(name, () => {
      const { ws } = makeWorkspace({ identity: { ...OWNER, year } });
      ws.chooseArticle(20);
      identify(ws);
      const id = addSource(ws, category, fields, special ?? undefined);
      addGases(ws, id, name);
      const { invalid, summary } = ws.calculate();
      assert.deepEqual(invalid, []);
      const result = summary.calculated.results.find((entry) => entry.id === id);
      assert.ok(result, JSON.stringify(summary.calculated.issues));
      for (const [key, value] of Object.entries(expected)) near(result[key], value, key);
    });
  }
});

test("normalising failures and calculation codes reach the invalid list", async (t) => {
  const cases = [
    ["no fuel chosen", "1.1", { unit: "t", amount: "1", ...FOSSIL }, null, "fuel-required"],
    [
      "a 1.2 fuel in 1.1",
      "1.1",
      { fuel: "cardiesel", unit: "t", amount: "1", ...FOSSIL },
      null,
      "fuel-required",
    ],
    ["no supplier", "2.1", { unit: "kWh", amount: "1" }, null, "supplier-required"],
    [
      "an unknown supplier",
      "2.1",
      { supplier: "nobody", unit: "kWh", amount: "1" },
      null,
      "supplier-required",
    ],
    [
      "fluorinated list neither confirmed nor entered",
      "1.3",
      {},
      { mass: "1", co2: "1", ch4: "0", n2o: "0", factorSource: "x" },
      "confirm-fluorinated-coverage",
    ],
    [
      "gas without evidence",
      "1.4",
      {},
      { method: "refrigerant-replenishment" },
      "missing-gas-evidence",
    ],
    ["an unknown special method", "1.4", {}, { method: "volcano" }, "unsupported-special-method"],
    [
      "an amount of 1e3",
      "2.1",
      { supplier: "dei", unit: "kWh", amount: "1e3" },
      null,
      "invalid-quantity",
    ],
    [
      "a blank amount",
      "2.1",
      { supplier: "dei", unit: "kWh", amount: "" },
      null,
      "invalid-quantity",
    ],
  ];
  for (const [name, category, fields, special, code] of cases) {
    await t.test(name, () => {
      const { ws } = makeWorkspace();
      ws.chooseArticle(20);
      identify(ws);
      const id = addSource(ws, category, fields, special ?? undefined);
      if (name === "gas without evidence") {
        ws.addGas(id);
        ws.setGasField(id, 0, "name", "R-134a");
      }
      const { invalid, summary } = ws.calculate();
      const issue = summary.calculated.issues.find((entry) => entry.id === id);
      assert.equal(invalid.find((entry) => entry.id === id)?.code ?? issue?.code, code);
    });
  }
  await t.test("a ticked empty list beside entered gases is contradictory", () => {
    const { ws } = makeWorkspace();
    ws.chooseArticle(20);
    identify(ws);
    const id = addSource(
      ws,
      "1.3",
      {},
      { mass: "1", co2: "1", ch4: "0", n2o: "0", noFluorinated: true, factorSource: "x" },
    );
    ws.addGas(id);
    assert.deepEqual(ws.calculate().invalid, [{ id, code: "contradictory-fluorinated-list" }]);
  });
  await t.test(
    "a 2025 fuel whose factor is missing from the pack is factor-unavailable",
    async () => {
      const pack = structuredClone(
        (await import("../../../document/libraries/greek-2025-pack.js")).GREEK_2025_PACK,
      );
      pack.factors = pack.factors.filter((/** @type {any} */ factor) => factor.id !== "oil.n2o");
      const { createFactorLookups } = await import("../../../document/ekn/factor-lookups.js");
      assert.throws(() => createFactorLookups(pack).fuelFactors(2025, "oil"), {
        message: "factor-unavailable",
      });
    },
  );
});

test("decimal entries: trimmed digits with one point or comma; a minus sign only where signed", () => {
  const table = [
    ["1,5", false, 1.5],
    [" 2 ", false, 2],
    ["0.25", false, 0.25],
    ["1.", false, NaN],
    [".5", false, NaN],
    ["1e3", false, NaN],
    ["", false, NaN],
    ["1,000.5", false, NaN],
    ["-3", false, NaN],
    ["-3", true, -3],
    ["-0,5", true, -0.5],
    ["- 3", true, NaN],
    ["+3", true, NaN],
  ];
  for (const [entry, signed, expected] of table) {
    assert.deepEqual(decimalEntry(entry, signed), expected, JSON.stringify(entry));
  }
  assert.ok(Number.isNaN(decimalEntry(3)));
});
