// The fixed notes that qualify the results, shown on the dashboard and printed in the report:
// the two coverage lines and the note of the reduction scenario. Texts only; no markup.

import { t } from "../frame/language.js";
import { BASE_COUNT } from "./activity-table.js";

/** @typedef {import("./inventory.js").ResultsSummary} ResultsSummary */

/**
 * The coverage line of the recalculation.
 * @param {ResultsSummary} r
 */
export function coverageLine(r) {
  return t(
    `${r.included} calculated (including partial) · ${r.unknown} unresolved or partial · ${r.na} not applicable. Subtotal only; unlisted sources excluded.`,
    `Πηγές με εκτίμηση: ${r.included} (και μερικές εκτιμήσεις) · Εκκρεμείς ή μερικώς υπολογισμένες: ${r.unknown} · Μη σχετικές: ${r.na}. Το αποτέλεσμα καλύπτει μόνο τις διαθέσιμες πηγές με στοιχεία.`,
  );
}

/**
 * The Scope 3 coverage line.
 * @param {ResultsSummary} r
 */
export function scope3Line(r) {
  const categories = r.a.slice(BASE_COUNT);
  const done = categories.filter(
    (x) => (x.status === "included" || x.status === "na") && !((x.missing ?? 0) > 0),
  ).length;
  const calculated = categories.filter((x) => x.status === "included").length;
  return t(
    `Scope 3: ${done}/15 categories with resolved status; ${calculated} with emission estimates. An asterisk marks a category with incomplete data. Status classification does not establish full coverage or data quality.`,
    `Scope 3: ${done}/15 κατηγορίες με καθορισμένη κατάσταση, ${calculated} με εκτιμώμενες εκπομπές. Ο αστερίσκος δηλώνει κατηγορία με ελλιπή στοιχεία. Η καταγραφή της κατάστασης δεν διασφαλίζει πλήρη κάλυψη ή ποιότητα δεδομένων.`,
  );
}

/** The note of the reduction scenario, on the page and in the report. */
export function scenarioNote() {
  return t(
    "Set assumed reductions by source group. Emission factors remain constant. This is a hypothetical scenario, not a forecast or verified reduction.",
    "Ορίστε τα υποθετικά ποσοστά μείωσης ανά ομάδα πηγών. Οι συντελεστές εκπομπών παραμένουν σταθεροί. Το αποτέλεσμα αποτελεί υποθετική εκτίμηση και δεν συνιστά πρόβλεψη πραγματικής μείωσης.",
  );
}
