// The built-in national factor packs for the reporting years 2019-2024, one pack per year,
// transcribed from the annual YPEN factor documents and the DAPEEP residual-mix publications.
//
// Only the 2024 fuel table is complete in the transcription at hand; the earlier years carry
// their own values where they were read and the 2024 value elsewhere. Every carried value is
// listed, by fuel and field, in the pack's `sourceAudit.carriedFrom2024`, so that the review of
// the transcription can find each one. Supplier factors that were not read stay null with a
// note; the lookup then refuses them rather than substituting anything.

/**
 * @typedef {"B" | "C.1" | "C.2" | "C.3" | "C.4"} FuelSection
 *
 * @typedef {object} HistoricalFuelRecord
 * @property {FuelSection} section
 * @property {string} label
 * @property {number | null} ncvTJPerT TJ per tonne; null for stationary natural gas
 * @property {number} co2 t CO2/TJ
 * @property {number} ch4 kg/TJ
 * @property {number} n2o kg/TJ
 *
 * @typedef {object} HistoricalSupplierRecord
 * @property {string} id
 * @property {string} label
 * @property {number | null} co2 g CO2/kWh
 * @property {string} [note]
 * @property {number} [publishedCo2]
 *
 * @typedef {object} HistoricalElectricityRecord
 * @property {"national-residual-mix" | "supplier-residual-mix"} method
 * @property {number | null} [co2] national factor, g CO2/kWh (up to 2021)
 * @property {number} ch4 g/kWh
 * @property {number} n2o g/kWh
 * @property {string} co2Source
 * @property {string} co2Reference
 * @property {string} [primaryChart]
 * @property {string} [supplierCoverage]
 * @property {HistoricalSupplierRecord[]} [suppliers]
 *
 * @typedef {object} CarriedValue
 * @property {string} fuel
 * @property {string} field
 * @property {number | string | null} value
 *
 * @typedef {object} HistoricalPack
 * @property {1} schemaVersion
 * @property {string} id
 * @property {number} year
 * @property {string} source
 * @property {string} nir
 * @property {string} scopeNote
 * @property {string} reviewStatus
 * @property {string} gwpFgas
 * @property {{co2: number, ch4: number, n2o: number, sf6: number, nf3: number}} gwp
 * @property {{vehiclePetrol: number, vehicleDiesel: number}} densityKgPerL
 * @property {Record<string, HistoricalFuelRecord>} fuel
 * @property {HistoricalElectricityRecord} electricity
 * @property {{date: string, matched: number, mismatched: number, remarks: string[],
 *   carriedFrom2024: CarriedValue[]}} sourceAudit
 */

const YPEN_SITE = "https://ypen.gov.gr/";
const DAPEEP_SITE = "https://www.dapeep.gr/";
const REVIEW_STATUS = "draft-transcription-pending-independent-review";
const AUDIT_DATE = "2026-12-20";

/** Fuel fields carried from 2024 when a year's own value was not read. */
const FUEL_FIELDS = /** @type {const} */ (["label", "ncvTJPerT", "co2", "ch4", "n2o"]);

