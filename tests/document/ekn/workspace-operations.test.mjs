// The changes the screens ask for: forms built in field order, permit drafts, transfers and
// allocations with their acceptance rules and post-confirmation checks, and the figures of the
// Targets and Results steps.
import { test } from "node:test";
import assert from "node:assert/strict";

import {
  blankDraft,
  blankSource,
  draftHasWork,
  SOURCE_TEXT_FIELDS,
} from "../../../document/ekn/draft-forms.js";
import { SPECIAL_FIELD_KEYS, specialFields } from "../../../document/ekn/special-fields.js";
import {
  addSource,
  cover,
  generalRow,
  identify,
  makeWorkspace,
  OWNER,
  readyDraft,
} from "./workspace-fixtures.mjs";

const ELECTRIC = generalRow("electric", "50000", "kWh", { supplier: "dei" });
const GAS = generalRow("gas", "120000", "kWh NCV");
const OIL = generalRow("oil", "10", "t");

test("blank forms carry the fields in their order; a draft has work once it differs", () => {
  assert.deepEqual(Object.keys(blankDraft(20)), [
    "article",
    "scopeStatus",
    "scopeEvidence",
    "permitId",
    "permitClass",
    "group",
    "activityCode",
    "etsStatus",
    "operationBasis",
    "operationDate",
    "electrifiedDate",
    "waterConnectedDate",
    "qualifyingHotel",
    "electricityOnly",
    "electricityOnlyEvidence",
    "exclusionReason",
    "rows",
    "coverage",
    "adjustmentsConfirmed",
    "adjustmentRecords",
    "progress",
    "uncertainty",
  ]);
  const special = blankSource("source-1-1", "1.4");
  assert.deepEqual(Object.keys(special), ["id", "category", ...SOURCE_TEXT_FIELDS, "special"]);
  assert.equal(blankSource("s", "2.1").unit, "kWh");
  assert.equal(blankSource("s", "1.2").unit, "kWh NCV");
  assert.equal("special" in blankSource("s", "2.2"), false);
  assert.deepEqual(Object.keys(/** @type {any} */ (special.special)).slice(0, 7), [
    "method",
    "processMode",
    "nitrogenMethod",
    "factorSource",
    "noFluorinated",
    "gases",
    "delta",
  ]);
  const draft = blankDraft(19);
  assert.equal(draftHasWork(draft), false);
  draft.progress.targetYear = "2030";
  assert.equal(draftHasWork(draft), true);
});

test("special fields by category and method, in both languages", () => {
  const keys = (category, special) => specialFields(category, special).map((field) => field.key);
  assert.deepEqual(keys("1.5", {}), ["delta"]);
  assert.deepEqual(keys("1.3", { processMode: "direct" }), ["mass", "co2", "ch4", "n2o"]);
  assert.deepEqual(keys("1.3", { processMode: "consumption-balance" }).slice(0, 4), [
    "opening",
    "purchases",
    "sales",
    "closing",
  ]);
  const industrial = specialFields("1.4", {
    method: "industrial-wastewater",
    nitrogenMethod: "documented-volume-factor",
  });
  assert.deepEqual(
    industrial
      .map((field) => [field.key, field.en, field.el])
      .slice(0, 1)
      .concat(industrial.slice(-3).map((field) => [field.key, field.en, field.el])),
    [
      ["load", "Incoming COD (t)", "Εισερχόμενο COD (t)"],
      ["volume", "Wastewater volume (m³)", "Όγκος λυμάτων (m³)"],
      ["volumeFactor", "N₂O factor (g/m³)", "Συντελεστής N₂O (g/m³)"],
      ["nitrogenEvidence", "Volume method evidence", "Τεκμηρίωση μεθόδου όγκου"],
    ],
  );
  const municipal = specialFields("1.4", {
    method: "municipal-wastewater",
    nitrogenMethod: "documented-volume-factor",
  });
  assert.equal(municipal[3].en, "CH₄ factor (t CH₄/t BOD, B₀ × MCF)");
  assert.ok(
    municipal.some((field) => field.key === "inflow"),
    "municipal always measures loads",
  );
  const landfill = specialFields("1.4", { method: "landfill" });
  assert.deepEqual(
    landfill.slice(1, 3).map((field) => [field.key, field.en, field.el]),
    [
      ["mass_paper", "Paper (t)", "Χαρτί (t)"],
      ["doc_paper", "Paper DOC fraction (0–1)", "Χαρτί κλάσμα DOC (0–1)"],
    ],
  );
  assert.equal(landfill.length, 18);
  assert.deepEqual(keys("1.4", { method: "refrigerant-replenishment" }), []);
  // every field a special source shows is stored by its form
  for (const method of [
    "municipal-wastewater",
    "industrial-wastewater",
    "landfill",
    "biological-waste-treatment",
    "livestock",
  ]) {
    for (const key of keys("1.4", { method })) assert.ok(SPECIAL_FIELD_KEYS.includes(key), key);
  }
});

