// Fixed values of the official Article 20 v2.2 workbook (and, where they agree, of the Article
// 19 v1.3 workbook): the constants its formulas use, the exact texts of its drop-down lists,
// and where its input tables and parameter rows are. Labels are copied character for character
// from the workbook's lists, Latin letters among the Greek ones included.

export const REPORTING_YEAR = 2025;

/** The workbook's GWP set; a draft with any other set cannot recalculate to the same numbers. */
export const TEMPLATE_GWP = Object.freeze({ co2: 1, ch4: 28, n2o: 265, sf6: 23500, nf3: 16100 });

/** Common national CH4 and N2O factors of purchased electricity, g/kWh. */
export const ELECTRICITY_CH4 = 0.0052525;
export const ELECTRICITY_N2O = 0.0015249;

/** @param {number} sheet @returns {string} the worksheet part of sheet number `sheet` */
export const sheetPart = (sheet) => `xl/worksheets/sheet${sheet}.xml`;

export const SHEET = Object.freeze({
  identification: 2,
  parameters: 4,
  stationary: 5,
  mobile: 6,
  process: 7,
  fugitive: 8,
  landUse: 9,
  electricity: 10,
  otherEnergy: 11,
  summary: 12,
});

/** Rows of every input table. */
export const TABLE_ROWS = 5;

export const WARNING_TEXT =
  "ΔΟΚΙΜΑΣΤΙΚΗ ΜΕΡΙΚΗ ΕΞΑΓΩΓΗ – ΜΗ ΥΠΟΒΛΗΤΕΟ. Απαιτείται έλεγχος και επανυπολογισμός στο Excel.";

export const SOURCE_YPEN = "Έγγραφο ΥΠΕΝ";
export const SOURCE_RESIDUAL_MIX = "Υπολειπόμενο Ενεργειακό Μείγμα, ΔΑΠΕΕΠ";
export const SOURCE_OTHER = "Άλλο";

/**
 * @typedef {object} FuelRow
 * @property {number} row parameter row on sheet 4
 * @property {string} label the fuel's text in the input tables
 * @property {number} [table] first row of the 1.2 table
 * @property {[number, number, number, number]} sources old shared-string indices of F, I, L, O
 * @property {string} biogenic old constant of D
 */

/** @type {(row: number, label: string, sources: number[], biogenic?: string, table?: number) => FuelRow} */
const fuelRow = (row, label, sources, biogenic = "0", table) =>
  Object.freeze({
    row,
    label,
    sources: /** @type {[number, number, number, number]} */ (Object.freeze(sources)),
    biogenic,
    ...(table === undefined ? {} : { table }),
  });

const PETROL = "ΒΕΝΖΙΝΗ";
// Latin capital K (U+004B) after the Greek capitals, as in the workbook's list.
const DIESEL = "ΠΕΤΡΕΛΑΙΟ KΙΝΗΣΗΣ";
const LPG = "ΥΓΡΑΕΡΙΟ";
const CNG = "ΦΥΣΙΚΟ ΑΕΡΙΟ ΚΙΝΗΣΗΣ";

/** Stationary fuels (1.1): fuel identifier → parameter row. */
export const STATIONARY_FUELS = Object.freeze({
  biomass: fuelRow(30, "ΒΙΟΜΑΖΑ", [132, 132, 132, 132], "1"),
  hfo: fuelRow(31, "ΜΑΖΟΥΤ", [133, 133, 132, 132]),
  petcoke: fuelRow(32, "ΠΕΤΚΟΚ", [133, 133, 132, 132]),
  oil: fuelRow(33, "ΠΕΤΡΕΛΑΙΟ DIESEL", [133, 133, 132, 132]),
  lpg: fuelRow(34, "ΥΓΡΑΕΡΙΟ", [133, 133, 132, 132]),
  gas: fuelRow(35, "ΦΥΣΙΚΟ ΑΕΡΙΟ", [134, 133, 132, 132]),
});

/** Road and machinery fuels (1.2) with one parameter row. */
export const MOBILE_FUELS = Object.freeze({
  carpetrol: fuelRow(46, PETROL, [133, 133, 133, 133], "0", 15),
  cardiesel: fuelRow(47, DIESEL, [133, 133, 133, 133], "0", 15),
  vanpetrol: fuelRow(58, PETROL, [133, 133, 132, 132], "0", 32),
  vandiesel: fuelRow(59, DIESEL, [133, 133, 132, 132], "0", 32),
  machpetrol: fuelRow(71, PETROL, [133, 133, 132, 132], "0", 49),
  machdiesel: fuelRow(72, DIESEL, [133, 133, 132, 132], "0", 49),
  machlpg: fuelRow(73, LPG, [133, 133, 132, 132], "0", 49),
});

/** Vehicle fuels whose row depends on the vehicle group. */
export const VEHICLE_GROUP_FUELS = Object.freeze({
  vehiclelpg: Object.freeze({
    passenger: fuelRow(48, LPG, [133, 133, 133, 133], "0", 15),
    commercial: fuelRow(60, LPG, [133, 133, 132, 132], "0", 32),
  }),
  vehiclecng: Object.freeze({
    passenger: fuelRow(49, CNG, [132, 133, 133, 133], "0", 15),
    commercial: fuelRow(61, CNG, [132, 133, 132, 132], "0", 32),
  }),
});

