import { test } from "node:test";
import assert from "node:assert/strict";

import { calculateRecordedSources } from "../../../document/ekn/source-subtotal.js";
import { calculateSource } from "../../../document/ekn/source-calculation.js";
import { SUBTOTAL_KEYS } from "../../../document/ekn/source-result.js";
import { CATEGORIES } from "../../../document/ekn/categories.js";
import { GWP, YEAR, evidence, record } from "./source-fixtures.mjs";

const close = (actual, expected) =>
  Math.abs(actual - expected) <= 1e-12 * Math.max(1, Math.abs(expected));

// Totals of two fixtures, worked in the calculation tests.
const FLEET_TOTAL = 2.6350992505125; // 1000 L passenger diesel
const METER_TOTAL = 0.27421; // 1000 kWh at 274.21 g/kWh

test("an empty list gives zero subtotals and is not a valid set of rows", () => {
  const outcome = calculateRecordedSources([], GWP, YEAR);
  assert.deepEqual(outcome.results, []);
  assert.deepEqual(outcome.issues, []);
  assert.deepEqual(outcome.byCategory, {});
  assert.deepEqual(Object.keys(outcome.recordedSubtotal), [
    ...SUBTOTAL_KEYS,
    "netAfterLandUseCo2e",
  ]);
  assert.ok(Object.values(outcome.recordedSubtotal).every((v) => v === 0));
  assert.equal(outcome.allProvidedRowsValid, false);
  assert.equal(outcome.inventoryComplete, false);
  assert.deepEqual(SUBTOTAL_KEYS.length, 17);
});

test("failing rows are recorded in order and add nothing; absent categories stay absent", () => {
  const rows = [
    record("mobile", (r) => (r.id = " fleet ")),
    record("stationary", (r) => delete r.factors.co2),
    record("electricity"),
    record("steam", (r) => (r.year = 2023)),
    record("mobile", (r) => (r.id = "fleet")),
    record("livestock", (r) => (r.id = 42)),
    "not a record",
  ];
  const outcome = calculateRecordedSources(rows, GWP, YEAR);

  assert.deepEqual(outcome.issues, [
    { index: 1, id: "boiler", code: "missing-co2-factor" },
    { index: 3, id: "steam", code: "source-year-mismatch" },
    { index: 4, id: "fleet", code: "duplicate-source-id" },
    { index: 5, id: null, code: "missing-source-id" },
    { index: 6, id: null, code: "invalid-source" },
  ]);
  assert.deepEqual(
    outcome.results.map((r) => [r.id, r.category]),
    [
      ["fleet", "1.2"],
      ["meter-1", "2.1"],
    ],
  );

  // Only the two valid rows count; the stationary category with its failing row is not a zero.
  assert.deepEqual(Object.keys(outcome.byCategory), ["1.2", "2.1"]);
  assert.equal(outcome.byCategory["1.1"], undefined);
  assert.ok(close(outcome.byCategory["1.2"].totalCo2e, FLEET_TOTAL));
  assert.ok(close(outcome.byCategory["2.1"].totalCo2e, METER_TOTAL));
  assert.ok(close(outcome.recordedSubtotal.totalCo2e, FLEET_TOTAL + METER_TOTAL));
  assert.ok(close(outcome.recordedSubtotal.energyTJ, 0.035589375 + 0.0036));
  assert.equal(outcome.allProvidedRowsValid, false);
  assert.equal(outcome.inventoryComplete, false);
});

test("a hole in a sparse list is a failing row, never a silently valid one", () => {
  const holes = calculateRecordedSources(new Array(2), GWP, YEAR);
  assert.deepEqual(holes.issues, [
    { index: 0, id: null, code: "invalid-source" },
    { index: 1, id: null, code: "invalid-source" },
  ]);
  assert.equal(holes.allProvidedRowsValid, false);

  // eslint-disable-next-line no-sparse-arrays -- the hole is the case under test
  const gap = calculateRecordedSources([record("electricity"), , record("steam")], GWP, YEAR);
  assert.deepEqual(gap.issues, [{ index: 1, id: null, code: "invalid-source" }]);
  assert.deepEqual(
    gap.results.map((r) => r.id),
    ["meter-1", "steam"],
  );
  assert.equal(gap.allProvidedRowsValid, false);
});

