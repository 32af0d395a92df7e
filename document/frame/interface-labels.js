// The fixed texts of the page skeleton, drawn as the first render step. Panels draw their own
// texts in their own steps.
import { DISPLAY_VERSION } from "./display-version.js";
import { t } from "./language.js";

/**
 * One text of the skeleton: element id, English and Greek text, and the attribute it goes into
 * (the element's text when absent).
 * @typedef {{ id: string, en: string, el: string, attribute?: string }} Label
 */

/** @type {readonly Label[]} */
export const INTERFACE_LABELS = Object.freeze([
  { id: "lang", en: "ΕΛ", el: "EN" },
  { id: "lang", en: "Ελληνικά", el: "English", attribute: "aria-label" },
  { id: "lang", en: "Ελληνικά", el: "English", attribute: "title" },
  { id: "version", en: `Version ${DISPLAY_VERSION}`, el: `Έκδοση ${DISPLAY_VERSION}` },
  {
    id: "pageTitle",
    en: "Greenhouse gas inventory estimator",
    el: "Εκτίμηση απογραφής αερίων του θερμοκηπίου",
  },
  {
    id: "intro",
    en: "Preliminary estimate of an organisation’s greenhouse gas emissions, supporting sustainability planning.",
    el: "Προκαταρκτική εκτίμηση των εκπομπών αερίων του θερμοκηπίου ενός οργανισμού, για την υποστήριξη του σχεδιασμού δράσεων βιωσιμότητας.",
  },
  {
    id: "notice",
    en: "The results provide a preliminary, unverified estimate based on the data entered. Sources without data or outside the application’s coverage are excluded. Carbon removals are reported separately. An official greenhouse gas inventory, sustainability report or demonstration of regulatory compliance requires further assessment and, where applicable, verification.",
    el: "Τα αποτελέσματα αποτελούν προκαταρκτική, μη επαληθευμένη εκτίμηση βάσει των καταχωρισμένων δεδομένων. Πηγές χωρίς διαθέσιμα στοιχεία ή εκτός του πεδίου εφαρμογής εξαιρούνται. Οι απορροφήσεις άνθρακα παρουσιάζονται χωριστά. Η επίσημη απογραφή εκπομπών, η σύνταξη έκθεσης βιωσιμότητας ή η τεκμηρίωση κανονιστικής συμμόρφωσης απαιτούν περαιτέρω αξιολόγηση και, κατά περίπτωση, επαλήθευση.",
  },
  { id: "projectActions", en: "Project", el: "Έργο", attribute: "aria-label" },
  { id: "demo", en: "Load example", el: "Φόρτωση παραδείγματος" },
  { id: "save", en: "Save project (JSON)", el: "Αποθήκευση έργου (JSON)" },
  { id: "load", en: "Open project (JSON)", el: "Άνοιγμα έργου (JSON)" },
  { id: "reset", en: "New project", el: "Νέο έργο" },
  { id: "orgTitle", en: "Organisation", el: "Οργανισμός" },
  { id: "libraryTitle", en: "Emission factor library", el: "Βιβλιοθήκη συντελεστών εκπομπών" },
  {
    id: "activityTitle",
    en: "Scope 1 and 2: annual activity data",
    el: "Scope 1 και 2: ετήσια δεδομένα δραστηριότητας",
  },
  {
    id: "s3Title",
    en: "Scope 3 · Other indirect emissions (optional)",
    el: "Scope 3 · Λοιπές έμμεσες εκπομπές (προαιρετικό)",
  },
  {
    id: "assessmentTitle",
    en: "Additional assessment data",
    el: "Συμπληρωματικά δεδομένα αξιολόγησης",
  },
  {
    id: "vsTitle",
    en: "Voluntary Standard (VS): B3 and C3",
    el: "Ευρωπαϊκό εθελοντικό πρότυπο (VS): B3 και C3",
  },
  { id: "resultTitle", en: "Carbon footprint overview", el: "Συνοπτική εικόνα εκπομπών" },
  { id: "export", en: "Export data (CSV)", el: "Εξαγωγή δεδομένων (CSV)" },
  { id: "print", en: "Export report (PDF)", el: "Εξαγωγή έκθεσης (PDF)" },
  { id: "methodTitle", en: "Methodology and sources", el: "Μεθοδολογία και πηγές" },
  {
    id: "licenseTitle",
    en: "Software licence and data rights",
    el: "Άδεια λογισμικού και δικαιώματα δεδομένων",
  },
  { id: "reviewTerms", en: "Review terms of use", el: "Προβολή όρων χρήσης" },
  {
    id: "footerText",
    en: `Tallyfern Professional · ${DISPLAY_VERSION} · Preliminary estimates; not a verified inventory.`,
    el: `Tallyfern Professional · ${DISPLAY_VERSION} · Προκαταρκτικές εκτιμήσεις· όχι επαληθευμένη απογραφή.`,
  },
]);

/** Draws every skeleton text in the interface language; absent elements are skipped. */
export function drawInterfaceLabels() {
  for (const label of INTERFACE_LABELS) {
    const element = document.getElementById(label.id);
    if (!element) continue;
    const text = t(label.en, label.el);
    if (label.attribute) element.setAttribute(label.attribute, text);
    else element.textContent = text;
  }
}
