import { test } from "node:test";
import assert from "node:assert/strict";

import { ACTIVITY_DEFINITIONS } from "../../../document/estimator/activity-definitions.js";
import { getHistoricalPack } from "../../../document/libraries/historical-lookup.js";
import { activityCandidate, generalFingerprint } from "../../../document/ekn/transfer-candidate.js";
import { allocationState, transferState } from "../../../document/ekn/transfer-state.js";
import { linkedBudget } from "../../../document/ekn/linked-budget.js";
import { overlapKey } from "../../../document/ekn/overlap-key.js";
import { deepFreeze } from "./rules-fixtures.mjs";

const BOUNDARY = "Head office and plant";

/** Fuel availability of a historical year, as the workspace reads it from the year's pack. */
const fuelsOf = (year) => {
  const pack = getHistoricalPack(year);
  return (fuelId, category) =>
    Object.hasOwn(pack.fuel, fuelId) &&
    (pack.fuel[fuelId].section === "B" ? "1.1" : "1.2") === category;
};
/** Supplier availability of a historical year: the national mix up to 2021, else the listed ones. */
const suppliersOf = (year) => {
  const electricity = getHistoricalPack(year).electricity;
  return (supplierId) =>
    year <= 2021
      ? supplierId === "national"
      : (electricity.suppliers ?? []).some((s) => s.id === supplierId && s.co2 !== null);
};

const generalRow = (id, change) => {
  const definition = ACTIVITY_DEFINITIONS.find((d) => d.id === id);
  const row = {
    id,
    label: definition?.label ?? id,
    scope: definition?.scope ?? 1,
    status: "entered",
    amount: "1000",
    unit: definition?.units?.[0] ?? "kWh",
    supplier: "",
    density: "",
    source: "",
  };
  change?.(row);
  return deepFreeze(row);
};

const candidateFor = (row, year = 2024, boundary = BOUNDARY) =>
  activityCandidate(row, year, boundary, fuelsOf(year), suppliersOf(year));

test("general rows become candidates, blocked candidates or nothing", () => {
  /** @type {Array<[string, any, number, string | null | object]>} */
  const cases = [
    ["an unknown status", generalRow("gas", (r) => (r.status = "unknown")), 2024, null],
    ["a row marked not applicable", generalRow("gas", (r) => (r.status = "na")), 2024, null],
    ["a Scope 3 row", generalRow("gas", (r) => (r.scope = 3)), 2024, null],
    ["no row", undefined, 2024, null],
    ["a comma amount", generalRow("gas", (r) => (r.amount = "1000,5")), 2024, "quantity-invalid"],
    ["a blank amount", generalRow("gas", (r) => (r.amount = " ")), 2024, "quantity-invalid"],
    ["a negative amount", generalRow("gas", (r) => (r.amount = "-1")), 2024, "quantity-invalid"],
    [
      "an amount above 1e15",
      generalRow("gas", (r) => (r.amount = "1000000000000001")),
      2024,
      "quantity-invalid",
    ],
    ["an exponent", generalRow("gas", (r) => (r.amount = "1e3")), 2024, "quantity-invalid"],
    ["refrigerants", generalRow("refrigerants", (r) => (r.unit = "kg")), 2024, "special-category"],
    ["sf6", generalRow("sf6"), 2024, "special-category"],
    ["gas in kWh GCV", generalRow("gas", (r) => (r.unit = "kWh GCV")), 2024, "ncv-required"],
    ["gas in t", generalRow("gas", (r) => (r.unit = "t")), 2024, "ncv-required"],
    ["vehicle LPG before 2025", generalRow("vehiclelpg"), 2023, "vehicle-type-required"],
    ["vehicle CNG before 2025", generalRow("vehiclecng"), 2020, "vehicle-type-required"],
    ["heavy fuel oil in 2019", generalRow("hfo"), 2019, "fuel-type-review"],
    ["ship diesel in 2019", generalRow("shipdiesel"), 2019, "fuel-unavailable"],
    [
      "electricity in kWh NCV",
      generalRow("electric", (r) => (r.unit = "kWh NCV")),
      2024,
      "unit-invalid",
    ],
    [
      "a custom supplier",
      generalRow("electric", (r) => (r.supplier = "custom")),
      2024,
      "supplier-review",
    ],
    ["no supplier", generalRow("electric"), 2020, "supplier-review"],
    [
      "a supplier without a factor",
      generalRow("electric", (r) => (r.supplier = "ote")),
      2024,
      "supplier-unavailable",
    ],
  ];
  for (const [name, row, year, expected] of cases) {
    const candidate = candidateFor(row, year);
    if (expected === null) assert.equal(candidate, null, name);
    else assert.deepEqual(candidate, { id: row.id, label: row.label, reason: expected }, name);
  }
});

