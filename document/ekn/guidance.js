// Turns a climate-law code, or a failure carrying one, into a guidance sentence in the interface
// language. Codes built at run time are matched by pattern; anything unrecognised, including
// internal failure texts that may hold details, becomes one general message.

import { EKN_GUIDANCE } from "./guidance-table.js";

/** @typedef {import("./guidance-table.js").GuidanceText} GuidanceText */
/** @typedef {(en: string, el: string) => string} Translate */

const CATEGORY = "([12]\\.[1-5])";
const UNRESOLVED_CATEGORY = new RegExp(`^unresolved-category-${CATEGORY}$`);
const COVERAGE_MISMATCH = new RegExp(`^category-coverage-mismatch-${CATEGORY}$`);

const TEMPLATE_CAPACITY = Object.freeze({
  en: "The original template has five input rows in this table. Review the source grouping or complete the official workbook separately; no sources were omitted.",
  el: "Το αρχικό υπόδειγμα διαθέτει πέντε γραμμές στον συγκεκριμένο πίνακα. Ελέγξτε την ομαδοποίηση των πηγών ή συμπληρώστε χωριστά το επίσημο Excel. Δεν παραλείφθηκαν πηγές.",
});

const UNSUPPORTED_EXPORT = Object.freeze({
  en: "This activity is not yet supported for automatic export to the official Excel. Retain the recorded data and complete the official workbook separately.",
  el: "Η συγκεκριμένη δραστηριότητα δεν υποστηρίζεται ακόμη για αυτόματη εξαγωγή στο επίσημο Excel. Διατηρήστε τα καταγεγραμμένα δεδομένα και συμπληρώστε χωριστά το επίσημο υπόδειγμα.",
});

const WORKBOOK_STRUCTURE = Object.freeze({
  en: "The original workbook structure or input mapping could not be reconciled. Check the original blank template and source data. If the problem persists, contact support.",
  el: "Δεν ήταν δυνατή η συμφωνία της δομής του υποδείγματος ή των πεδίων εισόδου. Ελέγξτε το αρχικό κενό Excel και τα δεδομένα πηγών. Αν το πρόβλημα επιμένει, επικοινωνήστε με την υποστήριξη.",
});

const ANNUAL_PACK = Object.freeze({
  en: "The annual factor library could not be validated. Check the selected reporting year and contact support.",
  el: "Δεν ήταν δυνατή η επικύρωση της ετήσιας βιβλιοθήκης συντελεστών. Ελέγξτε το έτος αναφοράς και επικοινωνήστε με την υποστήριξη.",
});

const GENERAL = Object.freeze({
  en: "The operation could not be completed. Review the entered data and try again. If the problem persists, save the project if possible and contact support.",
  el: "Η ενέργεια δεν ολοκληρώθηκε. Ελέγξτε τα καταχωρισμένα δεδομένα και δοκιμάστε ξανά. Αν το πρόβλημα επιμένει, αποθηκεύστε το έργο εφόσον είναι δυνατό και επικοινωνήστε με την υποστήριξη.",
});

const WORKBOOK_STRUCTURE_PREFIXES = Object.freeze([
  "unexpected-",
  "invalid-cell-value-",
  "conflicting-shared-cell-",
  "duplicate-summary-cell-",
  "a19-unknown-",
  "a19-duplicate-cell-",
]);

/**
 * The code to look up: a string as it is, a failure through its message, anything else empty.
 * @param {unknown} value
 * @returns {string}
 */
function codeOf(value) {
  if (typeof value === "string") return value;
  try {
    const message = /** @type {{ message?: unknown } | null | undefined} */ (value)?.message;
    return typeof message === "string" ? message : "";
  } catch {
    // A hostile getter must not turn guidance into a second failure.
    return "";
  }
}

/**
 * @param {string} code
 * @returns {GuidanceText}
 */
function guidanceText(code) {
  if (Object.hasOwn(EKN_GUIDANCE, code)) return EKN_GUIDANCE[code];
  let match = UNRESOLVED_CATEGORY.exec(code);
  if (match) {
    return {
      en: `Review status and evidence in Sources and coverage, category ${match[1]}.`,
      el: `Ελέγξτε κατάσταση και τεκμηρίωση στην καρτέλα «Πηγές και κάλυψη», κατηγορία ${match[1]}.`,
    };
  }
  match = COVERAGE_MISMATCH.exec(code);
  if (match) {
    return {
      en: `Reconcile the declared coverage with recorded sources in category ${match[1]}.`,
      el: `Ελέγξτε τη συμφωνία της δηλωμένης κάλυψης με τις καταγεγραμμένες πηγές στην κατηγορία ${match[1]}.`,
    };
  }
  if (code.startsWith("template-capacity-")) return TEMPLATE_CAPACITY;
  if (code.startsWith("mixed-or-incomplete-uncertainty-")) {
    const category = code.slice(-3);
    return {
      en: `Review and reconcile uncertainty coverage in category ${category}.`,
      el: `Ελέγξτε και συμφωνήστε την κάλυψη αβεβαιότητας στην κατηγορία ${category}.`,
    };
  }
  if (code.startsWith("unsupported-export-source-") || code.startsWith("unsupported-mobile-fuel")) {
    return UNSUPPORTED_EXPORT;
  }
  if (WORKBOOK_STRUCTURE_PREFIXES.some((prefix) => code.startsWith(prefix))) {
    return WORKBOOK_STRUCTURE;
  }
  if (
    code.startsWith("invalid-pack-") ||
    code === "invalid-historical-pack" ||
    code === "duplicate-pack-year"
  ) {
    return ANNUAL_PACK;
  }
  return GENERAL;
}

/**
 * Guidance for a climate-law code or failure, in the language chosen by `translate`.
 * Never fails on its input: an unknown code, a foreign failure text or a value without a
 * message gives the general message.
 * @param {unknown} codeOrFailure a code, or a failure whose message is the code
 * @param {Translate} translate picks the text of the interface language
 * @returns {string}
 */
export function eknGuidance(codeOrFailure, translate) {
  const text = guidanceText(codeOf(codeOrFailure));
  return translate(text.en, text.el);
}
