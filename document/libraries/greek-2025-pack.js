// The built-in Greek annual library for 2025: national combustion factors and conversions, GWPs,
// the electricity supplier residual mixes, and the Scope 3 combustion rows derived from them.

import { ACTIVITY_DEFINITIONS } from "../estimator/activity-definitions.js";
import { COMBUSTION_UNITS, ELECTRIC_UNITS, GWP_UNIT } from "./library-pack.js";

/** @typedef {import("./library-pack.js").FactorRecord} FactorRecord */
/** @typedef {import("./library-pack.js").LibraryPack} LibraryPack */

const BIOGENIC_NOTE = "Biogenic CO2 is reported separately by the reference calculation.";

// activity: CO2 t/TJ, CH4 kg/TJ, N2O kg/TJ, NCV TJ/t, density kg/L, reference
/** @type {[string, number, number, number, number | null, number | null, string][]} */
const COMBUSTION = [
  ["gas", 55.78, 1, 0.1, null, null, "B"],
  ["oil", 73.78, 3, 0.6, 0.0428, null, "B"],
  ["lpg", 63.1, 1, 0.1, 0.0473, null, "B"],
  ["carpetrol", 73.26, 8.79, 1.31, 0.04279, 0.7475, "Γ.1 / Δ"],
  ["cardiesel", 73.23, 0.03, 3.05, 0.04275, 0.8325, "Γ.1 / Δ"],
  ["vanpetrol", 73.26, 16.56, 2.71, 0.04279, 0.7475, "Γ.2 / Δ"],
  ["vandiesel", 73.23, 0.94, 2.17, 0.04275, 0.8325, "Γ.2 / Δ"],
  ["vehiclelpg", 63.92, 8.54, 1.62, 0.0473, null, "Γ.1 / Γ.2"],
  ["hfo", 78.31, 3, 0.6, 0.04102, null, "B"],
  ["petcoke", 95.76, 3, 0.6, 0.03163, null, "B"],
  ["biomass", 112, 30, 4, 0.0156, null, "B"],
  ["vehiclecng", 55.82, 102.22, 3.33, 0.048, null, "Γ.1 / Γ.2"],
  ["machpetrol", 73.26, 110, 1.2, 0.04279, 0.7475, "Γ.3 / Δ"],
  ["machdiesel", 73.23, 4.15, 28.6, 0.04275, 0.8325, "Γ.3 / Δ"],
  ["machlpg", 63.92, 8.54, 1.62, 0.0473, null, "Γ.3"],
  ["shiphfo", 78.34, 7, 2, 0.04014, null, "Γ.4"],
  ["shipdiesel", 76.93, 4, 30, 0.04275, null, "Γ.4"],
  ["shippetrol", 73.26, 80, 2, 0.04279, null, "Γ.4"],
];

const ELECTRICITY = { ch4: 0.0052525, n2o: 0.0015249, reference: "E" };

const GWP = { CO2: 1, CH4: 28, N2O: 265, SF6: 23500, NF3: 16100 };

// key, display name, g CO2/kWh (DAPEEP residual mix by supplier)
/** @type {[string, string, number][]} */
const SUPPLIERS = [
  ["dei", "PPC / ΔΕΗ", 274.21],
  ["metlen", "METLEN / Protergia", 274.107],
  ["heron", "ΗΡΩΝ / HERON", 275.125],
  ["enerwave", "Enerwave", 275.092],
  ["nrg", "NRG", 272.067],
  ["attiki", "ΕΠΑ Αττικής / Attica Gas Supply", 274.28],
  ["zenith", "ZeniΘ / ΕΠΑ Θεσσαλονίκης–Θεσσαλίας", 323.5],
  ["volton", "Volton", 212.539],
  ["interbeton", "INTERBETON", 276.531],
  ["volterra", "Volterra", 273.071],
  ["eunice", "Eunice Trading", 32.417],
  ["elin", "ELINOIL / ΕΛΙΝΟΙΛ", 274.466],
  ["viener", "ΒΙ.ΕΝΕΡ / VI.ENER", 273.089],
  ["solar", "Solar Energy", 273.069],
  ["sole-trader", "Sole-trader supplier / Ατομική επιχείρηση προμήθειας", 273.069],
  ["korinthos", "Korinthos Power", 273.069],
  ["violar", "ΒΙΟΛΑΡ / VIOLAR", 273.069],
  ["elta", "ΕΛΤΑ / Hellenic Post", 273.069],
  ["dei-pky", "ΔΕΗ ΠΚΥ / PPC universal service", 273.069],
  ["metlen-pky", "METLEN ΠΚΥ / universal service", 273.069],
  ["enerwave-pky", "Enerwave ΠΚΥ / universal service", 273.069],
  ["heron-pky", "ΗΡΩΝ ΠΚΥ / HERON universal service", 273.069],
  ["nrg-pky", "NRG ΠΚΥ / universal service", 273.069],
  ["deian", "ΔΕΗ Ανανεώσιμες / PPC Renewables (self-supplier)", 273.069],
  ["eunice-self", "Eunice Φέρουσα / self-supplier", 273.069],
];