test("usable candidates carry only the activity data and the fingerprint", () => {
  const oil = generalRow("oil", (r) => {
    r.amount = " 1200.5 ";
    r.unit = "L";
    r.density = "0.84";
    r.source = "Supplier delivery notes";
  });
  assert.deepEqual(candidateFor(oil, 2024), {
    id: "oil",
    label: oil.label,
    category: "1.1",
    amount: "1200.5",
    unit: "L",
    fuel: "stationarydiesel",
    supplier: "",
    energyType: "heat",
    density: "0.84",
    densityEvidence: "Supplier delivery notes",
    fingerprint: JSON.stringify([
      "oil",
      "entered",
      " 1200.5 ",
      "L",
      "",
      "0.84",
      "Supplier delivery notes",
      BOUNDARY,
    ]),
  });
  const undocumented = candidateFor(
    generalRow("oil", (r) => Object.assign(r, { unit: "L", density: "0.84" })),
  );
  assert.deepEqual([undocumented.density, undocumented.densityEvidence], ["", ""]);
  const inKg = candidateFor(
    generalRow("oil", (r) => Object.assign(r, { unit: "kg", density: "0.84", source: "x" })),
  );
  assert.deepEqual([inKg.fuel, inKg.density], ["stationarydiesel", ""]);

  const electricity = generalRow("electric", (r) => (r.supplier = "dei"));
  assert.equal(candidateFor(electricity, 2020).supplier, "national");
  assert.equal(candidateFor(electricity, 2024).supplier, "dei");
  const steam = candidateFor(generalRow("steam", (r) => (r.unit = "MWh")));
  assert.deepEqual([steam.category, steam.energyType, steam.fuel], ["2.2", "steam", ""]);
  assert.equal(candidateFor(generalRow("shipdiesel"), 2020).fuel, "shipdiesel");
  const gas = candidateFor(
    generalRow("gas", (r) => (r.unit = "MWh NCV")),
    2022,
  );
  assert.deepEqual([gas.category, gas.fuel, gas.unit], ["1.1", "gas", "MWh NCV"]);
  assert.equal(
    candidateFor(
      generalRow("gas", (r) => (r.unit = "kWh NCV")),
      2024,
      null,
    ).fingerprint.endsWith(',""]'),
    true,
  );
});

/** A workspace source fully linked to `candidate`. */
const linkedSource = (candidate, permit = "", change) => {
  const source = {
    id: `general-${candidate.id}`,
    category: candidate.category,
    amount: candidate.amount,
    unit: candidate.unit,
    fuel: candidate.fuel,
    supplier: candidate.supplier,
    energyType: candidate.energyType,
    linkedId: candidate.id,
    linkedFingerprint: candidate.fingerprint,
    linkedPermit: permit,
    allocated: "",
    allocationEvidence: "",
    siteId: "",
  };
  change?.(source);
  return deepFreeze(source);
};

const allocation = (candidate, amount, permit = "", change) =>
  linkedSource(candidate, permit, (s) => {
    Object.assign(s, {
      id: `allocation-${amount}`,
      amount,
      allocated: "yes",
      allocationEvidence: "Sub-meter readings",
      siteId: "site-1",
    });
    change?.(s);
  });

