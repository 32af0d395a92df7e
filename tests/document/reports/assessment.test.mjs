import { test } from "node:test";
import assert from "node:assert/strict";
import { exampleProject, freshProject, line, reading, row } from "./section-fixture.mjs";
import { setLang } from "../../../document/frame/language.js";
import {
  assessmentBlocks,
  assessmentCsv,
  blankAssessment,
  qualityLines,
} from "../../../document/reports/assessment.js";

const PROGRESS = "Change from base year (positive = reduction): ";
const TARGET_LINE = "Target year / target reduction: ";
const TARGET = "Target emissions: ";
const GAP = "Remaining reduction to reach target (positive = outstanding): ";
const BASE = "Base year / gross emissions: ";
const SUBTOTAL = "Reporting-year calculated subtotal: ";
const ABSOLUTE = "Combined absolute uncertainty: ";
const RELATIVE = "Combined relative uncertainty: ";
const QUANTITATIVE = "Quantitative assessment coverage (share of recorded positive emissions): ";
const QUALITATIVE = "Qualitative assessment coverage: ";
const REMOVALS = "Documented removals: ";
const UNAVAILABLE =
  "Actual progress unavailable: a valid documented baseline, sources with a resolved status and comparability confirmation are required.";

/** @param {object} fields */
function assessment(fields) {
  return { ...blankAssessment(), ...fields };
}

const BASELINE = {
  baseYear: "2019",
  baseEmissions: "40",
  baseSource: "2019 inventory, same sites",
  comparable: true,
  targetYear: "2030",
  targetRate: "50",
};

/** The example's four sources with documented percentages, independence and a confidence text. */
const QUANTIFIED = {
  independent: true,
  confidence: "95 % confidence interval",
  quality: {
    electric: { level: "low", percent: "5", source: "meter readings" },
    carpetrol: { level: "medium", percent: "5", source: "fuel cards" },
    vandiesel: { level: "", percent: "5", source: "fuel cards" },
    gas: { level: "high", percent: "10", source: "gas bills" },
  },
};

test("the example against a 2019 baseline: progress, target and the remaining reduction", () => {
  setLang("en");
  exampleProject();
  const blocks = assessmentBlocks(assessment(BASELINE), reading());
  assert.equal(line(blocks, "Comparison boundary: "), "Scope 1 + 2");
  assert.equal(line(blocks, BASE), "2019 / 40 t CO₂e");
  assert.equal(line(blocks, SUBTOTAL), "34.9533 t CO₂e");
  assert.equal(line(blocks, PROGRESS), "12.6168%");
  assert.equal(line(blocks, TARGET_LINE), "2030 / 50%");
  assert.equal(line(blocks, TARGET), "20 t CO₂e");
  assert.equal(line(blocks, GAP), "14.9533 t CO₂e");
  assert.equal(
    blocks[0].lines.at(-1),
    "Comparison based on the confirmed comparable boundaries and classified listed sources.",
  );

  // Scope 3 categories are all unresolved, so the wider boundary is not complete.
  const wide = assessmentBlocks(assessment({ ...BASELINE, scope: "123" }), reading());
  assert.equal(line(wide, "Comparison boundary: "), "Scope 1 + 2 + 3");
  assert.equal(line(wide, PROGRESS), "—");
  assert.equal(line(wide, GAP), "—");
  assert.equal(line(wide, TARGET), "20 t CO₂e");
  assert.equal(wide[0].lines.at(-1), UNAVAILABLE);
});

test("baselines and targets that do not count", () => {
  setLang("en");
  exampleProject();
  const cases = [
    // [what, change, progress, target, gap, base-year line]
    ["base year = reporting year", { baseYear: "2025" }, "—", "—", "—", "2025 / —"],
    ["base year after it", { baseYear: "2026" }, "—", "—", "—", "2026 / —"],
    ["base emissions 0", { baseEmissions: "0" }, "—", "—", "—", "2019 / —"],
    ["base emissions not a number", { baseEmissions: "forty" }, "—", "—", "—", "2019 / —"],
    ["blank base-year source", { baseSource: "   " }, "—", "—", "—", "2019 / —"],
    ["fractional base year", { baseYear: "2019.5" }, "—", "—", "—", "2019.5 / —"],
    ["base year before 1900", { baseYear: "1899" }, "—", "—", "—", "1899 / —"],
    ["no base year", { baseYear: "" }, "—", "—", "—", "— / —"],
    ["not confirmed", { comparable: false }, "—", "20 t CO₂e", "—", "2019 / 40 t CO₂e"],
    ["target 100 %", { targetRate: "100" }, "12.6168%", "0 t CO₂e", "34.9533 t CO₂e", null],
    ["target 100.5 %", { targetRate: "100.5" }, "12.6168%", "—", "—", null],
    ["target rate blank", { targetRate: "" }, "12.6168%", "—", "—", null],
    ["target year = base year", { targetYear: "2019" }, "12.6168%", "—", "—", null],
    ["target year 2101", { targetYear: "2101" }, "12.6168%", "—", "—", null],
    [
      "decimal comma",
      { baseEmissions: "40,5" },
      "13.6956%",
      "20.25 t CO₂e",
      "14.7033 t CO₂e",
      "2019 / 40.5 t CO₂e",
    ],
    ["an increase", { baseEmissions: "30" }, "-16.511%", "15 t CO₂e", "19.9533 t CO₂e", null],
  ];
  for (const [what, change, progress, target, gap, baseLine] of cases) {
    const blocks = assessmentBlocks(assessment({ ...BASELINE, ...change }), reading());
    assert.equal(line(blocks, PROGRESS), progress, what);
    assert.equal(line(blocks, TARGET), target, what);
    assert.equal(line(blocks, GAP), gap, what);
    if (baseLine !== null) assert.equal(line(blocks, BASE), baseLine, what);
    if (progress === "—") assert.equal(blocks[0].lines.at(-1), UNAVAILABLE, what);
  }
});