// activity, unit, categories, stored value (kg CO2e per unit), English base, Greek base
/** @type {[string, string, number[], number, string, string][]} */
const DERIVED = [
  ["carpetrol", "L", [6, 7, 11], 2.36223561392, "Passenger petrol", "Βενζίνη επιβατικών οχημάτων"],
  ["cardiesel", "L", [6, 7, 11], 2.63500493867, "Passenger diesel", "Diesel επιβατικών οχημάτων"],
  [
    "vanpetrol",
    "L",
    [4, 9, 11],
    2.38106101451,
    "Commercial vehicle petrol",
    "Βενζίνη επαγγελματικών οχημάτων",
  ],
  [
    "vandiesel",
    "L",
    [4, 9, 11],
    2.62761231369,
    "Commercial vehicle diesel",
    "Diesel επαγγελματικών οχημάτων",
  ],
  ["vehiclelpg", "kg", [4, 6, 7, 9, 11], 3.055032266, "Vehicle LPG", "Υγραέριο οχημάτων"],
  [
    "gas",
    "kWh NCV",
    [8, 10, 11, 13, 14],
    0.2010042,
    "Stationary natural gas",
    "Φυσικό αέριο σταθερών πηγών",
  ],
  ["oil", "kg", [8, 10, 11, 13, 14], 3.1681844, "Stationary heating oil", "Πετρέλαιο θέρμανσης"],
  ["lpg", "kg", [8, 10, 11, 13, 14], 2.98720785, "Stationary LPG", "Υγραέριο σταθερών πηγών"],
];

const definitionById = new Map(ACTIVITY_DEFINITIONS.map((d) => [d.id, d]));

/** @param {string} activity */
function activityNames(activity) {
  const definition = /** @type {{en: string, el: string}} */ (definitionById.get(activity));
  return { name: definition.en, nameEl: definition.el };
}

/**
 * @param {(typeof COMBUSTION)[number]} row
 * @returns {FactorRecord[]}
 */
function combustionFactors([activity, co2, ch4, n2o, ncv, density, reference]) {
  const names = activityNames(activity);
  const notes = activity === "biomass" ? { notes: BIOGENIC_NOTE } : {};
  /** @type {FactorRecord[]} */
  const rows = [
    ["co2", "CO2", co2],
    ["ch4", "CH4", ch4],
    ["n2o", "N2O", n2o],
  ].map(([key, gas, value]) => ({
    id: `${activity}.${key}`,
    ...names,
    value: /** @type {number} */ (value),
    unit: COMBUSTION_UNITS[/** @type {"co2" | "ch4" | "n2o"} */ (key)],
    source: "ypen",
    activity,
    scope: 1,
    gas: /** @type {string} */ (gas),
    reference,
    ...notes,
  }));
  for (const [key, value] of /** @type {["ncv" | "density", number | null][]} */ ([
    ["ncv", ncv],
    ["density", density],
  ])) {
    if (value === null) continue;
    rows.push({
      id: `${activity}.${key}`,
      ...names,
      value,
      unit: COMBUSTION_UNITS[key],
      source: "ypen",
      activity,
      kind: "conversion",
      reference,
    });
  }
  return rows;
}