test("IDs come from the clock and a running number; edits clear the status", async () => {
  const { ws } = makeWorkspace();
  const first = /** @type {any} */ (ws.addSource("1.1"));
  const second = /** @type {any} */ (ws.addSource("1.1"));
  assert.match(first.id, /^source-1766000000000-1$/);
  assert.match(second.id, /^source-1766000000001-2$/);
  assert.match(/** @type {any} */ (ws.addInstallation()).id, /^site-\d+-3$/);
  assert.match(/** @type {any} */ (ws.addAdjustment()).id, /^adjustment-\d+-4$/);
  await ws.removeInstallation("none");
  ws.state.status = { en: "x", el: "x" };
  ws.setSourceField(first.id, "label", "Boiler");
  assert.equal(ws.state.status, null);
  assert.throws(() => ws.setSourceField(first.id, "linkedId", "gas"), { message: "row field" });
  assert.throws(() => ws.setSourceField(first.id, "label", "x".repeat(1001)), { message: "field" });
});

test("permit drafts: at most 20, swapped in when chosen, the active one removed after confirming", async () => {
  let answer = true;
  const { ws, calls } = makeWorkspace({ confirm: () => answer });
  identify(ws, "P-0");
  for (let at = 1; at < 20; at += 1) {
    assert.equal(ws.addPermit(), true);
    identify(ws, `P-${at}`);
  }
  assert.equal(ws.addPermit(), false);
  assert.equal(ws.state.otherPermits.length, 19);
  assert.equal(ws.state.drafts[19].permitId, "P-19");
  ws.choosePermit(0);
  assert.equal(ws.state.drafts[19].permitId, "P-0");
  assert.equal(ws.state.otherPermits[0].permitId, "P-19");
  answer = false;
  assert.equal(await ws.removePermit(), false);
  answer = true;
  assert.equal(await ws.removePermit(), true);
  assert.deepEqual(calls.confirms.at(-1), ["Delete this permit draft and its sources?", "Delete"]);
  assert.equal(ws.state.drafts[19].permitId, "P-19");
  assert.equal(ws.state.otherPermits.length, 18);
});

/**
 * @param {ReturnType<typeof makeWorkspace>["ws"]} ws
 * @param {string} id
 */
const shown = (ws, id) => {
  const option = ws.transferList().find((entry) => entry.id === id);
  return { id, fingerprint: /** @type {any} */ (option?.candidate)?.fingerprint ?? "" };
};

test("the transfer list: blocked, available, current, stale, overlapping and used activities", async () => {
  const custom = generalRow("electric", "100", "kWh", { supplier: "custom" });
  const { ws, general } = makeWorkspace({
    rows: [custom, GAS, OIL, generalRow("heat", "5", "MWh")],
  });
  identify(ws, "P-1");
  addSource(ws, "1.1", { fuel: "oil", unit: "t", amount: "3" });
  assert.equal(await ws.transfer(() => ({ selected: [shown(ws, "gas")], common: null })), true);
  ws.addPermit();
  identify(ws, "P-2");
  assert.equal(await ws.transfer(() => ({ selected: [shown(ws, "heat")], common: null })), true);
  ws.choosePermit(0);
  general.rows = [custom, { ...GAS, source: "meter" }, OIL, generalRow("heat", "5", "MWh")];
  const list = ws
    .transferList()
    .map((option) => [option.id, option.status, option.reason, option.selectable]);
  assert.deepEqual(list, [
    ["electric", "blocked", "supplier-review", false],
    ["gas", "stale", null, true],
    ["oil", "overlap", null, false],
    ["heat", "used", null, false],
  ]);
  // without a permit number nothing is selectable
  ws.setDraftField("permitId", "");
  assert.ok(ws.transferList().every((option) => !option.selectable));
});

