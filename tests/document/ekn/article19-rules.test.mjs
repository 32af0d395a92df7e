import { test } from "node:test";
import assert from "node:assert/strict";

import { article19Rules } from "../../../document/ekn/article19-rules.js";
import { characteristicUnit } from "../../../document/ekn/article19-unit.js";
import { requireDate } from "../../../document/ekn/source-checks.js";
import { UNIT_LABELS, unitLabel } from "../../../document/ekn/unit-labels.js";
import { deepFreeze, profile19 } from "./rules-fixtures.mjs";

const failsWith = (code) => (error) => error?.code === code;

test("characteristic units by group and activity number", () => {
  /** @type {Array<[number | string, unknown, unknown, string, string | null]>} */
  const cases = [
    [4, " 09α ", undefined, "mapped", "waste-t"],
    [4, "09Α", undefined, "mapped", "waste-t"],
    [4, "9γ", undefined, "mapped", "waste-t"],
    [4, "9", undefined, "review", null],
    [4, "22", undefined, "review", null],
    [4, "9B", undefined, "review", null],
    [4, 23, undefined, "mapped", "waste-t"],
    [4, "19", undefined, "mapped", "waste-m3"],
    [4, "024", undefined, "mapped", "waste-m3"],
    [6, "18B", true, "annex-II-exempt", null],
    [6, "18β", undefined, "annex-II-exempt", null],
    [6, "25", undefined, "annex-II-exempt", null],
    [6, "18A", true, "mapped", "overnight"],
    [6, "3", false, "mapped", "energy-kwh"],
    [6, "3", undefined, "review", null],
    [6, "27", true, "review", null],
    [6, "18G", true, "review", null],
    [7, "5", undefined, "mapped", "livestock-unit"],
    [8, "2", undefined, "mapped", "product-t"],
    [9, "87", undefined, "mapped", "fuel-mwh"],
    [9, "18", undefined, "mapped", "milk-t"],
    [9, "23", undefined, "review", null],
    [9, "45", undefined, "mapped", "cotton-t"],
    [9, "171", undefined, "mapped", "metal-t"],
    [9, "128", undefined, "mapped", "product-m3"],
    [9, "80", undefined, "mapped", "print-t"],
    [9, "202", undefined, "mapped", "water-m3"],
    [9, "219", undefined, "mapped", "waste-t"],
    [9, "190", undefined, "mapped", "energy-kwh"],
    [9, "83", undefined, "mapped", "raw-t"],
    [9, "18A", undefined, "review", null],
    [9, "0", undefined, "review", null],
    [9, "", undefined, "review", null],
    [9, "1.5", undefined, "review", null],
    [5, "1", undefined, "review", null],
    ["9", "18", undefined, "review", null],
  ];
  for (const [group, code, hotel, status, unit] of cases) {
    assert.deepEqual(
      characteristicUnit(group, code, hotel),
      { status, unit },
      `group ${group} code ${JSON.stringify(code)}`,
    );
  }
});

test("commencement decides existing installations, new entrants and reviews", () => {
  /** @type {Array<[Record<string, unknown>, Record<string, unknown>]>} */
  const cases = [
    [
      { operationDate: "2018-12-31" },
      { status: "existing", baseYear: 2019, targetYear: 2030, targetPct: 30 },
    ],
    [{ operationDate: "2019-01-01" }, { status: "review", reason: "2019-boundary-review" }],
    [
      { operationDate: "2019-06-30" },
      { status: "new-entrant-base-only", baseYear: 2020, targetPct: null, reportDuty: "base-only" },
    ],
    [{ operationDate: "2026-01-01" }, { status: "new-entrant-base-only", baseYear: 2027 }],
    [{ operationDate: "2026-01-02" }, { status: "review", reason: "post-2026-entrant-review" }],
    [
      {
        operationBasis: "no-approval-required",
        operationDate: "",
        electrifiedDate: "2015-03-01",
        waterConnectedDate: "2018-07-09",
      },
      { status: "existing", baseYear: 2019 },
    ],
    [
      {
        operationBasis: "no-approval-required",
        electrifiedDate: "2015-03-01",
        waterConnectedDate: "2019-02-01",
      },
      { status: "review", reason: "no-approval-date-review" },
    ],
    [{ operationBasis: "other" }, { status: "review", reason: "operation-basis-review" }],
  ];
  for (const [change, expected] of cases) {
    const rules = article19Rules(profile19((p) => Object.assign(p, change)));
    for (const [key, value] of Object.entries(expected)) {
      assert.equal(rules[key], value, `${JSON.stringify(change)}: ${key}`);
    }
  }
  assert.deepEqual(article19Rules(profile19()), {
    status: "existing",
    reason: null,
    unit: "milk-t",
    baseYear: 2019,
    targetYear: 2030,
    targetPct: 30,
    reportDuty: "annual-and-initial",
    verificationRequired: true,
  });
  const electricOnly = article19Rules(
    profile19((p) => {
      p.electricityOnly = true;
      p.electricityOnlyEvidence = "Only grid connection";
      p.operationDate = "2020-02-02";
    }),
  );
  assert.equal(electricOnly.verificationRequired, false);
  assert.equal(electricOnly.baseYear, 2021);
});

