import { test } from "node:test";
import assert from "node:assert/strict";

import { summarizeArticle } from "../../../document/ekn/article-summary.js";
import { CATEGORIES } from "../../../document/ekn/categories.js";
import { RULESET } from "../../../document/ekn/ruleset.js";
import { sourceMembership } from "../../../document/ekn/source-membership.js";
import { GWP, YEAR, boundaryRecord, deepFreeze, profile19, profile20 } from "./rules-fixtures.mjs";

const failsWith = (code) => (error) => error?.code === code;

/** Coverage with the listed categories recorded and every other one not applicable. */
const coverage = (recorded) =>
  Object.fromEntries(
    CATEGORIES.map((c) => [
      c,
      { status: recorded.includes(c) ? "recorded" : "na", evidence: "Checked" },
    ]),
  );

const electricity = (article, kwh, co2, change) =>
  boundaryRecord("electricity", article, (r) => {
    r.quantity.value = kwh;
    r.factors.co2 = co2;
    change?.(r);
  });

const adjustment = (id, kind, amount, change) => {
  const value = {
    id,
    claimId: `claim-${id}`,
    kind,
    amount,
    unit: kind === "energy-certificate" ? "MWh" : "t CO2e",
    year: YEAR,
    evidence: "Registry statement",
    confirmed: true,
    noDoubleCount: true,
  };
  change?.(value);
  return value;
};

/** The summary of deep-frozen inputs, so that any write into them fails the test. */
function summarize({ profile = profile19(), rows = [], recorded = ["2.1"], ...rest }) {
  return summarizeArticle(
    deepFreeze({
      profile,
      rows,
      gwp: GWP,
      coverage: coverage(recorded),
      adjustmentRecords: [],
      adjustmentsConfirmed: true,
      ...rest,
    }),
  );
}

const codes = (summary) => summary.issues.map((issue) => issue.code);

test("source membership by country, tax ID, permit, ETS status and boundary", () => {
  const a19 = { article: 19, taxId: "099999999", permitId: "AEPO-123" };
  const a20 = { article: 20, taxId: "099999999" };
  /** @type {Array<[string, object, (r: any) => unknown, string]>} */
  const cases = [
    ["ETS source in Article 20", a20, (r) => (r.etsStatus = "ets"), "included"],
    ["ETS source in Article 19", a19, (r) => (r.etsStatus = "ets"), "review"],
    ["unknown ETS status in Article 20", a20, (r) => (r.etsStatus = "unknown"), "review"],
    ["two permit IDs", a19, (r) => (r.permitIds = ["AEPO-123", "AEPO-9"]), "review"],
    ["no permit ID", a19, (r) => (r.permitIds = []), "review"],
    ["a blank permit ID", a19, (r) => (r.permitIds = [" "]), "review"],
    ["permit IDs not a list", a19, (r) => (r.permitIds = "AEPO-123"), "review"],
    ["another permit", a19, (r) => (r.permitIds = ["AEPO-124"]), "excluded"],
    ["the permit in other letter case", a19, (r) => (r.permitIds = ["aepo-123"]), "excluded"],
    ["the permit with blanks", a19, (r) => (r.permitIds = [" AEPO-123 "]), "included"],
    ["outside Greece", a20, (r) => (r.country = "outside-GR"), "excluded"],
    ["unknown country", a20, (r) => (r.country = "gr"), "review"],
    ["another tax ID", a20, (r) => (r.taxId = "012345678"), "excluded"],
    ["a blank tax ID", a20, (r) => (r.taxId = "  "), "review"],
    ["the tax ID with blanks", a20, (r) => (r.taxId = " 099999999 "), "included"],
    ["boundary under review", a20, (r) => (r.boundaryStatus = "review"), "review"],
    ["boundary excluded with evidence", a20, (r) => (r.boundaryStatus = "excluded"), "excluded"],
    ["included in Article 19", a19, () => {}, "included"],
  ];
  for (const [name, boundary, change, expected] of cases) {
    const article = /** @type {19 | 20} */ (boundary.article);
    const source = deepFreeze(boundaryRecord("electricity", article, change));
    assert.equal(sourceMembership(source, boundary), expected, name);
  }
  const excludedBare = boundaryRecord("electricity", 20, (r) => {
    r.boundaryStatus = "excluded";
    r.boundaryEvidence = " ";
  });
  assert.throws(() => sourceMembership(excludedBare, a20), failsWith("missing-exclusion-evidence"));
  const includedBare = boundaryRecord("electricity", 20, (r) => delete r.boundaryEvidence);
  assert.throws(() => sourceMembership(includedBare, a20), failsWith("missing-boundary-evidence"));
});

