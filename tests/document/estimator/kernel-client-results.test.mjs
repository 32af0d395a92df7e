// What the real kernel.wasm answers, byte for byte where the layout matters: its number text,
// its quantity parser and its number reader come from a different C++ library than the native
// tests', so they are checked on the module itself.
import assert from "node:assert/strict";
import fs from "node:fs";
import { before, describe, it } from "node:test";

import { createKernel } from "../../../document/estimator/kernel-client.js";
import { buildOutput } from "../../support/paths.mjs";

/** @type {any} */
let exports;
/** @type {{call(request: object): any}} */
let kernel;
before(async () => {
  const { instance } = await WebAssembly.instantiate(
    fs.readFileSync(buildOutput("kernel.wasm")),
    {},
  );
  exports = instance.exports;
  kernel = createKernel(instance);
});

/** The response text for the request text, through the module's exports alone. */
function respond(/** @type {string} */ text) {
  const bytes = new TextEncoder().encode(text);
  const ptr = exports.allocate(bytes.length);
  new Uint8Array(exports.memory.buffer, ptr, bytes.length).set(bytes);
  const packed = exports.execute(ptr, bytes.length);
  const out = Number(packed >> 32n);
  const len = Number(packed & 0xffffffffn);
  const response = new TextDecoder("utf-8", { fatal: true }).decode(
    new Uint8Array(exports.memory.buffer, out, len),
  );
  exports.deallocate(out, len);
  exports.deallocate(ptr, bytes.length);
  return response;
}

/** A Scope 3 legacy row: its result writes the parsed factor back unchanged. */
function legacy(/** @type {string} */ amount, /** @type {string} */ factor) {
  return JSON.stringify({
    op: "calc",
    definition: { scope: 3 },
    row: { status: "entered", amount, unit: "km", factor, source: "s" },
  });
}

const included = (/** @type {string} */ factor, /** @type {string} */ value) =>
  `{"data":{"factor":${factor},"status":"included","value":${value}},"ok":true}`;

describe("number layout of kernel.wasm", () => {
  const cases = [
    ["zero", "1", "0", "0.0", "0.0"],
    ["one", "1000", "1", "1.0", "1.0"],
    ["a quarter", "1000", "0,25", "0.25", "0.25"],
    ["1e15 plain", "1000", "1e15", "1000000000000000.0", "1000000000000000.0"],
    ["1e16 scientific", "1e15", "10000", "10000.0", "1e+16"],
    ["1.5e17", "1e15", "150000", "150000.0", "1.5e+17"],
    ["0.00001 plain", "1000", "0.00001", "0.00001", "0.00001"],
    ["one millionth", "1000", "0.000001", "1e-6", "1e-6"],
    ["0.0000015", "1000", "0.0000015", "1.5e-6", "1.5e-6"],
    ["shortest digits", "12", "0,2", "0.2", "0.0024000000000000002"],
    ["smallest double", "1000", "5e-324", "5e-324", "5e-324"],
  ];
  for (const [name, amount, factor, factorText, valueText] of cases) {
    it(name, () => assert.equal(respond(legacy(amount, factor)), included(factorText, valueText)));
  }

  it("writes counts as integers and escapes nothing it need not", () => {
    assert.equal(
      respond(
        '{"op":"category","status":"entered","rows":[{"amount":"1","unit":"t CO₂e","source":"Ελλάδα"},7]}',
      ),
      '{"data":{"missing":1,"records":1,"status":"included","value":1.0},"ok":true}',
    );
  });
});

describe("quantity parser and number reader of kernel.wasm", () => {
  /** @type {[string, unknown, number | null][]} */
  const amounts = [
    ["decimal comma", "1,5", 1.5],
    ["first comma only", "1,000", 1],
    ["thousands grouping", "1.234,5", null],
    ["exponent", "2e3", 2000],
    ["the limit", "1e15", 1e15],
    ["rounds to the limit", "1000000000000000.01", 1e15],
    ["rounds above the limit", "1000000000000000.2", null],
    ["sign", "-1", null],
    ["leading point", ".5", null],
    ["trailing point", "1.", null],
    ["empty", "", null],
    ["no-break and next-line spaces stripped", "\u00a0\u008512\u3000", 12],
    ["byte-order mark kept", "\ufeff12", null],
    ["JSON number", 12, 12],
    ["JSON fraction", 1.5, 1.5],
    ["negative JSON number", -5, null],
    ["true", true, null],
  ];
  for (const [name, amount, expected] of amounts) {
    it(name, () =>
      assert.equal(
        kernel.call({ op: "entry", row: { amount, unit: "t CO₂e", source: "s" } }),
        expected,
      ),
    );
  }

  it("holds a number beyond the double range as infinite and negative zero as zero", () => {
    const request = (/** @type {string} */ gridCo2) =>
      `{"op":"calc","definition":{"id":"sf6","scope":1,"units":["kg"],"gwp":23500},` +
      `"row":{"status":"entered","amount":"2","unit":"kg"},"context":{"ch4Gwp":28,"n2oGwp":265,` +
      `"gasRatio":0.9,"oilDensity":0.839,"gridCo2":${gridCo2},"suppliers":[]}}`;
    assert.equal(respond(request("1e400")), '{"error":"Invalid factor context","ok":false}');
    assert.equal(respond(request("-0")), included("23500.0", "47.0"));
    assert.equal(respond(request("-1e-400")), included("23500.0", "47.0"));
  });
});

