// Both sections as the store carries them: blank forms in every new project, edits checked by
// the validators, and the comparability confirmation withdrawn exactly by the changes that
// touch what it confirmed.
import assert from "node:assert/strict";
import { beforeEach, test } from "node:test";
import { session } from "./section-fixture.mjs";
import { createStore } from "../../../document/estimator/store.js";
import { ChangeFailure } from "../../../document/estimator/project-rules.js";
import { registerReportSections } from "../../../document/reports/report-sections.js";
import { blankAssessment } from "../../../document/reports/assessment.js";
import { blankVS } from "../../../document/reports/voluntary-standard.js";

const GAS = session.F.findIndex((f) => f.id === "gas");
const TRAVEL = session.F.findIndex((f) => f.id === "s3-6");

beforeEach(() => {
  globalThis.document = /** @type {any} */ (new EventTarget());
});

function sectionStore() {
  const store = createStore();
  store.start(session);
  registerReportSections(store);
  return store;
}

/**
 * @param {ReturnType<typeof createStore>} store
 * @param {object} fields
 */
function setAssessment(store, fields) {
  const value = { .../** @type {object} */ (store.project.assessment), ...fields };
  store.apply({ type: "setSection", name: "assessment", value });
}

test("every new project carries blank forms of both sections", () => {
  const store = sectionStore();
  assert.deepEqual(store.project.assessment, blankAssessment());
  assert.deepEqual(store.project.vs, blankVS());
  setAssessment(store, { baseYear: "2019" });
  store.apply({ type: "setSection", name: "vs", value: { ...blankVS(), actions: "LED" } });
  store.apply({ type: "newProject" });
  assert.deepEqual(store.project.assessment, blankAssessment());
  assert.deepEqual(store.project.vs, blankVS());
});

test("a section value that breaks a rule is refused and changes nothing", () => {
  const store = sectionStore();
  setAssessment(store, { baseYear: "2019" });
  const before = store.project;
  for (const [name, value, code] of [
    ["assessment", { ...blankAssessment(), quality: { coal: { level: "" } } }, "quality row"],
    ["assessment", { ...blankAssessment(), scope: "3" }, "assessment choice"],
    ["vs", { ...blankVS(), actions: "x".repeat(1501) }, "VS field"],
  ]) {
    assert.throws(
      () => store.apply({ type: "setSection", name, value }),
      (error) => error instanceof ChangeFailure && error.message === code,
    );
    assert.equal(store.project, before);
  }
});

test("the comparability confirmation is withdrawn by what it confirmed, and only by that", () => {
  const cases = [
    // [what, change, withdrawn]
    ["gas quantity", { type: "editRow", index: GAS, field: "amount", value: "1" }, true],
    ["gas unit", { type: "editRow", index: GAS, field: "unit", value: "kWh NCV" }, true],
    ["reporting year", { type: "setYear", year: 2024 }, true],
    ["boundary", { type: "setOrganisation", field: "boundary", value: "Site A" }, true],
    ["Scope 3 status", { type: "setCategoryStatus", index: TRAVEL, status: "entered" }, true],
    ["comparison boundary", { assessment: { scope: "123" } }, true],
    ["base year", { assessment: { baseYear: "2018" } }, true],
    ["base emissions", { assessment: { baseEmissions: "41" } }, true],
    ["base-year source", { assessment: { baseSource: "revised" } }, true],
    ["organisation name", { type: "setOrganisation", field: "org", value: "Acme" }, false],
    ["turnover", { type: "setOrganisation", field: "revenue", value: "100" }, false],
    ["scenario", { type: "setScenario", group: "gas", value: 20 }, false],
    ["target", { assessment: { targetYear: "2030", targetRate: "50" } }, false],
    ["uncertainty", { assessment: { confidence: "95 %", independent: true } }, false],
    ["VS section", { vs: { ...blankVS(), gridFactor: "300" } }, false],
  ];
  for (const [what, change, withdrawn] of cases) {
    const store = sectionStore();
    setAssessment(store, { baseYear: "2019", baseEmissions: "40", baseSource: "2019 inventory" });
    // Ticked by itself: set together with the baseline it would be withdrawn at once.
    setAssessment(store, { comparable: true });
    assert.equal(store.project.assessment.comparable, true, what);
    if ("assessment" in change) setAssessment(store, change.assessment);
    else if ("vs" in change) store.apply({ type: "setSection", name: "vs", value: change.vs });
    else store.apply(change);
    assert.equal(store.project.assessment.comparable, !withdrawn, what);
  }

  // A Scope 3 entry typed into, as the panel sends it.
  const store = sectionStore();
  store.apply({ type: "setCategoryStatus", index: TRAVEL, status: "entered" });
  setAssessment(store, { comparable: true });
  store.apply({ type: "editEntry", index: TRAVEL, entry: 0, field: "amount", value: "2" });
  assert.equal(store.project.assessment.comparable, false);
});

test("a whole project brings its own sections, validated, with the confirmation as saved", () => {
  const store = sectionStore();
  const saved = structuredClone(store.project);
  saved.assessment = { ...blankAssessment(), baseYear: "2019", comparable: true };
  saved.vs = { actions: "LED lighting" };
  store.apply({ type: "replaceProject", project: saved });
  assert.equal(store.project.assessment.comparable, true);
  assert.deepEqual(store.project.vs, { ...blankVS(), actions: "LED lighting" });

  const broken = structuredClone(saved);
  broken.vs = { targetStatus: "maybe" };
  const before = store.project;
  assert.throws(() => store.apply({ type: "replaceProject", project: broken }), {
    message: "VS choice",
  });
  assert.equal(store.project, before);
});