test("an unresolved or partial source of the comparison scopes withholds progress", () => {
  setLang("en");
  for (const [what, edit] of [
    ["an unknown Scope 1 row", () => (row("oil").status = "unknown")],
    ["electricity without supplier", () => (row("electric").supplier = "")],
  ]) {
    exampleProject();
    edit();
    const blocks = assessmentBlocks(assessment(BASELINE), reading());
    assert.equal(line(blocks, PROGRESS), "—", what);
    assert.equal(blocks[0].lines.at(-1), UNAVAILABLE, what);
  }
  // Nothing entered at all: no subtotal either.
  freshProject();
  const blank = assessmentBlocks(assessment(BASELINE), reading());
  assert.equal(line(blank, SUBTOTAL), "—");
  assert.equal(line(blank, PROGRESS), "—");
});

test("combined uncertainty needs every positive source quantified, independence and a confidence text", () => {
  setLang("en");
  exampleProject();
  const full = assessmentBlocks(assessment(QUANTIFIED), reading());
  assert.equal(line(full, ABSOLUTE), "1.0022 t CO₂e");
  assert.equal(line(full, RELATIVE), "2.8673%");
  assert.equal(line(full, QUANTITATIVE), "100%");
  assert.equal(line(full, "Independence confirmed: "), "Yes");

  const withoutGas = structuredClone(QUANTIFIED);
  withoutGas.quality.gas.percent = "";
  const partial = assessmentBlocks(assessment(withoutGas), reading());
  assert.equal(line(partial, ABSOLUTE), "—");
  assert.equal(line(partial, RELATIVE), "—");
  assert.equal(line(partial, QUANTITATIVE), "89.6488%");

  for (const [what, change] of [
    ["independence not confirmed", { independent: false }],
    ["blank confidence", { confidence: " " }],
  ]) {
    const blocks = assessmentBlocks(assessment({ ...QUANTIFIED, ...change }), reading());
    assert.equal(line(blocks, ABSOLUTE), "—", what);
    assert.equal(line(blocks, QUANTITATIVE), "100%", what);
  }

  // A percentage or a level without a justification does not count.
  const undocumented = structuredClone(QUANTIFIED);
  undocumented.quality.electric.source = "  ";
  const blocks = assessmentBlocks(assessment(undocumented), reading());
  assert.equal(line(blocks, ABSOLUTE), "—");
  assert.equal(line(blocks, QUALITATIVE), "30.626%");
  assert.equal(
    qualityLines(assessment(undocumented), reading())[0],
    "Purchased electricity / Scope 2: 13.7381 t CO₂e; relative uncertainty —; Unassessed; —",
  );

  // No positive source: nothing to combine.
  freshProject();
  const empty = assessmentBlocks(assessment(QUANTIFIED), reading());
  assert.deepEqual([line(empty, ABSOLUTE), line(empty, QUANTITATIVE)], ["—", "—"]);
});

test("two direct sources of 30 and 40 t CO₂e at 10 % each combine to 5 t CO₂e", () => {
  setLang("en");
  freshProject();
  Object.assign(row("process"), { status: "entered", amount: "30", unit: "t CO₂e", source: "lab" });
  Object.assign(row("otherdirect"), {
    status: "entered",
    amount: "40",
    unit: "t CO₂e",
    source: "lab",
  });
  const x = assessment({
    independent: true,
    confidence: "95 %",
    quality: {
      process: { level: "", percent: "10", source: "measurements" },
      otherdirect: { level: "", percent: "10", source: "measurements" },
    },
  });
  const blocks = assessmentBlocks(x, reading());
  assert.equal(line(blocks, ABSOLUTE), "5 t CO₂e");
  assert.equal(line(blocks, RELATIVE), "7.1429%");
});

