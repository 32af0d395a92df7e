import { test } from "node:test";
import assert from "node:assert/strict";

import { article19Progress } from "../../../document/ekn/article19-progress.js";
import { article20Progress } from "../../../document/ekn/article20-progress.js";
import { article19Rules } from "../../../document/ekn/article19-rules.js";
import { deepFreeze, profile19 } from "./rules-fixtures.mjs";

const failsWith = (code) => (error) => error?.code === code;

const RULES = article19Rules(profile19()); // existing, milk-t, base 2019, target 30 %

/** Article 19 progress of deep-frozen inputs. */
function progress19({
  base = [1000, 2000],
  current = [900, 2500, 50],
  change,
  comparable = true,
} = {}) {
  const input = {
    rules: RULES,
    baseline: {
      year: 2019,
      netCo2e: base[0],
      quantity: base[1],
      unit: "milk-t",
      evidence: "Base report",
    },
    current: {
      year: 2024,
      netCo2e: current[0],
      quantity: current[1],
      offsetCo2e: current[2],
      unit: "milk-t",
      evidence: "Meter records",
    },
    comparable,
  };
  change?.(input);
  return article19Progress(deepFreeze(input));
}

function progress20({ base = 1000, current = 900, target, change, comparable = true } = {}) {
  const input = {
    baseline: { year: 2019, netCo2e: base, evidence: "Base inventory" },
    current: { year: 2024, netCo2e: current, evidence: "This inventory" },
    comparable,
    target,
  };
  change?.(input);
  return article20Progress(deepFreeze(input));
}

test("Article 19 intensities, reductions, workbook signs and the target", () => {
  assert.deepEqual(progress19(), {
    status: "calculated",
    unit: "milk-t",
    baseIntensityKg: 500,
    currentIntensityKg: 360,
    adjustedIntensityKg: 340,
    reductionPct: 28.000000000000004,
    adjustedReductionPct: 31.999999999999996,
    workbookChangePct: -28.000000000000004,
    workbookAdjustedChangePct: -31.999999999999996,
    targetIntensityKg: 350,
    emissionsAtTargetCo2e: 875,
    meetsNumericTarget: true,
    complianceDetermined: false,
  });
  const missed = progress19({ base: [1234.5, 3100], current: [1043.7, 2875, 12.3] });
  assert.equal(missed.status, "calculated");
  assert.equal(missed.currentIntensityKg, 363.02608695652174);
  assert.equal(missed.reductionPct, 8.839135717681867);
  assert.equal(missed.targetIntensityKg, 278.758064516129);
  assert.equal(missed.emissionsAtTargetCo2e, 801.4294354838709);
  assert.equal(missed.meetsNumericTarget, false);
});

test("a base that is not positive has no target and no percentages", () => {
  for (const net of [0, -5]) {
    const result = progress19({ base: [net, 2000] });
    assert.equal(result.status, "calculated");
    for (const key of [
      "reductionPct",
      "adjustedReductionPct",
      "workbookChangePct",
      "workbookAdjustedChangePct",
      "targetIntensityKg",
      "emissionsAtTargetCo2e",
      "meetsNumericTarget",
    ]) {
      assert.equal(result[key], null, `base ${net}: ${key}`);
    }
  }
  assert.throws(() => progress19({ base: [1e-320, 2000] }), failsWith("invalid-progress"));
  assert.throws(() => progress19({ current: [1e308, 1e-10, 0] }), failsWith("invalid-intensity"));
});

test("a new entrant has progress but no numeric target", () => {
  const rules = article19Rules(profile19((p) => (p.operationDate = "2020-05-05")));
  const result = progress19({
    change: (input) => {
      input.rules = rules;
      input.baseline.year = 2021;
    },
  });
  assert.equal(result.status, "calculated");
  assert.equal(result.reductionPct, 28.000000000000004);
  assert.equal(result.targetIntensityKg, null);
  assert.equal(result.meetsNumericTarget, null);
});

test("Article 19 progress is unavailable for other statuses and unconfirmed comparisons", () => {
  const review = article19Rules(profile19((p) => (p.permitClass = "")));
  const unavailable = { status: "unavailable", complianceDetermined: false };
  assert.deepEqual(progress19({ change: (input) => (input.rules = review) }), unavailable);
  assert.deepEqual(progress19({ change: (input) => (input.rules = null) }), unavailable);
  assert.deepEqual(progress19({ comparable: "yes" }), unavailable);
  // Inputs are checked before comparability.
  assert.throws(
    () => progress19({ comparable: false, current: [900, 0, 0] }),
    failsWith("invalid-characteristic-quantity"),
  );
});

