// The interpretation of the results: its paragraphs, shown on the dashboard and printed in the
// report.

import { t } from "../frame/language.js";
import { name } from "./activity-name.js";
import { groupOf, unresolved } from "./inventory.js";
import { fmt } from "./numbers.js";

/** @typedef {import("./session.js").Session} Session */
/** @typedef {import("./inventory.js").ResultsSummary} ResultsSummary */

/** @type {Record<string, [string, string]>} */
const SUGGESTIONS = {
  electric: [
    "Review electricity consumption, operating hours and energy efficiency.",
    "Εξετάστε την κατανάλωση ηλεκτρισμού, τις ώρες λειτουργίας και την ενεργειακή απόδοση.",
  ],
  gas: [
    "Review heating demand and equipment efficiency.",
    "Εξετάστε τις ανάγκες θέρμανσης και την απόδοση του εξοπλισμού.",
  ],
  vehicles: [
    "Review vehicle utilisation, routes and fuel consumption.",
    "Εξετάστε τη χρήση οχημάτων, τις διαδρομές και την κατανάλωση καυσίμων.",
  ],
  oil: [
    "Review heating demand and heating system efficiency.",
    "Εξετάστε τις ανάγκες θέρμανσης και την απόδοση του συστήματος.",
  ],
  upstream: [
    "Review supplier data, procurement and upstream transport.",
    "Εξετάστε στοιχεία προμηθευτών, προμήθειες και μεταφορές ανάντη.",
  ],
  downstream: [
    "Review product use, distribution and end-of-life assumptions.",
    "Εξετάστε τη χρήση προϊόντων, τη διανομή και τις παραδοχές τέλους ζωής.",
  ],
  lpg: [
    "Review LPG use and equipment efficiency.",
    "Εξετάστε τη χρήση υγραερίου και την απόδοση του εξοπλισμού.",
  ],
};

/**
 * The three paragraphs of the interpretation: the largest source with its suggestion, the
 * outstanding data, and the fixed note.
 * @param {Readonly<Session>} session
 * @param {ResultsSummary} r
 * @returns {[string, string, string]}
 */
export function interpretationParagraphs(session, r) {
  let lead;
  if (r.ranked.length > 0 && r.total > 0) {
    const [result, f] = r.ranked[0];
    const suggestion = SUGGESTIONS[groupOf(f)] ?? [
      "Review the activity data, emission factors and available reduction measures.",
      "Εξετάστε τα δεδομένα δραστηριότητας, τους συντελεστές και τα διαθέσιμα μέτρα μείωσης.",
    ];
    const value = /** @type {number} */ (result.value);
    const share = (value / r.total) * 100;
    lead = `${t("Largest recorded source:", "Μεγαλύτερη καταγεγραμμένη πηγή:")} ${name(f)} (${fmt(share)}%). ${t(...suggestion)}`;
  } else {
    lead = t(
      "Identifying reduction priorities requires positive calculated emissions.",
      "Ο προσδιορισμός προτεραιοτήτων μείωσης απαιτεί υπολογισμένες εκπομπές μεγαλύτερες του μηδενός.",
    );
  }
  const outstanding = session.F.filter((f, i) => unresolved(r.a[i])).map((f) => name(f));
  const pending =
    outstanding.length > 0
      ? t("Outstanding data: ", "Εκκρεμή δεδομένα: ") + outstanding.join(", ")
      : t(
          "All listed sources have a resolved status. Coverage remains limited to the application’s scope.",
          "Έχει καθοριστεί η κατάσταση όλων των διαθέσιμων κατηγοριών πηγών. Η κάλυψη περιορίζεται στο πεδίο εφαρμογής του εργαλείου.",
        );
  const fixed = t(
    "No sector benchmark or sustainability rating is inferred. Gas GCV conversion, default heating oil density and fossil-only assumptions may affect accuracy where applicable.",
    "Δεν προκύπτει συγκριτική αξιολόγηση κλάδου ή βαθμολογία βιωσιμότητας. Η μετατροπή GCV, η ενδεικτική πυκνότητα θέρμανσης και η υπόθεση ορυκτών καυσίμων επηρεάζουν την ακρίβεια όπου εφαρμόζονται.",
  );
  return [lead, pending, fixed];
}