test("removals are shown only when documented, never deducted", () => {
  setLang("en");
  exampleProject();
  const cases = [
    [{ removalStatus: "na", removalAmount: "5", removalSource: "x" }, "Not applicable"],
    [{ removalStatus: "entered", removalAmount: "5", removalSource: "" }, "—"],
    [{ removalStatus: "entered", removalAmount: "five", removalSource: "survey" }, "—"],
    [{ removalStatus: "unknown", removalAmount: "5", removalSource: "survey" }, "—"],
    [{ removalStatus: "entered", removalAmount: "12,5", removalSource: "survey" }, "12.5 t CO₂e"],
  ];
  for (const [change, shown] of cases) {
    const blocks = assessmentBlocks(assessment(change), reading());
    assert.equal(line(blocks, REMOVALS), shown, JSON.stringify(change));
    assert.equal(line(blocks, SUBTOTAL), "34.9533 t CO₂e");
  }
});

test("source lines in descending order, in both languages", () => {
  exampleProject();
  setLang("en");
  assert.deepEqual(qualityLines(assessment(QUANTIFIED), reading()), [
    "Purchased electricity / Scope 2: 13.7381 t CO₂e; relative uncertainty 5%; Low; meter readings",
    "Diesel (commercial vehicles) / Scope 1: 10.5104 t CO₂e; relative uncertainty 5%; Unassessed; fuel cards",
    "Petrol (passenger vehicles) / Scope 1: 7.0867 t CO₂e; relative uncertainty 5%; Medium; fuel cards",
    "Natural gas (stationary) / Scope 1: 3.6181 t CO₂e; relative uncertainty 10%; High; gas bills",
  ]);
  setLang("el");
  const greek = qualityLines(assessment(QUANTIFIED), reading());
  assert.equal(
    greek[0],
    "Αγοραζόμενη ηλεκτρική ενέργεια / Scope 2: 13,7381 t CO₂e; σχετική αβεβαιότητα 5%; Χαμηλή; meter readings",
  );
  const blocks = assessmentBlocks(assessment({ ...BASELINE, ...QUANTIFIED }), reading());
  assert.equal(blocks[0].title, "Έτος βάσης και στόχος");
  assert.equal(line(blocks, "Μεταβολή έναντι έτους βάσης (θετική τιμή = μείωση): "), "12,6168%");
  assert.equal(line(blocks, "Επιβεβαίωση ανεξαρτησίας σφαλμάτων: "), "Ναι");
  setLang("en");
});

test("CSV rows carry raw values, booleans as words and empty cells for no value", () => {
  setLang("en");
  exampleProject();
  const rows = assessmentCsv(
    assessment({ ...BASELINE, ...QUANTIFIED, baseEmissions: "40.0" }),
    reading(),
  );
  assert.deepEqual(rows.slice(0, 21), [
    ["Comparison scopes", "1 + 2"],
    ["Base year", "2019"],
    ["Base year gross t CO2e", "40.0"],
    ["Base year source", "2019 inventory, same sites"],
    ["Comparability confirmed", "true"],
    ["Actual reduction %", "12.616774696186878"],
    ["Target year", "2030"],
    ["Target reduction %", "50"],
    ["Target t CO2e", "20"],
    ["Remaining reduction t CO2e", "14.95329012152525"],
    ["Quantitative uncertainty coverage %", "100"],
    ["Qualitative uncertainty coverage %", "69.93001454732195"],
    ["Combined absolute uncertainty t CO2e", "1.002231374079964"],
    ["Combined relative uncertainty %", "2.8673448782515636"],
    ["Confidence basis", "95 % confidence interval"],
    ["Independence confirmed", "true"],
    ["Removal status", "unknown"],
    ["Documented removals t CO2e (separate)", ""],
    ["Removal documentation", ""],
    ["Source uncertainty details"],
    [
      "Source",
      "Scope",
      "t CO2e",
      "Relative uncertainty %",
      "Qualitative uncertainty",
      "Documentation",
    ],
  ]);
  assert.deepEqual(rows.slice(21), [
    ["Purchased electricity", "2", "13.738058424999998", "5", "low", "meter readings"],
    ["Diesel (commercial vehicles)", "1", "10.510449254775", "5", "", "fuel cards"],
    ["Petrol (passenger vehicles)", "1", "7.086706841750251", "5", "medium", "fuel cards"],
    ["Natural gas (stationary)", "1", "3.6180756", "10", "high", "gas bills"],
  ]);

  const blank = assessmentCsv(blankAssessment(), reading());
  assert.deepEqual(blank.slice(4, 6), [
    ["Comparability confirmed", "false"],
    ["Actual reduction %", ""],
  ]);
  assert.deepEqual(blank[16], ["Removal status", "unknown"]);
});
