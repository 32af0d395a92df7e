// Puts the estimator into the page: its views take their steps in the store's fixed render
// order, and its panels turn every edit into one named change of the store.

import { activityRowsView, wireRows } from "./activity-panel.js";
import { resultsView, scenarioControlsView, wireScenario } from "./dashboard.js";
import { installNumericBlur } from "./numeric-fields.js";
import { organisationView, wireOrganisation } from "./organisation-panel.js";
import { scope3PanelView, wireS3 } from "./scope3-panel.js";

/**
 * @param {import("./store.js").Store} store the page's store, started with its first session
 */
export function installEstimator(store) {
  store.subscribe("organisationFields", organisationView);
  store.subscribe("scenarioControls", scenarioControlsView);
  store.subscribe("activityRows", activityRowsView);
  store.subscribe("scope3Panel", scope3PanelView);
  store.subscribe("results", resultsView);

  /**
   * @param {string} id
   * @param {(el: HTMLElement, store: import("./store.js").Store) => void} wire
   */
  const bind = (id, wire) => {
    const el = document.getElementById(id);
    if (el) wire(el, store);
  };
  bind("orgPanel", wireOrganisation);
  bind("rows", wireRows);
  bind("s3Panel", wireS3);
  bind("scenario", wireScenario);
  installNumericBlur(document);
}
