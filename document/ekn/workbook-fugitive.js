// Category 1.4 into sheet 8, one table per method. Every factor the workbook keeps fixed must be
// the one the source was calculated with, and the recorded result must be what the workbook's
// formulas give, so the exported file recalculates to the workspace's figures.
import { FGASES } from "./categories.js";
import { fail } from "./code-failure.js";
import { isObject } from "./source-checks.js";
import { decimalInput, isCellText, isClose, isNonNegative } from "./export-values.js";
import { writeRowUncertainty } from "./workbook-row-uncertainty.js";
import {
  BIOLOGICAL_TREATMENTS,
  DRY_SLUDGE_TO_BOD,
  EFFLUENT_NITROGEN_FACTOR,
  INDUSTRIES,
  LANDFILL_DOC,
  LANDFILL_DOC_DECOMPOSED,
  LANDFILL_METHANE_FRACTION,
  LANDFILL_SITES,
  LANDFILL_TYPES,
  PLANT_LABELS,
  plantNitrogenFactor,
  SHEET,
  VOLUME_METHOD_INDUSTRIES,
  VOLUME_N2O_GRAMS_PER_M3,
  WASTEWATER_METHANE,
} from "./workbook-template.js";

/** @typedef {import("./workbook-context.js").MappingContext} MappingContext */
/** @typedef {import("./workbook-context.js").ExportSource} ExportSource */

const SHEET_FUGITIVE = SHEET.fugitive;
/** GWP column of each gas group in the refrigerant table. */
const GWP_COLUMNS = Object.freeze({ hfc: "G", pfc: "I", sf6: "K", nf3: "M" });

/**
 * @param {MappingContext} context
 * @param {number} start first row of the method's table
 * @param {[string, string | number][]} values column → value
 * @param {[string, string]} uncertaintyColumns
 * @param {unknown} uncertainty
 */
function writeRow({ cells }, start, values, uncertaintyColumns, uncertainty) {
  const r = cells.nextRow(SHEET_FUGITIVE, start);
  for (const [column, value] of values) cells.set(SHEET_FUGITIVE, `${column}${r}`, value);
  writeRowUncertainty(cells, SHEET_FUGITIVE, r, uncertaintyColumns, uncertainty);
}

/** @param {unknown} value */
const isPositive = (value) => isNonNegative(value) && value > 0;

/** @param {MappingContext} context @param {ExportSource} source */
function mapRefrigerants(context, { item, row, label }) {
  const gases = row.fluorinatedGases;
  if (!Array.isArray(gases) || gases.length === 0) fail("missing-refrigerant-gases");
  const checked = gases.map((gas) => {
    if (
      !isObject(gas) ||
      !FGASES.includes(gas.group) ||
      !isCellText(gas.name) ||
      !isNonNegative(gas.massKg)
    ) {
      fail("invalid-refrigerant");
    }
    const group = /** @type {keyof typeof GWP_COLUMNS} */ (gas.group);
    const fixed = group === "sf6" || group === "nf3";
    const gwp = fixed ? context.gwp[group] : isObject(gas.gwp) ? gas.gwp.value : undefined;
    if (!isPositive(gwp)) fail("invalid-refrigerant");
    return { group, name: gas.name, massKg: gas.massKg, gwp };
  });
  for (const { group, name, massKg, gwp } of checked) {
    /** @type {[string, string | number][]} */
    const values = [
      ["D", label],
      ["E", name],
      ["F", massKg],
    ];
    for (const [other, column] of Object.entries(GWP_COLUMNS))
      values.push([column, other === group ? gwp : 0]);
    writeRow(context, 11, values, ["P", "Q"], item.uncertainty);
  }
}

