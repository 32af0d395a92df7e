// What the export button takes: the export input with the progress confirmations given for it
// and the export inputs typed for exactly the current sources and adjustments. Anything that
// changed since the step was drawn cancels the run instead of exporting stale inputs.

import { fail } from "./code-failure.js";
import { adjustmentFingerprint, itemFingerprint } from "./export-fingerprint.js";

/**
 * @typedef {{ fingerprint: string, values: Record<string, string> }} ExportExtra
 * @typedef {{ comparable: boolean, recalculated: string, templateWarningAccepted: boolean }} ProgressConfirmation
 */

/**
 * @param {Record<string, any>} input the export input built for the export
 * @param {{
 *   extras: ReadonlyMap<string, ExportExtra>,
 *   progressContext: string | null,
 *   confirmation: ProgressConfirmation,
 * }} state the draft's export state
 * @returns {Record<string, any>}
 */
export function exportSnapshot(input, { extras, progressContext, confirmation }) {
  const snapshot = structuredClone(input);
  const progress = snapshot.progress;
  if (progress) {
    if (JSON.stringify(input) !== progressContext) fail("draft-changed");
    const incomplete = input.article === 19 ? "a19-incomplete-progress" : "a20-incomplete-progress";
    if (progress.baseOnly === true) {
      if (!confirmation.templateWarningAccepted) fail("a19-base-only-review");
      progress.templateWarningAccepted = true;
    } else {
      const answered = confirmation.recalculated === "yes" || confirmation.recalculated === "no";
      if (!confirmation.comparable || (input.article === 19 && !answered)) fail(incomplete);
      progress.comparable = true;
      if (input.article === 19) progress.recalculated = confirmation.recalculated === "yes";
    }
  }
  /**
   * @param {string} key
   * @param {string} fingerprint
   */
  const inputsOf = (key, fingerprint) => {
    const entry = extras.get(key);
    if (entry === undefined || entry.fingerprint !== fingerprint) fail("draft-changed");
    return { ...entry.values };
  };
  for (const adjustment of snapshot.adjustments) {
    if (adjustment.kind === "energy-certificate") continue;
    const values = inputsOf(`adjustment:${adjustment.id}`, adjustmentFingerprint(adjustment));
    adjustment.gas = values.gas ?? "";
  }
  for (const item of snapshot.rows) {
    item.extra = inputsOf(item.row.id, itemFingerprint(item));
  }
  return snapshot;
}
