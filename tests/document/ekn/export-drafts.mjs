// Small 2025 drafts for the workbook mappings: one valid source of every category and 1.4
// method, with the template's own constants as factors, the export inputs the workbook needs,
// and results from the real recorded-source calculation.
import assert from "node:assert/strict";
import { calculateRecordedSources } from "../../../document/ekn/source-subtotal.js";

export const YEAR = 2025;
export const TAX_ID = "099999999";
export const PERMIT_ID = "ΑΕΠΟ 1234/2020";

/** @param {string | undefined} unit @param {Record<string, unknown>} values */
export const evidence = (unit, values) => ({
  year: YEAR,
  source: "ΥΠΕΝ, Εθνικοί συντελεστές 2025",
  ...(unit === undefined ? {} : { unit }),
  ...values,
});

export const GWP = evidence(undefined, { co2: 1, ch4: 28, n2o: 265, sf6: 23500, nf3: 16100 });

const BOUNDARY = {
  taxId: TAX_ID,
  country: "GR",
  permitIds: [PERMIT_ID],
  etsStatus: "non-ets",
  boundaryStatus: "included",
  boundaryEvidence: "Εντός των ορίων της εγκατάστασης",
};

/** @param {string} id @param {string} category */
const base = (id, category) => ({
  id,
  category,
  year: YEAR,
  evidence: "Τιμολόγια 2025",
  ...structuredClone(BOUNDARY),
});

const combustion = (
  /** @type {number} */ co2,
  /** @type {number} */ ch4,
  /** @type {number} */ n2o,
) => evidence("combustion", { co2, ch4, n2o });

/**
 * @typedef {object} SourceSpec
 * @property {Record<string, any>} record
 * @property {string} [fuel]
 * @property {string} [label]
 * @property {string} [supplierLabel]
 * @property {Record<string, string>} [extra]
 * @property {unknown} [uncertainty]
 */

