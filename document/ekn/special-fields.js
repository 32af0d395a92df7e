// The special categories (industrial processes, fugitive emissions, land use) carry their own
// inputs instead of a fuel or energy quantity. This is which inputs a special source shows, by
// category and method, with their labels in both languages.

/** @typedef {Readonly<{ key: string, en: string, el: string }>} SpecialField */

/** The 1.4 subcategories, in the order they are offered. */
export const SPECIAL_METHODS = Object.freeze([
  Object.freeze({
    key: "refrigerant-replenishment",
    en: "Refrigerant replenishment",
    el: "Αναπλήρωση ψυκτικών μέσων",
  }),
  Object.freeze({ key: "municipal-wastewater", en: "Municipal wastewater", el: "Αστικά λύματα" }),
  Object.freeze({
    key: "industrial-wastewater",
    en: "Industrial wastewater",
    el: "Βιομηχανικά λύματα",
  }),
  Object.freeze({ key: "landfill", en: "Landfill", el: "Τελική διάθεση αποβλήτων" }),
  Object.freeze({
    key: "biological-waste-treatment",
    en: "Biological waste treatment",
    el: "Βιολογική επεξεργασία αποβλήτων",
  }),
  Object.freeze({ key: "livestock", en: "Livestock", el: "Κτηνοτροφία" }),
]);

export const PROCESS_MODES = Object.freeze(["direct", "production-balance", "consumption-balance"]);
export const NITROGEN_METHODS = Object.freeze(["measured-loads", "documented-volume-factor"]);
export const LANDFILL_TYPES = Object.freeze([
  "paper",
  "textiles",
  "food",
  "green",
  "wood",
  "sludge",
]);

/** @type {Readonly<Record<string, string[]>>} */
const LANDFILL_NAMES = Object.freeze({
  paper: ["Paper", "Χαρτί"],
  textiles: ["Textiles", "Υφάσματα"],
  food: ["Food", "Τρόφιμα"],
  green: ["Green waste", "Πράσινα απόβλητα"],
  wood: ["Wood", "Ξύλο"],
  sludge: ["Sludge", "Ιλύς"],
});

/**
 * @param {string} key
 * @param {string} en
 * @param {string} el
 * @returns {SpecialField}
 */
const field = (key, en, el) => Object.freeze({ key, en, el });

const LAND_USE = [
  field(
    "delta",
    "Carbon stock change (t C, signed)",
    "Μεταβολή αποθέματος άνθρακα (t C, με πρόσημο)",
  ),
];
const PROCESS_DIRECT = [field("mass", "Process quantity (t)", "Ποσότητα διεργασίας (t)")];
const PROCESS_BALANCE = [
  field("opening", "Opening stock (t)", "Αρχικό απόθεμα (t)"),
  field("purchases", "Purchases (t)", "Αγορές (t)"),
  field("sales", "Sales (t)", "Πωλήσεις (t)"),
  field("closing", "Closing stock (t)", "Τελικό απόθεμα (t)"),
];
const PROCESS_FACTORS = [
  field("co2", "CO₂ factor (t/t)", "Συντελεστής CO₂ (t/t)"),
  field("ch4", "CH₄ factor (kg/t)", "Συντελεστής CH₄ (kg/t)"),
  field("n2o", "N₂O factor (kg/t)", "Συντελεστής N₂O (kg/t)"),
];