/** @param {MappingContext} context @param {ExportSource} source */
function mapWastewater(context, { item, row, result, extra, label }) {
  const method = /** @type {keyof typeof WASTEWATER_METHANE} */ (row.method);
  const industrial = method === "industrial-wastewater";
  const plants = WASTEWATER_METHANE[method];
  const plant = extra.plantType;
  if (typeof plant !== "string" || !Object.hasOwn(plants, plant))
    fail("wastewater-template-methane-factor");
  const methaneFactor = plants[/** @type {keyof typeof plants} */ (plant)];
  const factors = isObject(row.factors) ? row.factors : {};
  if (!isClose(factors.ch4TonnesPerTonneLoad, methaneFactor))
    fail("wastewater-template-methane-factor");

  const load = row.organicLoadTonnes;
  const removed = row.removedOrganicLoadTonnes;
  const recovered = row.recoveredMethaneTonnes;
  const volumeMethod = row.nitrogenMethod === "documented-volume-factor";
  const loads = volumeMethod
    ? [load, removed, recovered, row.volumeM3]
    : [load, removed, recovered, row.inflowNitrogenTonnes, row.outflowNitrogenTonnes];
  if (!loads.every(isNonNegative)) fail("wastewater-loads-required");
  if (plant !== "anaerobic" && recovered !== 0) fail("wastewater-recovery-method");

  const plantFactor = plantNitrogenFactor(plant);
  if (volumeMethod) {
    if (!industrial || !isClose(factors.n2oGramsPerM3, VOLUME_N2O_GRAMS_PER_M3))
      fail("wastewater-template-nitrogen-factor");
  } else if (
    row.nitrogenMethod !== "measured-loads" ||
    !isClose(factors.plantN2oNPerTonneN, plantFactor) ||
    !isClose(factors.effluentN2oNPerTonneN, EFFLUENT_NITROGEN_FACTOR)
  ) {
    fail("wastewater-template-nitrogen-factor");
  }
  const ch4 = (load - removed) * methaneFactor - recovered;
  const n2o = volumeMethod
    ? (row.volumeM3 * VOLUME_N2O_GRAMS_PER_M3) / 1_000_000
    : (44 / 28) *
      (plantFactor * row.inflowNitrogenTonnes +
        EFFLUENT_NITROGEN_FACTOR * row.outflowNitrogenTonnes);
  if (!isClose(result.ch4Tonnes, ch4) || !isClose(result.n2oTonnes, n2o))
    fail("wastewater-result-mismatch");

  const plantLabel = PLANT_LABELS[/** @type {keyof typeof PLANT_LABELS} */ (plant)];
  if (industrial) {
    const industry = extra.industry;
    const production = decimalInput(extra.productionTonnes);
    if (!INDUSTRIES.includes(industry) || production === undefined)
      fail("wastewater-industry-production");
    if (volumeMethod && !VOLUME_METHOD_INDUSTRIES.includes(industry))
      fail("wastewater-volume-industry-mismatch");
    /** @type {[string, string | number][]} */
    const values = [
      ["D", label],
      ["E", plantLabel],
      ["F", industry],
      ["G", production],
      ["H", load],
      ["J", removed],
      ["K", recovered],
    ];
    if (volumeMethod) values.push(["I", row.volumeM3]);
    else values.push(["N", row.inflowNitrogenTonnes], ["O", row.outflowNitrogenTonnes]);
    writeRow(context, 46, values, ["T", "U"], item.uncertainty);
    return;
  }
  // The workbook derives the removed BOD from the dry sludge, so the two must agree.
  const drySludge = decimalInput(extra.drySludgeTonnes);
  if (drySludge === undefined || !isClose(DRY_SLUDGE_TO_BOD * drySludge, removed))
    fail("wastewater-dry-sludge-mismatch");
  writeRow(
    context,
    30,
    [
      ["D", label],
      ["E", plantLabel],
      ["F", load],
      ["H", drySludge],
      ["I", recovered],
      ["L", row.inflowNitrogenTonnes],
      ["M", row.outflowNitrogenTonnes],
    ],
    ["R", "S"],
    item.uncertainty,
  );
}