/** @type {Record<string, HistoricalFuelRecord>} */
const FUELS_2024 = {
  biomass: { section: "B", label: "Βιομάζα", ncvTJPerT: 0.0156, co2: 112, ch4: 30, n2o: 4 },
  hfo: {
    section: "B",
    label: "Μαζούτ χαμηλού θείου",
    ncvTJPerT: 0.04102,
    co2: 78.31,
    ch4: 3,
    n2o: 0.6,
  },
  petcoke: {
    section: "B",
    label: "Πετρελαϊκό κωκ",
    ncvTJPerT: 0.03151,
    co2: 95.37,
    ch4: 3,
    n2o: 0.6,
  },
  stationarydiesel: {
    section: "B",
    label: "Πετρέλαιο diesel",
    ncvTJPerT: 0.0428,
    co2: 73.78,
    ch4: 3,
    n2o: 0.6,
  },
  lpg: { section: "B", label: "Υγραέριο", ncvTJPerT: 0.0473, co2: 63.1, ch4: 1, n2o: 0.1 },
  gas: { section: "B", label: "Φυσικό αέριο", ncvTJPerT: null, co2: 55.79, ch4: 1, n2o: 0.1 },
  carpetrol: {
    section: "C.1",
    label: "Βενζίνη επιβατικών",
    ncvTJPerT: 0.04279,
    co2: 73.26,
    ch4: 8.8,
    n2o: 1.31,
  },
  cardiesel: {
    section: "C.1",
    label: "Diesel επιβατικών",
    ncvTJPerT: 0.04275,
    co2: 73.23,
    ch4: 0.03,
    n2o: 3.06,
  },
  carlpg: {
    section: "C.1",
    label: "Υγραέριο επιβατικών",
    ncvTJPerT: 0.0473,
    co2: 63.92,
    ch4: 8.53,
    n2o: 1.64,
  },
  carcng: {
    section: "C.1",
    label: "Φυσικό αέριο επιβατικών",
    ncvTJPerT: 0.048,
    co2: 55.82,
    ch4: 102.22,
    n2o: 3.33,
  },
  vanpetrol: {
    section: "C.2",
    label: "Βενζίνη επαγγελματικών",
    ncvTJPerT: 0.04279,
    co2: 73.26,
    ch4: 16.54,
    n2o: 2.68,
  },
  vandiesel: {
    section: "C.2",
    label: "Diesel επαγγελματικών",
    ncvTJPerT: 0.04275,
    co2: 73.23,
    ch4: 0.48,
    n2o: 2.12,
  },
  vanlpg: {
    section: "C.2",
    label: "Υγραέριο επαγγελματικών",
    ncvTJPerT: 0.0473,
    co2: 63.92,
    ch4: 8.53,
    n2o: 1.64,
  },
  vancng: {
    section: "C.2",
    label: "Φυσικό αέριο επαγγελματικών",
    ncvTJPerT: 0.048,
    co2: 55.82,
    ch4: 102.22,
    n2o: 3.33,
  },
  machpetrol: {
    section: "C.3",
    label: "Βενζίνη μηχανημάτων",
    ncvTJPerT: 0.04279,
    co2: 73.26,
    ch4: 110,
    n2o: 1.2,
  },
  machdiesel: {
    section: "C.3",
    label: "Diesel μηχανημάτων",
    ncvTJPerT: 0.04275,
    co2: 73.23,
    ch4: 4.15,
    n2o: 28.6,
  },
  machlpg: {
    section: "C.3",
    label: "Υγραέριο μηχανημάτων",
    ncvTJPerT: 0.0473,
    co2: 63.92,
    ch4: 8.53,
    n2o: 1.64,
  },
  shiphfo: {
    section: "C.4",
    label: "Μαζούτ πλοίων",
    ncvTJPerT: 0.04014,
    co2: 78.34,
    ch4: 7,
    n2o: 2,
  },
  shipdiesel: {
    section: "C.4",
    label: "Diesel πλοίων",
    ncvTJPerT: 0.04275,
    co2: 76.93,
    ch4: 4,
    n2o: 30,
  },
  shippetrol: {
    section: "C.4",
    label: "Βενζίνη πλοίων",
    ncvTJPerT: 0.04279,
    co2: 73.26,
    ch4: 80,
    n2o: 2,
  },
};

const SHIP_FUELS = ["shiphfo", "shipdiesel", "shippetrol"];

/**
 * The values read for each year other than 2024; everything else is carried from 2024.
 * @type {Record<number, Record<string, Partial<HistoricalFuelRecord>>>}
 */
