// The maximal climate-law drafts of the workbook benchmarks, as export inputs of the mappings.
// Article 20: 80 sources, five in each of its 16 tables, uncertainty wherever the template
// takes it, removals and storage up to their note limit, progress with a voluntary target.
// Article 19: 70 sources in its 14 tables, all four adjustment kinds, an existing installation's
// comparison.
import { a19Input, a20Input, SOURCES } from "./export-drafts.mjs";

/** The large synthetic workbooks they go into: 2,000,000 bytes, about 10 MB of formula rows. */
export const LARGE_TEMPLATE = Object.freeze({ bytes: 2_000_000, formulaBytes: 10_000_000 });

/** @param {string} evidence */
const quantitative = (evidence) => ({ mode: "quantitative", pct: 7.5, evidence, confirmed: true });

/**
 * Five sources of `make`, each with its own ID and `change` applied.
 * @param {string} name
 * @param {(id: string) => Record<string, any>} make
 * @param {(spec: Record<string, any>, index: number) => void} [change]
 */
function five(name, make, change) {
  return Array.from({ length: 5 }, (_, index) => {
    const spec = make(`${name}-${index + 1}`);
    change?.(spec, index);
    return spec;
  });
}

/** @param {boolean} article19 the 14 tables of Article 19, or the 16 of Article 20 */
export function maximalSources(article19) {
  const assessed = (/** @type {Record<string, any>} */ spec) => {
    spec.uncertainty = quantitative(`Τεκμηρίωση αβεβαιότητας ${spec.record.id}`);
  };
  const ets = (/** @type {Record<string, any>} */ spec) => {
    spec.record.etsStatus = "ets";
    assessed(spec);
  };
  const fleet = (/** @type {string} */ fuel) => (/** @type {Record<string, any>} */ spec) => {
    spec.fuel = fuel;
    spec.extra = { ...spec.extra, vehicleId: `${spec.record.id} ΥΖΒ-1234` };
    assessed(spec);
  };
  const meter = (/** @type {Record<string, any>} */ spec, /** @type {number} */ index) => {
    spec.extra = { ...spec.extra, code: `ΠΑΡ-${index + 1}` };
    assessed(spec);
  };
  // Article 20 leaves livestock out of its summary uncertainty, so category 1.4 stays unassessed.
  const fugitive = article19 ? assessed : () => {};
  return [
    ...(article19 ? [] : five("ets-gas", SOURCES.gas, ets)),
    ...five("oil", SOURCES.oil, assessed),
    ...five("car", SOURCES.car, fleet("cardiesel")),
    ...five("van", SOURCES.car, fleet("vandiesel")),
    ...five("machine", SOURCES.car, fleet("machdiesel")),
    ...(article19 ? [] : five("ets-kiln", SOURCES.process, ets)),
    ...five("kiln", SOURCES.process, assessed),
    ...five("chiller", SOURCES.refrigerant, (spec) => {
      spec.record.fluorinatedGases = spec.record.fluorinatedGases.slice(0, 1);
      fugitive(spec);
    }),
    ...five("town", SOURCES.municipal, fugitive),
    ...five("dairy", SOURCES.industrial, fugitive),
    ...five("landfill", SOURCES.landfill, fugitive),
    ...five("compost", SOURCES.biological, fugitive),
    ...five("herd", SOURCES.livestock, fugitive),
    ...five("grove", SOURCES.landUse, assessed),
    ...five("meter", SOURCES.electricity, meter),
    ...five("steam", SOURCES.steam, assessed),
  ];
}

/**
 * Adjustments of `kind` whose note lines fill nearly 2,000 characters.
 * @param {string} kind
 * @param {number} count
 * @param {Record<string, unknown>} fields
 */
function adjustments(kind, count, fields) {
  return Array.from({ length: count }, (_, index) => ({
    id: `${kind}-${index + 1}`,
    claimId: `${kind.toUpperCase()}-2025-${String(index + 1).padStart(3, "0")}`,
    kind,
    amount: 0.01 * (index + 1),
    unit: "t CO2e",
    year: 2025,
    evidence: "Πιστοποιητικό επαλήθευσης και μητρώο",
    confirmed: true,
    noDoubleCount: true,
    ...fields,
  }));
}

export const maximalA20 = () =>
  a20Input(maximalSources(false), (input) => {
    const uncertainty = quantitative("Εκτίμηση");
    input.adjustments = [
      ...adjustments("removal", 18, { gas: "co2", uncertainty }),
      ...adjustments("storage", 18, { gas: "co2", uncertainty }),
    ];
    input.progress = {
      baselineYear: 2021,
      baselineNet: 12000,
      baselineEvidence: "Επαληθευμένη απογραφή 2021",
      currentEvidence: "Απογραφή 2025",
      target: { pct: 40, year: 2030, evidence: "Απόφαση διοικητικού συμβουλίου" },
      comparable: true,
    };
  });

export const maximalA19 = () =>
  a19Input(maximalSources(true), (input) => {
    const uncertainty = quantitative("Εκτίμηση");
    input.adjustments = [
      ...adjustments("removal", 15, { gas: "co2", uncertainty }),
      ...adjustments("storage", 15, { gas: "ch4", uncertainty }),
      ...adjustments("carbon-credit", 15, { gas: "co2", uncertainty: null }),
      ...adjustments("energy-certificate", 1, { unit: "MWh", amount: 0.004, uncertainty: null }),
    ];
    input.progress = {
      baselineNet: 15000,
      baselineQuantity: 9000,
      currentQuantity: 9500,
      baselineEvidence: "Απογραφή 2019",
      currentEvidence: "Απογραφή 2025",
      comparable: true,
      recalculated: false,
    };
  });
