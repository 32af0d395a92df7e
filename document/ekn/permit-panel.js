// The permit panel of Article 19: one draft per environmental permit.

import { html } from "../common/html.js";
import { t } from "../frame/language.js";
import { LIMITS } from "./workspace-limits.js";
import { button, note, warning } from "./screen-controls.js";

/** @typedef {import("./workspace-screen.js").ScreenContext} ScreenContext */
/** @typedef {import("./workspace-screen.js").Op} Op */

/**
 * Whether the active permit number is used by another permit draft.
 * @param {ScreenContext} ctx
 */
export function duplicatePermit(ctx) {
  const { state } = ctx.model;
  const id = state.drafts[19].permitId.trim();
  return id !== "" && state.otherPermits.some((draft) => draft.permitId.trim() === id);
}

/**
 * @param {ScreenContext} ctx
 */
export function drawPermitPanel(ctx) {
  const { state } = ctx.model;
  const all = [state.drafts[19], ...state.otherPermits];
  const name = (/** @type {any} */ draft, /** @type {number} */ at) =>
    draft.permitId.trim() !== ""
      ? draft.permitId
      : t(`Untitled permit ${at + 1}`, `ΑΕΠΟ χωρίς αριθμό ${at + 1}`);
  const list = html`<label class="field"><span class="field-label">${t("Environmental permit draft", "Προσχέδιο ανά ΑΕΠΟ")}</span><select data-op="choosePermit" data-refresh>${all.map(
    (draft, at) =>
      html`<option value="${at}"${at === 0 ? html` selected` : ""}>${name(draft, at)}</option>`,
  )}</select></label>`;
  return html`<div class="ekn-permits">${list}<div class="actions">${all.length < LIMITS.permitDrafts && button(t("Add permit draft", "Προσθήκη προσχεδίου ΑΕΠΟ"), { op: "addPermit" })}${state.otherPermits.length > 0 && button(t("Remove current permit draft", "Διαγραφή τρέχοντος προσχεδίου ΑΕΠΟ"), { op: "removePermit" })}</div>
${duplicatePermit(ctx) && warning(t("Duplicate permit number; calculations are blocked.", "Διπλός αριθμός ΑΕΠΟ· οι υπολογισμοί αποκλείονται."))}
${note(t("Separate inventory per permit. No automatic combined target or compliance assessment.", "Χωριστή απογραφή ανά ΑΕΠΟ. Δεν γίνεται αυτόματος υπολογισμός κοινού στόχου ή συμμόρφωσης."))}</div>`;
}

/** @type {Record<string, Op>} */
export const PERMIT_OPS = {
  choosePermit(ctx, el) {
    const at = Number(/** @type {HTMLSelectElement} */ (el).value);
    // Position 0 is the active draft; the others are listed after it.
    if (at > 0) ctx.model.choosePermit(at - 1);
    ctx.model.chooseStep("identity");
  },
  addPermit: (ctx) => ctx.model.addPermit(),
  removePermit: (ctx) => ctx.model.removePermit(),
};