/** @param {MappingContext} context @param {ExportSource} source */
function mapLandfill(context, { item, row, result, extra, label }) {
  const disposal = extra.disposal;
  if (disposal !== "managed" && disposal !== "unmanaged") fail("landfill-template-factors");
  const site = LANDFILL_SITES[/** @type {keyof typeof LANDFILL_SITES} */ (disposal)];
  const factors = isObject(row.factors) ? row.factors : {};
  const doc = factors.docFraction;
  if (
    !isClose(factors.mcf, site.mcf) ||
    !isClose(factors.oxidation, site.oxidation) ||
    !isClose(factors.docDecomposed, LANDFILL_DOC_DECOMPOSED) ||
    !isClose(factors.methaneFraction, LANDFILL_METHANE_FRACTION) ||
    !isObject(doc) ||
    LANDFILL_TYPES.some((type) => !isClose(doc[type], LANDFILL_DOC[type]))
  ) {
    fail("landfill-template-factors");
  }
  const total = row.wasteTonnes;
  const composition = isObject(row.compositionTonnes) ? row.compositionTonnes : {};
  const masses = LANDFILL_TYPES.map((type) => composition[type]);
  if (
    !isPositive(total) ||
    !masses.every(isNonNegative) ||
    !isClose(
      masses.reduce((sum, mass) => sum + mass, 0),
      total,
    )
  ) {
    fail("landfill-composition-mismatch");
  }
  // That workbook reads a numeric zero as a missing share and fills in a default one.
  if (context.article === 19 && !masses.every(isPositive))
    fail("a19-landfill-zero-template-review");
  const recovered = row.recoveredMethaneTonnes;
  let carbon = 0;
  LANDFILL_TYPES.forEach((type, index) => {
    carbon += masses[index] * LANDFILL_DOC[type];
  });
  const potential =
    carbon * site.mcf * LANDFILL_DOC_DECOMPOSED * LANDFILL_METHANE_FRACTION * (16 / 12);
  const ch4 = (potential - recovered) * (1 - site.oxidation);
  if (!isNonNegative(recovered) || !(ch4 >= 0) || !isClose(ch4, result.ch4Tonnes))
    fail("landfill-result-mismatch");
  /** @type {[string, string | number][]} */
  const values = [
    ["D", label],
    ["E", site.label],
  ];
  "FGHIJK".split("").forEach((column, index) => values.push([column, masses[index]]));
  values.push(["L", total], ["M", recovered]);
  writeRow(context, 64, values, ["P", "Q"], item.uncertainty);
}

/** @param {MappingContext} context @param {ExportSource} source */
function mapBiological(context, { item, row, extra, label }) {
  const treatment = extra.treatment;
  if (treatment !== "compost" && treatment !== "digestion")
    fail("biological-treatment-template-factor-mismatch");
  const template =
    BIOLOGICAL_TREATMENTS[/** @type {keyof typeof BIOLOGICAL_TREATMENTS} */ (treatment)];
  const factors = isObject(row.factors) ? row.factors : {};
  if (
    !isNonNegative(row.dryWasteTonnes) ||
    !isNonNegative(row.recoveredMethaneTonnes) ||
    !isNonNegative(factors.ch4) ||
    factors.n2o !== template.n2o
  ) {
    fail("biological-treatment-template-factor-mismatch");
  }
  writeRow(
    context,
    81,
    [
      ["D", label],
      ["E", template.label],
      ["F", row.dryWasteTonnes],
      ["G", row.recoveredMethaneTonnes],
      ["H", factors.ch4],
    ],
    ["M", "N"],
    item.uncertainty,
  );
}

/** @param {MappingContext} context @param {ExportSource} source */
function mapLivestock(context, { item, row, label }) {
  const factors = isObject(row.factors) ? row.factors : {};
  if (
    !isNonNegative(row.annualAverageAnimals) ||
    !isNonNegative(factors.ch4) ||
    !isNonNegative(factors.n2o) ||
    !isCellText(factors.source)
  ) {
    fail("invalid-livestock-source");
  }
  writeRow(
    context,
    97,
    [
      ["D", label],
      ["E", row.annualAverageAnimals],
      ["F", factors.ch4],
      ["G", factors.source],
      ["I", factors.n2o],
      ["J", factors.source],
    ],
    ["M", "N"],
    item.uncertainty,
  );
}

/** @type {Record<string, (context: MappingContext, source: ExportSource) => void>} */
export const FUGITIVE_METHODS = Object.freeze({
  "refrigerant-replenishment": mapRefrigerants,
  "municipal-wastewater": mapWastewater,
  "industrial-wastewater": mapWastewater,
  landfill: mapLandfill,
  "biological-waste-treatment": mapBiological,
  livestock: mapLivestock,
});