/** @param {string} load "BOD" or "COD" */
const wastewaterFields = (load) => [
  field("load", `Incoming ${load} (t)`, `Εισερχόμενο ${load} (t)`),
  field("removed", `Removed ${load} (t)`, `Απομακρυνόμενο ${load} (t)`),
  field("recovered", "Recovered CH₄ (t)", "Ανακτώμενο CH₄ (t)"),
  field(
    "methaneFactor",
    `CH₄ factor (t CH₄/t ${load}, B₀ × MCF)`,
    `Συντελεστής CH₄ (t CH₄/t ${load}, B₀ × MCF)`,
  ),
];
const VOLUME_METHOD = [
  field("volume", "Wastewater volume (m³)", "Όγκος λυμάτων (m³)"),
  field("volumeFactor", "N₂O factor (g/m³)", "Συντελεστής N₂O (g/m³)"),
  field("nitrogenEvidence", "Volume method evidence", "Τεκμηρίωση μεθόδου όγκου"),
];
const MEASURED_LOADS = [
  field("inflow", "Incoming nitrogen (t N)", "Εισερχόμενο άζωτο (t N)"),
  field("outflow", "Outgoing nitrogen (t N)", "Εξερχόμενο άζωτο (t N)"),
  field("plant", "Plant factor (t N₂O-N/t N)", "Συντελεστής μονάδας (t N₂O-N/t N)"),
  field("effluent", "Effluent factor (t N₂O-N/t N)", "Συντελεστής εκροής (t N₂O-N/t N)"),
];
const LANDFILL = [
  field("waste", "Total waste (t)", "Σύνολο αποβλήτων (t)"),
  ...LANDFILL_TYPES.flatMap((type) => {
    const [en, el] = LANDFILL_NAMES[type];
    return [
      field(`mass_${type}`, `${en} (t)`, `${el} (t)`),
      field(`doc_${type}`, `${en} DOC fraction (0–1)`, `${el} κλάσμα DOC (0–1)`),
    ];
  }),
  field("mcf", "MCF (0–1)", "MCF (0–1)"),
  field("docDecomposed", "Decomposed DOC fraction (0–1)", "Κλάσμα αποσυντιθέμενου DOC (0–1)"),
  field("methaneFraction", "CH₄ fraction (0–1)", "Κλάσμα CH₄ (0–1)"),
  field("oxidation", "Oxidation fraction (0–1)", "Κλάσμα οξείδωσης (0–1)"),
  field("recovered", "Recovered CH₄ (t)", "Ανακτώμενο CH₄ (t)"),
];
const BIOLOGICAL = [
  field("dryWaste", "Dry waste (t)", "Ξηρά απόβλητα (t)"),
  field("recovered", "Recovered CH₄ (t)", "Ανακτώμενο CH₄ (t)"),
  field("ch4", "CH₄ factor (kg/t dry)", "Συντελεστής CH₄ (kg/t ξηρών)"),
  field("n2o", "N₂O factor (kg/t dry)", "Συντελεστής N₂O (kg/t ξηρών)"),
];
const LIVESTOCK = [
  field("animals", "Annual average animals", "Μέσος ετήσιος αριθμός ζώων"),
  field("ch4", "CH₄ factor (kg/animal/year)", "Συντελεστής CH₄ (kg/ζώο/έτος)"),
  field("n2o", "N₂O factor (kg/animal/year)", "Συντελεστής N₂O (kg/ζώο/έτος)"),
];

/**
 * The special fields a source of `category` shows for its special form.
 * @param {string} category
 * @param {{ method?: unknown, processMode?: unknown, nitrogenMethod?: unknown }} special
 * @returns {SpecialField[]}
 */
export function specialFields(category, special) {
  if (category === "1.5") return [...LAND_USE];
  if (category === "1.3") {
    return [
      ...(special.processMode === "direct" ? PROCESS_DIRECT : PROCESS_BALANCE),
      ...PROCESS_FACTORS,
    ];
  }
  if (category !== "1.4") return [];
  switch (special.method) {
    case "municipal-wastewater":
      return [...wastewaterFields("BOD"), ...MEASURED_LOADS];
    case "industrial-wastewater":
      return [
        ...wastewaterFields("COD"),
        ...(special.nitrogenMethod === "documented-volume-factor" ? VOLUME_METHOD : MEASURED_LOADS),
      ];
    case "landfill":
      return [...LANDFILL];
    case "biological-waste-treatment":
      return [...BIOLOGICAL];
    case "livestock":
      return [...LIVESTOCK];
    default:
      return [];
  }
}

/** Every special field key once, in the order the special form stores them. */
export const SPECIAL_FIELD_KEYS = Object.freeze([
  ...new Set(
    [
      LAND_USE,
      PROCESS_DIRECT,
      PROCESS_BALANCE,
      PROCESS_FACTORS,
      wastewaterFields("BOD"),
      VOLUME_METHOD,
      MEASURED_LOADS,
      LANDFILL,
      BIOLOGICAL,
      LIVESTOCK,
    ].flatMap((fields) => fields.map((entry) => entry.key)),
  ),
]);
