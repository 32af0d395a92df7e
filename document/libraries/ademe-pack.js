// The built-in ADEME Base Carbone v23.6 Scope 3 rows. Only records whose values are documented
// are carried; the others are named in the notes and left out rather than guessed.

/** @typedef {import("./library-pack.js").FactorRecord} FactorRecord */
/** @typedef {import("./library-pack.js").LibraryPack} LibraryPack */

// record number, English name, Greek name, activity unit, kg CO2e per unit, categories,
// geography, reference remarks after the record id
/** @type {[number, string, string, string, number, number[], "FR" | "EU", string][]} */
const RECORDS = [
  [24309, "Paper, average", "Χαρτί, μέσος όρος", "kg", 0.919, [1], "FR", ""],
  [26731, "Virgin aluminium", "Πρωτογενές αλουμίνιο", "t", 7803, [1, 2], "FR", ""],
  [24267, "Packaging glass", "Γυαλί συσκευασίας", "kg", 0.809, [1], "EU", ""],
  [
    27002,
    "Laptop, production and distribution",
    "Φορητός υπολογιστής, παραγωγή και διανομή",
    "unit",
    156,
    [1, 2],
    "FR",
    "",
  ],
  [
    43791,
    "Average car, vehicle-km",
    "Μέσο επιβατικό αυτοκίνητο, ανά οχηματοχιλιόμετρο",
    "km",
    0.2142,
    [6, 7],
    "FR",
    "",
  ],
  [
    43746,
    "Flight, under 500 km, 101–220 seats",
    "Πτήση κάτω των 500 km, 101–220 θέσεις",
    "passenger-km",
    0.1586,
    [6],
    "FR",
    "",
  ],
  [
    43643,
    "Articulated diesel truck, 34–40 t",
    "Αρθρωτό φορτηγό diesel, 34–40 t",
    "tonne-km",
    0.0837,
    [4, 9],
    "FR",
    "",
  ],
  [
    34652,
    "Residual municipal waste, landfill",
    "Σύμμεικτα αστικά απόβλητα, υγειονομική ταφή",
    "t",
    412,
    [5, 12],
    "FR",
    "",
  ],
  [
    43445,
    "IT programming and consulting (2023 EUR excl. VAT)",
    "Προγραμματισμός και συμβουλευτικές υπηρεσίες πληροφορικής (ευρώ 2023 χωρίς ΦΠΑ)",
    "EUR",
    0.075,
    [1],
    "FR",
    "kg CO2e/kEUR divided by 1000; no inflation adjustment",
  ],
];

/** @type {LibraryPack} */
export const ADEME_PACK = {
  schemaVersion: 1,
  metadata: {
    id: "ademe-v23.6",
    name: "ADEME Base Carbone v23.6",
    geography: "mixed",
    year: null,
    notes:
      "Source-specific geography and update dates remain in individual records; a common " +
      "reference year is not established. Only 9 of the 46 reference records are included; the " +
      "other 37 (IDs 24295, 26737, 26738, 26729, 26730, 26732, 24265, 20719, 20723, 20845, 27003, " +
      "27010, 43787, 43788, 43807, 43809, 43739, 43740, 43744, 43742, 43748, 43750, 43735, 28158, " +
      "28193, 28225, 34650, 34636, 34638, 34480, 34472, 34460, 34492, 43545, 43510, 43490, 43475) " +
      "are left out until their values are read from the official Base Carbone export. The " +
      "calculation basis, update date and uncertainty of the included records are not yet " +
      "recorded.",
  },
  sources: {
    ademe: {
      name: "ADEME Base Carbone v23.6",
      url: "https://data.ademe.fr/datasets/base-carboner",
    },
  },
  factors: RECORDS.map(([record, name, nameEl, unit, value, categories, geography, remarks]) => ({
    id: `ademe-${record}`,
    name,
    nameEl,
    value,
    unit: `kg CO2e/${unit}`,
    source: "ademe",
    scope: 3,
    categories,
    gas: "CO2e",
    geography,
    reference: `Base Carbone v23.6, ID ${record}${remarks ? "; " + remarks : ""}`,
  })),
};
