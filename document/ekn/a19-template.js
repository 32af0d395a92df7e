// Fixed texts of the official Article 19 v1.3 workbook: the classification groups and
// characteristic units of its lists, and the shared strings its identification cells hold.

/** Environmental classification groups, as the identification sheet lists them. */
export const A19_GROUP_LABELS = Object.freeze({
  4: "4η Ομάδα: Συστήματα περιβαλλοντικών υποδομών",
  6: "6η Ομάδα: Τουριστικές εγκαταστάσεις και έργα αστικής ανάπτυξης, κτιριακού τομέα, αθλητισμού και αναψυχής",
  7: "7η Ομάδα: Πτηνοκτηνοτροφικές εγκαταστάσεις",
  8: "8η Ομάδα: Υδατοκαλλιέργειες",
  9: "9η Ομάδα: Βιομηχανικές δραστηριότητες και συναφείς εγκαταστάσεις",
});

/** Characteristic units that the workbook offers; the other legal units have no option. */
export const A19_UNIT_LABELS = Object.freeze({
  "waste-t": "Τόνοι (tn) εισερχόμενων στερεών αποβλήτων",
  "waste-m3": "Κυβικά μέτρα (m3) εισερχόμενων λυμάτων ή υγρών αποβλήτων",
  overnight: "Αριθμός διανυκτερεύσεων",
  "livestock-unit": "Ισοδύναμα ζώα",
  "product-t": "Τόνοι (tn) παραγόμενων προϊόντων",
  "product-m3": "Κυβικά μέτρα (m3) παραγόμενων προϊόντων",
  "energy-kwh": "Καταναλισκόμενη ενέργεια (KWh)",
});

/** Shared-string indices and constants the replaced identification cells hold. */
export const A19_OLD = Object.freeze({
  group: "535",
  unit: "632",
  recalculated: "556",
  baseYear: "2019",
});

export const A19_BASE_ONLY_WARNING =
  "ΜΟΝΟ ΕΤΟΣ ΒΑΣΗΣ – ΝΕΟΕΙΣΕΡΧΟΜΕΝΗ ΕΓΚΑΤΑΣΤΑΣΗ. ΦΕΚ Β΄ 6661/11.12.2025, άρθρο 2 παρ. 3. Ο αρχικός τύπος H24 και οι ενδείξεις στόχου/μεταβολής του υποδείγματος δεν εφαρμόζονται. Μη υποβλητέο προσχέδιο.";
