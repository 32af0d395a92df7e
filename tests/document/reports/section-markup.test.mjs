// The forms and result panels of both sections draw what the user typed as text: every text
// member of a section, however hostile, reaches the page escaped and never as markup.
import assert from "node:assert/strict";
import { test } from "node:test";
import { exampleProject, reading } from "./section-fixture.mjs";
import { setLang } from "../../../document/frame/language.js";
import {
  drawAssessmentForm,
  refreshAssessment,
} from "../../../document/reports/assessment-panel.js";
import { blankAssessment } from "../../../document/reports/assessment.js";
import { drawVsForm, drawVsResults } from "../../../document/reports/vs-panel.js";
import { blankVS, VS_CHOICES } from "../../../document/reports/voluntary-standard.js";

/** @param {string} key */
const hostile = (key) => `<img src=x onerror="${key}">'&`;
/** @param {string} key */
const escaped = (key) => `&lt;img src=x onerror=&quot;${key}&quot;&gt;&#39;&amp;`;

/**
 * @param {(element: {innerHTML: string}) => void} draw
 */
function drawn(draw) {
  const element = { innerHTML: "" };
  draw(element);
  return element.innerHTML;
}

/**
 * @param {string} markup
 * @param {readonly string[]} keys the members whose text the markup shows
 */
function assertEscaped(markup, keys) {
  assert.doesNotMatch(markup, /<img/);
  for (const key of keys) assert.ok(markup.includes(escaped(key)), `${key} shown escaped`);
}

test("the assessment form and results show every typed text escaped", () => {
  setLang("en");
  exampleProject();
  const inventory = reading();
  const texts = ["baseYear", "baseEmissions", "baseSource", "targetYear", "targetRate"].concat([
    "removalAmount",
    "removalSource",
    "confidence",
  ]);
  const entered = inventory.activities.filter((_f, i) => inventory.items[i]?.status === "entered");
  assert.ok(entered.length > 1);
  const x = {
    ...blankAssessment(),
    ...Object.fromEntries(texts.map((key) => [key, hostile(key)])),
    removalStatus: "entered",
    quality: Object.fromEntries(
      entered.map((f) => [
        f.id,
        { level: "", percent: hostile(`${f.id}%`), source: hostile(f.id) },
      ]),
    ),
  };
  const qualityKeys = entered.flatMap((f) => [f.id, `${f.id}%`]);
  assertEscaped(
    drawn((panel) => drawAssessmentForm(panel, x, inventory)),
    [...texts, ...qualityKeys],
  );
  assertEscaped(
    drawn((results) => refreshAssessment({ form: null, results }, x, inventory)),
    ["baseSource", "removalSource", "confidence"],
  );
});

test("the voluntary-standard form and results show every typed text escaped", () => {
  setLang("el");
  exampleProject();
  const inventory = reading();
  const texts = Object.keys(blankVS()).filter((key) => !Object.hasOwn(VS_CHOICES, key));
  const typed = Object.fromEntries(texts.map((key) => [key, hostile(key)]));
  for (const [planStatus, hidden] of [
    ["adopted", "planWhen"],
    ["planned", "planDetails"],
  ]) {
    const v = { ...blankVS(), ...typed, targetStatus: "yes", highImpact: "yes", planStatus };
    assertEscaped(
      drawn((panel) => drawVsForm(panel, v, inventory)),
      texts.filter((key) => key !== hidden),
    );
    assertEscaped(
      drawn((box) => drawVsResults(box, v, inventory)),
      ["selfEnergySource", "mixSource", "scope3Basis", "targetBasis", "s3categories", "actions"],
    );
  }
});
