// Small valid source records of every category and 1.4 method, for the reporting year 2024. Each
// test takes a fresh copy and changes what it needs.

export const YEAR = 2024;

/** @param {string | undefined} unit @param {Record<string, unknown>} values */
export const evidence = (unit, values) => ({
  year: YEAR,
  source: "Test evidence",
  ...(unit === undefined ? {} : { unit }),
  ...values,
});

export const GWP = evidence(undefined, { co2: 1, ch4: 28, n2o: 265, sf6: 23500, nf3: 16100 });

const base = (id, category) => ({ id, category, year: YEAR, evidence: "Invoices 2024" });

const FIXTURES = {
  /** 8 t of stationary diesel by stock balance: 10 + 2 - 1 - 3. */
  stationary: () => ({
    ...base("boiler", "1.1"),
    quantity: {
      mode: "stock",
      unit: "t",
      purchases: 10,
      opening: 2,
      sales: 1,
      closing: 3,
      ncv: evidence("TJ/t", { value: 0.0428 }),
    },
    factors: evidence("combustion", { co2: 73.78, ch4: 3, n2o: 0.6 }),
    biogenicFraction: 0,
    biogenicEvidence: "Fossil fuel",
  }),
  /** 1000 L of passenger diesel. */
  mobile: () => ({
    ...base("fleet", "1.2"),
    quantity: {
      mode: "direct",
      unit: "L",
      value: 1000,
      ncv: evidence("TJ/t", { value: 0.04275 }),
      density: evidence("kg/L", { value: 0.8325 }),
    },
    factors: evidence("combustion", { co2: 73.23, ch4: 0.03, n2o: 3.06 }),
    biogenicFraction: 0,
    biogenicEvidence: "Fossil fuel",
  }),
  electricity: () => ({
    ...base("meter-1", "2.1"),
    supplier: "dei",
    quantity: { mode: "direct", unit: "kWh", value: 1000 },
    factors: evidence("purchased-energy", {
      method: "supplier-residual-mix",
      supplier: "dei",
      co2: 274.21,
      ch4: 0,
      n2o: 0,
    }),
  }),
  steam: () => ({
    ...base("steam", "2.2"),
    energyType: "steam",
    quantity: { mode: "direct", unit: "kWh", value: 2000 },
    factors: evidence("purchased-energy", { co2: 200, ch4: 0.01, n2o: 0.001 }),
  }),
  /** 100 t produced: 100 sold + 15 closing - 10 opening - 5 bought. */
  process: () => ({
    ...base("kiln", "1.3"),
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
  }),
  refrigerant: () => ({
    ...base("chillers", "1.4"),
    method: "refrigerant-replenishment",
    fluorinatedGases: [
      {
        group: "hfc",
        name: "R-410A",
        massKg: 10,
        gwp: evidence("kg CO2e/kg gas", { value: 2000 }),
      },
      { group: "hfc", name: "R-404A", massKg: 2, gwp: evidence("kg CO2e/kg gas", { value: 4000 }) },
      { group: "pfc", name: "PFC-14", massKg: 1, gwp: evidence("kg CO2e/kg gas", { value: 7000 }) },
      { group: "sf6", name: "SF6", massKg: 0.5 },
      { group: "nf3", name: "nf3", massKg: 0.1 },
    ],
  }),
  municipal: () => ({
    ...base("town-plant", "1.4"),
    method: "municipal-wastewater",
    organicLoadTonnes: 100,
    removedOrganicLoadTonnes: 20,
    recoveredMethaneTonnes: 5,
    nitrogenMethod: "measured-loads",
    inflowNitrogenTonnes: 10,
    outflowNitrogenTonnes: 4,
    factors: evidence("wastewater-BOD", {
      ch4TonnesPerTonneLoad: 0.15,
      plantN2oNPerTonneN: 0.016,
      effluentN2oNPerTonneN: 0.005,
    }),
  }),
  industrial: () => ({
    ...base("factory-plant", "1.4"),
    method: "industrial-wastewater",
    organicLoadTonnes: 50,
    removedOrganicLoadTonnes: 10,
    recoveredMethaneTonnes: 0,
    nitrogenMethod: "documented-volume-factor",
    nitrogenMethodEvidence: "Plant operator's measurement report",
    volumeM3: 100000,
    factors: evidence("wastewater-COD", { ch4TonnesPerTonneLoad: 0.2, n2oGramsPerM3: 3 }),
  }),
  landfill: () => ({
    ...base("landfill", "1.4"),
    method: "landfill",
    wasteTonnes: 100,
    compositionTonnes: { paper: 20, textiles: 5, food: 40, green: 15, wood: 10, sludge: 10 },
    recoveredMethaneTonnes: 2,
    factors: evidence("landfill-DOC", {
      docFraction: { paper: 0.4, textiles: 0.24, food: 0.15, green: 0.2, wood: 0.43, sludge: 0.05 },
      mcf: 1,
      docDecomposed: 0.5,
      methaneFraction: 0.5,
      oxidation: 0.1,
    }),
  }),
  biological: () => ({
    ...base("compost", "1.4"),
    method: "biological-waste-treatment",
    dryWasteTonnes: 200,
    recoveredMethaneTonnes: 0.3,
    factors: evidence("biological-waste-kg/t-dry", { ch4: 4, n2o: 0.24 }),
  }),
  livestock: () => ({
    ...base("herd", "1.4"),
    method: "livestock",
    annualAverageAnimals: 50,
    factors: evidence("livestock-kg/animal/year", { ch4: 100, n2o: 1.5 }),
  }),
  landUse: () => ({ ...base("forest", "1.5"), carbonStockChangeTonnes: 3 }),
};

/**
 * A fresh valid record of the named kind, changed by `change`.
 * @param {keyof typeof FIXTURES} kind
 * @param {(record: any) => unknown} [change]
 */
export function record(kind, change) {
  const value = FIXTURES[kind]();
  change?.(value);
  return value;
}
