// The evaluation of the whole inventory from scratch: one result per activity, then the sums.

import { evaluate } from "./calculation.js";
import { summarise } from "./inventory.js";
import { F } from "./session.js";
import { state } from "./state.js";

/** @returns {import("./inventory.js").ResultsSummary} */
export function evaluateInventory() {
  return summarise(
    F,
    F.map((f, i) => evaluate(f, state.items[i])),
  );
}
