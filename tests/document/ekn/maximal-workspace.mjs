// The maximal Article 20 draft of maximal-drafts.mjs as a saved workspace, the file a user loads
// with "Load EKN draft": every source, adjustment, assessment, progress entry and export input
// of that export input typed through the workspace's own operations on the real 2025 pack, so
// the page exports the same draft. Library-bound factors (fuels, electricity suppliers) are the
// pack's; everything the user types is the fixture's.
import assert from "node:assert/strict";
import {
  adjustmentFingerprint,
  itemFingerprint,
} from "../../../document/ekn/export-fingerprint.js";
import { LANDFILL_TYPES } from "../../../document/ekn/special-fields.js";
import { maximalA20 } from "./maximal-drafts.mjs";
import { makeWorkspace } from "./workspace-fixtures.mjs";

/** @param {unknown} value a number of the fixture, as typed */
function typed(value) {
  const text = String(value);
  assert.match(text, /^-?\d+(?:\.\d+)?$/u, "a plain decimal");
  return text;
}

/**
 * What a user types into the source card for an export item's record.
 * @param {Record<string, any>} row the source record
 * @param {string} fuel
 * @returns {{ fields: Record<string, string>, special: Record<string, string | boolean>, gases: Array<Record<string, string>> }}
 */
function sourceForm(row, fuel) {
  /** @type {Record<string, string>} */
  const fields = {
    evidence: row.evidence,
    boundary: row.boundaryStatus,
    boundaryEvidence: row.boundaryEvidence,
    ets: row.etsStatus,
    country: row.country,
  };
  /** @type {Record<string, string | boolean>} */
  const special = {};
  /** @type {Array<Record<string, string>>} */
  let gases = [];
  const quantity = row.quantity ?? {};
  const factors = row.factors ?? {};
  const amount = () =>
    quantity.mode === "stock"
      ? quantity.opening + quantity.purchases - quantity.sales - quantity.closing
      : quantity.value;
  const gasForms = (/** @type {Array<Record<string, any>>} */ list) =>
    list.map((gas) => ({
      group: gas.group,
      ...(gas.group === "hfc" || gas.group === "pfc"
        ? { name: gas.name, gwp: typed(gas.gwp.value) }
        : {}),
      amount: typed(gas.factor?.value ?? gas.massKg),
      source: gas.factor?.source ?? gas.gwp?.source ?? "Μητρώο συντήρησης ψυκτικών",
    }));
  switch (row.category) {
    case "1.1":
    case "1.2":
      Object.assign(fields, {
        fuel,
        unit: quantity.unit,
        amount: typed(amount()),
        bio: typed(row.biogenicFraction),
        bioEvidence: row.biogenicEvidence,
        density: quantity.density ? typed(quantity.density.value) : "",
        densityEvidence: quantity.density?.source ?? "",
      });
      break;
    case "1.3":
      Object.assign(special, {
        processMode: quantity.mode,
        ...(quantity.mode === "direct"
          ? { mass: typed(quantity.value) }
          : Object.fromEntries(
              ["opening", "purchases", "sales", "closing"].map((key) => [
                key,
                typed(quantity[key]),
              ]),
            )),
        co2: typed(factors.co2),
        ch4: typed(factors.ch4),
        n2o: typed(factors.n2o),
        factorSource: factors.source,
      });
      gases = gasForms(row.fluorinatedGases);
      break;
    case "1.4":
      special.method = row.method;
      if (row.method !== "refrigerant-replenishment") special.factorSource = factors.source;
      switch (row.method) {
        case "refrigerant-replenishment":
          gases = gasForms(row.fluorinatedGases);
          break;
        case "municipal-wastewater":
        case "industrial-wastewater":
          Object.assign(special, {
            nitrogenMethod: row.nitrogenMethod,
            load: typed(row.organicLoadTonnes),
            removed: typed(row.removedOrganicLoadTonnes),
            recovered: typed(row.recoveredMethaneTonnes),
            methaneFactor: typed(factors.ch4TonnesPerTonneLoad),
            ...(row.nitrogenMethod === "documented-volume-factor"
              ? {
                  volume: typed(row.volumeM3),
                  volumeFactor: typed(factors.n2oGramsPerM3),
                  nitrogenEvidence: row.nitrogenMethodEvidence,
                }
              : {
                  inflow: typed(row.inflowNitrogenTonnes),
                  outflow: typed(row.outflowNitrogenTonnes),
                  plant: typed(factors.plantN2oNPerTonneN),
                  effluent: typed(factors.effluentN2oNPerTonneN),
                }),
          });
          break;
        case "landfill":
          Object.assign(special, {
            waste: typed(row.wasteTonnes),
            recovered: typed(row.recoveredMethaneTonnes),
            mcf: typed(factors.mcf),
            docDecomposed: typed(factors.docDecomposed),
            methaneFraction: typed(factors.methaneFraction),
            oxidation: typed(factors.oxidation),
            ...Object.fromEntries(
              LANDFILL_TYPES.flatMap((type) => [
                [`mass_${type}`, typed(row.compositionTonnes[type])],
                [`doc_${type}`, typed(factors.docFraction[type])],
              ]),
            ),
          });
          break;
        case "biological-waste-treatment":
          Object.assign(special, {
            dryWaste: typed(row.dryWasteTonnes),
            recovered: typed(row.recoveredMethaneTonnes),
            ch4: typed(factors.ch4),
            n2o: typed(factors.n2o),
          });
          break;
        case "livestock":
          Object.assign(special, {
            animals: typed(row.annualAverageAnimals),
            ch4: typed(factors.ch4),
            n2o: typed(factors.n2o),
          });
          break;
        default:
          assert.fail(`no form for ${row.method}`);
      }
      break;
    case "1.5":
      special.delta = typed(row.carbonStockChangeTonnes);
      break;
    case "2.1":
      Object.assign(fields, {
        supplier: row.supplier,
        unit: quantity.unit,
        amount: typed(quantity.value),
      });
      break;
    case "2.2":
      Object.assign(fields, {
        energyType: row.energyType,
        unit: quantity.unit,
        amount: typed(quantity.value),
        co2: typed(factors.co2),
        ch4: typed(factors.ch4),
        n2o: typed(factors.n2o),
        factorEvidence: factors.source,
      });
      break;
    default:
      assert.fail(`no form for category ${row.category}`);
  }
  return { fields, special, gases };
}

