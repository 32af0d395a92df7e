// The single recalculation entry point: every edit of inventory data ends here (or in the full
// render, which ends here too). Kernel errors are not caught: they end the recalculation.

import { hooks } from "./hooks.js";
import { resultCell } from "./inventory.js";
import { entryCalc } from "./calculation.js";
import { dashboard } from "./dashboard.js";
import { evaluateInventory } from "./evaluation.js";
import { updateYearNote } from "./organisation-panel.js";
import { entries } from "./scope3-entries.js";
import { entryValueText } from "./scope3-texts.js";
import { state } from "./state.js";

/** @returns {import("./inventory.js").ResultsSummary} */
export function results() {
  updateYearNote();
  const r = evaluateInventory();
  const cells = document.querySelectorAll("[data-result]");
  for (const cell of cells) {
    const result = r.a[Number(/** @type {HTMLElement} */ (cell).dataset.result)];
    if (!result) continue;
    const { text, error } = resultCell(result);
    cell.textContent = text;
    cell.classList.toggle("result-error", error);
  }
  for (const line of document.querySelectorAll("[data-entry-result]")) {
    // The selector guarantees the attribute.
    const spot = /** @type {string} */ (/** @type {HTMLElement} */ (line).dataset.entryResult);
    const [i, k] = spot.split(":").map(Number);
    const e = entries(state.items[i])[k];
    if (!e) continue;
    const value = entryCalc(e);
    line.textContent = entryValueText(value);
    line.classList.toggle("entry-unresolved", value === null);
  }
  dashboard(r);
  hooks.updateAssessment(r);
  hooks.updateVs(r);
  return r;
}
