// The fixed order of the full re-render. Every view of the page subscribes to its named step in
// the document store (estimator/store.js), which calls the views in this order after every
// change and on every full render; adding a view never reorders the others. A step whose view
// does not exist yet is skipped.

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
  "report",
]);