/** Rows 135–137 of sheet 4: the electricity CO2, CH4 and N2O factors. */
export const ELECTRICITY_PARAMETER_ROWS = Object.freeze({ co2: 135, ch4: 136, n2o: 137 });

/** Sheet 4 cells of the shared process GWPs and of the GWP year. */
export const PROCESS_GWP_CELLS = Object.freeze({ hfc: "D17", pfc: "D18" });
export const GWP_YEAR_CELL = "D23";
export const GWP_YEAR_OLD = "2024";

export const OTHER_ENERGY_LABELS = Object.freeze({
  heat: "Θερμότητα",
  steam: "Ατμός",
  cooling: "Ψύξη",
  // The workbook's own wording, not the interface label.
  "compressed-air": "Συμπιεσμένος αέρας",
});

// Latin capitals E (U+0045) and I (U+0049) inside the Greek, as in the workbook's list.
export const PLANT_LABELS = Object.freeze({
  activated: "Μονάδα Eνεργού Iλύος",
  anaerobic: "Αναερόβιος Αντιδραστήρας",
  septic: "Σηπτική Δεξαμενή",
});

/** Methane factors, t CH4 per t load, by kind and plant; septic tanks are municipal only. */
export const WASTEWATER_METHANE = Object.freeze({
  "municipal-wastewater": Object.freeze({ activated: 0.018, anaerobic: 0.48, septic: 0.3 }),
  "industrial-wastewater": Object.freeze({ activated: 0, anaerobic: 0.2 }),
});

/** @param {string} plant t N2O-N per t N at the plant */
export const plantNitrogenFactor = (plant) => (plant === "activated" ? 0.016 : 0);
export const EFFLUENT_NITROGEN_FACTOR = 0.005;
export const VOLUME_N2O_GRAMS_PER_M3 = 0.25;
export const DRY_SLUDGE_TO_BOD = 0.14;

export const INDUSTRIES = Object.freeze([
  "Αζωτούχα λιπάσματα",
  "Αλιεύματα",
  "Άμυλο",
  "Αναψυκτικά",
  "Βαφές",
  "Βύνη και Μπίρα",
  "Γαλακτοκομικά προϊόντα",
  "Διύλιση Αλκοολών",
  "Ζάχαρη",
  "Κρασί και Ξύδι",
  "Κρέας και Πουλερικά",
  "Οργανικά Χημικά",
  "Πετρελαιοβιομηχανία",
  "Πλαστικά και Ρητίνες",
  "Σίδερο και Χάλυβας",
  "Υφάσματα",
  "Φρούτα",
  "Φυτικά Έλαια",
  "Χαρτοποιία",
  "Άλλο",
]);

/** Industries without a nitrogen load, for which the volume method is allowed. */
export const VOLUME_METHOD_INDUSTRIES = Object.freeze([
  "Αναψυκτικά",
  "Βαφές",
  "Γαλακτοκομικά προϊόντα",
  "Ζάχαρη",
  "Κρασί και Ξύδι",
  "Οργανικά Χημικά",
  "Πετρελαιοβιομηχανία",
  "Υφάσματα",
  "Φρούτα",
  "Φυτικά Έλαια",
  "Χαρτοποιία",
  "Άλλο",
]);

export const LANDFILL_TYPES = Object.freeze([
  "paper",
  "textiles",
  "food",
  "green",
  "wood",
  "sludge",
]);
/** @type {Readonly<Record<string, number>>} */
export const LANDFILL_DOC = Object.freeze({
  paper: 0.4,
  textiles: 0.24,
  food: 0.15,
  green: 0.2,
  wood: 0.43,
  sludge: 0.45,
});
export const LANDFILL_DOC_DECOMPOSED = 0.5;
export const LANDFILL_METHANE_FRACTION = 0.5;
export const LANDFILL_SITES = Object.freeze({
  managed: Object.freeze({ label: "ΧΥΤΑ/ ΧΥΤΥ", mcf: 1, oxidation: 0.1 }),
  unmanaged: Object.freeze({ label: "ΧΑΔΑ", mcf: 0.8, oxidation: 0 }),
});

export const BIOLOGICAL_TREATMENTS = Object.freeze({
  compost: Object.freeze({ label: "Κομποστοποίηση", n2o: 0.6 }),
  digestion: Object.freeze({ label: "Αναερόβια Χώνευση", n2o: 0 }),
});

export const PROCESS_DIRECTIONS = Object.freeze({
  "production-balance": "ΠΑΡΑΓΩΓΗ",
  "consumption-balance": "ΚΑΤΑΝΑΛΩΣΗ",
});

/** Qualitative uncertainty levels as the workbook lists them. */
export const UNCERTAINTY_LABELS = Object.freeze({ low: "Χαμηλή", medium: "Μέτρια", high: "Υψηλή" });
/** @type {readonly string[]} */
export const UNCERTAINTY_ORDER = Object.freeze(["low", "medium", "high"]);