test("Article 20 deducts removals and storage left to right", () => {
  const summary = summarize({
    profile: profile20(),
    rows: [electricity(20, 1000, 300)],
    adjustmentRecords: [adjustment("r", "removal", 0.1), adjustment("s", "storage", 0.2)],
  });
  assert.equal(summary.grossCo2e, 0.3);
  assert.equal(summary.recordedWorkbookNetCo2e, -2.7755575615628914e-17);
  assert.equal(summary.recordedOffsetAdjustedCo2e, null);
  assert.equal(summary.rules, null);
  assert.deepEqual(summary.issues, []);
  assert.equal(summary.arithmeticReady, true);
  assert.equal(summary.reportReady, false);
  assert.equal(summary.complianceDetermined, false);
  assert.equal(summary.ruleset, RULESET);
});

test("Article 19 certificates take the mean emission of the recorded electricity", () => {
  const summary = summarize({
    rows: [electricity(19, 100000, 274.21)],
    adjustmentRecords: [
      adjustment("cert", "energy-certificate", 40),
      adjustment("credit", "carbon-credit", 5),
    ],
  });
  assert.deepEqual(summary.adjustments, {
    removal: 0,
    storage: 0,
    "carbon-credit": 5,
    "energy-certificate": 40,
    certificateCo2e: 10.968399999999999,
    electricityMWh: 100,
    totalOffsetCo2e: 15.968399999999999,
  });
  assert.equal(summary.recordedWorkbookNetCo2e, summary.netBeforeOtherAdjustmentsCo2e);
  assert.equal(summary.recordedOffsetAdjustedCo2e, 11.452599999999997);
  assert.equal(summary.rules?.status, "existing");
  assert.deepEqual(summary.issues, []);

  /** @type {Array<[number, number, string[]]>} */
  const volumes = [
    [100000, 101, ["certificate-volume-exceeds-electricity"]],
    [250000, 250, ["offset-exceeds-positive-net-review"]], // 249.99999999999997 MWh: within
    [0, 1e-9, []],
    [0, 2e-9, ["certificate-volume-exceeds-electricity"]],
  ];
  for (const [kwh, mwh, expected] of volumes) {
    const checked = summarize({
      rows: [electricity(19, kwh, 274.21)],
      adjustmentRecords: [adjustment("cert", "energy-certificate", mwh)],
    });
    assert.deepEqual(codes(checked), expected, `${mwh} MWh against ${kwh} kWh`);
    if (expected[0] === "certificate-volume-exceeds-electricity") {
      assert.equal(checked.adjustments, null);
      assert.equal(checked.recordedWorkbookNetCo2e, null);
    }
  }
});

test("coverage must match the valid results of each category", () => {
  const process = boundaryRecord("process", 20);
  const naBesideSource = summarize({ profile: profile20(), rows: [process], recorded: [] });
  assert.deepEqual(codes(naBesideSource), ["category-coverage-mismatch-1.3"]);

  const onlyExcluded = summarize({
    profile: profile20(),
    rows: [process, electricity(20, 10, 300, (r) => (r.taxId = "012345678"))],
    recorded: ["1.3", "2.1"],
  });
  assert.deepEqual(onlyExcluded.excludedSourceIds, ["meter-1"]);
  assert.deepEqual(codes(onlyExcluded), ["category-coverage-mismatch-2.1"]);

  const unresolved = coverage(["2.1"]);
  unresolved["1.1"] = { status: "unknown", evidence: "x" };
  unresolved["1.2"] = { status: "na", evidence: " " };
  delete unresolved["2.2"];
  const summary = summarize({ rows: [electricity(19, 10, 300)], coverage: unresolved });
  assert.deepEqual(codes(summary), [
    "unresolved-category-1.1",
    "unresolved-category-1.2",
    "unresolved-category-2.2",
  ]);
  assert.equal(summary.arithmeticReady, false);
});