test("a transfer is checked again after the confirmation", async (t) => {
  await t.test("nothing selected, or an incomplete common block", async () => {
    const { ws, calls } = makeWorkspace({ rows: [GAS] });
    identify(ws);
    assert.equal(await ws.transfer(() => ({ selected: [], common: null })), false);
    assert.equal(ws.state.status?.en, "Select at least one available activity.");
    const common = { siteId: "", ets: "non-ets", evidence: "Bills", boundaryEvidence: "" };
    assert.equal(await ws.transfer(() => ({ selected: [shown(ws, "gas")], common })), false);
    assert.equal(
      ws.state.status?.en,
      "Complete the shared evidence, installation and ETS status. Confirm article applicability first.",
    );
    assert.equal(calls.confirms.length, 0);
  });
  await t.test("the selection changed during the dialog", async () => {
    const selection = { selected: [{ id: "gas", fingerprint: "" }], common: null };
    const context = makeWorkspace({
      rows: [GAS],
      confirm: () => {
        selection.selected = [];
        return true;
      },
    });
    identify(context.ws);
    selection.selected = [shown(context.ws, "gas")];
    assert.equal(await context.ws.transfer(() => structuredClone(selection)), false);
    assert.equal(
      context.ws.state.status?.en,
      "The selection or review context changed. Review again.",
    );
  });
  await t.test("the general activity changed during the dialog", async () => {
    const context = makeWorkspace({
      rows: [GAS],
      confirm: () => {
        context.general.rows = [{ ...GAS, amount: "130000" }];
        return true;
      },
    });
    identify(context.ws);
    const selection = { selected: [shown(context.ws, "gas")], common: null };
    assert.equal(await context.ws.transfer(() => selection), false);
    assert.equal(
      context.ws.state.status?.en,
      "General activities changed; review selection again.",
    );
    assert.equal(context.ws.state.drafts[19].rows.length, 0);
  });
  await t.test("a duplicate permit appeared during the dialog", async () => {
    const context = makeWorkspace({
      rows: [GAS],
      confirm: () => {
        context.ws.state.otherPermits[0].permitId = "AEPO-123";
        return true;
      },
    });
    identify(context.ws, "AEPO-9");
    context.ws.addPermit();
    identify(context.ws, "AEPO-123");
    const selection = { selected: [shown(context.ws, "gas")], common: null };
    assert.equal(await context.ws.transfer(() => selection), false);
    assert.equal(context.ws.state.status?.en, "Conflicting permit or activity allocation.");
  });
  await t.test("another draft became active during the dialog", async () => {
    const context = makeWorkspace({
      rows: [GAS],
      confirm: () => {
        context.ws.chooseArticle(20);
        return true;
      },
    });
    identify(context.ws);
    const selection = { selected: [shown(context.ws, "gas")], common: null };
    assert.equal(await context.ws.transfer(() => selection), false);
    assert.equal(context.ws.state.drafts[19].rows.length, 0);
  });
  await t.test("the source limit", async () => {
    const { ws } = makeWorkspace({ rows: [GAS] });
    identify(ws);
    for (let at = 0; at < 200; at += 1) ws.addSource("2.2");
    assert.equal(await ws.transfer(() => ({ selected: [shown(ws, "gas")], common: null })), false);
    assert.equal(ws.state.status?.en, "Source limit exceeded.");
  });
});

