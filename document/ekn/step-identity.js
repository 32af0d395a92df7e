// The identification step: the owner's organisation fields (read-only here), the applicability
// and, for Article 19, the installation and its permit.

import { html } from "../common/html.js";
import { t } from "../frame/language.js";
import {
  block,
  button,
  choiceField,
  dateField,
  note,
  readOnlyValue,
  textField,
  yesNo,
} from "./screen-controls.js";

/** @typedef {import("./workspace-screen.js").ScreenContext} ScreenContext */
/** @typedef {import("./workspace-screen.js").Op} Op */

/**
 * @param {ScreenContext} ctx
 * @param {string} key
 * @param {string} label
 */
function draftDate(ctx, key, label) {
  const draft = ctx.model.state.drafts[ctx.model.state.active];
  const typed = ctx.ui.typedDates.get(`draftField||${key}`);
  const valid = typed === undefined || typed.trim() === "" || draft[key] !== "";
  return dateField(label, draft[key], typed, { op: "draftField", key }, valid);
}

/**
 * @param {ScreenContext} ctx
 */
export function drawIdentityStep(ctx) {
  const { state } = ctx.model;
  const owner = /** @type {import("./owner-identity.js").Identity} */ (state.owner);
  const draft = state.drafts[state.active];
  const field = (/** @type {string} */ key, /** @type {string} */ label) =>
    textField(label, draft[key], { op: "draftField", key });
  const choice = (
    /** @type {string} */ key,
    /** @type {string} */ label,
    /** @type {Array<[string, string]>} */ options,
    settings = {},
  ) => choiceField(label, draft[key], options, { op: "draftField", key }, settings);

  const ownerBlock = block(
    t("Identification and reporting boundary", "Στοιχεία ταυτοποίησης και όρια απογραφής"),
    html`<div class="form-grid">${readOnlyValue(t("Organisation", "Επωνυμία"), owner.org)}${readOnlyValue(t("Tax ID", "ΑΦΜ"), owner.taxId)}${readOnlyValue(t("Registered office", "Έδρα"), owner.registeredOffice)}${readOnlyValue(t("Economic activity code(s)", "ΚΑΔ"), owner.kad)}${readOnlyValue(t("Reporting year", "Έτος αναφοράς"), owner.year)}</div>
<div class="actions">${button(t("Edit organisation details", "Επεξεργασία στοιχείων οργανισμού"), { op: "editOrganisation" })}</div>
${note(t("Common fields are updated from Organisation details.", "Τα κοινά πεδία ενημερώνονται από τα Στοιχεία οργανισμού."))}
<div class="form-grid">${choice("scopeStatus", t("Applicability", "Υπαγωγή στο άρθρο"), [
      ["review", t("Review required", "Προς έλεγχο")],
      ["confirmed", t("Confirmed by user", "Επιβεβαιωμένη από χρήστη")],
      ...(draft.article === 19
        ? [/** @type {[string, string]} */ (["excluded", t("Excluded", "Εξαιρείται")])]
        : []),
    ])}${textField(t("Scope evidence", "Τεκμηρίωση υπαγωγής και ορίων"), draft.scopeEvidence, { op: "draftField", key: "scopeEvidence" }, { wide: true })}</div>`,
  );
  if (draft.article !== 19) return ownerBlock;

  const dates =
    draft.operationBasis === "no-approval-required"
      ? html`${draftDate(ctx, "electrifiedDate", t("Electricity connection", "Ηλεκτροδότηση"))}${draftDate(ctx, "waterConnectedDate", t("Water connection", "Υδροδότηση"))}`
      : draftDate(ctx, "operationDate", t("Operating date", "Ημερομηνία λειτουργίας"));
  const permitBlock = block(
    t("Installation and permit", "Εγκατάσταση και ΑΕΠΟ"),
    html`<div class="form-grid">${field("permitId", t("Environmental permit ID", "Αριθμός ΑΕΠΟ"))}${choice(
      "permitClass",
      t("Permit class", "Κατηγορία"),
      [
        ["A1", "A1"],
        ["A2", "A2"],
      ],
      { select: true },
    )}${choice(
      "group",
      t("Classification group", "Ομάδα περιβαλλοντικής κατάταξης"),
      ["4", "6", "7", "8", "9"].map((group) => [group, group]),
      { select: true, refresh: true },
    )}${field("activityCode", t("Activity number", "Α/Α δραστηριότητας"))}${
      draft.group === "6" &&
      choice(
        "qualifyingHotel",
        t("Qualifying hotel category", "Ειδική κατηγορία ξενοδοχείου"),
        yesNo(),
        {
          select: true,
        },
      )
    }${choice("etsStatus", t("ETS exclusion assessment", "Έλεγχος εξαίρεσης ΣΕΔΕ"), [
      ["unknown", t("Review required", "Προς έλεγχο")],
      ["not-excluded", t("Confirmed not excluded", "Επιβεβαιωμένη μη εξαίρεση")],
    ])}${choice(
      "operationBasis",
      t("Operating basis", "Έναρξη λειτουργίας"),
      [
        ["approval-or-notification", t("Approval or notification", "Έγκριση ή γνωστοποίηση")],
        ["no-approval-required", t("No approval required", "Χωρίς υποχρέωση έγκρισης")],
      ],
      { refresh: true },
    )}${dates}${choice(
      "electricityOnly",
      t("Electricity only?", "Αποκλειστικά ηλεκτρισμός;"),
      yesNo(),
      {
        select: true,
      },
    )}${field("electricityOnlyEvidence", t("Evidence", "Τεκμηρίωση αποκλειστικής χρήσης"))}${field(
      "exclusionReason",
      t("Exclusion reason", "Αιτία εξαίρεσης"),
    )}</div>
${note(t("Confirm the permit and applicable rules before confirming scope.", "Ελέγξτε την ΑΕΠΟ και τις ισχύουσες διατάξεις πριν επιβεβαιώσετε την υπαγωγή."))}`,
  );
  return html`${ownerBlock}${permitBlock}`;
}

/** @type {Record<string, Op>} */
export const IDENTITY_OPS = {};
