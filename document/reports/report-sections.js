// Puts the assessment and the voluntary-standard sections into the page: both join the project
// in the store with their blank forms and validators, the assessment with its comparability
// confirmation bound to what it confirmed; their views take their render steps; the edits of
// their forms become one `setSection` change each.

import { applyOrRedraw } from "../estimator/activity-panel.js";
import { blankAssessment, comparabilityContext, validateAssessment } from "./assessment.js";
import { assessmentEdit, drawAssessmentForm, refreshAssessment } from "./assessment-panel.js";
import { blankVS, validateVS } from "./voluntary-standard.js";
import { inventoryReading } from "./section-reading.js";
import { drawVsForm, drawVsMethodText, drawVsResults, vsEdit } from "./vs-panel.js";

/** @typedef {import("./assessment.js").Assessment} Assessment */
/** @typedef {import("./voluntary-standard.js").VoluntaryStandard} VoluntaryStandard */
/** @typedef {import("../estimator/store.js").Store} Store */
/** @typedef {import("../estimator/store.js").ViewUpdate} ViewUpdate */

/** @param {Store} store */
const openPair = (store) => ({
  session: store.session,
  project: store.project,
  results: store.current,
});

/** @param {string} id */
const element = (id) => document.getElementById(id);

/** @param {ViewUpdate} update */
function assessmentView(update) {
  const x = /** @type {Assessment} */ (update.project.assessment);
  const inventory = inventoryReading(update);
  const form = element("assessmentPanel");
  if (update.full && form) drawAssessmentForm(form, x, inventory);
  refreshAssessment({ form, results: element("assessmentResults") }, x, inventory);
}

/** @param {ViewUpdate} update */
function vsView(update) {
  const v = /** @type {VoluntaryStandard} */ (update.project.vs);
  const inventory = inventoryReading(update);
  const form = element("vsPanel");
  if (update.full && form) drawVsForm(form, v, inventory);
  const box = element("vsResults");
  if (box) drawVsResults(box, v, inventory);
}

/**
 * Which events an element of a form delivers its edits with: text as it is typed, choices and
 * check boxes when they change.
 * @param {Event} event
 */
function deliversEdits(event) {
  const el = /** @type {HTMLElement} */ (event.target);
  const typed =
    el.tagName === "TEXTAREA" ||
    (el.tagName === "INPUT" && /** @type {HTMLInputElement} */ (el).type === "text");
  return typed === (event.type === "input");
}

/**
 * @param {HTMLElement} panel
 * @param {Store} store
 */
function wireAssessmentPanel(panel, store) {
  /** @param {Event} event */
  const edit = (event) => {
    if (!deliversEdits(event)) return;
    const el = /** @type {HTMLInputElement | HTMLSelectElement} */ (event.target);
    const change = assessmentEdit(
      /** @type {Assessment} */ (store.project.assessment),
      el,
      store.session.F.map((f) => f.id),
    );
    if (change)
      applyOrRedraw(store, { type: "setSection", name: "assessment", value: change.next });
  };
  panel.addEventListener("input", edit);
  panel.addEventListener("change", edit);
}

/**
 * @param {HTMLElement} panel
 * @param {Store} store
 */
function wireVsPanel(panel, store) {
  /** @param {Event} event */
  const edit = (event) => {
    if (!deliversEdits(event)) return;
    const el = /** @type {HTMLInputElement | HTMLSelectElement} */ (event.target);
    const change = vsEdit(/** @type {VoluntaryStandard} */ (store.project.vs), el);
    if (!change) return;
    applyOrRedraw(store, { type: "setSection", name: "vs", value: change.next });
    // A choice shows or hides fields; typing never redraws the form, so the focus stays.
    if (change.redraw) {
      const pair = openPair(store);
      drawVsForm(panel, /** @type {VoluntaryStandard} */ (pair.project.vs), inventoryReading(pair));
    }
  };
  panel.addEventListener("input", edit);
  panel.addEventListener("change", edit);
}

/**
 * Joins both sections to the project: their blank forms, their validators, and the
 * comparability confirmation withdrawn whenever what it confirmed changes.
 * @param {Store} store
 */
export function registerReportSections(store) {
  store.registerSection("assessment", {
    blank: () => blankAssessment(),
    validate: (value, _project, session) =>
      validateAssessment(
        value,
        session.F.map((f) => f.id),
      ),
    confirmations: [
      {
        context: comparabilityContext,
        clear: (/** @type {Assessment} */ x) => ({ ...x, comparable: false }),
      },
    ],
  });
  store.registerSection("vs", { blank: () => blankVS(), validate: (value) => validateVS(value) });
}

/**
 * Joins both sections to the project and puts their views and forms into the page.
 * @param {Store} store the page's store, started with its first session
 */
export function installReportSections(store) {
  registerReportSections(store);
  store.subscribe("vsMethodText", ({ full }) => {
    const box = element("vsMethod");
    if (full && box) drawVsMethodText(box);
  });
  store.subscribe("assessmentPanel", assessmentView);
  store.subscribe("vsPanel", vsView);

  const assessmentPanel = element("assessmentPanel");
  if (assessmentPanel) wireAssessmentPanel(assessmentPanel, store);
  const vsPanel = element("vsPanel");
  if (vsPanel) wireVsPanel(vsPanel, store);
}