test("issues come in order, with row IDs and the row's own position", () => {
  const summary = summarize({
    profile: profile19((p) => {
      p.permitClass = "";
      p.electricityOnly = true;
      p.electricityOnlyEvidence = "Grid connection only";
    }),
    rows: [
      boundaryRecord("landUse", 19, (r) => (r.etsStatus = "unknown")),
      "not a record",
      boundaryRecord("stationary", 19),
      boundaryRecord("mobile", 19, (r) => delete r.factors.co2),
      boundaryRecord("stationary", 19, (r) => (r.permitIds = ["AEPO-9"])),
      electricity(19, 10, 300, (r) => (r.year = YEAR - 1)),
    ],
    recorded: ["1.1", "1.2", "2.1"],
    adjustmentsConfirmed: "yes",
  });
  assert.deepEqual(summary.issues, [
    { code: "article19-applicability-review" },
    { code: "boundary-review", id: "forest" },
    { code: "invalid-source", id: null },
    { code: "duplicate-source-id", id: "boiler" },
    { code: "source-year-mismatch", id: "meter-1" },
    { code: "missing-co2-factor", id: "fleet", index: 3 },
    { code: "category-coverage-mismatch-1.2" },
    { code: "category-coverage-mismatch-2.1" },
    { code: "electricity-only-contradiction" },
    { code: "adjustment-coverage-unconfirmed" },
  ]);
  assert.equal(summary.adjustments, null);
  assert.equal(summary.recordedWorkbookNetCo2e, null);
  assert.equal(summary.rules?.reason, "scope-or-ets-review");
  assert.deepEqual(
    summary.calculated.results.map((r) => r.id),
    ["boiler"],
  );
});

test("Article 19 review issues after the adjustments", () => {
  /** @type {Array<[string, Parameters<typeof summarize>[0], string[]]>} */
  const cases = [
    [
      "removals and storage are shown apart",
      {
        rows: [electricity(19, 1000, 300)],
        adjustmentRecords: [adjustment("r", "removal", 0.1)],
      },
      ["a19-other-removals-storage-review"],
    ],
    [
      "offsets above a positive net",
      {
        rows: [electricity(19, 1000, 300)],
        adjustmentRecords: [adjustment("c", "carbon-credit", 0.30000000000000004)],
      },
      ["offset-exceeds-positive-net-review"],
    ],
    [
      "a new entrant reporting another year than its base year",
      {
        profile: profile19((p) => (p.operationDate = "2020-03-01")),
        rows: [electricity(19, 1, 1)],
      },
      ["base-only-report-year-review"],
    ],
    [
      "an exempt installation",
      {
        profile: profile19((p) => Object.assign(p, { group: 6, activityCode: "25" })),
        rows: [electricity(19, 1, 1)],
      },
      ["article19-applicability-exempt"],
    ],
  ];
  for (const [name, input, expected] of cases) {
    assert.deepEqual(codes(summarize(input)), expected, name);
  }
  const early = summarize({
    profile: profile19((p) => (p.year = 2018)),
    gwp: { ...GWP, year: 2018 },
    rows: [],
    recorded: [],
  });
  assert.deepEqual(codes(early), ["report-year-before-base"]);
  assert.equal(early.arithmeticReady, false, "no valid result");
});

