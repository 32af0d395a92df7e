// The inventory state of the open project. Replaced whole on a new project, the example, an
// opened file or another library; panels edit it in place.

import { hooks } from "./hooks.js";
import { blankState, deriveFigures } from "./inventory.js";
import { F, library } from "./session.js";

/** @typedef {import("./inventory.js").InventoryState} InventoryState */

/** @type {InventoryState} */
export let state;

/** @returns {InventoryState} a new, empty project for the active library */
export function blank() {
  return blankState(F, library.greece.factorYear, {
    assessment: hooks.blankAssessment(),
    vs: hooks.blankVs(),
  });
}

/** @param {InventoryState} next */
export function setState(next) {
  state = next;
}

/**
 * The derived figures of a results summary for the open project.
 * @param {import("./inventory.js").ResultsSummary} r
 */
export function derive(r) {
  return deriveFigures(r, state, F, library.greece);
}
