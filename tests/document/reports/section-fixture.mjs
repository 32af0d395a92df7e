// The evaluated open project as the assessment and voluntary-standard sections read it, and a
// way to pick one result line by its label.
import { F, library } from "../../../document/estimator/session.js";
import { evaluateInventory } from "../../../document/estimator/evaluation.js";
import { state } from "../../../document/estimator/state.js";

export { exampleProject, freshProject, row } from "../estimator/estimator-fixture.mjs";

/**
 * @param {{builtIn?: boolean}} [about]
 * @returns {import("../../../document/reports/section-reading.js").InventoryReading}
 */
export function reading(about = {}) {
  return {
    r: evaluateInventory(),
    activities: F,
    items: state.items,
    year: state.year,
    library,
    builtIn: about.builtIn ?? true,
  };
}

/**
 * The line of a block list that starts with a label, without the label.
 * @param {{lines: string[]}[]} blocks
 * @param {string} label
 */
export function line(blocks, label) {
  const found = blocks.flatMap((b) => b.lines).filter((l) => l.startsWith(label));
  if (found.length !== 1) throw new Error(`${found.length} lines start with ${label}`);
  return found[0].slice(label.length);
}
