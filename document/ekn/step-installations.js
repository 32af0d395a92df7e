// The installations step: the common directory of physical locations.

import { html } from "../common/html.js";
import { t } from "../frame/language.js";
import { LIMITS } from "./workspace-limits.js";
import { block, button, choiceField, note, textField } from "./screen-controls.js";

/** @typedef {import("./workspace-screen.js").ScreenContext} ScreenContext */
/** @typedef {import("./workspace-screen.js").Op} Op */

/** @returns {Array<[string, string]>} */
export const countryChoices = () => [
  ["GR", t("Greece", "Ελλάδα")],
  ["outside-GR", t("Outside Greece", "Εκτός Ελλάδας")],
];

/**
 * @param {ScreenContext} ctx
 */
export function drawInstallationsStep(ctx) {
  const { sites } = ctx.model.state;
  const cards = sites.map(
    (site, at) =>
      html`<div class="ekn-card"><div class="entry-head"><strong>${site.name || t(`Installation ${at + 1}`, `Εγκατάσταση ${at + 1}`)}</strong>${button(t("Remove installation", "Αφαίρεση εγκατάστασης"), { op: "removeSite", id: site.id })}</div><div class="form-grid">${textField(t("Installation name", "Ονομασία εγκατάστασης"), site.name, { op: "siteField", id: site.id, key: "name" })}${textField(t("Location / address", "Τοποθεσία / διεύθυνση"), site.address, { op: "siteField", id: site.id, key: "address" })}${choiceField(t("Country boundary", "Γεωγραφικό όριο"), site.country, countryChoices(), { op: "siteField", id: site.id, key: "country" })}</div></div>`,
  );
  return block(
    t("Common installation directory", "Κοινό μητρώο εγκαταστάσεων"),
    html`${note(t("Register physical locations of this reporting entity. Assign each source to its location, including a documented location or fleet grouping for mobile sources.", "Καταχωρίστε τις εγκαταστάσεις του φορέα. Αντιστοιχίστε κάθε πηγή στην εγκατάστασή της, με τεκμηριωμένη ομαδοποίηση για κινητές πηγές."))}
<div class="actions">${button(t("Add installation", "Προσθήκη εγκατάστασης"), { op: "addSite" }, { disabled: sites.length >= LIMITS.installations })}</div>
${cards}
${note(t("Article 19 permit membership must be documented for each source. Site assignment alone does not establish legal membership. Article 20 combines valid sources within the same tax ID and Greece.", "Η υπαγωγή κάθε πηγής στην ΑΕΠΟ τεκμηριώνεται χωριστά. Η αντιστοίχιση εγκατάστασης δεν αποδεικνύει τη νομική υπαγωγή. Το άρθρο 20 συγκεντρώνει τις έγκυρες πηγές του ίδιου ΑΦΜ στην Ελλάδα."))}`,
  );
}

/** @type {Record<string, Op>} */
export const INSTALLATION_OPS = {
  addSite: (ctx) => ctx.model.addInstallation(),
  removeSite: (ctx, el) => ctx.model.removeInstallation(/** @type {string} */ (el.dataset.id)),
};