test("a transfer with the common block; re-transferring a stale one resets its confirmations", async () => {
  const { ws, general, calls } = makeWorkspace({ rows: [GAS, ELECTRIC] });
  const site = /** @type {any} */ (ws.addInstallation());
  ws.setInstallationField(site.id, "name", "Plant");
  ws.setInstallationField(site.id, "address", "Road 1");
  identify(ws);
  const common = {
    siteId: site.id,
    ets: "non-ets",
    evidence: "Gas bills",
    boundaryEvidence: "Boiler house",
  };
  const selection = { selected: [shown(ws, "gas"), shown(ws, "electric")], common };
  assert.equal(await ws.transfer(() => selection), true);
  assert.deepEqual(calls.confirms[0], [
    "Transfer the selected full quantities and apply the shared confirmed evidence and boundaries?",
    "Transfer",
  ]);
  assert.deepEqual(ws.state.status, {
    en: "Transferred activities: 2",
    el: "Μεταφέρθηκαν δραστηριότητες: 2",
  });
  const gas = ws.state.drafts[19].rows[0];
  assert.deepEqual(
    [
      gas.id,
      gas.siteId,
      gas.country,
      gas.ets,
      gas.boundary,
      gas.evidence,
      gas.boundaryEvidence,
      gas.amount,
    ],
    ["general-gas", site.id, "GR", "non-ets", "included", "Gas bills", "Boiler house", "120000"],
  );
  ws.setSourceField("general-gas", "label", "Main boiler");
  ws.setSourceField("general-gas", "bio", "0");
  ws.setUncertaintyField("source:general-gas", "mode", "quantitative");
  ws.setUncertaintyField("source:general-gas", "pct", "3");
  ws.setUncertaintyField("source:general-gas", "evidence", "Meter");
  cover(ws);
  general.rows = [{ ...GAS, amount: "125000" }, ELECTRIC];
  assert.equal(ws.calculate().invalid[0].code, "linked-activity-stale");
  assert.equal(await ws.transfer(() => ({ selected: [shown(ws, "gas")], common: null })), true);
  const renewed = ws.state.drafts[19].rows[0];
  assert.deepEqual(
    [renewed.id, renewed.label, renewed.siteId, renewed.amount, renewed.boundary, renewed.bio],
    ["general-gas", "Main boiler", site.id, "125000", "review", ""],
  );
  assert.equal(ws.state.drafts[19].coverage["1.1"].status, "unknown");
  assert.equal(ws.state.drafts[19].coverage["1.1"].evidence, "Reviewed with the site manager");
  assert.equal(ws.state.drafts[19].uncertainty[0].snapshot, "");
  assert.equal(ws.state.drafts[19].rows.length, 2);
});

test("allocations: accepted within the exact remaining budget, refused otherwise", () => {
  const heat = generalRow("heat", "0.3", "MWh");
  const { ws } = makeWorkspace({ rows: [heat, GAS] });
  ws.chooseArticle(20);
  identify(ws);
  const site = /** @type {any} */ (ws.addInstallation());
  const allocate = (amount, change = {}) =>
    ws.addAllocation({
      candidateId: "heat",
      siteId: site.id,
      amount,
      evidence: "Sub-meter",
      ...change,
    });
  assert.equal(allocate("0,1"), false, "the installation needs a name and an address");
  assert.equal(
    ws.state.status?.en,
    "Allocation rejected: check remaining quantity, installation, permit and evidence.",
  );
  ws.setInstallationField(site.id, "name", "Plant");
  ws.setInstallationField(site.id, "address", "Road 1");
  assert.equal(allocate("0,1"), true);
  assert.equal(allocate("0.2"), true);
  assert.equal(allocate("0.0000001"), false, "0.1 + 0.2 leaves exactly nothing");
  assert.equal(ws.state.drafts[20].rows.length, 2);
  assert.equal(allocate("0", { candidateId: "gas" }), false);
  assert.equal(allocate("1", { candidateId: "gas", evidence: " " }), false);
  assert.equal(allocate("1", { candidateId: "nothing" }), false);
  ws.setInstallationField(site.id, "country", "outside-GR");
  assert.equal(allocate("1", { candidateId: "gas" }), false);
  ws.setInstallationField(site.id, "country", "GR");
  assert.equal(allocate("1", { candidateId: "gas" }), true);
  const [first] = ws.state.drafts[20].rows;
  assert.deepEqual(
    [
      first.allocated,
      first.linkedId,
      first.amount,
      first.siteId,
      first.allocationEvidence,
      first.linkedPermit,
    ],
    ["yes", "heat", "0,1", site.id, "Sub-meter", ""],
  );
  assert.match(first.id, /^allocation-/);
  assert.throws(() => ws.assignInstallation(first.id, ""), { message: "invalid allocation" });
});

