// Puts the estimator into the page: the kernel and the built-in library become the session, a
// blank project opens, and the panels take their places in the full render.

import { dispatchOrganisationChanged } from "../frame/events.js";
import { registerRenderStep, render } from "../frame/render.js";
import { renderRows, wireRows } from "./activity-panel.js";
import { renderScenarioControls, wireScenario } from "./dashboard.js";
import { installNumericBlur } from "./numeric-fields.js";
import { renderOrganisation, wireOrganisation } from "./organisation-panel.js";
import { results } from "./results.js";
import { renderS3, wireS3 } from "./scope3-panel.js";
import { useKernel, useLibrary } from "./session.js";
import { blank, setState } from "./state.js";

/**
 * @param {{call(request: object): any}} kernel the one kernel client
 * @param {import("../libraries/library-adapter.js").CalculationInterface} builtInLibrary the
 *   adapted built-in library set
 */
export function installEstimator(kernel, builtInLibrary) {
  useKernel(kernel);
  useLibrary(builtInLibrary, { builtIn: true });
  setState(blank());

  registerRenderStep("organisationFields", renderOrganisation);
  registerRenderStep("scenarioControls", renderScenarioControls);
  registerRenderStep("activityRows", renderRows);
  registerRenderStep("scope3Panel", renderS3);
  registerRenderStep("results", results);

  const actions = { results, render, organisationChanged: dispatchOrganisationChanged };
  /**
   * @param {string} id
   * @param {(el: HTMLElement, a: typeof actions) => void} wire
   */
  const bind = (id, wire) => {
    const el = document.getElementById(id);
    if (el) wire(el, actions);
  };
  bind("orgPanel", wireOrganisation);
  bind("rows", wireRows);
  bind("s3Panel", wireS3);
  bind("scenario", wireScenario);
  installNumericBlur(document);
}
