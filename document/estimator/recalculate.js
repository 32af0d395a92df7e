// The recalculation of a project under a session, from scratch and in a fixed order: every row
// through the kernel, the value of every shown Scope 3 entry, the sums, then the derived
// figures. Pure and free of the interface language: the same pair always gives the same
// figures, and the result is frozen so that every view reads the same numbers.

import { deepFreeze } from "../common/deep-freeze.js";
import { entryCalc } from "./calculation.js";
import { evaluate } from "./calculation.js";
import { deriveFigures, summarise } from "./inventory.js";
import { entries } from "./scope3-entries.js";

/** @typedef {import("./session.js").Session} Session */
/** @typedef {import("./inventory.js").InventoryState} InventoryState */

/**
 * @typedef {object} Results
 * @property {import("./inventory.js").ResultsSummary} r the results summary
 * @property {import("./inventory.js").DerivedFigures} d the derived figures
 * @property {((number | null)[] | null)[]} entries per inventory row: for a Scope 3 category
 *   whose entries are shown (status "entered"), the value of each entry in t CO2e (null when it
 *   cannot be valued); null for every other row
 */

/**
 * @param {Readonly<Session>} session
 * @param {Readonly<InventoryState>} project
 * @returns {Readonly<Results>}
 */
export function recalculate(session, project) {
  const { F } = session;
  const items = project.items;
  const a = F.map((f, i) => evaluate(session, f, items[i]));
  const values = F.map((f, i) =>
    f.scope === 3 && items[i].status === "entered"
      ? entries(items[i]).map((e) => entryCalc(session, e))
      : null,
  );
  const r = summarise(F, a);
  const d = deriveFigures(r, project, F, session.library.greece);
  return deepFreeze({ r, d, entries: values });
}
