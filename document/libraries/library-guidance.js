// Turns a library failure into user guidance in the interface language. Failure messages are
// short English texts that may carry ids; they are matched by substring, in table order, and
// never shown raw.

import { t } from "../frame/language.js";
import { NOT_UTF8_MESSAGE, UNREADABLE_JSON_MESSAGE } from "./library-file.js";

/** @typedef {(en: string, el: string) => string} Translate */

/**
 * (what the failure message contains, English guidance, Greek guidance); a string matches as a
 * case-sensitive substring.
 * @typedef {{patterns: readonly (string | RegExp)[], en: string, el: string}} GuidanceRow
 */

/** @type {readonly GuidanceRow[]} */
export const LIBRARY_GUIDANCE = Object.freeze([
  {
    patterns: ["CSV headers", "CSV column count"],
    en: "Use the CSV exported by the application and retain its original columns and headings.",
    el: "Χρησιμοποιήστε το CSV που εξάγει η εφαρμογή και διατηρήστε τις αρχικές στήλες και επικεφαλίδες.",
  },
  {
    patterns: [
      "CSV quote",
      "CSV after closing quote",
      "Unclosed CSV",
      UNREADABLE_JSON_MESSAGE,
      NOT_UTF8_MESSAGE,
    ],
    en: "Check the file structure and quotation marks. Re-export a clean template and enter the values again.",
    el: "Ελέγξτε τη δομή του αρχείου και τα εισαγωγικά. Εξαγάγετε νέο πρότυπο και καταχωρίστε ξανά τις τιμές.",
  },
  {
    patterns: ["File too large", "CSV too large", /oversized/i],
    en: "Check the file size and number of factors. Use an original compatible annual library within the application limits.",
    el: "Ελέγξτε το μέγεθος αρχείου και τον αριθμό συντελεστών. Χρησιμοποιήστε συμβατή ετήσια βιβλιοθήκη εντός των ορίων της εφαρμογής.",
  },
  {
    patterns: ["four-digit year", "Expected Greek annual library"],
    en: "Use one common four-digit year and a Greek annual library.",
    el: "Χρησιμοποιήστε ένα κοινό τετραψήφιο έτος και ελληνική ετήσια βιβλιοθήκη.",
  },
  {
    patterns: ["Missing factor", "Missing CSV row", "Missing or incompatible factor"],
    en: "Restore the required factor rows from the exported library. Do not remove mandatory factors.",
    el: "Επαναφέρετε τις απαιτούμενες γραμμές συντελεστών από την εξαγόμενη βιβλιοθήκη. Μην αφαιρείτε υποχρεωτικούς συντελεστές.",
  },
  {
    patterns: ["Duplicate factor"],
    en: "Remove duplicate factor identifiers; each identifier must occur once.",
    el: "Διορθώστε τους διπλούς κωδικούς συντελεστών. Κάθε κωδικός πρέπει να εμφανίζεται μία φορά.",
  },
  {
    patterns: [
      "Unknown ID",
      "changed unit/source",
      "Fixed factor name changed",
      "Incompatible factor",
      // the shape of a fixed row, as the general pack rules and the adapter see it
      "Invalid Scope 3 factor",
      "Invalid dependencies",
      "Incompatible activity",
      "Invalid derived factor",
      "Invalid derived unit",
    ],
    en: "Keep the original factor identifiers, names, units and sources in the template. Change only permitted values.",
    el: "Διατηρήστε τους αρχικούς κωδικούς, ονομασίες, μονάδες και πηγές του υποδείγματος. Αλλάξτε μόνο τις επιτρεπόμενες τιμές.",
  },
  {
    patterns: ["Invalid supplier", "No suppliers"],
    en: "Check the electricity supplier identifier, DAPEEP source, unit and annual factor.",
    el: "Ελέγξτε τον κωδικό προμηθευτή ηλεκτρισμού, την πηγή ΔΑΠΕΕΠ, τη μονάδα και τον ετήσιο συντελεστή.",
  },
  {
    patterns: ["Invalid density"],
    en: "Enter a positive fuel density in kg/L within the supported range.",
    el: "Συμπληρώστε θετική πυκνότητα καυσίμου σε kg/L εντός του αποδεκτού εύρους.",
  },
  {
    patterns: ["Invalid GWP"],
    en: "Check that the global warming potential is positive and consistent with the annual library.",
    el: "Ελέγξτε ότι το δυναμικό υπερθέρμανσης (GWP) είναι θετικό και συμβατό με την ετήσια βιβλιοθήκη.",
  },
  {
    patterns: [
      "Invalid number",
      "Invalid value",
      "Invalid factor",
      "Invalid conversion",
      "Invalid fuel conversion",
      "Stale derived factor",
    ],
    en: "Check factor values, units and identifiers. Numeric values must be finite and non-negative.",
    el: "Ελέγξτε τις τιμές, μονάδες και κωδικούς των συντελεστών. Οι αριθμητικές τιμές πρέπει να είναι πεπερασμένες και μη αρνητικές.",
  },
  {
    patterns: [
      "Invalid source",
      "Invalid licence",
      "Inconsistent source details",
      "Missing source",
    ],
    en: "Review the source name, link and licence; entries sharing a source must have consistent details.",
    el: "Ελέγξτε την ονομασία, τον σύνδεσμο και την άδεια της πηγής. Οι εγγραφές κοινής πηγής πρέπει να έχουν συνεπή στοιχεία.",
  },
  {
    patterns: ["Scope 3 source text too long", "Invalid text"],
    en: "Shorten the source description to fit the allowed text field while retaining complete documentation separately.",
    el: "Συντομεύστε την περιγραφή της πηγής ώστε να χωρά στο επιτρεπόμενο πεδίο και διατηρήστε χωριστά την πλήρη τεκμηρίωση.",
  },
  {
    patterns: [
      "Unsupported metadata",
      "Invalid metadata",
      "Invalid library metadata",
      /^Invalid library$/,
    ],
    en: "Check the library name, identifier, year and metadata against the original exported format.",
    el: "Ελέγξτε την ονομασία, τον κωδικό, το έτος και τα μεταδεδομένα της βιβλιοθήκης σε σχέση με την αρχική μορφή εξαγωγής.",
  },
  {
    patterns: ["Session library limit"],
    en: "Save your project and restart the application before importing more libraries.",
    el: "Αποθηκεύστε το έργο και επανεκκινήστε την εφαρμογή πριν εισαγάγετε άλλες βιβλιοθήκες.",
  },
]);

export const GENERAL_LIBRARY_GUIDANCE = Object.freeze({
  en: "The library could not be imported. Use a compatible original JSON or CSV export, check the values and retry. Contact support if the problem persists.",
  el: "Δεν ήταν δυνατή η εισαγωγή της βιβλιοθήκης. Χρησιμοποιήστε συμβατό αρχικό JSON ή CSV εξαγωγής, ελέγξτε τις τιμές και δοκιμάστε ξανά. Αν το πρόβλημα επιμένει, επικοινωνήστε με την υποστήριξη.",
});

/**
 * @param {unknown} failure an error, or a message
 * @returns {string}
 */
function messageOf(failure) {
  if (typeof failure === "string") return failure;
  if (failure instanceof Error) return failure.message;
  return "";
}

/**
 * @param {unknown} failure
 * @param {Translate} [pick] chooses the language; the interface language by default
 * @returns {string}
 */
export function libraryGuidance(failure, pick = t) {
  const message = messageOf(failure);
  const row = LIBRARY_GUIDANCE.find(({ patterns }) =>
    patterns.some((p) => (typeof p === "string" ? message.includes(p) : p.test(message))),
  );
  const text = row ?? GENERAL_LIBRARY_GUIDANCE;
  return pick(text.en, text.el);
}