test("transfer states follow the general row, its boundary and the permit", () => {
  const row = generalRow("electric", (r) => (r.supplier = "dei"));
  const candidate = candidateFor(row);
  const source = linkedSource(candidate, "AEPO-1");
  /** @type {Array<[string, unknown, unknown, unknown, string]>} */
  const cases = [
    ["current", source, candidate, "AEPO-1", "current"],
    ["manual", { ...source, linkedId: "" }, candidate, "AEPO-1", "manual"],
    ["no candidate", source, null, "AEPO-1", "unavailable"],
    [
      "a blocked candidate",
      source,
      { id: "electric", label: "", reason: "supplier-review" },
      "AEPO-1",
      "unavailable",
    ],
    ["another permit", source, candidate, "AEPO-2", "stale"],
    [
      "a changed amount",
      source,
      candidateFor(
        generalRow("electric", (r) => Object.assign(r, { supplier: "dei", amount: "999" })),
      ),
      "AEPO-1",
      "stale",
    ],
    ["a changed boundary", source, candidateFor(row, 2024, "Head office only"), "AEPO-1", "stale"],
    ["an edited copy", { ...source, unit: "MWh" }, candidate, "AEPO-1", "stale"],
    ["an edited supplier", { ...source, supplier: "heron" }, candidate, "AEPO-1", "stale"],
  ];
  for (const [name, s, c, permit, expected] of cases) {
    assert.equal(transferState(s, c, permit), expected, name);
  }
});

test("allocation states check the share, its evidence and its installation", () => {
  const candidate = candidateFor(generalRow("gas", (r) => (r.unit = "MWh NCV")));
  /** @type {Array<[string, unknown, string]>} */
  const cases = [
    ["a comma share", allocation(candidate, "3,3"), "current"],
    ["the whole amount", allocation(candidate, "1000.000"), "current"],
    ["above the amount", allocation(candidate, "1000.0001"), "allocation-invalid"],
    ["zero", allocation(candidate, "0,0"), "allocation-invalid"],
    ["a blank share", allocation(candidate, ""), "allocation-invalid"],
    [
      "no evidence",
      allocation(candidate, "5", "", (s) => (s.allocationEvidence = " ")),
      "allocation-invalid",
    ],
    [
      "no installation",
      allocation(candidate, "5", "", (s) => (s.siteId = "")),
      "allocation-invalid",
    ],
    ["no link", allocation(candidate, "5", "", (s) => (s.linkedId = "")), "unavailable"],
    [
      "stale fingerprint",
      allocation(candidate, "5", "", (s) => (s.linkedFingerprint = "[]")),
      "stale",
    ],
    ["a full transfer", linkedSource(candidate), "current"],
  ];
  for (const [name, source, expected] of cases) {
    assert.equal(allocationState(source, candidate, ""), expected, name);
  }
  assert.equal(allocationState(allocation(candidate, "5"), null, ""), "unavailable");
});

