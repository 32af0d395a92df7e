// The workspace's own status lines and questions, in both interface languages. The screens show
// the one of the interface language; codes never reach the screen.

/** @typedef {Readonly<{ en: string, el: string }>} Message */

/**
 * @param {string} en
 * @param {string} el
 * @returns {Message}
 */
const message = (en, el) => Object.freeze({ en, el });

export const MESSAGES = Object.freeze({
  draftLoaded: message("Draft loaded.", "Το προσχέδιο φορτώθηκε."),
  draftSaved: message("Draft saved.", "Το προσχέδιο αποθηκεύτηκε."),
  saveCancelled: message("Save cancelled.", "Η αποθήκευση ακυρώθηκε."),
  saveFailed: message("Could not save the file.", "Δεν ήταν δυνατή η αποθήκευση του αρχείου."),
  restoreOwner: message(
    "Restore the original organisation before saving.",
    "Επαναφέρετε τον αρχικό οργανισμό πριν την αποθήκευση.",
  ),
  invalidDraft: message(
    "Invalid draft. Check entries before saving.",
    "Μη έγκυρο προσχέδιο. Ελέγξτε τις εγγραφές.",
  ),
  draftTooLarge: message(
    "Draft exceeds the 2 MB file limit.",
    "Το προσχέδιο υπερβαίνει το όριο αρχείου των 2 MB.",
  ),
  otherOwnerFile: message(
    "This EKN file belongs to another tax ID or year. Open the corresponding general project or start a new one.",
    "Το αρχείο ΕΚΝ αφορά διαφορετικό ΑΦΜ ή έτος. Ανοίξτε το αντίστοιχο γενικό έργο ή δημιουργήστε νέο.",
  ),
  loadIntoBlank: message(
    "Load EKN draft and its common organisation details into the empty general project?",
    "Φόρτωση προσχεδίου ΕΚΝ και των κοινών στοιχείων του στο κενό γενικό έργο;",
  ),
  replaceDraft: message("Replace current EKN draft?", "Αντικατάσταση τρέχοντος προσχεδίου ΕΚΝ;"),
  load: message("Load", "Φόρτωση"),
  factorsDiffer: message(
    "Factor versions differ. Open with the original application version.",
    "Διαφορετικοί συντελεστές. Ανοίξτε με την αρχική έκδοση εφαρμογής.",
  ),
  invalidFile: message("Invalid or incompatible EKN draft.", "Μη έγκυρο ή ασύμβατο προσχέδιο ΕΚΝ."),
  projectChanged: message(
    "The general project changed while loading. Review and try again.",
    "Το γενικό έργο άλλαξε κατά τη φόρτωση. Ελέγξτε και δοκιμάστε ξανά.",
  ),
  clearAll: message(
    "Clear all EKN drafts and installations?",
    "Εκκαθάριση όλων των προσχεδίων ΕΚΝ και των εγκαταστάσεων;",
  ),
  clear: message("Clear", "Εκκαθάριση"),
  deletePermit: message(
    "Delete this permit draft and its sources?",
    "Διαγραφή του προσχεδίου ΑΕΠΟ και των πηγών του;",
  ),
  delete: message("Delete", "Διαγραφή"),
  removeSource: message("Remove this source?", "Αφαίρεση πηγής;"),
  removeInstallation: message("Remove installation?", "Αφαίρεση εγκατάστασης;"),
  remove: message("Remove", "Αφαίρεση"),
  installationInUse: message(
    "Installation is assigned to sources. Reassign them first.",
    "Η εγκατάσταση έχει συνδεδεμένες πηγές. Αλλάξτε πρώτα την αντιστοίχισή τους.",
  ),
  selectActivity: message(
    "Select at least one available activity.",
    "Επιλέξτε τουλάχιστον μία διαθέσιμη δραστηριότητα.",
  ),
  completeCommon: message(
    "Complete the shared evidence, installation and ETS status. Confirm article applicability first.",
    "Συμπληρώστε κοινή τεκμηρίωση, εγκατάσταση και κατάσταση ΣΕΔΕ. Επιβεβαιώστε πρώτα την υπαγωγή στο άρθρο.",
  ),
  transferCommon: message(
    "Transfer the selected full quantities and apply the shared confirmed evidence and boundaries?",
    "Μεταφορά των επιλεγμένων ποσοτήτων με την κοινή επιβεβαιωμένη τεκμηρίωση και τα κοινά όρια;",
  ),
  transferPlain: message(
    "Confirm transfer of the full selected quantities? Confirm each source boundary and evidence afterwards.",
    "Επιβεβαιώνετε τη μεταφορά ολόκληρων των επιλεγμένων ποσοτήτων; Στη συνέχεια επιβεβαιώστε τα όρια και την τεκμηρίωση κάθε πηγής.",
  ),
  transfer: message("Transfer", "Μεταφορά"),
  reviewAgain: message(
    "The selection or review context changed. Review again.",
    "Η επιλογή ή τα στοιχεία ελέγχου άλλαξαν. Ελέγξτε ξανά.",
  ),
  generalChanged: message(
    "General activities changed; review selection again.",
    "Οι γενικές δραστηριότητες άλλαξαν· ελέγξτε ξανά την επιλογή.",
  ),
  conflictingAllocation: message(
    "Conflicting permit or activity allocation.",
    "Σύγκρουση ΑΕΠΟ ή επιμερισμού δραστηριότητας.",
  ),
  sourceLimit: message("Source limit exceeded.", "Υπέρβαση ορίου πηγών."),
  allocationRejected: message(
    "Allocation rejected: check remaining quantity, installation, permit and evidence.",
    "Ο επιμερισμός απορρίφθηκε: ελέγξτε υπόλοιπο, εγκατάσταση, ΑΕΠΟ και τεκμηρίωση.",
  ),
});

/**
 * "Transferred activities: " + count, in both languages.
 * @param {number} count
 * @returns {Message}
 */
export function transferredMessage(count) {
  return message(`Transferred activities: ${count}`, `Μεταφέρθηκαν δραστηριότητες: ${count}`);
}