test("an id is taken as soon as it passes, even when its row fails later", () => {
  const rows = [
    record("steam", (r) => ((r.id = "a"), (r.energyType = "warmth"))),
    record("steam", (r) => (r.id = "a")),
  ];
  const outcome = calculateRecordedSources(rows, GWP, YEAR);
  assert.deepEqual(
    outcome.issues.map((i) => i.code),
    ["invalid-energy-type", "duplicate-source-id"],
  );
  assert.deepEqual(outcome.results, []);
});

test("land-use removals stay apart from gross emissions until the net is derived", () => {
  const rows = [
    record("mobile"),
    record("landUse"),
    record("landUse", (r) => ((r.id = "cleared"), (r.carbonStockChangeTonnes = -1.5))),
  ];
  const outcome = calculateRecordedSources(rows, GWP, YEAR);
  const total = outcome.recordedSubtotal;
  // Gross: the fleet plus the 5.5 t CO2 of the cleared plot (44/12 x 1.5); removal: 11.
  assert.ok(close(total.totalCo2e, FLEET_TOTAL + 5.5));
  assert.equal(total.landUseRemovalCo2e, 11);
  assert.ok(close(total.netAfterLandUseCo2e, FLEET_TOTAL + 5.5 - 11));
  const land = outcome.byCategory["1.5"];
  assert.ok(close(land.co2Tonnes, 5.5));
  assert.equal(land.landUseRemovalCo2e, 11);
  assert.ok(close(land.netAfterLandUseCo2e, 5.5 - 11));
  assert.equal(outcome.allProvidedRowsValid, true);
  assert.equal(outcome.inventoryComplete, false);
  assert.equal("signedLandUseCo2Tonnes" in total, false, "signed values are not accumulated");
});

test("a row that would overflow a subtotal is refused without touching any subtotal", () => {
  const huge = (id, category) =>
    record(category === "1.1" ? "stationary" : "mobile", (r) => {
      r.id = id;
      r.quantity = { mode: "direct", unit: "TJ NCV", value: 1e308 };
      r.factors = evidence("combustion", { co2: 1, ch4: 0, n2o: 0 });
    });
  const outcome = calculateRecordedSources([huge("a", "1.1"), huge("b", "1.2")], GWP, YEAR);
  assert.deepEqual(outcome.issues, [{ index: 1, id: "b", code: "invalid-result" }]);
  assert.equal(outcome.recordedSubtotal.co2Tonnes, 1e308);
  assert.deepEqual(Object.keys(outcome.byCategory), ["1.1"]);
});

test("every category is accepted and subtotalled in category order", () => {
  const rows = [
    record("steam"),
    record("landUse"),
    record("livestock"),
    record("process"),
    record("electricity"),
    record("mobile"),
    record("stationary"),
  ];
  const outcome = calculateRecordedSources(rows, GWP, YEAR);
  assert.deepEqual(outcome.issues, []);
  assert.deepEqual(Object.keys(outcome.byCategory), CATEGORIES);
  const sum = outcome.results.reduce((acc, r) => acc + r.totalCo2e, 0);
  assert.ok(close(outcome.recordedSubtotal.totalCo2e, sum));
  assert.equal(outcome.allProvidedRowsValid, true);
});

test("the year, the GWP record and the list itself are checked before any row", () => {
  const cases = [
    [[], GWP, 1899, "invalid-year"],
    [[], GWP, "2024", "invalid-year"],
    [[], { ...GWP, co2: 2 }, YEAR, "invalid-co2-gwp"],
    [[], GWP, 2023, "factor-year-mismatch"],
    [{ rows: [] }, GWP, YEAR, "invalid-records"],
    [null, GWP, YEAR, "invalid-records"],
  ];
  for (const [rows, gwp, year, code] of cases) {
    assert.throws(() => calculateRecordedSources(rows, gwp, year), { name: "CodeFailure", code });
  }
});

test("a fault that is not a code failure is not swallowed", () => {
  const broken = {
    ...record("steam"),
    get evidence() {
      throw new TypeError("reading the row failed");
    },
  };
  assert.throws(
    () => calculateRecordedSources([record("electricity"), broken], GWP, YEAR),
    TypeError,
  );
});

test("a single record checks its own year", () => {
  for (const year of [1899, 2101, 2024.5, "2024", null]) {
    const row = record("steam", (r) => (r.year = year));
    assert.throws(() => calculateSource(row, GWP), { name: "CodeFailure", code: "invalid-year" });
  }
});
