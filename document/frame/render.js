// The full re-render. Its order is fixed here once; each panel module plugs its own drawing
// function into its named place, so adding a panel never reorders the others. A place whose
// panel does not exist yet is skipped.
import { dispatchOrganisationChanged } from "./events.js";

/**
 * The render steps in their fixed order.
 * @type {readonly string[]}
 */
export const RENDER_STEPS = Object.freeze([
  "interfaceLabels",
  "methodology",
  "libraryPanel",
  "vsMethodText",
  "licenceSection",
  "organisationFields",
  "scenarioControls",
  "activityRows",
  "scope3Panel",
  "assessmentPanel",
  "vsPanel",
  "results",
]);

/** @type {Map<string, () => void>} */
const steps = new Map();

/**
 * Registers the drawing function of one step. Each step has exactly one owner.
 * @param {string} name one of RENDER_STEPS
 * @param {() => void} draw
 */
export function registerRenderStep(name, draw) {
  if (!RENDER_STEPS.includes(name)) throw new Error(`Unknown render step: ${name}`);
  if (typeof draw !== "function") throw new Error(`Render step ${name} needs a function`);
  if (steps.has(name)) throw new Error(`Render step ${name} is already registered`);
  steps.set(name, draw);
}

/**
 * Redraws the whole page in the fixed order, then announces the organisation fields. Failures
 * propagate: during start-up they stop the start-up.
 */
export function render() {
  for (const name of RENDER_STEPS) steps.get(name)?.();
  dispatchOrganisationChanged();
}