test("malformed Article 19 inputs fail with their codes", () => {
  /** @type {Array<[(input: any) => unknown, string]>} */
  const cases = [
    [(i) => (i.baseline = null), "missing-baseline"],
    [(i) => (i.current = []), "missing-current"],
    [(i) => (i.baseline.year = 2020), "incompatible-baseline"],
    [(i) => (i.baseline.unit = "product-t"), "incompatible-baseline"],
    [(i) => (i.current.unit = undefined), "incompatible-baseline"],
    [(i) => (i.current.year = "2024"), "invalid-year"],
    [(i) => (i.current.year = 2018), "invalid-comparison-year"],
    [(i) => (i.baseline.evidence = " "), "missing-baseline-evidence"],
    [(i) => delete i.current.evidence, "missing-current-evidence"],
    [(i) => (i.baseline.netCo2e = NaN), "invalid-baseline-emissions"],
    [(i) => (i.baseline.quantity = -1), "invalid-characteristic-quantity"],
    [(i) => (i.current.netCo2e = "900"), "invalid-current-emissions"],
    [(i) => (i.current.quantity = Infinity), "invalid-characteristic-quantity"],
    [(i) => (i.current.offsetCo2e = -1), "invalid-offset"],
    [(i) => delete i.current.offsetCo2e, "invalid-offset"],
  ];
  for (const [change, code] of cases) {
    assert.throws(() => progress19({ change, comparable: false }), failsWith(code), code);
  }
});

test("Article 20 reduction and voluntary target", () => {
  assert.deepEqual(progress20(), {
    status: "calculated",
    reductionPct: 9.999999999999998,
    targetCo2e: null,
    voluntary: true,
    complianceDetermined: false,
  });
  const target = { pct: 40, year: 2030, evidence: "Board decision" };
  assert.equal(progress20({ target }).targetCo2e, 600);
  const negative = progress20({ base: -5, target });
  assert.equal(negative.targetCo2e, null);
  assert.equal(negative.reductionPct, null);
  assert.deepEqual(progress20({ comparable: false, target }), {
    status: "unavailable",
    complianceDetermined: false,
  });
});

test("malformed Article 20 inputs fail, year checks first", () => {
  const target = (change) => {
    const value = { pct: 40, year: 2030, evidence: "Board decision" };
    change?.(value);
    return value;
  };
  /** @type {Array<[Parameters<typeof progress20>[0], string]>} */
  const cases = [
    [{ change: (i) => (i.baseline = "2019") }, "missing-baseline"],
    [{ change: (i) => (i.current = null) }, "missing-current"],
    [{ change: (i) => (i.baseline.year = 1899) }, "invalid-year"],
    [{ change: (i) => (i.current.year = 2024.5) }, "invalid-year"],
    [{ change: (i) => (i.current.year = 2019) }, "invalid-comparison-year"],
    [{ change: (i) => (i.current.evidence = "") }, "missing-current-evidence"],
    [{ change: (i) => (i.baseline.evidence = 1) }, "missing-baseline-evidence"],
    [{ base: Infinity }, "invalid-baseline-emissions"],
    [{ current: null }, "invalid-current-emissions"],
    [{ target: "40" }, "invalid-target"],
    [{ target: target((t) => (t.year = "2030")) }, "invalid-year"],
    [{ target: target((t) => Object.assign(t, { year: "x", pct: 200 })) }, "invalid-year"],
    [{ target: target((t) => (t.pct = 100.5)) }, "invalid-target"],
    [{ target: target((t) => (t.pct = -1)) }, "invalid-target"],
    [{ target: target((t) => (t.year = 2019)) }, "invalid-target"],
    [{ target: target((t) => (t.evidence = " ")) }, "missing-target-evidence"],
  ];
  for (const [input, code] of cases) {
    assert.throws(() => progress20({ ...input, comparable: false }), failsWith(code), code);
  }
  assert.equal(progress20({ target: target((t) => (t.pct = 100)) }).targetCo2e, 0);
});