/** @type {Record<string, (id?: string) => SourceSpec>} */
export const SOURCES = {
  /** 100,000 Nm³ of natural gas at 0.0000343 TJ/Nm³, recorded as 3.43 TJ. */
  gas: (id = "boiler-gas") => ({
    record: {
      ...base(id, "1.1"),
      quantity: { mode: "direct", unit: "TJ NCV", value: 3.43 },
      factors: combustion(56.1, 1, 0.1),
      biogenicFraction: 0,
      biogenicEvidence: "Ορυκτό καύσιμο",
    },
    fuel: "gas",
    extra: {
      opening: "1000",
      purchases: "100000",
      sales: "0",
      closing: "1000",
      ncv: "0,0000343",
      ncvEvidence: "Πιστοποιητικό ΔΕΣΦΑ 2025",
    },
  }),
  /** 8 t of heating oil by stock balance: 10 + 2 − 1 − 3. */
  oil: (id = "boiler-oil") => ({
    record: {
      ...base(id, "1.1"),
      quantity: {
        mode: "stock",
        unit: "t",
        purchases: 10,
        opening: 2,
        sales: 1,
        closing: 3,
        ncv: evidence("TJ/t", { value: 0.0428 }),
      },
      factors: combustion(74.1, 3, 0.6),
      biogenicFraction: 0,
      biogenicEvidence: "Ορυκτό καύσιμο",
    },
    fuel: "oil",
    extra: { opening: "2", purchases: "10", sales: "1", closing: "3" },
  }),
  /** 1000 L of diesel in a passenger car. */
  car: (id = "car-1") => ({
    record: {
      ...base(id, "1.2"),
      quantity: {
        mode: "direct",
        unit: "L",
        value: 1000,
        ncv: evidence("TJ/t", { value: 0.043 }),
        density: evidence("kg/L", { value: 0.84 }),
      },
      factors: combustion(74.1, 3.9, 3.9),
      biogenicFraction: 0,
      biogenicEvidence: "Ορυκτό καύσιμο",
    },
    fuel: "cardiesel",
    extra: {
      vehicleId: "ΙΚΧ ΥΖΒ-1234",
      vehicleType: "Επιβατικό",
      startOdometer: "10000",
      endOdometer: "25000",
    },
  }),
  /** 100 t produced: 100 sold + 15 closing − 10 opening − 5 bought. */
  process: (id = "kiln") => ({
    record: {
      ...base(id, "1.3"),
      quantity: {
        mode: "production-balance",
        unit: "t",
        opening: 10,
        purchases: 5,
        sales: 100,
        closing: 15,
      },
      factors: evidence("process", { co2: 0.5, ch4: 2, n2o: 1 }),
      fluorinatedGases: [
        { group: "sf6", name: "SF6", factor: evidence("kg/t", { value: 0.01 }) },
        {
          group: "hfc",
          name: "HFC-23",
          factor: evidence("kg/t", { value: 0.002 }),
          gwp: evidence("kg CO2e/kg gas", { value: 14800 }),
        },
      ],
    },
    extra: { flow: "Παραγωγή κλίνκερ" },
  }),
  refrigerant: (id = "chillers") => ({
    record: {
      ...base(id, "1.4"),
      method: "refrigerant-replenishment",
      fluorinatedGases: [
        {
          group: "hfc",
          name: "R-410A",
          massKg: 10,
          gwp: evidence("kg CO2e/kg gas", { value: 2088 }),
        },
        { group: "sf6", name: "SF6", massKg: 0.5 },
      ],
    },
  }),
  municipal: (id = "town-plant") => ({
    record: {
      ...base(id, "1.4"),
      method: "municipal-wastewater",
      organicLoadTonnes: 100,
      removedOrganicLoadTonnes: 1.4,
      recoveredMethaneTonnes: 0,
      nitrogenMethod: "measured-loads",
      inflowNitrogenTonnes: 10,
      outflowNitrogenTonnes: 4,
      factors: evidence("wastewater-BOD", {
        ch4TonnesPerTonneLoad: 0.018,
        plantN2oNPerTonneN: 0.016,
        effluentN2oNPerTonneN: 0.005,
      }),
    },
    extra: { plantType: "activated", drySludgeTonnes: "10" },
  }),
  industrial: (id = "dairy-plant") => ({
    record: {
      ...base(id, "1.4"),
      method: "industrial-wastewater",
      organicLoadTonnes: 50,
      removedOrganicLoadTonnes: 10,
      recoveredMethaneTonnes: 1,
      nitrogenMethod: "documented-volume-factor",
      nitrogenMethodEvidence: "Έκθεση μετρήσεων φορέα",
      volumeM3: 100000,
      factors: evidence("wastewater-COD", { ch4TonnesPerTonneLoad: 0.2, n2oGramsPerM3: 0.25 }),
    },
    extra: {
      plantType: "anaerobic",
      industry: "Γαλακτοκομικά προϊόντα",
      productionTonnes: "1200,5",
    },
  }),
  landfill: (id = "landfill") => ({
    record: {
      ...base(id, "1.4"),
      method: "landfill",
      wasteTonnes: 100,
      compositionTonnes: { paper: 20, textiles: 5, food: 40, green: 15, wood: 10, sludge: 10 },
      recoveredMethaneTonnes: 2,
      factors: evidence("landfill-DOC", {
        docFraction: {
          paper: 0.4,
          textiles: 0.24,
          food: 0.15,
          green: 0.2,
          wood: 0.43,
          sludge: 0.45,
        },
        mcf: 1,
        docDecomposed: 0.5,
        methaneFraction: 0.5,
        oxidation: 0.1,
      }),
    },
    extra: { disposal: "managed" },
  }),
  biological: (id = "compost") => ({
    record: {
      ...base(id, "1.4"),
      method: "biological-waste-treatment",
      dryWasteTonnes: 200,
      recoveredMethaneTonnes: 0.3,
      factors: evidence("biological-waste-kg/t-dry", { ch4: 4, n2o: 0.6 }),
    },
    extra: { treatment: "compost" },
  }),
  livestock: (id = "herd") => ({
    record: {
      ...base(id, "1.4"),
      method: "livestock",
      annualAverageAnimals: 50,
      factors: evidence("livestock-kg/animal/year", { ch4: 100, n2o: 1.5 }),
    },
  }),
  landUse: (id = "grove") => ({ record: { ...base(id, "1.5"), carbonStockChangeTonnes: 3 } }),
  /** 1000 kWh from one supplier at 274.21 g/kWh, one meter period over the year. */
  electricity: (id = "meter-1") => ({
    record: {
      ...base(id, "2.1"),
      supplier: "dei",
      quantity: { mode: "direct", unit: "kWh", value: 1000 },
      factors: evidence("purchased-energy", {
        method: "supplier-residual-mix",
        supplier: "dei",
        co2: 274.21,
        ch4: 0.0052525,
        n2o: 0.0015249,
      }),
    },
    supplierLabel: "ΔΕΗ",
    extra: {
      code: " ΠΑΡ-001 ",
      startDate: "2025-01-01",
      startReading: "0",
      endDate: "2025-12-31",
      endReading: "1000",
    },
  }),
  steam: (id = "steam") => ({
    record: {
      ...base(id, "2.2"),
      energyType: "steam",
      quantity: { mode: "direct", unit: "MWh", value: 2 },
      factors: evidence("purchased-energy", { co2: 200, ch4: 0.01, n2o: 0.001 }),
    },
  }),
};