/** @returns {FactorRecord[]} */
function electricityFactors() {
  return /** @type {const} */ ([
    ["ch4", "CH4"],
    ["n2o", "N2O"],
  ]).map(([key, gas]) => ({
    id: `electric.${key}`,
    ...activityNames("electric"),
    value: ELECTRICITY[key],
    unit: ELECTRIC_UNITS[key],
    source: "ypen",
    activity: "electric",
    scope: 2,
    gas,
    reference: ELECTRICITY.reference,
  }));
}

/** @returns {FactorRecord[]} */
function scope1And2Factors() {
  const combustion = new Map(COMBUSTION.map((row) => [row[0], row]));
  return ACTIVITY_DEFINITIONS.flatMap((definition) => {
    if (definition.id === "electric") return electricityFactors();
    const row = combustion.get(definition.id);
    return row ? combustionFactors(row) : [];
  });
}

/** @returns {FactorRecord[]} */
function gwpFactors() {
  return Object.entries(GWP).map(([gas, value]) => ({
    id: `gwp.${gas}`,
    name: `GWP ${gas}`,
    value,
    unit: GWP_UNIT,
    source: "ypen",
    kind: "gwp",
    gas,
    reference: "A",
  }));
}

/** @type {FactorRecord[]} */
const ASSUMPTIONS = [
  {
    id: "gas.gcvToNcv",
    name: "Natural gas GCV-to-NCV ratio",
    value: 0.9,
    unit: "ratio",
    source: "ipcc",
    activity: "gas",
    kind: "conversion",
  },
  {
    id: "oil.defaultDensity",
    name: "Default heating oil density",
    value: 0.839,
    unit: "kg/L",
    source: "foen",
    activity: "oil",
    kind: "conversion",
    reference:
      "Swiss FOEN, Offsetting CO2 emissions: projects and programmes, Annex A3, extra-light heating oil (839 kg/m3)",
  },
  {
    id: "electric.gridProduction",
    name: "Greek electricity production mix",
    value: 225.1139,
    unit: "g CO2/kWh",
    source: "dapeep",
    scope: 2,
    gas: "CO2",
    method: "production-mix proxy",
    reference: "Chart 1",
  },
];

/** @returns {FactorRecord[]} */
function supplierFactors() {
  return SUPPLIERS.map(([key, name, value]) => ({
    id: `electric.supplier.${key}`,
    name,
    value,
    unit: "g CO2/kWh",
    source: "dapeep",
    activity: "electric",
    scope: 2,
    gas: "CO2",
    method: "supplier residual mix",
    reference: "Table 5",
  }));
}

/** @returns {FactorRecord[]} */
function derivedFactors() {
  return DERIVED.map(([activity, unit, categories, value, baseEn, baseEl]) => ({
    id: `gr-${activity}`,
    name: `${baseEn} · third-party combustion only`,
    nameEl: `${baseEl} · μόνο καύση από τρίτους`,
    value,
    unit: `kg CO2e/${unit}`,
    source: "ypen",
    activity,
    scope: 3,
    categories,
    gas: "CO2e",
    method: "third-party combustion only",
    derivedFrom: [
      `${activity}.co2`,
      `${activity}.ch4`,
      `${activity}.n2o`,
      "gwp.CH4",
      "gwp.N2O",
      ...(activity === "gas" ? [] : [`${activity}.ncv`]),
      ...(unit === "L" ? [`${activity}.density`] : []),
    ],
  }));
}

/** @type {LibraryPack} */
export const GREEK_2025_PACK = {
  schemaVersion: 1,
  metadata: {
    id: "gr-2025",
    name: "Greek emission factors and conversion parameters",
    geography: "GR",
    year: 2025,
    notes: "Reference v0.11.0 data. Derived Scope 3 combustion factors are not lifecycle factors.",
  },
  sources: {
    ypen: { name: "YPEN 2025", url: "https://ypen.gov.gr/" },
    dapeep: { name: "DAPEEP Energy Mix 2025", url: "https://www.dapeep.gr/" },
    ipcc: {
      name: "IPCC guidelines",
      url: "https://www.ipcc-nggip.iges.or.jp/public/2006gl/vol2.html",
    },
    foen: { name: "Swiss FOEN", url: "https://www.bafu.admin.ch/" },
  },
  factors: [
    ...scope1And2Factors(),
    ...gwpFactors(),
    ...ASSUMPTIONS,
    ...supplierFactors(),
    ...derivedFactors(),
  ],
};
