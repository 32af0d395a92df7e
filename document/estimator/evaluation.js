// The evaluation of the whole inventory from scratch: one result per activity, then the sums.

import { evaluate } from "./calculation.js";
import { summarise } from "./inventory.js";

/**
 * @param {Readonly<import("./session.js").Session>} session
 * @param {import("./inventory.js").InventoryState} project
 * @returns {import("./inventory.js").ResultsSummary}
 */
export function evaluateInventory(session, project) {
  return summarise(
    session.F,
    session.F.map((f, i) => evaluate(session, f, project.items[i])),
  );
}