/**
 * Export items of the specs, with results from the real calculation (which must accept all).
 * @param {SourceSpec[]} specs
 */
export function exportItems(specs) {
  const calculated = calculateRecordedSources(
    specs.map((spec) => spec.record),
    GWP,
    YEAR,
  );
  assert.deepEqual(calculated.issues, [], "the draft's sources calculate");
  return specs.map((spec, index) => ({
    row: spec.record,
    result: calculated.results[index],
    fuel: spec.fuel ?? "",
    label: spec.label ?? `Πηγή ${spec.record.id}`,
    supplierLabel: spec.supplierLabel ?? "",
    uncertainty: spec.uncertainty ?? null,
    extra: spec.extra ?? {},
  }));
}

/**
 * An Article 20 export input of `specs`; `change` edits it before it is returned.
 * @param {SourceSpec[]} specs
 * @param {(input: Record<string, any>) => void} [change]
 */
export function a20Input(specs, change) {
  /** @type {Record<string, any>} */
  const input = {
    year: YEAR,
    article: 20,
    identity: {
      org: "Δοκιμαστική Α.Ε.",
      taxId: TAX_ID,
      registeredOffice: "Λεωφ. Συγγρού 1, Αθήνα",
      kad: "35.11",
      year: YEAR,
    },
    gwp: GWP,
    rows: exportItems(specs),
    adjustments: [],
    adjustmentsConfirmed: true,
  };
  change?.(input);
  return input;
}

/** Rules result of an existing installation. */
export const EXISTING_RULES = Object.freeze({
  status: "existing",
  reason: null,
  unit: "product-t",
  baseYear: 2019,
  targetYear: 2030,
  targetPct: 30,
  reportDuty: "annual-and-initial",
  verificationRequired: true,
});

/**
 * An Article 19 export input of `specs` for an existing installation.
 * @param {SourceSpec[]} specs
 * @param {(input: Record<string, any>) => void} [change]
 */
export function a19Input(specs, change) {
  const input = a20Input(specs);
  input.article = 19;
  input.permit = {
    id: PERMIT_ID,
    group: 9,
    activityCode: "24",
    scopeEvidence: "ΑΕΠΟ και απόφαση υπαγωγής",
  };
  input.rules = { ...EXISTING_RULES };
  input.progress = null;
  change?.(input);
  return input;
}