test("linked budgets sum the links of one article exactly", () => {
  const candidate = candidateFor(
    generalRow("gas", (r) => Object.assign(r, { amount: "10", unit: "MWh NCV" })),
  );
  const draft19 = (permitId, rows) => ({ article: 19, permitId, rows });
  const budget = (drafts, c = candidate) => linkedBudget("gas", c, deepFreeze(drafts));

  assert.deepEqual(
    budget([
      draft19("AEPO-1", [allocation(candidate, "3,3", "AEPO-1")]),
      draft19("AEPO-2", [allocation(candidate, "6,7", "AEPO-2")]),
    ]),
    { status: "current", used: 10, remaining: 0, count: 2, full: 0 },
  );
  const over = budget([
    draft19("AEPO-1", [
      allocation(candidate, "3,3", "AEPO-1"),
      allocation(candidate, "0,1", "AEPO-1"),
    ]),
    draft19("AEPO-2", [allocation(candidate, "6,7", "AEPO-2")]),
  ]);
  assert.deepEqual(over, {
    status: "overallocated",
    used: 10.1,
    remaining: null,
    count: 3,
    full: 0,
  });

  const tenths = candidateFor(
    generalRow("gas", (r) => Object.assign(r, { amount: "0.3", unit: "MWh NCV" })),
  );
  assert.deepEqual(
    budget(
      [
        {
          article: 20,
          permitId: "",
          rows: [allocation(tenths, "0.1"), allocation(tenths, "0.2", "", (s) => (s.id = "a2"))],
        },
      ],
      tenths,
    ),
    { status: "current", used: 0.3, remaining: 0, count: 2, full: 0 },
  );
  assert.notEqual(0.1 + 0.2, 0.3);

  const full19 = draft19("AEPO-1", [linkedSource(candidate, "AEPO-1")]);
  assert.equal(
    budget([full19, draft19("AEPO-2", [allocation(candidate, "1", "AEPO-2")])]).status,
    "overallocated",
  );
  assert.equal(
    budget([full19, draft19("AEPO-2", [linkedSource(candidate, "AEPO-2")])]).status,
    "overallocated",
  );
  assert.deepEqual(budget([full19]), {
    status: "current",
    used: 10,
    remaining: 0,
    count: 1,
    full: 1,
  });
  const full20 = { article: 20, permitId: "AEPO-1", rows: [linkedSource(candidate, "")] };
  assert.deepEqual(budget([full20]), {
    status: "current",
    used: 10,
    remaining: 0,
    count: 1,
    full: 1,
  });

  // Precedence: unavailable, stale, overallocated.
  assert.equal(budget([full19], null).status, "unavailable");
  const staleAndOver = draft19("AEPO-1", [
    allocation(candidate, "9", "AEPO-1"),
    allocation(candidate, "9", "AEPO-1", (s) => (s.linkedPermit = "AEPO-0")),
  ]);
  assert.deepEqual(budget([staleAndOver]), {
    status: "stale",
    used: 18,
    remaining: null,
    count: 2,
    full: 0,
  });
  assert.deepEqual(budget([draft19("AEPO-1", [])]), {
    status: "current",
    used: 0,
    remaining: 10,
    count: 0,
    full: 0,
  });
  const otherActivity = draft19("AEPO-1", [
    linkedSource(candidateFor(generalRow("electric", (r) => (r.supplier = "dei"))), "AEPO-1"),
  ]);
  assert.equal(budget([otherActivity]).count, 0);
});

test("remaining amounts are converted back by placing the point", () => {
  const candidate = candidateFor(
    generalRow("gas", (r) => Object.assign(r, { amount: "1.005", unit: "MWh NCV" })),
  );
  const result = linkedBudget("gas", candidate, [
    { article: 20, permitId: "", rows: [allocation(candidate, "0,335")] },
  ]);
  assert.deepEqual([result.used, result.remaining], [0.335, 0.67]);
  assert.notEqual(1.005 - 0.335, 0.67);
});

test("overlap keys compare manual and linked sources of one kind", () => {
  /** @type {Array<[object, string | null]>} */
  const cases = [
    [{ category: "1.1", fuel: "gas" }, "1.1:gas"],
    [{ category: "1.2", fuel: "" }, null],
    [{ category: "2.1", supplier: "dei" }, "2.1"],
    [{ category: "2.1", supplier: "heron" }, "2.1"],
    [{ category: "2.2", energyType: "steam" }, "2.2:steam"],
    [{ category: "1.4", fuel: "gas" }, null],
    [null, null],
  ];
  for (const [source, key] of cases) assert.equal(overlapKey(source), key, JSON.stringify(source));
});

test("the fingerprint is the JSON list of the row's fields and the boundary", () => {
  const row = generalRow("heat", (r) => (r.source = "Bills"));
  assert.equal(
    generalFingerprint(row, undefined),
    JSON.stringify(["heat", "entered", "1000", "kWh", "", "", "Bills", ""]),
  );
});