test("the Targets step: metrics, unresolved checks, the base-year intensity and progress", () => {
  const { ws } = makeWorkspace();
  readyDraft(ws);
  const base = ws.progressFigures(false);
  assert.equal(base.status, "comparability");
  assert.equal(base.metrics.workbookNetCo2e, base.calculation.summary.recordedWorkbookNetCo2e);
  assert.deepEqual(Object.keys(base.metrics), [
    "grossCo2e",
    "landUseRemovalCo2e",
    "removal",
    "storage",
    "carbonCredit",
    "certificateCo2e",
    "workbookNetCo2e",
    "offsetAdjustedCo2e",
  ]);
  for (const [key, value] of Object.entries({
    baselineNet: "60",
    baselineQuantity: "1000",
    baselineEvidence: "2019 verified report",
    currentQuantity: "1000",
    currentEvidence: "2025 production log",
  })) {
    ws.setProgress(key, value);
  }
  const progress = ws.progressFigures(true);
  assert.equal(progress.status, "calculated");
  assert.equal(progress.progress?.baseIntensityKg, 60);
  assert.equal(progress.progress?.targetIntensityKg, 42);

  ws.setDraftField("operationDate", "2024-06-01");
  ws.calculate();
  ws.setAdjustmentReview(true);
  const entrant = ws.progressFigures(false);
  assert.equal(entrant.status, "base-year");
  const net = /** @type {number} */ (entrant.metrics.workbookNetCo2e);
  assert.equal(entrant.baseYearIntensityKg, (net * 1000) / 1000);
  ws.setProgress("currentEvidence", "");
  ws.setAdjustmentReview(true);
  assert.throws(() => ws.progressFigures(false), {
    message: "missing-characteristic-quantity-or-evidence",
  });

  ws.setAdjustmentReview(false);
  assert.equal(ws.progressFigures(true).status, "unresolved");
});

test("Article 20 progress with a voluntary target; the Results step's gross by installation", () => {
  const { ws } = makeWorkspace();
  ws.chooseArticle(20);
  const { oil } = readyDraft(ws);
  const site = /** @type {any} */ (ws.addInstallation());
  ws.setInstallationField(site.id, "name", "Plant");
  ws.setInstallationField(site.id, "address", "Road 1");
  for (const [key, value] of Object.entries({
    baselineYear: "2022",
    baselineNet: "1000",
    baselineEvidence: "2022 inventory",
    currentEvidence: "2025 inventory",
    targetPct: "40",
    targetYear: "2030",
    targetEvidence: "Board decision",
  })) {
    ws.setProgress(key, value);
  }
  const figures = ws.resultFigures();
  assert.ok(figures.calculation.invalid.every((entry) => entry.code === "installation-required"));
  ws.assignInstallation(oil, site.id);
  ws.setSourceField(oil, "boundary", "included");
  ws.setSourceField(oil, "boundaryEvidence", "Boiler house");
  const power = ws.state.drafts[20].rows[1].id;
  ws.assignInstallation(power, site.id);
  ws.setSourceField(power, "boundary", "included");
  ws.setSourceField(power, "boundaryEvidence", "Main meter");
  cover(ws);
  ws.setAdjustmentReview(true);
  const results = ws.resultFigures();
  assert.equal(results.byInstallation[0].count, 2);
  assert.equal(results.byInstallation[0].gross, results.calculation.summary.grossCo2e);
  const progress = ws.progressFigures(true);
  assert.equal(progress.status, "calculated");
  assert.equal(progress.progress?.targetCo2e, 600);
  assert.deepEqual(Object.keys(progress.metrics), [
    "grossCo2e",
    "landUseRemovalCo2e",
    "removal",
    "storage",
    "workbookNetCo2e",
  ]);
  assert.equal(OWNER.year, "2025");
});

test("a current transfer selected again is refused, so its confirmations stay", async () => {
  const { ws } = makeWorkspace({ rows: [GAS] });
  identify(ws);
  assert.equal(await ws.transfer(() => ({ selected: [shown(ws, "gas")], common: null })), true);
  ws.setSourceField("general-gas", "boundary", "included");
  assert.equal(await ws.transfer(() => ({ selected: [shown(ws, "gas")], common: null })), false);
  assert.equal(ws.state.status?.en, "General activities changed; review selection again.");
  assert.equal(ws.state.drafts[19].rows[0].boundary, "included");
});
