// The evaluated project as the assessment and voluntary-standard sections read it, and a way to
// pick one result line by its label. Projects are the estimator fixture's own unfrozen copies;
// `reading` evaluates the last one made here as it stands.
import {
  exampleProject as example,
  freshProject as fresh,
  row,
  session,
} from "../estimator/estimator-fixture.mjs";
import { recalculate } from "../../../document/estimator/recalculate.js";

export { row, session };

/** @type {import("../../../document/estimator/inventory.js").InventoryState} */
let project = fresh();

/** A new blank project, which `row` and `reading` then use. */
export function freshProject() {
  project = fresh();
  return project;
}

/** The example inventory, which `row` and `reading` then use. */
export function exampleProject() {
  project = example();
  return project;
}

/**
 * @param {{builtIn?: boolean}} [about]
 * @returns {import("../../../document/reports/section-reading.js").InventoryReading}
 */
export function reading(about = {}) {
  return {
    r: recalculate(session, project).r,
    activities: session.F,
    items: project.items,
    year: project.year,
    library: session.library,
    builtIn: about.builtIn ?? session.builtIn,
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
