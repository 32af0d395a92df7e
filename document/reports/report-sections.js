// Puts the assessment and the voluntary-standard sections into the page: their blank forms in
// every new project, their forms and methodology text in the full render, their results after
// every recalculation, and the edits of their forms into the open project.

import { setEstimatorHook } from "../estimator/hooks.js";
import { summarise } from "../estimator/inventory.js";
import { results } from "../estimator/results.js";
import { builtInLibrary, F, library } from "../estimator/session.js";
import { state } from "../estimator/state.js";
import { registerRenderStep } from "../frame/render.js";
import { blankAssessment } from "./assessment.js";
import { assessmentEdit, drawAssessmentForm, refreshAssessment } from "./assessment-panel.js";
import { blankVS } from "./voluntary-standard.js";
import { drawVsForm, drawVsMethodText, drawVsResults, vsEdit } from "./vs-panel.js";

/** @typedef {import("./assessment.js").Assessment} Assessment */
/** @typedef {import("./voluntary-standard.js").VoluntaryStandard} VoluntaryStandard */
/** @typedef {import("../estimator/inventory.js").ResultsSummary} ResultsSummary */

/** Fields of the assessment whose change withdraws the comparability confirmation. */
const COMPARABILITY_FIELDS = new Set(["baseYear", "baseEmissions", "baseSource", "scope"]);

/** The results of the last recalculation; the forms show its values until the next one. */
/** @type {ResultsSummary | null} */
let last = null;

/** @param {ResultsSummary | null} r */
function reading(r) {
  return {
    r: r ?? summarise(F, []),
    activities: F,
    items: state.items,
    year: state.year,
    library,
    builtIn: builtInLibrary,
  };
}

const assessment = () => /** @type {Assessment} */ (state.assessment);
const vs = () => /** @type {VoluntaryStandard} */ (state.vs);
/** @param {string} id */
const element = (id) => document.getElementById(id);

function drawAssessmentPanel() {
  const panel = element("assessmentPanel");
  if (panel) drawAssessmentForm(panel, assessment(), reading(last));
}

function drawVsPanel() {
  const panel = element("vsPanel");
  if (panel) drawVsForm(panel, vs(), reading(last));
}

/** @param {ResultsSummary} r */
function updateAssessment(r) {
  last = r;
  refreshAssessment(
    { form: element("assessmentPanel"), results: element("assessmentResults") },
    assessment(),
    reading(r),
  );
}

/** @param {ResultsSummary} r */
function updateVs(r) {
  last = r;
  const box = element("vsResults");
  if (box) drawVsResults(box, vs(), reading(r));
}

/** Withdraws the comparability confirmation and unticks its box; nothing is redrawn. */
function clearComparability() {
  if (assessment().comparable) state.assessment = { ...assessment(), comparable: false };
  const box = /** @type {HTMLInputElement | null} */ (element("assessment-comparable"));
  if (box) box.checked = false;
}

/** @param {HTMLElement} panel */
function wireAssessmentPanel(panel) {
  /** @param {Event} event */
  const edit = (event) => {
    const el = /** @type {HTMLInputElement | HTMLSelectElement} */ (event.target);
    const typed = el.tagName === "INPUT" && /** @type {HTMLInputElement} */ (el).type === "text";
    if (typed !== (event.type === "input")) return;
    const change = assessmentEdit(
      assessment(),
      el,
      F.map((f) => f.id),
    );
    if (!change) return;
    state.assessment = COMPARABILITY_FIELDS.has(change.key)
      ? { ...change.next, comparable: false }
      : change.next;
    results();
  };
  panel.addEventListener("input", edit);
  panel.addEventListener("change", edit);
}

/** @param {HTMLElement} panel */
function wireVsPanel(panel) {
  /** @param {Event} event */
  const edit = (event) => {
    const el = /** @type {HTMLInputElement | HTMLSelectElement} */ (event.target);
    if ((el.tagName === "SELECT") === (event.type === "input")) return;
    const change = vsEdit(vs(), el);
    if (!change) return;
    state.vs = change.next;
    if (change.redraw) drawVsPanel();
    results();
  };
  panel.addEventListener("input", edit);
  panel.addEventListener("change", edit);
}

/**
 * Registers both sections. Runs before the estimator is installed, which makes the first blank
 * project from the blank forms set here.
 */
export function installReportSections() {
  setEstimatorHook("blankAssessment", blankAssessment);
  setEstimatorHook("blankVs", blankVS);
  setEstimatorHook("clearComparability", clearComparability);
  // The hooks hand over the results summary that the estimator has just made.
  setEstimatorHook("updateAssessment", (r) => updateAssessment(/** @type {ResultsSummary} */ (r)));
  setEstimatorHook("updateVs", (r) => updateVs(/** @type {ResultsSummary} */ (r)));
  registerRenderStep("vsMethodText", () => {
    const box = element("vsMethod");
    if (box) drawVsMethodText(box);
  });
  registerRenderStep("assessmentPanel", drawAssessmentPanel);
  registerRenderStep("vsPanel", drawVsPanel);
  const assessmentPanel = element("assessmentPanel");
  if (assessmentPanel) wireAssessmentPanel(assessmentPanel);
  const vsPanel = element("vsPanel");
  if (vsPanel) wireVsPanel(vsPanel);
}
