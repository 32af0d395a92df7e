// Guidance for the checks of the climate-law workspace. Every failure or issue code maps to one
// sentence that tells the user what to do, in English and Greek; the codes themselves never
// reach the screen. Codes of one family share one message. The first nine rows are the reasons
// a general activity cannot be transferred, which the transfer list shows directly.

/** @typedef {Readonly<{ en: string, el: string }>} GuidanceText */

/**
 * One row per shared message: its codes, the English text, the Greek text.
 * @type {ReadonlyArray<readonly [ReadonlyArray<string>, string, string]>}
 */
const FAMILIES = [
  [["quantity-invalid"], "Invalid or missing quantity", "Μη έγκυρη ή ελλιπής ποσότητα"],
  [
    ["special-category"],
    "Special category requires separate documented data",
    "Ειδική κατηγορία: απαιτούνται χωριστά τεκμηριωμένα δεδομένα",
  ],
  [
    ["ncv-required"],
    "Documented net calorific basis required",
    "Απαιτείται τεκμηριωμένη ποσότητα βάσει κατώτερης θερμογόνου δύναμης (NCV)",
  ],
  [
    ["vehicle-type-required"],
    "Passenger/commercial vehicle split required",
    "Απαιτείται διάκριση επιβατικών και επαγγελματικών οχημάτων",
  ],
  [["fuel-type-review"], "Fuel type requires review", "Απαιτείται έλεγχος τύπου καυσίμου"],
  [
    ["fuel-unavailable"],
    "No matching annual fuel factor",
    "Δεν υπάρχει αντίστοιχος ετήσιος συντελεστής καυσίμου",
  ],
  [
    ["supplier-review"],
    "Supplier or custom mix needs separate documentation",
    "Απαιτείται χωριστή τεκμηρίωση προμηθευτή ή ειδικού μείγματος",
  ],
  [
    ["supplier-unavailable"],
    "No matching annual supplier factor",
    "Δεν υπάρχει αντίστοιχος ετήσιος συντελεστής προμηθευτή",
  ],
  [["unit-invalid"], "Unit not supported", "Η μονάδα δεν υποστηρίζεται"],
  [
    ["preview-requires-2025-gwp"],
    "Only reporting year 2025 is supported in this preview.",
    "Η δοκιμή υποστηρίζει μόνο το έτος αναφοράς 2025.",
  ],
  [
    ["missing-recorded-sources"],
    "Add at least one source first.",
    "Καταχωρίστε πρώτα τουλάχιστον μία πηγή.",
  ],
  [
    ["preview-requires-valid-sources"],
    "Confirm the article scope and resolve all source errors.",
    "Επιβεβαιώστε την υπαγωγή στο άρθρο και επιλύστε τα σφάλματα των πηγών.",
  ],
  [
    ["a19-template-target-review"],
    "This A19 preview supports existing installations and a base-only draft when the reporting year equals the new entrant base year.",
    "Η δοκιμή Α19 υποστηρίζει υφιστάμενα έργα και προσχέδιο νεοεισερχόμενου όταν το έτος αναφοράς είναι το έτος βάσης.",
  ],
  [
    ["a19-base-only-review"],
    "Complete the base-year quantity and evidence; acknowledge the original target formula limitation.",
    "Συμπληρώστε ποσότητα και τεκμηρίωση έτους βάσης και αποδεχθείτε τον περιορισμό του αρχικού τύπου στόχου.",
  ],
  [
    ["a19-base-only-adjustments-review"],
    "Remove the adjustments or set them to zero in Targets and adjustments; a base-year-only draft cannot carry adjustments.",
    "Στην καρτέλα «Στόχοι και προσαρμογές», διαγράψτε ή μηδενίστε τις προσαρμογές. Το προσχέδιο μόνο έτους βάσης δεν περιλαμβάνει προσαρμογές.",
  ],
  [
    ["a19-missing-permit", "missing-permit"],
    "Enter the environmental permit number, classification group, activity number and scope evidence in Identification.",
    "Συμπληρώστε τον αριθμό ΑΕΠΟ, την ομάδα περιβαλλοντικής κατάταξης, τον Α/Α δραστηριότητας και την τεκμηρίωση υπαγωγής στην καρτέλα «Ταυτοποίηση».",
  ],
  [
    ["a19-boundary-mismatch"],
    "All sources must belong to this permit and be outside ETS.",
    "Όλες οι πηγές πρέπει να ανήκουν στη συγκεκριμένη ΑΕΠΟ και να είναι εκτός ΣΕΔΕ.",
  ],
  [
    ["a19-template-unit-unavailable"],
    "The required characteristic unit has no confirmed matching template choice.",
    "Δεν έχει επιβεβαιωθεί αντίστοιχη επιλογή του υποδείγματος για τη μονάδα αναγωγής.",
  ],
  [
    ["a19-incomplete-progress"],
    "Complete the base-year and reporting-year quantities and evidence in Targets and adjustments, then confirm comparability and state whether the base year was recalculated in Excel export.",
    "Συμπληρώστε τις ποσότητες και την τεκμηρίωση των ετών βάσης και αναφοράς στην καρτέλα «Στόχοι και προσαρμογές» και, στην «Εξαγωγή Excel», επιβεβαιώστε τη συγκρισιμότητα και δηλώστε αν έγινε επανυπολογισμός βάσης.",
  ],
  [
    ["unconfirmed-uncertainty"],
    "Review and confirm the uncertainty assessment before export.",
    "Ελέγξτε και επιβεβαιώστε την αξιολόγηση αβεβαιότητας πριν από την εξαγωγή.",
  ],
  [
    ["unconfirmed-export-adjustments"],
    "Confirm the adjustment review in Targets and adjustments before exporting.",
    "Επιβεβαιώστε τον έλεγχο των προσαρμογών στην καρτέλα «Στόχοι και προσαρμογές» πριν από την εξαγωγή.",
  ],
  [
    ["adjustment-gas-allocation-required"],
    "Choose the documented gas allocation of every removal and storage adjustment in Excel export.",
    "Επιλέξτε την τεκμηριωμένη κατανομή αερίου για κάθε πρόσθετη απορρόφηση και αποθήκευση στην καρτέλα «Εξαγωγή Excel».",
  ],
  [
    ["credit-co2-allocation-required"],
    "Allocate every carbon credit to CO₂ in the documented gas allocation in Excel export.",
    "Στην καρτέλα «Εξαγωγή Excel», επιλέξτε CO₂ ως τεκμηριωμένη κατανομή αερίου για κάθε πίστωση άνθρακα.",
  ],
  [
    ["a20-incomplete-progress"],
    "Complete the comparison base year, base-year net emissions and both evidences in Targets and adjustments, then confirm comparability in Excel export.",
    "Συμπληρώστε το έτος βάσης σύγκρισης, τις καθαρές εκπομπές βάσης και τις δύο τεκμηριώσεις στην καρτέλα «Στόχοι και προσαρμογές» και επιβεβαιώστε τη συγκρισιμότητα στην «Εξαγωγή Excel».",
  ],
  [
    ["mixed-summary-uncertainty"],
    "Use one assessment method, either all quantitative or all qualitative, for the assessed entries in Uncertainty.",
    "Στην καρτέλα «Αβεβαιότητα», χρησιμοποιήστε ενιαία μέθοδο αξιολόγησης, μόνο ποσοτική ή μόνο ποιοτική, για τις αξιολογημένες εγγραφές.",
  ],
  [
    ["electricity-national-factor-mismatch"],
    "The CH₄/N₂O factors must match the common 2025 national factors.",
    "Οι συντελεστές CH₄ και N₂O πρέπει να συμφωνούν με τους κοινούς εθνικούς συντελεστές 2025.",
  ],
  [
    ["conflicting-supplier-factor"],
    "Use the same CO₂ factor for all electricity sources of one supplier in Sources and coverage.",
    "Χρησιμοποιήστε τον ίδιο συντελεστή CO₂ για όλες τις πηγές ηλεκτρισμού του ίδιου προμηθευτή στην καρτέλα «Πηγές και κάλυψη».",
  ],
  [
    ["electricity-result-mismatch"],
    "Recheck the electricity quantities and factors in Sources and coverage; the recorded emissions do not agree with them.",
    "Ελέγξτε ξανά τις ποσότητες και τους συντελεστές ηλεκτρισμού στην καρτέλα «Πηγές και κάλυψη», καθώς δεν συμφωνούν με τις καταγεγραμμένες εκπομπές.",
  ],
  [
    ["overlapping-meter-periods"],
    "Correct the meter dates in Excel export so that periods of the same supply ID do not overlap.",
    "Διορθώστε τις ημερομηνίες ενδείξεων στην καρτέλα «Εξαγωγή Excel», ώστε οι περίοδοι του ίδιου κωδικού παροχής να μην επικαλύπτονται.",
  ],
  [
    ["discontinuous-meter-readings"],
    "Correct the meter readings in Excel export so that each period of a supply ID continues from the reading of the previous one.",
    "Διορθώστε τις ενδείξεις στην καρτέλα «Εξαγωγή Excel», ώστε κάθε περίοδος του ίδιου κωδικού παροχής να συνεχίζει από την ένδειξη της προηγούμενης.",
  ],
  [
    ["missing-or-duplicate-meter"],
    "Enter a supply ID for each electricity source. Reuse an ID only for nonoverlapping periods with consistent readings.",
    "Καταχωρίστε κωδικό παροχής για κάθε πηγή ηλεκτρισμού. Ο ίδιος κωδικός επιτρέπεται σε μη επικαλυπτόμενες περιόδους με συνεπείς ενδείξεις.",
  ],
  [
    ["meter-date-2025-required"],
    "Enter meter start and end dates within 2025 in Excel export.",
    "Καταχωρίστε ημερομηνίες έναρξης και λήξης εντός του 2025 στην καρτέλα «Εξαγωγή Excel».",
  ],
  [
    ["invalid-meter-readings"],
    "Enter non-negative meter readings in Excel export, with the end reading above the start reading and the end date after the start date.",
    "Καταχωρίστε μη αρνητικές ενδείξεις στην καρτέλα «Εξαγωγή Excel», με τελική ένδειξη μεγαλύτερη από την αρχική και ημερομηνία λήξης μεταγενέστερη της ημερομηνίας έναρξης.",
  ],
  [
    ["missing-stock-balance"],
    "Enter the opening stock, purchases, sales and closing stock as non-negative values in Excel export.",
    "Καταχωρίστε αρχικό απόθεμα, αγορές, πωλήσεις και τελικό απόθεμα με μη αρνητικές τιμές στην καρτέλα «Εξαγωγή Excel».",
  ],
  [
    ["stock-energy-mismatch"],
    "Stock balance and NCV do not match the recorded energy.",
    "Το ισοζύγιο αποθέματος και η NCV δεν συμφωνούν με την καταγεγραμμένη ενέργεια.",
  ],
  [
    ["missing-volumetric-ncv-evidence"],
    "Enter the documented natural gas NCV (TJ/Nm³) and its evidence in Excel export.",
    "Καταχωρίστε την τεκμηριωμένη NCV του φυσικού αερίου (TJ/Nm³) και την τεκμηρίωσή της στην καρτέλα «Εξαγωγή Excel».",
  ],
  [
    ["missing-vehicle-identification"],
    "Enter the vehicle or fleet identifier and the vehicle type in Excel export.",
    "Καταχωρίστε τον κωδικό οχήματος ή στόλου και το είδος οχήματος στην καρτέλα «Εξαγωγή Excel».",
  ],
  [
    ["missing-vehicle-group"],
    "Choose the passenger or commercial vehicle group in Excel export.",
    "Επιλέξτε κατηγορία οχήματος, επιβατικά ή επαγγελματικά, στην καρτέλα «Εξαγωγή Excel».",
  ],
  [
    ["missing-process-flow"],
    "Enter the source flow of the process in Excel export.",
    "Καταχωρίστε τη ροή πηγής της διεργασίας στην καρτέλα «Εξαγωγή Excel».",
  ],
  [
    ["missing-process-balance-mode"],
    "Choose the actual balance form, production or consumption, in Excel export.",
    "Επιλέξτε την πραγματική μορφή ισοζυγίου, παραγωγής ή κατανάλωσης, στην καρτέλα «Εξαγωγή Excel».",
  ],
  [
    ["missing-process-balance"],
    "Enter the balance form and all four stock quantities in tonnes, as non-negative values, in Excel export.",
    "Καταχωρίστε τη μορφή ισοζυγίου και τις τέσσερις ποσότητες αποθέματος σε τόνους, με μη αρνητικές τιμές, στην καρτέλα «Εξαγωγή Excel».",
  ],
  [
    ["process-balance-mismatch"],
    "Reconcile the stock balance in Excel export with the process quantity recorded in Sources and coverage.",
    "Ελέγξτε τη συμφωνία του ισοζυγίου αποθέματος στην «Εξαγωγή Excel» με την ποσότητα διεργασίας της καρτέλας «Πηγές και κάλυψη».",
  ],
  [
    ["biological-treatment-template-factor-mismatch"],
    "Select the treatment matching the original template N₂O factor (0.6 or 0 kg/t dry).",
    "Επιλέξτε τη μέθοδο που συμφωνεί με τον συντελεστή N₂O του υποδείγματος (0,6 ή 0 kg/t ξηρών).",
  ],
  [
    ["conflicting-shared-fuel-factors"],
    "Sources sharing a fuel table entry have different factors or biogenic fractions.",
    "Πηγές του ίδιου καυσίμου έχουν διαφορετικούς συντελεστές ή βιογενή κλάσματα.",
  ],
  [
    ["conflicting-process-gwp"],
    "The original template uses shared HFC/PFC GWP values for processes.",
    "Το αρχικό υπόδειγμα έχει κοινές τιμές GWP ανά ομάδα HFC/PFC στις διεργασίες.",
  ],
  [
    ["livestock-uncertainty-template-review"],
    "The original summary omits livestock uncertainty; separate review is required.",
    "Η αρχική σύνοψη παραλείπει την αβεβαιότητα κτηνοτροφίας. Απαιτείται χωριστός έλεγχος.",
  ],
  [
    ["land-use-signed-uncertainty-review"],
    "Review the land-use uncertainty in Uncertainty; the template supports it only when all carbon stock changes have the same sign.",
    "Ελέγξτε την αβεβαιότητα χρήσεων γης στην καρτέλα «Αβεβαιότητα». Το υπόδειγμα την υποστηρίζει μόνο όταν όλες οι μεταβολές αποθέματος άνθρακα έχουν το ίδιο πρόσημο.",
  ],
  [
    ["adjustment-coverage-unconfirmed"],
    "Review and confirm adjustments in Targets and adjustments, even if none apply.",
    "Στην καρτέλα «Στόχοι και προσαρμογές», επιβεβαιώστε τον έλεγχο των προσαρμογών, ακόμη και αν δεν υπάρχουν.",
  ],
  [
    ["linked-activity-stale"],
    "The general activity has changed. Update the linked source.",
    "Η δραστηριότητα στη γενική απογραφή έχει αλλάξει. Ενημερώστε τη συνδεδεμένη πηγή.",
  ],
  [
    ["linked-activity-unavailable"],
    "Restore the activity in the general inventory or remove the linked source in Sources and coverage; the linked activity is no longer available.",
    "Επαναφέρετε τη δραστηριότητα στη γενική απογραφή ή αφαιρέστε τη συνδεδεμένη πηγή στην καρτέλα «Πηγές και κάλυψη». Η συνδεδεμένη δραστηριότητα δεν είναι πλέον διαθέσιμη.",
  ],
  [
    ["boundary-review"],
    "Confirm whether the source is within the reporting boundary.",
    "Επιβεβαιώστε την υπαγωγή της πηγής στα όρια απογραφής.",
  ],
  [
    ["article20-applicability-review"],
    "Review and confirm Article 20 applicability and its evidence in Identification.",
    "Ελέγξτε και επιβεβαιώστε την υπαγωγή στο άρθρο 20 και την τεκμηρίωσή της στην καρτέλα «Ταυτοποίηση».",
  ],
  [
    ["installation-required"],
    "Assign each source to a registered installation in Sources and coverage.",
    "Αντιστοιχίστε κάθε πηγή σε καταχωρισμένη εγκατάσταση στην καρτέλα «Πηγές και κάλυψη».",
  ],
  [
    ["installation-details-required"],
    "Enter the name and address of the installation in Installations.",
    "Συμπληρώστε την ονομασία και τη διεύθυνση της εγκατάστασης στην καρτέλα «Εγκαταστάσεις».",
  ],
  [
    ["installation-country-mismatch"],
    "Make the source's country boundary match that of its installation in Sources and coverage or Installations.",
    "Εναρμονίστε το γεωγραφικό όριο της πηγής με εκείνο της εγκατάστασής της στις καρτέλες «Πηγές και κάλυψη» ή «Εγκαταστάσεις».",
  ],
  [
    ["missing-activity-evidence"],
    "Enter the activity evidence of the source in Sources and coverage.",
    "Συμπληρώστε την τεκμηρίωση δραστηριότητας της πηγής στην καρτέλα «Πηγές και κάλυψη».",
  ],
  [
    ["missing-boundary-evidence"],
    "Enter the boundary evidence of each included source in Sources and coverage.",
    "Συμπληρώστε στην καρτέλα «Πηγές και κάλυψη» την τεκμηρίωση ορίων για κάθε πηγή που περιλαμβάνεται στην απογραφή.",
  ],
  [
    ["missing-quantity"],
    "Enter the quantity and unit of the source in Sources and coverage.",
    "Συμπληρώστε την ποσότητα και τη μονάδα της πηγής στην καρτέλα «Πηγές και κάλυψη».",
  ],
  [
    ["invalid-quantity"],
    "Enter a valid, non-negative quantity for the source in Sources and coverage.",
    "Καταχωρίστε έγκυρη, μη αρνητική ποσότητα για την πηγή στην καρτέλα «Πηγές και κάλυψη».",
  ],
  [
    ["a19-other-removals-storage-review"],
    "Review the additional removals and storage in Targets and adjustments; their Article 19 treatment requires verifier review.",
    "Ελέγξτε τις πρόσθετες απορροφήσεις και την αποθήκευση στην καρτέλα «Στόχοι και προσαρμογές». Ο χειρισμός τους στο άρθρο 19 απαιτεί έλεγχο επαληθευτή.",
  ],
  [
    ["missing-tax-id"],
    "Enter the organisation's tax ID in Organisation details.",
    "Συμπληρώστε τον ΑΦΜ του οργανισμού στα Στοιχεία οργανισμού.",
  ],
  [
    ["missing-organisation"],
    "Enter the organisation name and tax ID in Organisation details.",
    "Συμπληρώστε την επωνυμία και τον ΑΦΜ του οργανισμού στα Στοιχεία οργανισμού.",
  ],
  [
    ["missing-scope-evidence"],
    "Enter the scope evidence in Identification.",
    "Συμπληρώστε την τεκμηρίωση υπαγωγής και ορίων στην καρτέλα «Ταυτοποίηση».",
  ],
  [
    ["missing-exclusion-reason", "missing-exclusion-evidence"],
    "Document the reason for every exclusion: for the installation in Identification, for a source in Sources and coverage.",
    "Τεκμηριώστε την αιτία κάθε εξαίρεσης: για την εγκατάσταση στην καρτέλα «Ταυτοποίηση», για μια πηγή στην καρτέλα «Πηγές και κάλυψη».",
  ],
  [
    ["scope-or-ets-review", "article19-applicability-review"],
    "Check the environmental permit class, applicability and ETS status in Identification.",
    "Ελέγξτε την κατηγορία ΑΕΠΟ, την υπαγωγή και την κατάσταση ΣΕΔΕ στα Στοιχεία ταυτοποίησης.",
  ],
  [
    ["unit-review"],
    "Check the environmental classification group and activity number to establish the characteristic unit.",
    "Ελέγξτε την ομάδα περιβαλλοντικής κατάταξης και τον Α/Α δραστηριότητας για τη μονάδα αναγωγής.",
  ],
  [
    [
      "electricity-only-review",
      "missing-electricity-only-evidence",
      "electricity-only-contradiction",
    ],
    "Review and document whether the installation uses electricity exclusively; reconcile with the recorded sources.",
    "Ελέγξτε και τεκμηριώστε την αποκλειστική χρήση ηλεκτρισμού και τη συμφωνία της με τις καταγεγραμμένες πηγές.",
  ],
  [
    [
      "operation-basis-review",
      "no-approval-date-review",
      "2019-boundary-review",
      "post-2026-entrant-review",
    ],
    "Review the basis and dates of commencement of operation and the applicable reporting obligations.",
    "Ελέγξτε τη βάση και τις ημερομηνίες έναρξης λειτουργίας καθώς και τις αντίστοιχες υποχρεώσεις αναφοράς.",
  ],
  [
    ["article19-applicability-exempt", "article19-applicability-out-of-scope"],
    "Review the documented exemption or exclusion before using Article 19 results.",
    "Ελέγξτε την τεκμηριωμένη εξαίρεση ή απαλλαγή πριν χρησιμοποιήσετε αποτελέσματα του άρθρου 19.",
  ],
  [
    ["duplicate-environmental-permit"],
    "Use a unique permit number for each Article 19 draft; reconcile duplicates.",
    "Χρησιμοποιήστε μοναδικό αριθμό ΑΕΠΟ ανά προσχέδιο άρθρου 19. Ελέγξτε τις διπλές καταχωρίσεις.",
  ],
  [
    [
      "invalid-year",
      "historical-year-unavailable",
      "missing-historical-year",
      "source-year-mismatch",
    ],
    "Check the reporting year and source year. Built-in EKN factors cover 2019–2025.",
    "Ελέγξτε το έτος αναφοράς και το έτος της πηγής. Οι ενσωματωμένοι συντελεστές ΕΚΝ καλύπτουν τα έτη 2019–2025.",
  ],
  [
    ["invalid-date", "invalid-meter-date"],
    "Enter a valid calendar date in DD/MM/YYYY format.",
    "Εισαγάγετε έγκυρη ημερομηνία σε μορφή ΗΗ/ΜΜ/ΕΕΕΕ.",
  ],
  [
    ["invalid-comparison-year", "report-year-before-base", "base-only-report-year-review"],
    "Check the baseline and reporting years. For a base-only draft, use the applicable base year.",
    "Ελέγξτε τα έτη βάσης και αναφοράς. Για προσχέδιο μόνο έτους βάσης, χρησιμοποιήστε το αντίστοιχο έτος βάσης.",
  ],
  [
    ["missing-baseline", "missing-baseline-evidence", "invalid-baseline-emissions"],
    "Enter the documented base-year net emissions and the base-year report and evidence in Targets and adjustments.",
    "Συμπληρώστε τις τεκμηριωμένες καθαρές εκπομπές έτους βάσης, καθώς και την έκθεση και την τεκμηρίωσή του, στην καρτέλα «Στόχοι και προσαρμογές».",
  ],
  [
    ["missing-current", "missing-current-evidence", "invalid-current-emissions"],
    "Enter the reporting-year evidence in Targets and adjustments and resolve the source checks so that current emissions can be calculated.",
    "Συμπληρώστε την τεκμηρίωση του έτους αναφοράς στην καρτέλα «Στόχοι και προσαρμογές» και επιλύστε τους ελέγχους πηγών, ώστε να υπολογιστούν οι εκπομπές του έτους αναφοράς.",
  ],
  [
    ["invalid-target", "missing-target-evidence", "a20-invalid-target"],
    "Enter a target between 0 and 100%, a year after the base year and supporting evidence.",
    "Συμπληρώστε στόχο από 0 έως 100%, έτος μεταγενέστερο του έτους βάσης και την τεκμηρίωσή του.",
  ],
  [
    [
      "invalid-characteristic-quantity",
      "missing-characteristic-quantity-or-evidence",
      "incompatible-baseline",
      "invalid-intensity",
    ],
    "Enter positive, documented characteristic quantities in the same applicable unit for the base and reporting years.",
    "Συμπληρώστε θετικές, τεκμηριωμένες ποσότητες αναγωγής στην ίδια εφαρμοστέα μονάδα για τα έτη βάσης και αναφοράς.",
  ],
  [
    ["missing-category-coverage"],
    "Record the status and evidence of every category in Sources and coverage.",
    "Καταχωρίστε κατάσταση και τεκμηρίωση για κάθε κατηγορία στην καρτέλα «Πηγές και κάλυψη».",
  ],
  [
    [
      "duplicate-source-id",
      "missing-source-id",
      "invalid-source",
      "invalid-records",
      "missing-records",
      "invalid-export-source",
    ],
    "Review source records and remove duplicates or incomplete entries before calculating or exporting.",
    "Ελέγξτε τις εγγραφές πηγών και διορθώστε διπλές ή ελλιπείς καταχωρίσεις πριν από τον υπολογισμό ή την εξαγωγή.",
  ],
  [
    ["unknown-installation"],
    "Register the source's installation in Installations.",
    "Καταχωρίστε την εγκατάσταση της πηγής στην καρτέλα «Εγκαταστάσεις».",
  ],
  [
    ["manual-linked-overlap-review"],
    "Reconcile the manual and linked quantities of the same activity to avoid double counting.",
    "Ελέγξτε τις χειροκίνητες και συνδεδεμένες ποσότητες της ίδιας δραστηριότητας για αποφυγή διπλής μέτρησης.",
  ],
  [
    [
      "linked-activity-allocation-invalid",
      "linked-budget-overallocated",
      "linked-budget-stale",
      "linked-budget-unavailable",
    ],
    "Review the allocated quantities across the article and update the allocations so they do not exceed the general activity.",
    "Ελέγξτε τους επιμερισμούς του άρθρου και ενημερώστε τις ποσότητες ώστε να μην υπερβαίνουν τη γενική δραστηριότητα.",
  ],
  [
    [
      "missing-adjustments-list",
      "invalid-export-adjustments",
      "invalid-adjustment",
      "invalid-export-adjustment",
      "missing-adjustment-id",
      "missing-adjustment-claim-id",
      "missing-adjustment-evidence",
    ],
    "Complete the claim reference and evidence of every adjustment in Targets and adjustments.",
    "Συμπληρώστε τον κωδικό απαίτησης και την τεκμηρίωση κάθε προσαρμογής στην καρτέλα «Στόχοι και προσαρμογές».",
  ],
  [
    ["duplicate-adjustment"],
    "Remove duplicated adjustment claims; the same documented claim may be counted only once.",
    "Διορθώστε τις διπλές προσαρμογές. Κάθε τεκμηριωμένο δικαιολογητικό προσμετράται μία φορά.",
  ],
  [
    ["adjustment-year-mismatch"],
    "Record only adjustments of the reporting year in Targets and adjustments.",
    "Στην καρτέλα «Στόχοι και προσαρμογές», καταχωρίστε μόνο προσαρμογές του έτους αναφοράς.",
  ],
  [
    ["unconfirmed-adjustment"],
    "Tick both the evidence check and the no-double-counting confirmation of every adjustment in Targets and adjustments.",
    "Επιβεβαιώστε τον έλεγχο τεκμηρίωσης και την αποφυγή διπλής μέτρησης για κάθε προσαρμογή στην καρτέλα «Στόχοι και προσαρμογές».",
  ],
  [
    [
      "invalid-adjustment-kind",
      "invalid-export-adjustment-kind",
      "a20-offset-not-deductible",
      "a20-2022-removal-not-reported",
    ],
    "Review which adjustment types are permitted for the selected article and year.",
    "Ελέγξτε ποια είδη προσαρμογής επιτρέπονται για το επιλεγμένο άρθρο και έτος.",
  ],
  [
    ["adjustment-unit-mismatch", "invalid-export-adjustment-unit", "invalid-adjustment-amount"],
    "Check the adjustment quantity and unit: MWh for energy certificates, t CO₂e for other adjustments.",
    "Ελέγξτε την ποσότητα και τη μονάδα προσαρμογής: MWh για ενεργειακά πιστοποιητικά, t CO₂e για τις υπόλοιπες.",
  ],
  [
    [
      "certificate-volume-exceeds-electricity",
      "invalid-export-offset-total",
      "offset-exceeds-positive-net-review",
      "invalid-offset",
    ],
    "Reconcile offsets with recorded emissions and purchased electricity; they must not exceed the applicable quantities.",
    "Ελέγξτε τις αντισταθμίσεις σε σχέση με τις εκπομπές και τον αγοραζόμενο ηλεκτρισμό, ώστε να μην υπερβαίνουν τις αντίστοιχες ποσότητες.",
  ],
  [
    [
      "factor-year-mismatch",
      "missing-factor-source",
      "factor-unit-mismatch",
      "missing-evidence",
      "invalid-export-factors",
    ],
    "Check the emission factor's year, unit, value and documented source for this activity.",
    "Ελέγξτε το έτος, τη μονάδα, την τιμή και την τεκμηριωμένη πηγή του συντελεστή εκπομπών της δραστηριότητας.",
  ],
  [
    ["missing-co2-factor"],
    "Check the CO₂ factor of the source in Sources and coverage; it must be a documented, non-negative value.",
    "Ελέγξτε τον συντελεστή CO₂ της πηγής στην καρτέλα «Πηγές και κάλυψη». Πρέπει να είναι τεκμηριωμένη, μη αρνητική τιμή.",
  ],
  [
    ["invalid-co2-gwp"],
    "Check the reporting year in Organisation details; the annual CO₂ GWP must be exactly 1. If the problem persists, contact support.",
    "Ελέγξτε το έτος αναφοράς στα Στοιχεία οργανισμού. Το ετήσιο GWP του CO₂ πρέπει να είναι ακριβώς 1. Αν το πρόβλημα επιμένει, επικοινωνήστε με την υποστήριξη.",
  ],
  [
    ["missing-ch4-factor"],
    "Check the CH₄ factor of the source in Sources and coverage; it must be a documented, non-negative value.",
    "Ελέγξτε τον συντελεστή CH₄ της πηγής στην καρτέλα «Πηγές και κάλυψη». Πρέπει να είναι τεκμηριωμένη, μη αρνητική τιμή.",
  ],
  [
    ["invalid-ch4-gwp"],
    "Check the reporting year in Organisation details; the annual CH₄ GWP must be positive. If the problem persists, contact support.",
    "Ελέγξτε το έτος αναφοράς στα Στοιχεία οργανισμού. Το ετήσιο GWP του CH₄ πρέπει να είναι θετικό. Αν το πρόβλημα επιμένει, επικοινωνήστε με την υποστήριξη.",
  ],
  [
    ["missing-n2o-factor"],
    "Check the N₂O factor of the source in Sources and coverage; it must be a documented, non-negative value.",
    "Ελέγξτε τον συντελεστή N₂O της πηγής στην καρτέλα «Πηγές και κάλυψη». Πρέπει να είναι τεκμηριωμένη, μη αρνητική τιμή.",
  ],
  [
    ["invalid-n2o-gwp"],
    "Check the reporting year in Organisation details; the annual N₂O GWP must be positive. If the problem persists, contact support.",
    "Ελέγξτε το έτος αναφοράς στα Στοιχεία οργανισμού. Το ετήσιο GWP του N₂O πρέπει να είναι θετικό. Αν το πρόβλημα επιμένει, επικοινωνήστε με την υποστήριξη.",
  ],
  [
    [
      "factor-unavailable",
      "historical-fuel-unavailable",
      "fuel-required",
      "unsupported-fuel-parameter-row",
      "unsupported-stationary-fuel",
    ],
    "Choose a fuel offered for the reporting year and category in Sources and coverage; a fuel without an annual factor or template row cannot be calculated or exported.",
    "Επιλέξτε καύσιμο που διατίθεται για το έτος αναφοράς και την κατηγορία στην καρτέλα «Πηγές και κάλυψη». Καύσιμο χωρίς ετήσιο συντελεστή ή γραμμή στο υπόδειγμα δεν υπολογίζεται ούτε εξάγεται.",
  ],
  [
    [
      "missing-electricity-supplier",
      "supplier-required",
      "historical-supplier-factor-unavailable",
      "historical-national-factor-unavailable",
      "supplier-factor-mismatch",
      "national-electricity-factor-year-not-supported",
      "invalid-electricity-factor-method",
      "invalid-electricity-source",
    ],
    "Choose an electricity supplier with an annual factor for the reporting year in Sources and coverage, and check the factor method allowed for that year.",
    "Επιλέξτε προμηθευτή ηλεκτρισμού με ετήσιο συντελεστή για το έτος αναφοράς στην καρτέλα «Πηγές και κάλυψη» και ελέγξτε τη μέθοδο συντελεστή που επιτρέπεται για το έτος αυτό.",
  ],
  [
    [
      "invalid-quantity-mode",
      "invalid-fuel-unit",
      "invalid-purchased-energy-unit",
      "invalid-process-unit",
    ],
    "Choose a quantity unit and method allowed for the source's category in Sources and coverage.",
    "Επιλέξτε μονάδα και μέθοδο ποσότητας που επιτρέπονται για την κατηγορία της πηγής στην καρτέλα «Πηγές και κάλυψη».",
  ],
  [
    ["invalid-ncv-unit", "invalid-ncv", "missing-mass-ncv", "invalid-fuel-export-factor"],
    "Check the fuel's net calorific value in Sources and coverage; without a positive NCV in TJ/t, enter the quantity in kWh, MWh or TJ NCV.",
    "Ελέγξτε την κατώτερη θερμογόνο δύναμη (NCV) του καυσίμου στην καρτέλα «Πηγές και κάλυψη». Αν δεν υπάρχει θετική NCV σε TJ/t, καταχωρίστε την ποσότητα σε kWh, MWh ή TJ NCV.",
  ],
  [
    ["invalid-density-unit", "invalid-density"],
    "Enter a positive density in kg/L and its source in Sources and coverage, or enter the fuel in another unit.",
    "Καταχωρίστε θετική πυκνότητα σε kg/L και την πηγή της στην καρτέλα «Πηγές και κάλυψη» ή καταχωρίστε το καύσιμο σε άλλη μονάδα.",
  ],
  [
    ["missing-biogenic-fraction", "invalid-biogenic-fraction", "missing-biogenic-evidence"],
    "Enter a biogenic fraction from 0 to 1 and the fuel composition evidence in Sources and coverage.",
    "Καταχωρίστε βιογενές κλάσμα από 0 έως 1 και την τεκμηρίωση σύστασης του καυσίμου στην καρτέλα «Πηγές και κάλυψη».",
  ],
  [
    [
      "missing-purchases",
      "missing-opening-stock",
      "missing-sales",
      "missing-closing-stock",
      "negative-consumption",
      "negative-process-flow",
    ],
    "Complete every stock or meter value of the source in Sources and coverage so that the resulting consumption or process flow is not negative.",
    "Συμπληρώστε όλες τις τιμές αποθέματος ή ενδείξεων της πηγής στην καρτέλα «Πηγές και κάλυψη», ώστε η προκύπτουσα κατανάλωση ή ροή διεργασίας να μην είναι αρνητική.",
  ],
  [
    ["missing-meter-start", "missing-meter-end"],
    "Enter the start and end meter readings of the source in Sources and coverage.",
    "Καταχωρίστε την αρχική και την τελική ένδειξη μετρητή της πηγής στην καρτέλα «Πηγές και κάλυψη».",
  ],
  [
    ["invalid-energy-type", "invalid-other-energy-source"],
    "Choose the energy type of the purchased energy (heat, steam, cooling or compressed air) in Sources and coverage.",
    "Επιλέξτε το είδος της αγοραζόμενης ενέργειας (θερμότητα, ατμός, ψύξη ή πεπιεσμένος αέρας) στην καρτέλα «Πηγές και κάλυψη».",
  ],
  [
    [
      "missing-fluorinated-gases",
      "missing-refrigerant-gases",
      "missing-process-gas-list",
      "confirm-fluorinated-coverage",
      "contradictory-fluorinated-list",
    ],
    "Enter the fluorinated gases of the source in Sources and coverage or, for a process without them, tick “No relevant fluorinated gases”, but not both.",
    "Καταχωρίστε τα φθοριούχα αέρια της πηγής στην καρτέλα «Πηγές και κάλυψη» ή, για διεργασία χωρίς τέτοια αέρια, επιλέξτε «Δεν υπάρχουν σχετικά φθοριούχα αέρια», όχι όμως και τα δύο.",
  ],
  [
    [
      "invalid-fluorinated-gas",
      "missing-gas-name",
      "invalid-gas-group",
      "duplicate-fluorinated-gas",
      "fixed-gas-name-mismatch",
      "invalid-refrigerant",
    ],
    "Enter each fluorinated gas once, with its gas group and name, in Sources and coverage; SF₆ and NF₃ entries keep the name of their group.",
    "Καταχωρίστε κάθε φθοριούχο αέριο μία φορά, με την ομάδα και την ονομασία του, στην καρτέλα «Πηγές και κάλυψη». Οι εγγραφές SF₆ και NF₃ διατηρούν την ονομασία της ομάδας τους.",
  ],
  [
    [
      "invalid-fluorinated-factor",
      "missing-fixed-gas-gwp",
      "invalid-fluorinated-gwp",
      "fixed-gas-gwp-override",
      "missing-process-gwp",
      "invalid-process-gas",
      "missing-gas-evidence",
    ],
    "Check the factor, GWP and evidence of each fluorinated gas in Sources and coverage: HFC and PFC need a positive GWP, while SF₆ and NF₃ use the annual value.",
    "Ελέγξτε τον συντελεστή, το GWP και την τεκμηρίωση κάθε φθοριούχου αερίου στην καρτέλα «Πηγές και κάλυψη». Τα HFC και PFC απαιτούν θετικό GWP, ενώ τα SF₆ και NF₃ χρησιμοποιούν την ετήσια τιμή.",
  ],
  [
    ["invalid-refrigerant-mass"],
    "Enter a non-negative replenished mass in kg for each refrigerant in Sources and coverage.",
    "Καταχωρίστε μη αρνητική μάζα αναπλήρωσης σε kg για κάθε ψυκτικό μέσο στην καρτέλα «Πηγές και κάλυψη».",
  ],
  [
    ["invalid-process-mode"],
    "Choose the quantity method of the process (direct quantity, production balance or consumption balance) in Sources and coverage.",
    "Επιλέξτε τη μέθοδο ποσότητας της διεργασίας (άμεση ποσότητα, ισοζύγιο παραγωγής ή ισοζύγιο κατανάλωσης) στην καρτέλα «Πηγές και κάλυψη».",
  ],
  [
    [
      "missing-organic-load",
      "missing-removed-organic-load",
      "removed-load-exceeds-input",
      "wastewater-loads-required",
    ],
    "Enter non-negative organic loads in Sources and coverage; the removed load must not exceed the incoming load.",
    "Καταχωρίστε μη αρνητικά οργανικά φορτία στην καρτέλα «Πηγές και κάλυψη». Το απομακρυνόμενο φορτίο δεν πρέπει να υπερβαίνει το εισερχόμενο.",
  ],
  [
    [
      "missing-recovered-methane",
      "recovered-methane-exceeds-generated",
      "wastewater-recovery-method",
    ],
    "Enter the recovered methane in Sources and coverage, no more than the methane generated; for wastewater, only an anaerobic reactor recovers methane.",
    "Καταχωρίστε το ανακτώμενο μεθάνιο στην καρτέλα «Πηγές και κάλυψη», χωρίς να υπερβαίνει το παραγόμενο. Στα λύματα, μεθάνιο ανακτάται μόνο σε αναερόβιο αντιδραστήρα.",
  ],
  [
    ["missing-methane-factor", "wastewater-template-methane-factor"],
    "Enter the documented methane factor (t CH₄ per t load) in Sources and coverage; for the Excel export it must match the template value of the treatment method.",
    "Καταχωρίστε τον τεκμηριωμένο συντελεστή μεθανίου (t CH₄ ανά t φορτίου) στην καρτέλα «Πηγές και κάλυψη». Για την εξαγωγή Excel, πρέπει να συμφωνεί με την τιμή του υποδείγματος για τη μέθοδο επεξεργασίας.",
  ],
  [
    [
      "missing-inflow-nitrogen",
      "missing-outflow-nitrogen",
      "missing-plant-n2o-factor",
      "missing-effluent-n2o-factor",
      "wastewater-template-nitrogen-factor",
    ],
    "Enter the inflow and outflow nitrogen loads and both N₂O factors in Sources and coverage; for the Excel export the factors must match the template values.",
    "Καταχωρίστε τα εισερχόμενα και εξερχόμενα φορτία αζώτου και τους δύο συντελεστές N₂O στην καρτέλα «Πηγές και κάλυψη». Για την εξαγωγή Excel, οι συντελεστές πρέπει να συμφωνούν με τις τιμές του υποδείγματος.",
  ],
  [
    [
      "missing-nitrogen-method-evidence",
      "missing-wastewater-volume",
      "missing-volume-n2o-factor",
      "unsupported-nitrogen-method",
      "wastewater-volume-industry-mismatch",
    ],
    "Choose an N₂O method allowed for the wastewater type in Sources and coverage and complete its volume, N₂O factor and evidence; the volume factor applies only to industrial wastewater.",
    "Επιλέξτε μέθοδο N₂O που επιτρέπεται για το είδος λυμάτων στην καρτέλα «Πηγές και κάλυψη» και συμπληρώστε όγκο, συντελεστή N₂O και τεκμηρίωση. Ο συντελεστής όγκου εφαρμόζεται μόνο σε βιομηχανικά λύματα.",
  ],
  [
    ["wastewater-industry-production"],
    "Choose the industry and enter the actual annual production in tonnes in Excel export.",
    "Επιλέξτε βιομηχανία και καταχωρίστε την πραγματική ετήσια παραγωγή σε τόνους στην καρτέλα «Εξαγωγή Excel».",
  ],
  [
    ["wastewater-dry-sludge-mismatch"],
    "Enter the actual removed dry sludge in Excel export so that it agrees with the removed organic load.",
    "Καταχωρίστε την πραγματική απομακρυνόμενη ιλύ (t ξηρών στερεών) στην καρτέλα «Εξαγωγή Excel», ώστε να συμφωνεί με το απομακρυνόμενο οργανικό φορτίο.",
  ],
  [
    [
      "invalid-waste-total",
      "missing-composition",
      "composition-total-mismatch",
      "landfill-composition-mismatch",
    ],
    "Enter the total waste mass and all composition quantities; the component masses must sum to the total.",
    "Συμπληρώστε τη συνολική μάζα αποβλήτων και τις ποσότητες όλων των συστατικών. Το άθροισμα των συστατικών πρέπει να συμφωνεί με τη συνολική μάζα.",
  ],
  [
    [
      "missing-doc-factors",
      "invalid-mcf",
      "invalid-doc-decomposed",
      "invalid-methane-fraction",
      "invalid-oxidation",
      "landfill-template-factors",
    ],
    "Enter the landfill factors (DOC fractions, MCF, decomposed DOC, methane fraction, oxidation) as fractions from 0 to 1 in Sources and coverage; for the Excel export they must match the template values.",
    "Καταχωρίστε τους συντελεστές του χώρου διάθεσης (κλάσματα DOC, MCF, αποδομούμενο DOC, κλάσμα μεθανίου, οξείδωση) ως κλάσματα από 0 έως 1 στην καρτέλα «Πηγές και κάλυψη». Για την εξαγωγή Excel, πρέπει να συμφωνούν με τις τιμές του υποδείγματος.",
  ],
  [
    ["a19-landfill-zero-template-review"],
    "The Article 19 template treats zero composition quantities as missing. Review this limitation separately; do not replace actual zeros with invented values.",
    "Το υπόδειγμα του άρθρου 19 αντιμετωπίζει τις μηδενικές ποσότητες σύστασης ως κενά. Απαιτείται χωριστός έλεγχος. Μην αντικαθιστάτε πραγματικά μηδενικά με πλασματικές τιμές.",
  ],
  [
    ["missing-carbon-stock-change", "invalid-carbon-stock-change"],
    "Enter the signed carbon stock change in tonnes of carbon in Sources and coverage: positive for an increase, negative for a loss.",
    "Καταχωρίστε τη μεταβολή αποθέματος άνθρακα σε τόνους άνθρακα, με πρόσημο, στην καρτέλα «Πηγές και κάλυψη»: θετική για αύξηση, αρνητική για απώλεια.",
  ],
  [
    ["missing-dry-waste-mass"],
    "Enter the dry mass of treated waste in tonnes in Sources and coverage.",
    "Καταχωρίστε την ξηρή μάζα των επεξεργαζόμενων αποβλήτων σε τόνους στην καρτέλα «Πηγές και κάλυψη».",
  ],
  [
    ["missing-annual-average-animals", "invalid-livestock-source"],
    "Enter the annual average number of animals, the CH₄ and N₂O factors and their source in Sources and coverage.",
    "Καταχωρίστε τον μέσο ετήσιο αριθμό ζώων, τους συντελεστές CH₄ και N₂O και την πηγή τους στην καρτέλα «Πηγές και κάλυψη».",
  ],
  [
    ["unsupported-category", "unsupported-special-method", "unsupported-fugitive-method"],
    "Choose a supported category and subcategory for the source in Sources and coverage.",
    "Επιλέξτε υποστηριζόμενη κατηγορία και υποκατηγορία για την πηγή στην καρτέλα «Πηγές και κάλυψη».",
  ],
  [
    ["invalid-odometer"],
    "Enter both odometer readings as non-negative values, the end not below the start, in Excel export, or leave both blank.",
    "Καταχωρίστε και τις δύο ενδείξεις χιλιομέτρων με μη αρνητικές τιμές, την τελική όχι μικρότερη από την αρχική, στην καρτέλα «Εξαγωγή Excel» ή αφήστε και τις δύο κενές.",
  ],
  [
    ["invalid-mobile-mass"],
    "Check the quantity and NCV of the vehicle fuel in Sources and coverage; the fuel mass cannot be derived from them.",
    "Ελέγξτε την ποσότητα και την NCV του καυσίμου οχημάτων στην καρτέλα «Πηγές και κάλυψη». Δεν είναι δυνατός ο υπολογισμός της μάζας καυσίμου από αυτές.",
  ],
  [
    ["road-ets-review"],
    "Road transport mapping requires a non-ETS source. Review its ETS status.",
    "Η αντιστοίχιση οδικών μεταφορών απαιτεί πηγή εκτός ΣΕΔΕ. Ελέγξτε την κατάστασή της.",
  ],
  [
    [
      "invalid-uncertainty",
      "invalid-summary-uncertainty",
      "incomplete-summary-uncertainty",
      "zero-summary-uncertainty-weight",
      "offset-uncertainty-template-review",
      "invalid-uncertainty-rows",
      "invalid-uncertainty-weight",
      "uncertainty-overflow",
    ],
    "Review the documented uncertainty method, values and coverage in Uncertainty; check whether the template supports the aggregation.",
    "Ελέγξτε τη μέθοδο, τις τιμές και την τεκμηρίωση στην καρτέλα «Αβεβαιότητα» και τη δυνατότητα συγκέντρωσής τους στο υπόδειγμα.",
  ],
  [
    [
      "invalid-result",
      "invalid-sum",
      "invalid-export-result",
      "wastewater-result-mismatch",
      "landfill-result-mismatch",
      "invalid-weighted-electricity-factor",
    ],
    "Recheck source quantities and factors against the calculated results. If they agree, contact application support before exporting.",
    "Ελέγξτε ξανά τις ποσότητες και τους συντελεστές σε σχέση με τα αποτελέσματα. Αν συμφωνούν, επικοινωνήστε με την υποστήριξη πριν από την εξαγωγή.",
  ],
  [
    ["invalid-kad", "invalid-office"],
    "In Organisation details, shorten the registered office and economic activity codes to at most 500 characters and remove unusual characters.",
    "Στα Στοιχεία οργανισμού, περιορίστε την έδρα και τους ΚΑΔ σε 500 χαρακτήρες το πολύ και αφαιρέστε ασυνήθιστους χαρακτήρες.",
  ],
  [
    ["export-evidence-too-long"],
    "The template observation field is limited to 2,000 characters. Shorten the note and retain the full supporting evidence separately.",
    "Το πεδίο παρατηρήσεων του υποδείγματος περιορίζεται σε 2.000 χαρακτήρες. Συντομεύστε την παρατήρηση και διατηρήστε χωριστά την πλήρη τεκμηρίωση.",
  ],
  [
    [
      "template-hash-mismatch",
      "invalid-template-size",
      "unsupported-zip",
      "invalid-zip-index",
      "invalid-zip-entry",
      "unsupported-zip-entry",
      "zip-crc-mismatch",
      "unexpected-calc-settings",
      "missing-template-part",
      "select-original-template",
    ],
    "Select the exact original blank official XLSM template for the selected article, up to 2 MB; do not use a modified copy.",
    "Επιλέξτε το ακριβές αρχικό κενό επίσημο XLSM για το επιλεγμένο άρθρο, έως 2 MB. Μη χρησιμοποιείτε τροποποιημένο αντίγραφο.",
  ],
  [
    ["local-zip-api-unavailable"],
    "The required Excel file processing is unavailable. Restart or update the application and retry.",
    "Η απαιτούμενη επεξεργασία του Excel δεν είναι διαθέσιμη. Επανεκκινήστε ή ενημερώστε την εφαρμογή και δοκιμάστε ξανά.",
  ],
  [
    ["local-export-timeout"],
    "Excel preparation did not finish. Retry with the original template; if it persists, contact support.",
    "Η προετοιμασία Excel δεν ολοκληρώθηκε. Δοκιμάστε ξανά με το αρχικό υπόδειγμα. Αν επιμένει, επικοινωνήστε με την υποστήριξη.",
  ],
  [
    ["draft-changed"],
    "The draft or selected file changed. Review the current data and retry.",
    "Το προσχέδιο ή το επιλεγμένο αρχείο άλλαξε. Ελέγξτε τα τρέχοντα στοιχεία και δοκιμάστε ξανά.",
  ],
  [
    ["missing-profile", "invalid-article", "invalid-progress"],
    "Complete Identification for the selected article and check the progress figures in Targets and adjustments.",
    "Συμπληρώστε τα στοιχεία της καρτέλας «Ταυτοποίηση» για το επιλεγμένο άρθρο και ελέγξτε τα στοιχεία προόδου στην καρτέλα «Στόχοι και προσαρμογές».",
  ],
  [
    ["Invalid export format"],
    "Windows rejected the export format. Use the application's export button and original file extension; retry.",
    "Τα Windows απέρριψαν τη μορφή εξαγωγής. Χρησιμοποιήστε το κουμπί εξαγωγής της εφαρμογής και την αρχική επέκταση αρχείου. Δοκιμάστε ξανά.",
  ],
  [
    ["Another export is in progress"],
    "An export is already in progress. Complete it before starting another.",
    "Εκτελείται ήδη εξαγωγή. Ολοκληρώστε την πριν ξεκινήσετε άλλη.",
  ],
  [
    ["Export too large"],
    "The file exceeds the export size limit. Review the amount of recorded data or contact support.",
    "Το αρχείο υπερβαίνει το όριο μεγέθους εξαγωγής. Ελέγξτε τον όγκο των καταγεγραμμένων δεδομένων ή επικοινωνήστε με την υποστήριξη.",
  ],
  [
    ["Native save failed"],
    "Could not save the file. Check the destination folder and permissions, and retry.",
    "Δεν ήταν δυνατή η αποθήκευση. Ελέγξτε τον φάκελο προορισμού και τα δικαιώματα εγγραφής και δοκιμάστε ξανά.",
  ],
  [
    ["PDF canvas unavailable"],
    "PDF generation is unavailable. Restart the application and retry.",
    "Η δημιουργία PDF δεν είναι διαθέσιμη. Επανεκκινήστε την εφαρμογή και δοκιμάστε ξανά.",
  ],
  [
    ["Report title too long"],
    "The report title does not fit. Contact support if this occurs again.",
    "Ο τίτλος της έκθεσης δεν χωρά στη σελίδα. Επικοινωνήστε με την υποστήριξη αν το πρόβλημα επαναληφθεί.",
  ],
  [
    ["missing-financing-identity"],
    "Complete the organisation and reporting boundaries in Organisation details.",
    "Συμπληρώστε οργανισμό και όρια απογραφής στα στοιχεία οργανισμού.",
  ],
  [
    ["missing-financing-data"],
    "Enter emissions or energy data in the general inventory before exporting the financing summary.",
    "Καταχωρίστε δεδομένα εκπομπών ή ενέργειας στη γενική απογραφή πριν εξαγάγετε την τραπεζική σύνοψη.",
  ],
];

/**
 * @param {typeof FAMILIES} families
 * @returns {Readonly<Record<string, GuidanceText>>}
 */
function buildTable(families) {
  // No prototype, so that "constructor" or "toString" is never mistaken for a code.
  /** @type {Record<string, GuidanceText>} */
  const table = Object.create(null);
  for (const [codes, en, el] of families) {
    const text = Object.freeze({ en, el });
    for (const code of codes) {
      if (Object.hasOwn(table, code)) throw new Error(`Guidance code listed twice: ${code}`);
      table[code] = text;
    }
  }
  return Object.freeze(table);
}

/** Code → guidance text, in the order above; frozen throughout. */
export const EKN_GUIDANCE = buildTable(FAMILIES);