const FUELS_READ = {
  2019: {
    gas: { co2: 55.71 },
    carpetrol: { ch4: 9.72, n2o: 1.47 },
    vanpetrol: { ch4: 25, n2o: 8 },
    cardiesel: { ncvTJPerT: 0.0428, co2: 73.78 },
    vandiesel: { ncvTJPerT: 0.0428, co2: 73.78, ch4: 3.9, n2o: 3.9 },
    vanlpg: { ch4: 62, n2o: 0.2 },
    machlpg: { ch4: 62, n2o: 0.2 },
    vancng: { ch4: 92, n2o: 3 },
    machpetrol: { ch4: 150 },
    hfo: { ncvTJPerT: 0.04014, co2: 78.4 },
    petcoke: { ncvTJPerT: 0.03174, co2: 95.24 },
  },
  2020: { gas: { co2: 55.69 }, carpetrol: { ch4: 9.55, n2o: 1.41 } },
  2021: { gas: { co2: 55.68 }, carpetrol: { ch4: 9.42, n2o: 1.39 } },
  2022: { gas: { co2: 55.78 }, carpetrol: { ch4: 9.34, n2o: 1.36 } },
  2023: { gas: { co2: 55.79 }, carpetrol: { ch4: 8.8, n2o: 1.31 } },
};

/**
 * The fuel table of `year`, and the list of values carried from 2024 into it.
 * @param {number} year
 * @returns {{fuel: Record<string, HistoricalFuelRecord>, carried: CarriedValue[]}}
 */
function fuelTable(year) {
  const read = FUELS_READ[year];
  /** @type {Record<string, HistoricalFuelRecord>} */
  const fuel = {};
  /** @type {CarriedValue[]} */
  const carried = [];
  for (const [id, base] of Object.entries(FUELS_2024)) {
    if (year === 2019 && SHIP_FUELS.includes(id)) continue;
    /** @type {HistoricalFuelRecord} */
    const record = { ...base };
    if (read) {
      const own = read[id] ?? {};
      for (const field of FUEL_FIELDS) {
        // Stationary gas has no mass-based NCV in any year; its null is not a carried value.
        if (field === "ncvTJPerT" && id === "gas") continue;
        if (Object.hasOwn(own, field)) Object.assign(record, { [field]: own[field] });
        else carried.push({ fuel: id, field, value: base[field] });
      }
    }
    fuel[id] = record;
  }
  return { fuel, carried };
}

const NOT_READ_NOTE = "Published factor not yet transcribed; kept unavailable.";
const DASH_NOTE = "Dash in published table";
const SOLE_TRADER = "sole-trader";
const SOLE_TRADER_LABEL = "Ατομική επιχείρηση";

/** Registered names that were read; the other labels are the supplier ids until transcribed. */
const SUPPLIER_LABELS = /** @type {Record<string, string>} */ ({
  dei: "ΔΗΜΟΣΙΑ ΕΠΙΧΕΙΡΗΣΗ ΗΛΕΚΤΡΙΣΜΟΥ Α.Ε.",
  "last-resort": "ΠΡΟΜΗΘΕΥΤΗΣ ΤΕΛΕΥΤΑΙΟΥ ΚΑΤΑΦΥΓΙΟΥ",
  [SOLE_TRADER]: SOLE_TRADER_LABEL,
});

/**
 * The supplier list of one year: ids in the published order, the factors that were read,
 * the sole-trader row at the year's shared residual value, every other factor null with a note.
 * @param {string[]} ids
 * @param {number} residual
 * @param {Record<string, number | {co2: null, note: string, publishedCo2?: number}>} known
 * @returns {HistoricalSupplierRecord[]}
 */
function supplierList(ids, residual, known) {
  return ids.map((id) => {
    const label = SUPPLIER_LABELS[id] ?? id;
    if (id === SOLE_TRADER) return { id, label, co2: residual };
    const value = known[id];
    if (typeof value === "number") return { id, label, co2: value };
    if (value) return { id, label, ...value };
    return { id, label, co2: null, note: NOT_READ_NOTE };
  });
}