describe("worked values on kernel.wasm", () => {
  const context = {
    ch4Gwp: 28,
    n2oGwp: 265,
    gasRatio: 0.9,
    oilDensity: 0.839,
    gridCo2: 225.1139,
    suppliers: [["dei", "PPC", 274.21]],
  };
  const gas = {
    id: "gas",
    scope: 1,
    units: ["kWh GCV", "kWh NCV", "MWh GCV", "MWh NCV"],
    co2: 55.78,
    ch4: 1,
    n2o: 0.1,
  };
  const electric = {
    id: "electric",
    scope: 2,
    units: ["kWh", "MWh"],
    ch4: 0.0052525,
    n2o: 0.0015249,
  };
  const oil = {
    id: "oil",
    scope: 1,
    units: ["L", "kg", "t"],
    co2: 73.78,
    ch4: 3,
    n2o: 0.6,
    ncv: 0.0428,
  };
  const biomass = {
    id: "biomass",
    scope: 1,
    units: ["kg", "t"],
    co2: 112,
    ch4: 30,
    n2o: 4,
    ncv: 0.0156,
    biogenic: true,
  };
  // value, co2, ch4, n2o, energy, factor, biogenic
  /** @type {[string, object, object, (number | null)[]][]} */
  const rows = [
    [
      "natural gas 10,000 kWh GCV",
      gas,
      { amount: "10000", unit: "kWh GCV" },
      [1.8090378, 1.807272, 0.0009072, 0.0008586, 0.0324, 0.18090378, 0],
    ],
    [
      "natural gas 10 MWh NCV",
      gas,
      { amount: "10", unit: "MWh NCV" },
      [2.010042, 2.00808, 0.001008, 0.000954, 0.036, 201.0042, 0],
    ],
    ["natural gas 0 kWh NCV", gas, { amount: "0", unit: "kWh NCV" }, [0, 0, 0, 0, 0, 0.2010042, 0]],
    [
      "electricity 1,000 kWh",
      electric,
      { amount: "1000", unit: "kWh", supplier: "dei" },
      [0.2747611685, 0.27421, 0.00014707, 0.0004040985, null, 0.2747611685, 0],
    ],
    [
      "heating oil 1,000 L",
      oil,
      { amount: "1000", unit: "L", density: "" },
      [2.658106712, 2.649380776, 0.0030163728, 0.0057095628, 0.0359092, 2.658106712, 0],
    ],
    [
      "biomass 1 t",
      biomass,
      { amount: "1", unit: "t" },
      [0.02964, 0, 0.013104, 0.016536, 0.0156, 29.64, 1.7472],
    ],
  ];
  const keys = ["value", "co2", "ch4", "n2o", "energy", "factor", "biogenic"];
  for (const [name, definition, row, expected] of rows) {
    it(name, () => {
      const result = kernel.call({
        op: "calc",
        definition,
        row: { status: "entered", ...row },
        context,
      });
      assert.deepEqual(Object.keys(result), [
        "biogenic",
        "ch4",
        "co2",
        "energy",
        "factor",
        "n2o",
        "status",
        "value",
      ]);
      assert.equal(result.status, "included");
      keys.forEach((key, i) => {
        const want = expected[i];
        if (want === null || want === 0) {
          assert.equal(result[key], want, key);
        } else {
          assert.ok(
            Math.abs(result[key] - want) <= Math.abs(want) * 5e-10,
            `${key}: ${result[key]}`,
          );
        }
      });
    });
  }

  it("SF6, 2 kg", () => {
    const definition = { id: "sf6", scope: 1, units: ["kg", "t"], gwp: 23500 };
    const result = kernel.call({
      op: "calc",
      definition,
      row: { status: "entered", amount: "2", unit: "kg" },
      context,
    });
    assert.deepEqual(result, { factor: 23500, status: "included", value: 47 });
  });
});