test("scope, exemption and unit reviews come in order", () => {
  const exempt = { group: 6, activityCode: "18B" };
  /** @type {Array<[Record<string, unknown>, Record<string, unknown>]>} */
  const cases = [
    // 18B is exempt only once the scope is confirmed.
    [
      { ...exempt, scopeStatus: "review" },
      { status: "review", reason: "scope-or-ets-review" },
    ],
    [
      exempt,
      {
        status: "exempt",
        reason: "annex-II",
        unit: null,
        targetPct: 0,
        reportDuty: "none",
        verificationRequired: false,
      },
    ],
    [{ permitClass: "B" }, { status: "review", reason: "scope-or-ets-review", unit: "milk-t" }],
    [{ etsStatus: "unknown" }, { status: "review", reason: "scope-or-ets-review" }],
    [
      { scopeStatus: "excluded", exclusionReason: " ETS installation ", etsStatus: "unknown" },
      { status: "out-of-scope", reason: "ETS installation", targetPct: null, reportDuty: "none" },
    ],
    [{ activityCode: "23" }, { status: "review", reason: "unit-review", unit: null }],
    [{ electricityOnly: undefined }, { status: "review", reason: "electricity-only-review" }],
    // The unit is settled before the dates are read.
    [
      { activityCode: "23", operationDate: "bad" },
      { status: "review", reason: "unit-review" },
    ],
  ];
  for (const [change, expected] of cases) {
    const rules = article19Rules(profile19((p) => Object.assign(p, change)));
    for (const [key, value] of Object.entries(expected)) {
      assert.equal(rules[key], value, `${JSON.stringify(change)}: ${key}`);
    }
  }
  const review = article19Rules(profile19((p) => (p.permitClass = "")));
  assert.deepEqual(
    [review.baseYear, review.targetYear, review.targetPct, review.reportDuty],
    [null, null, null, null],
  );
});

test("missing profile fields and bad dates are code failures", () => {
  /** @type {Array<[unknown, string]>} */
  const cases = [
    [null, "missing-profile"],
    [[], "missing-profile"],
    [profile19((p) => (p.permitId = "  ")), "missing-permit"],
    [profile19((p) => delete p.scopeEvidence), "missing-scope-evidence"],
    [profile19((p) => (p.scopeStatus = "excluded")), "missing-exclusion-reason"],
    [profile19((p) => (p.electricityOnly = true)), "missing-electricity-only-evidence"],
    [profile19((p) => (p.operationDate = "2025-02-29")), "invalid-date"],
    [profile19((p) => (p.operationDate = "")), "invalid-date"],
    [
      profile19((p) => {
        p.operationBasis = "no-approval-required";
        p.electrifiedDate = "2015-03-01";
        p.waterConnectedDate = "2018-13-01";
      }),
      "invalid-date",
    ],
  ];
  for (const [input, code] of cases) {
    assert.throws(() => article19Rules(input), failsWith(code), code);
  }
});

test("a date passes only when it prints back unchanged", () => {
  for (const good of ["2024-02-29", "2019-01-01", "1999-12-31"]) {
    assert.equal(requireDate(good), good);
  }
  for (const bad of [
    "2025-02-29",
    "2025-02-30",
    "2025-04-31",
    "2025-1-01",
    " 2025-01-01",
    20250101,
    "2025-00-10",
    "2025-01-01T00:00",
  ]) {
    assert.throws(() => requireDate(bad), failsWith("invalid-date"), String(bad));
  }
});

test("unit labels cover every unit the rules can give", () => {
  assert.equal(Object.keys(UNIT_LABELS).length, 14);
  assert.equal(unitLabel("fuel-mwh"), "MWh εισερχόμενης πρώτης ύλης (καυσίμων)");
  assert.equal(unitLabel("unknown"), "—");
  assert.equal(unitLabel(null), "—");
  assert.ok(Object.isFrozen(deepFreeze(UNIT_LABELS)));
});
