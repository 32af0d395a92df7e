import { test } from "node:test";
import assert from "node:assert/strict";

import { readUncertainty } from "../../../document/ekn/uncertainty-assessment.js";
import {
  summarizeUncertainty,
  uncertaintyWeight,
} from "../../../document/ekn/uncertainty-indicators.js";
import { calculateSource } from "../../../document/ekn/source-calculation.js";
import { GWP, deepFreeze, record } from "./rules-fixtures.mjs";

const failsWith = (code) => (error) => error?.code === code;

test("assessments read as entered", () => {
  const evidence = "Meter calibration certificate";
  /** @type {Array<[unknown, unknown]>} */
  const cases = [
    [
      { mode: "quantitative", pct: "7,5", level: "", evidence },
      { mode: "quantitative", pct: 7.5 },
    ],
    [
      { mode: "quantitative", pct: " 0 ", evidence },
      { mode: "quantitative", pct: 0 },
    ],
    [{ mode: "quantitative", pct: "-1", evidence }, null],
    [{ mode: "quantitative", pct: "", evidence }, null],
    [{ mode: "quantitative", pct: 5, evidence }, null],
    [
      { mode: "qualitative", level: "high", pct: "3", evidence },
      { mode: "qualitative", level: "high" },
    ],
    [{ mode: "qualitative", level: "extreme", evidence }, null],
    [{ mode: "quantitative", pct: "5", evidence: " " }, null],
    [{ mode: "", pct: "5", evidence }, null],
    [null, null],
  ];
  for (const [input, expected] of cases) {
    assert.deepEqual(readUncertainty(deepFreeze(input)), expected, JSON.stringify(input));
  }
});

const quantitative = (weight, pct) => ({ weight, assessment: { mode: "quantitative", pct } });

test("weighted, subset and coverage indicators", () => {
  const all = summarizeUncertainty(
    deepFreeze([quantitative(1, 10), quantitative(1, 20), quantitative(2, 5)]),
  );
  assert.deepEqual(all, {
    count: 3,
    weight: 4,
    quantCount: 3,
    qualCount: 0,
    missingCount: 0,
    quantWeight: 4,
    qualWeight: 0,
    missingWeight: 0,
    weightedPct: 10,
    quantitativeSubsetPct: 10,
    quantitativeWeightPct: 100,
    highestQualitative: null,
    complete: true,
  });
  const mixed = summarizeUncertainty(
    deepFreeze([
      quantitative(1, 10),
      quantitative(1, 20),
      { weight: 2, assessment: { mode: "qualitative", level: "high" } },
      { weight: 0, assessment: { mode: "qualitative", level: "low" } },
    ]),
  );
  assert.equal(mixed.weightedPct, null);
  assert.equal(mixed.quantitativeSubsetPct, 15);
  assert.equal(mixed.quantitativeWeightPct, 50);
  assert.equal(mixed.highestQualitative, "high");
  assert.equal(mixed.complete, true);

  const missing = summarizeUncertainty([quantitative(1, 10), { weight: 3, assessment: null }]);
  assert.deepEqual(
    [missing.missingCount, missing.missingWeight, missing.weightedPct, missing.complete],
    [1, 3, null, false],
  );
  const empty = summarizeUncertainty([]);
  assert.deepEqual(
    [empty.weightedPct, empty.quantitativeSubsetPct, empty.quantitativeWeightPct, empty.complete],
    [null, null, null, false],
  );
  const weightless = summarizeUncertainty([quantitative(0, 10)]);
  assert.deepEqual([weightless.weightedPct, weightless.quantitativeWeightPct], [null, null]);
});

test("uncertainty rows, weights and sums that fail", () => {
  /** @type {Array<[unknown, string]>} */
  const cases = [
    [{}, "invalid-uncertainty-rows"],
    [[{ weight: -1, assessment: null }], "invalid-uncertainty-weight"],
    [[{ weight: "1", assessment: null }], "invalid-uncertainty-weight"],
    [[null], "invalid-uncertainty-weight"],
    [[quantitative(1e308, 10)], "uncertainty-overflow"],
    [[quantitative(1e308, 0), quantitative(1e308, 0)], "uncertainty-overflow"],
  ];
  for (const [input, code] of cases) {
    assert.throws(() => summarizeUncertainty(input), failsWith(code), code);
  }
});

test("a source weighs its emissions, removals and biogenic CO2 together", () => {
  assert.equal(uncertaintyWeight({ totalCo2e: 5, landUseRemovalCo2e: 3, biogenicCo2Tonnes: 0 }), 8);
  const removal = calculateSource(record("landUse"), GWP); // +3 t C: an 11 t removal
  assert.equal(uncertaintyWeight(removal), 11);
  const biomass = calculateSource(
    record("stationary", (r) => (r.biogenicFraction = 1)),
    GWP,
  );
  assert.equal(uncertaintyWeight(biomass), biomass.totalCo2e + biomass.biogenicCo2Tonnes);
  for (const bad of [
    null,
    { totalCo2e: 1, landUseRemovalCo2e: -1, biogenicCo2Tonnes: 0 },
    { totalCo2e: 1 },
  ]) {
    assert.throws(() => uncertaintyWeight(bad), failsWith("invalid-uncertainty-weight"));
  }
});