test("adjustment records fail one code at a time, and the summary goes on", () => {
  const a20 = profile20();
  const in2022 = profile20((p) => (p.year = 2022));
  /** @type {Array<[string, unknown, string, object?]>} */
  const cases = [
    ["not a list", "none", "missing-adjustments-list"],
    ["not a record", [null], "invalid-adjustment"],
    ["no ID", [adjustment(" ", "removal", 1)], "missing-adjustment-id"],
    [
      "no claim",
      [adjustment("a", "removal", 1, (r) => delete r.claimId)],
      "missing-adjustment-claim-id",
    ],
    ["a source ID", [adjustment(" meter-1 ", "removal", 1)], "duplicate-adjustment"],
    ["a failing row's ID", [adjustment("bad-row", "removal", 1)], "duplicate-adjustment"],
    ["an excluded row's ID", [adjustment("other-entity", "removal", 1)], "duplicate-adjustment"],
    [
      "a repeated ID",
      [adjustment("a", "removal", 1), adjustment("a", "storage", 1, (r) => (r.claimId = "x"))],
      "duplicate-adjustment",
    ],
    [
      "a repeated claim",
      [
        adjustment("a", "removal", 1),
        adjustment("b", "storage", 1, (r) => (r.claimId = " claim-a ")),
      ],
      "duplicate-adjustment",
    ],
    [
      "another year",
      [adjustment("a", "removal", 1, (r) => (r.year = 2023))],
      "adjustment-year-mismatch",
    ],
    ["an unknown kind", [adjustment("a", "offset", 1)], "invalid-adjustment-kind"],
    [
      "no evidence",
      [adjustment("a", "removal", 1, (r) => (r.evidence = ""))],
      "missing-adjustment-evidence",
    ],
    [
      "unconfirmed",
      [adjustment("a", "removal", 1, (r) => (r.confirmed = "true"))],
      "unconfirmed-adjustment",
    ],
    [
      "double counting open",
      [adjustment("a", "removal", 1, (r) => (r.noDoubleCount = false))],
      "unconfirmed-adjustment",
    ],
    [
      "a certificate in t",
      [adjustment("a", "energy-certificate", 1, (r) => (r.unit = "t CO2e"))],
      "adjustment-unit-mismatch",
    ],
    ["a negative amount", [adjustment("a", "removal", -1)], "invalid-adjustment-amount"],
    [
      "an overflowing total",
      [adjustment("a", "removal", 1e308), adjustment("b", "removal", 1e308)],
      "invalid-sum",
    ],
    [
      "an Article 20 credit",
      [adjustment("a", "carbon-credit", 1)],
      "a20-offset-not-deductible",
      { profile: a20 },
    ],
    [
      "an Article 20 certificate",
      [adjustment("a", "energy-certificate", 0)],
      "a20-offset-not-deductible",
      { profile: a20 },
    ],
    [
      "a 2022 Article 20 removal",
      [adjustment("a", "removal", 1, (r) => (r.year = 2022))],
      "a20-2022-removal-not-reported",
      { profile: in2022 },
    ],
  ];
  const rows = (profile) => [
    electricity(profile.article, 1000, 300, (r) => (r.year = r.factors.year = profile.year)),
    { id: "bad-row" },
    electricity(profile.article, 1, 1, (r) =>
      Object.assign(r, { id: "other-entity", taxId: "1", year: profile.year }),
    ),
  ];
  for (const [name, adjustmentRecords, code, extra = {}] of cases) {
    const profile = /** @type {any} */ (extra).profile ?? profile19();
    const gwp = { ...GWP, year: profile.year };
    const summary = summarize({ profile, gwp, rows: rows(profile), adjustmentRecords, ...extra });
    assert.deepEqual(codes(summary), ["source-year-mismatch", code], name);
    assert.equal(summary.adjustments, null, name);
    assert.equal(summary.grossCo2e, 0.3, name);
  }
});

test("a row list that is not a list is an issue; profile, GWP and coverage failures leave", () => {
  const noRows = summarize({ rows: "rows", recorded: [] });
  assert.deepEqual(codes(noRows), ["missing-records"]);
  assert.equal(noRows.grossCo2e, 0);

  /** @type {Array<[object, string]>} */
  const cases = [
    [{ profile: null }, "missing-profile"],
    [{ profile: profile19((p) => (p.article = "19")) }, "invalid-article"],
    [{ profile: profile19((p) => (p.year = 2024.5)) }, "invalid-year"],
    [{ profile: profile20((p) => (p.taxId = " ")) }, "missing-tax-id"],
    [{ profile: profile20((p) => delete p.scopeEvidence) }, "missing-scope-evidence"],
    [{ profile: profile19((p) => (p.permitId = "")) }, "missing-permit"],
    [{ profile: profile19((p) => (p.operationDate = "2025-02-29")) }, "invalid-date"],
    [{ gwp: { ...GWP, ch4: 0 } }, "invalid-ch4-gwp"],
    [{ coverage: [] }, "missing-category-coverage"],
  ];
  for (const [input, code] of cases) {
    assert.throws(() => summarize(input), failsWith(code), code);
  }
});

test("every issue and review reason reads as specific guidance", async () => {
  const { eknGuidance } = await import("../../../document/ekn/guidance.js");
  const english = (en) => en;
  const general = eknGuidance("", english);
  const summary = summarize({
    profile: profile19((p) => {
      p.operationDate = "2020-03-01";
      p.electricityOnly = true;
      p.electricityOnlyEvidence = "Grid only";
    }),
    rows: [
      boundaryRecord("landUse", 19, (r) => (r.boundaryStatus = "review")),
      boundaryRecord("stationary", 19),
      boundaryRecord("mobile", 19, (r) => delete r.factors.co2),
    ],
    recorded: ["1.2"],
    adjustmentRecords: [adjustment("r", "removal", 100), adjustment("c", "carbon-credit", 100)],
  });
  const reasons = [
    "scope-or-ets-review",
    "unit-review",
    "electricity-only-review",
    "operation-basis-review",
    "no-approval-date-review",
    "2019-boundary-review",
    "post-2026-entrant-review",
  ];
  const all = [...codes(summary), ...reasons];
  assert.ok(all.length > 10, all.join(", "));
  for (const code of all) assert.notEqual(eknGuidance(code, english), general, code);
});