/**
 * An ISO date of an export input, or the input as it is.
 * @param {string} key
 * @param {string} value
 */
const exportValue = (key, value) => (key.endsWith("Date") ? value : value.trim());

/**
 * The maximal Article 20 draft saved by the workspace, with its owner. Loading a draft withdraws
 * its confirmations (adjustments, their double-counting checks and every assessment), so the
 * page confirms them again; the export inputs come back with it.
 * @returns {{ file: Record<string, any>, identity: Record<string, string>, sources: number, adjustments: number, assessments: string[] }}
 */
export function maximalA20Workspace() {
  const input = maximalA20();
  const identity = { ...input.identity, year: String(input.identity.year) };
  const { ws } = makeWorkspace({ identity });
  ws.chooseArticle(20);
  ws.setDraftField("scopeStatus", "confirmed");
  ws.setDraftField("scopeEvidence", "Εταιρική απογραφή 2025");

  /** @type {string[]} */
  const assessments = [];
  /**
   * Records a quantitative uncertainty assessment, to be confirmed once everything is entered.
   * @param {string} id
   * @param {{ mode: string, pct: unknown, evidence: string }} uncertainty
   */
  const assess = (id, uncertainty) => {
    ws.setUncertaintyField(id, "mode", uncertainty.mode);
    ws.setUncertaintyField(id, "pct", typed(uncertainty.pct));
    ws.setUncertaintyField(id, "evidence", uncertainty.evidence);
    assessments.push(id);
  };
  /** @type {Map<string, Record<string, string>>} export inputs by source ID */
  const extras = new Map();
  for (const item of input.rows) {
    const source = /** @type {any} */ (ws.addSource(item.row.category));
    const { fields, special, gases } = sourceForm(item.row, item.fuel);
    for (const [key, value] of Object.entries({ label: item.label, ...fields })) {
      ws.setSourceField(source.id, key, value);
    }
    for (const [key, value] of Object.entries(special)) ws.setSpecialField(source.id, key, value);
    if (item.row.category === "1.3")
      ws.setSpecialField(source.id, "noFluorinated", gases.length === 0);
    gases.forEach((gas, index) => {
      ws.addGas(source.id);
      for (const [key, value] of Object.entries(gas)) ws.setGasField(source.id, index, key, value);
    });
    if (item.uncertainty) assess(`source:${source.id}`, item.uncertainty);
    extras.set(source.id, item.extra);
  }
  for (const category of Object.keys(ws.state.drafts[20].coverage)) {
    ws.setCoverage(category, "status", "recorded");
    ws.setCoverage(category, "evidence", "Ελέγχθηκε με τον υπεύθυνο εγκατάστασης");
  }

  for (const entry of input.adjustments) {
    const adjustment = /** @type {any} */ (ws.addAdjustment());
    ws.setAdjustmentField(adjustment.id, "kind", entry.kind);
    ws.setAdjustmentField(adjustment.id, "claimId", entry.claimId);
    ws.setAdjustmentField(adjustment.id, "amount", typed(entry.amount));
    ws.setAdjustmentField(adjustment.id, "evidence", entry.evidence);
    ws.setAdjustmentField(adjustment.id, "confirmed", true);
    ws.setAdjustmentField(adjustment.id, "noDoubleCount", true);
    if (entry.uncertainty) assess(`adjustment:${adjustment.id}`, entry.uncertainty);
  }
  const progress = input.progress;
  for (const [key, value] of Object.entries({
    baselineYear: typed(progress.baselineYear),
    baselineNet: typed(progress.baselineNet),
    baselineEvidence: progress.baselineEvidence,
    currentEvidence: progress.currentEvidence,
    targetPct: typed(progress.target.pct),
    targetYear: typed(progress.target.year),
    targetEvidence: progress.target.evidence,
  })) {
    ws.setProgress(key, value);
  }
  for (const id of assessments) assert.ok(ws.confirmUncertainty(id), `${id} is confirmed`);
  ws.setAdjustmentReview(true);

  // The export inputs, typed for the sources and adjustments as the export step draws them.
  const drawn = ws.exportInput(false);
  assert.equal(drawn.rows.length, input.rows.length, "every source calculates");
  for (const item of drawn.rows) {
    const fingerprint = itemFingerprint(item);
    ws.exportInputsFor(item.row.id, fingerprint);
    for (const [key, value] of Object.entries(extras.get(item.row.id) ?? {})) {
      ws.setExportInput(item.row.id, fingerprint, key, exportValue(key, value));
    }
  }
  drawn.adjustments.forEach((/** @type {any} */ adjustment, /** @type {number} */ at) => {
    const key = `adjustment:${adjustment.id}`;
    const fingerprint = adjustmentFingerprint(adjustment);
    ws.exportInputsFor(key, fingerprint);
    ws.setExportInput(key, fingerprint, "gas", input.adjustments[at].gas);
  });
  return {
    file: ws.snapshot(),
    identity,
    sources: drawn.rows.length,
    adjustments: drawn.adjustments.length,
    assessments,
  };
}