const IDS_2022 = [
  "dei",
  "metlen",
  "heron",
  "elpedison",
  "nrg",
  "wattvolt",
  "attiki",
  "volterra",
  "zenith",
  "volton",
  "ken",
  "elin",
  "eunice",
  "ote",
  "deian",
  "viener",
  SOLE_TRADER,
  "elta",
  "elpedison-pky",
  "violar",
  "melitis",
  "geen",
  "heron2",
  "nrg-pky",
  "megalopoli",
  "heron-pky",
  "solar",
  "korinthos",
  "metlen-pky",
  "dei-pky",
  "eunice-self",
  "last-resort",
];

const IDS_2023 = [
  "dei",
  "metlen",
  "heron",
  "elpedison",
  "nrg",
  "wattvolt",
  "attiki",
  "volterra",
  "zenith",
  "volton",
  "elin",
  "eunice",
  "ote",
  "viener",
  "deian",
  SOLE_TRADER,
  "elta",
  "elpedison-pky",
  "violar",
  "nrg-pky",
  "heron2",
  "heron-pky",
  "solar",
  "korinthos",
  "ken",
  "metlen-pky",
  "dei-pky",
  "eunice-self",
  "last-resort",
];

const IDS_2024 = [
  "dei",
  "metlen",
  "heron",
  "elpedison",
  "nrg",
  "attiki",
  "volterra",
  "zenith",
  "volton",
  "elin",
  "eunice",
  "ote",
  "viener",
  SOLE_TRADER,
  "elta",
  "elpedison-pky",
  "violar",
  "nrg-pky",
  "heron-pky",
  "solar",
  "korinthos",
  "metlen-pky",
  "dei-pky",
  "deian",
  "eunice-self",
];

const OTE_2022 = {
  co2: null,
  note: "Published 0.00 with all residual mix shares 0%; no usable residual mix demonstrated. Kept unavailable for positive consumption.",
  publishedCo2: 0,
};
const DASH = { co2: null, note: DASH_NOTE };

/**
 * @param {number} year
 * @param {number} published suppliers in the published table
 * @param {number} usable of them with a usable factor
 * @param {HistoricalSupplierRecord[]} suppliers
 */
function coverage(year, published, usable, suppliers) {
  const transcribed = suppliers.filter((s) => s.co2 !== null).length;
  return (
    `The DAPEEP ${year} table lists ${published} suppliers, ${usable} of them with a usable ` +
    `residual-mix factor; ${transcribed} factors are transcribed here, the others stay ` +
    `unavailable until they are read from the table.`
  );
}

const COMMON_REMARKS = [
  "No value of this pack has yet been compared against the official document.",
  "Document addresses point to the publishers' web sites; the exact document addresses are not transcribed.",
];

/**
 * @param {object} entry
 * @param {number} entry.year
 * @param {string} entry.id
 * @param {Omit<HistoricalElectricityRecord, "co2Source"> & {co2Source?: string}} entry.electricity
 * @param {string[]} entry.remarks
 * @returns {HistoricalPack}
 */
function pack({ year, id, electricity, remarks }) {
  const { fuel, carried } = fuelTable(year);
  return {
    schemaVersion: 1,
    id,
    year,
    source: YPEN_SITE,
    nir: year === 2019 ? "April 2021" : "April 2025",
    scopeNote: "The articles named by this year's YPEN document are not yet transcribed.",
    reviewStatus: REVIEW_STATUS,
    gwpFgas: year === 2019 ? "EU 2020/1044" : "EU 2020/1044 or 2024/573",
    gwp: { co2: 1, ch4: 28, n2o: 265, sf6: 23500, nf3: 16100 },
    densityKgPerL: { vehiclePetrol: 0.7475, vehicleDiesel: 0.8325 },
    fuel,
    electricity: { co2Source: DAPEEP_SITE, ...electricity },
    sourceAudit: {
      date: AUDIT_DATE,
      matched: 0,
      mismatched: 0,
      remarks: [
        ...COMMON_REMARKS,
        ...(carried.length
          ? [`${carried.length} fuel values were not read for ${year} and carry the 2024 value.`]
          : []),
        ...remarks,
      ],
      carriedFrom2024: carried,
    },
  };
}

