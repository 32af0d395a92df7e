// A special form (industrial processes, fugitive emissions, land use) read into the fields of a
// source record. Each factor set is tagged with the reporting year, the form's factor source and
// its unit tag; the calculation checks every value.

import { fail } from "./code-failure.js";
import { decimalEntry } from "./decimal-entry.js";
import { LANDFILL_TYPES } from "./special-fields.js";

/** @typedef {import("./draft-forms.js").SpecialForm} SpecialForm */
/** @typedef {import("./draft-forms.js").GasForm} GasForm */

/**
 * @param {GasForm[]} gases
 * @param {number} year
 * @param {"process" | "replenishment"} form
 * @param {boolean} noFluorinated
 */
function fluorinatedGases(gases, year, form, noFluorinated) {
  if (form === "process") {
    if (noFluorinated && gases.length > 0) fail("contradictory-fluorinated-list");
    if (!noFluorinated && gases.length === 0) fail("confirm-fluorinated-coverage");
  }
  return gases.map((gas) => {
    if (gas.source.trim() === "") fail("missing-gas-evidence");
    const fixed = gas.group === "sf6" || gas.group === "nf3";
    /** @type {Record<string, unknown>} */
    const entry = { group: gas.group, name: fixed ? gas.group.toUpperCase() : gas.name };
    const amount = decimalEntry(gas.amount);
    if (form === "process") {
      entry.factor = { year, source: gas.source, unit: "kg/t", value: amount };
    } else {
      entry.massKg = amount;
    }
    if (!fixed) {
      entry.gwp = {
        year,
        source: gas.source,
        unit: "kg CO2e/kg gas",
        value: decimalEntry(gas.gwp),
      };
    }
    return entry;
  });
}

/**
 * @param {string} category "1.3", "1.4" or "1.5"
 * @param {SpecialForm} special
 * @param {number} year
 * @returns {Record<string, unknown>} fields that override the common ones
 */
export function normaliseSpecial(category, special, year) {
  /** @param {string} key */
  const number = (key) => decimalEntry(special[key]);
  /**
   * @param {string} unit
   * @param {Record<string, unknown>} values
   */
  const factors = (unit, values) => ({ year, source: special.factorSource, unit, ...values });

  if (category === "1.5") {
    return { carbonStockChangeTonnes: decimalEntry(special.delta, true) };
  }
  if (category === "1.3") {
    const mode = special.processMode;
    const quantity =
      mode === "direct"
        ? { mode, unit: "t", value: number("mass") }
        : {
            mode,
            unit: "t",
            opening: number("opening"),
            purchases: number("purchases"),
            sales: number("sales"),
            closing: number("closing"),
          };
    return {
      quantity,
      factors: factors("process", { co2: number("co2"), ch4: number("ch4"), n2o: number("n2o") }),
      fluorinatedGases: fluorinatedGases(special.gases, year, "process", special.noFluorinated),
    };
  }
  const method = special.method;
  switch (method) {
    case "refrigerant-replenishment":
      return {
        method,
        fluorinatedGases: fluorinatedGases(special.gases, year, "replenishment", false),
      };
    case "municipal-wastewater":
    case "industrial-wastewater": {
      const industrial = method === "industrial-wastewater";
      const volume = industrial && special.nitrogenMethod === "documented-volume-factor";
      const common = {
        method,
        organicLoadTonnes: number("load"),
        removedOrganicLoadTonnes: number("removed"),
        recoveredMethaneTonnes: number("recovered"),
      };
      const tag = industrial ? "wastewater-COD" : "wastewater-BOD";
      const methane = { ch4TonnesPerTonneLoad: number("methaneFactor") };
      return volume
        ? {
            ...common,
            nitrogenMethod: "documented-volume-factor",
            volumeM3: number("volume"),
            nitrogenMethodEvidence: special.nitrogenEvidence,
            factors: factors(tag, { ...methane, n2oGramsPerM3: number("volumeFactor") }),
          }
        : {
            ...common,
            nitrogenMethod: "measured-loads",
            inflowNitrogenTonnes: number("inflow"),
            outflowNitrogenTonnes: number("outflow"),
            factors: factors(tag, {
              ...methane,
              plantN2oNPerTonneN: number("plant"),
              effluentN2oNPerTonneN: number("effluent"),
            }),
          };
    }
    case "landfill":
      return {
        method,
        wasteTonnes: number("waste"),
        compositionTonnes: Object.fromEntries(
          LANDFILL_TYPES.map((type) => [type, number(`mass_${type}`)]),
        ),
        recoveredMethaneTonnes: number("recovered"),
        factors: factors("landfill-DOC", {
          docFraction: Object.fromEntries(
            LANDFILL_TYPES.map((type) => [type, number(`doc_${type}`)]),
          ),
          mcf: number("mcf"),
          docDecomposed: number("docDecomposed"),
          methaneFraction: number("methaneFraction"),
          oxidation: number("oxidation"),
        }),
      };
    case "biological-waste-treatment":
      return {
        method,
        dryWasteTonnes: number("dryWaste"),
        recoveredMethaneTonnes: number("recovered"),
        factors: factors("biological-waste-kg/t-dry", { ch4: number("ch4"), n2o: number("n2o") }),
      };
    case "livestock":
      return {
        method,
        annualAverageAnimals: number("animals"),
        factors: factors("livestock-kg/animal/year", { ch4: number("ch4"), n2o: number("n2o") }),
      };
    default:
      return fail("unsupported-special-method");
  }
}
