import { test } from "node:test";
import assert from "node:assert/strict";
import { session } from "./section-fixture.mjs";
import { blankAssessment, validateAssessment } from "../../../document/reports/assessment.js";
import { blankVS, validateVS } from "../../../document/reports/voluntary-standard.js";

const IDS = session.F.map((f) => f.id);
const text = (/** @type {number} */ length) => "x".repeat(length);
const record = (/** @type {object} */ fields) => ({
  level: "",
  percent: "",
  source: "",
  ...fields,
});

/** Runs a validator as the project reader does. */
const SECTIONS = {
  assessment: (/** @type {unknown} */ x) => validateAssessment(x, IDS),
  vs: (/** @type {unknown} */ x) => validateVS(x),
};

// [section, what, input, failure code or null when accepted]
const CASES = [
  ["assessment", "not an object", null, "assessment"],
  ["assessment", "a list", [], "assessment"],
  ["assessment", "a text", "assessment", "assessment"],
  ["assessment", "base year of 40", { baseYear: text(40) }, null],
  ["assessment", "base year of 41", { baseYear: text(41) }, "assessment field"],
  ["assessment", "target rate of 41", { targetRate: text(41) }, "assessment field"],
  ["assessment", "base source of 500", { baseSource: text(500) }, null],
  ["assessment", "base source of 501", { baseSource: text(501) }, "assessment field"],
  ["assessment", "confidence of 501", { confidence: text(501) }, "assessment field"],
  ["assessment", "a number for a text", { baseYear: 2019 }, "assessment field"],
  ["assessment", "null for a text", { removalSource: null }, "assessment field"],
  ["assessment", "unknown boundary", { scope: "3" }, "assessment choice"],
  ["assessment", "unknown removal status", { removalStatus: "yes" }, "assessment choice"],
  ["assessment", "text for a confirmation", { comparable: "true" }, "assessment boolean"],
  ["assessment", "number for a confirmation", { independent: 1 }, "assessment boolean"],
  ["assessment", "quality as a list", { quality: [] }, "quality"],
  ["assessment", "quality null", { quality: null }, "quality"],
  ["assessment", "quality of an unknown id", { quality: { coal: record({}) } }, "quality row"],
  [
    "assessment",
    "quality of a prototype name",
    { quality: JSON.parse('{"__proto__": {}}') },
    "quality row",
  ],
  ["assessment", "quality record as a text", { quality: { gas: "high" } }, "quality row"],
  ["assessment", "unknown level", { quality: { gas: record({ level: "good" }) } }, "quality row"],
  ["assessment", "percent of 40", { quality: { gas: record({ percent: text(40) }) } }, null],
  [
    "assessment",
    "percent of 41",
    { quality: { gas: record({ percent: text(41) }) } },
    "quality row",
  ],
  [
    "assessment",
    "percent as a number",
    { quality: { gas: record({ percent: 5 }) } },
    "quality row",
  ],
  ["assessment", "source of 500", { quality: { gas: record({ source: text(500) }) } }, null],
  [
    "assessment",
    "source of 501",
    { quality: { gas: record({ source: text(501) }) } },
    "quality row",
  ],
  [
    "assessment",
    "a Scope 3 category's quality",
    { quality: { "s3-15": record({ level: "high" }) } },
    null,
  ],
  ["vs", "not an object", null, "VS"],
  ["vs", "a list", [], "VS"],
  ["vs", "field of 1500", { actions: text(1500) }, null],
  ["vs", "field of 1501", { actions: text(1501) }, "VS field"],
  ["vs", "a number for a numeric field", { s1base: 20 }, "VS field"],
  ["vs", "a number for a choice", { targetStatus: 1 }, "VS field"],
  ["vs", "unknown target status", { targetStatus: "maybe" }, "VS choice"],
  ["vs", "empty sector choice", { highImpact: "" }, "VS choice"],
  ["vs", "target choice for the plan", { planStatus: "yes" }, "VS choice"],
  ["vs", "every plan choice", { planStatus: "none", highImpact: "no", targetStatus: "yes" }, null],
];

test("project-file validation of both sections: one failure code per bad input", () => {
  for (const [section, what, input, code] of CASES) {
    const validate = SECTIONS[section];
    if (code === null) assert.doesNotThrow(() => validate(input), `${section}: ${what}`);
    else assert.throws(() => validate(input), { message: code }, `${section}: ${what}`);
  }
});

test("absent gives blank, unknown keys are ignored, the blank form's key order is kept", () => {
  assert.deepEqual(validateAssessment(undefined, IDS), blankAssessment());
  assert.deepEqual(validateVS(undefined), blankVS());

  const assessment = validateAssessment(
    {
      quality: {
        electric: record({ percent: "5", source: "bills" }),
        gas: record({ level: "high", source: "bills" }),
      },
      extra: { anything: 1 },
      independent: true,
      scope: "123",
      baseYear: "2019",
    },
    IDS,
  );
  assert.deepEqual(Object.keys(assessment), Object.keys(blankAssessment()));
  assert.deepEqual(Object.keys(assessment.quality), ["gas", "electric"]);
  assert.deepEqual(
    [assessment.scope, assessment.independent, assessment.baseYear],
    ["123", true, "2019"],
  );
  assert.equal("extra" in assessment, false);

  const vs = validateVS({ zzz: "1", planWhen: "2027", selfEnergy: "12" });
  assert.deepEqual(Object.keys(vs), Object.keys(blankVS()));
  assert.deepEqual([vs.planWhen, vs.selfEnergy, vs.targetStatus], ["2027", "12", "unknown"]);
  assert.equal("zzz" in vs, false);

  // Absent members of a quality record read as empty; no record is added for other activities.
  assert.deepEqual(validateAssessment({ quality: { oil: {} } }, IDS).quality, { oil: record({}) });
});

test("a validated section shares nothing with its input and round-trips byte for byte", () => {
  const saved = {
    ...blankAssessment(),
    baseYear: "2019",
    comparable: true,
    quality: {
      gas: record({ level: "medium", percent: "10", source: "bills" }),
      "s3-1": record({ percent: "50", source: "spend" }),
    },
  };
  const input = JSON.parse(JSON.stringify(saved));
  const out = validateAssessment(input, IDS);
  assert.equal(JSON.stringify(out), JSON.stringify(saved));
  assert.notEqual(out.quality, input.quality);
  out.quality.gas.level = "low";
  out.quality.electric = record({});
  assert.equal(input.quality.gas.level, "medium");
  assert.equal("electric" in input.quality, false);

  const vsSaved = { ...blankVS(), gridFactor: "300", gridSource: "registry", targetStatus: "yes" };
  const vsInput = JSON.parse(JSON.stringify(vsSaved));
  const vsOut = validateVS(vsInput);
  assert.equal(JSON.stringify(vsOut), JSON.stringify(vsSaved));
  vsOut.gridFactor = "1";
  assert.equal(vsInput.gridFactor, "300");

  // Each blank form is new.
  assert.notEqual(blankAssessment().quality, blankAssessment().quality);
  assert.notEqual(validateVS(undefined), validateVS(undefined));
});