const SUPPLIERS_2022 = supplierList(IDS_2022, 435.37, {
  dei: 435.13,
  zenith: 214.63,
  eunice: 11.65,
  ote: OTE_2022,
});
const SUPPLIERS_2023 = supplierList(IDS_2023, 363.11, {
  dei: 363.19,
  zenith: 398.83,
  ote: DASH,
  eunice: DASH,
});
const SUPPLIERS_2024 = supplierList(IDS_2024, 270.672, {
  dei: 271.618,
  zenith: 290.887,
  volton: 256.456,
  eunice: 24.705,
  ote: DASH,
});

const SUPPLIER_REMARK =
  "Supplier labels other than the public power corporation, the last-resort supplier and the " +
  "sole-trader row are the supplier ids until the registered names are transcribed.";

/** @type {HistoricalPack[]} */
export const HISTORICAL_PACKS = [
  pack({
    year: 2019,
    id: "ekn-gr-2019-2026-12-14-draft1",
    electricity: {
      method: "national-residual-mix",
      co2: 601.4,
      ch4: 0.006322,
      n2o: 0.0026031,
      co2Source: YPEN_SITE,
      co2Reference: "section E, PDF p.3",
    },
    remarks: ["Ship fuels (section C.4) are not published for 2019."],
  }),
  pack({
    year: 2020,
    id: "ekn-gr-2020-2026-12-14-draft2",
    electricity: {
      method: "national-residual-mix",
      co2: 487.22,
      ch4: 0.0073514,
      n2o: 0.003027,
      co2Reference: "DAPEEP residual mix report, chart 2",
    },
    remarks: [],
  }),
  pack({
    year: 2021,
    id: "ekn-gr-2021-2026-12-14-draft1",
    electricity: {
      method: "national-residual-mix",
      co2: 436.889,
      ch4: 0.006508,
      n2o: 0.0026032,
      co2Source: YPEN_SITE,
      co2Reference: "DAPEEP 2021 residual mix value as quoted by a YPEN guide",
    },
    remarks: [],
  }),
  pack({
    year: 2022,
    id: "ekn-gr-2022-2026-12-15-draft2",
    electricity: {
      method: "supplier-residual-mix",
      ch4: 0.006317,
      n2o: 0.0024885,
      co2Reference: "Table 4, penultimate column",
      supplierCoverage: coverage(2022, 32, 31, SUPPLIERS_2022),
      suppliers: SUPPLIERS_2022,
    },
    remarks: [SUPPLIER_REMARK],
  }),
  pack({
    year: 2023,
    id: "ekn-gr-2023-2026-12-15-draft2",
    electricity: {
      method: "supplier-residual-mix",
      ch4: 0.0056841,
      n2o: 0.002233,
      co2Reference: "Table 5, penultimate column",
      supplierCoverage: coverage(2023, 29, 27, SUPPLIERS_2023),
      suppliers: SUPPLIERS_2023,
    },
    remarks: [SUPPLIER_REMARK],
  }),
  pack({
    year: 2024,
    id: "ekn-gr-2024-2026-12-15-draft2",
    electricity: {
      method: "supplier-residual-mix",
      ch4: 0.004862,
      n2o: 0.0019101,
      co2Reference: "Table 5, penultimate column",
      supplierCoverage: coverage(2024, 25, 24, SUPPLIERS_2024),
      suppliers: SUPPLIERS_2024,
    },
    remarks: [SUPPLIER_REMARK],
  }),
];
