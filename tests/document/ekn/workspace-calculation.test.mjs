// Ownership of the drafts, the draft calculation's checks in their order, and the confirmations
// that lapse when what they confirmed changes, on the real packs and rules.
import { test } from "node:test";
import assert from "node:assert/strict";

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

/**
 * Transfers the named general activities whole, as shown.
 * @param {ReturnType<typeof makeWorkspace>["ws"]} ws
 * @param {string[]} ids
 */
async function transferAll(ws, ids, common = null) {
  const options = ws.transferList();
  const selected = ids.map((id) => {
    const option = options.find((entry) => entry.id === id);
    assert.ok(option?.selectable, `${id} not selectable: ${option?.status}`);
    return { id, fingerprint: /** @type {any} */ (option.candidate).fingerprint };
  });
  return ws.transfer(() => ({ selected, common }));
}

test("another owner blocks calculation, transfer and saving without changing any data", async () => {
  const { ws, general } = makeWorkspace({ rows: [ELECTRIC] });
  readyDraft(ws);
  const before = structuredClone(ws.state.drafts);
  general.identity.taxId = "088888888";
  for (const action of [() => ws.calculate(), () => ws.snapshot(), () => ws.transferList()]) {
    assert.throws(action, { message: "organisation-conflict" });
  }
  await assert.rejects(
    ws.transfer(() => ({ selected: [{ id: "electric", fingerprint: "" }], common: null })),
    { message: "organisation-conflict" },
  );
  assert.throws(() => ws.setDraftField("scopeEvidence", "x"), { message: "organisation-conflict" });
  assert.equal(ws.state.conflict, true);
  assert.equal(ws.state.owner?.taxId, OWNER.taxId);

  general.identity.taxId = ` ${OWNER.taxId} `;
  assert.equal(ws.synchronise(), true);
  assert.deepEqual(ws.state.drafts, before);
  assert.equal(ws.calculate().invalid.length, 0);
  // The owner follows the general project's office and codes while it is the same owner.
  general.identity.registeredOffice = "Patra";
  ws.synchronise();
  assert.equal(ws.state.owner?.registeredOffice, "Patra");
});

test("with an empty tax ID the trimmed organisation names decide; the year always does", () => {
  const { ws, general } = makeWorkspace({ identity: { ...OWNER, taxId: "" } });
  ws.chooseArticle(20);
  identify(ws);
  general.identity.org = `  ${OWNER.org} `;
  assert.equal(ws.synchronise(), true);
  general.identity.org = "Another company";
  assert.equal(ws.synchronise(), false);
  general.identity.org = OWNER.org;
  general.identity.year = "2024";
  assert.equal(ws.synchronise(), false);
  general.identity.year = "2025";
  assert.equal(ws.synchronise(), true);
});

test("without EKN work the owner simply follows the general project", () => {
  const { ws, general } = makeWorkspace();
  general.identity = { ...OWNER, taxId: "077777777", year: "2024" };
  assert.equal(ws.synchronise(), true);
  assert.equal(ws.state.owner?.taxId, "077777777");
});

test("a source with several faults reports the first in the calculation's order", async () => {
  const { ws, general } = makeWorkspace({ rows: [ELECTRIC, GAS] });
  ws.chooseArticle(20);
  identify(ws);
  await transferAll(ws, ["electric", "gas"]);
  const manual = addSource(ws, "1.1", { fuel: "gas", unit: "kWh NCV", amount: "5", bio: "0" });
  const noFuel = addSource(ws, "1.2", { unit: "t", amount: "1" });
  const site = /** @type {any} */ (ws.addInstallation());
  ws.setInstallationField(site.id, "name", "Plant");
  ws.setInstallationField(site.id, "address", "Industrial area");
  ws.assignInstallation("general-electric", site.id);
  ws.assignInstallation("general-gas", site.id);
  ws.assignInstallation(manual, site.id);
  general.rows = [{ ...ELECTRIC, amount: "60000" }, GAS];
  const { invalid, summary } = ws.calculate();
  // the linked gas passes every check; its boundary is then reviewed by the article rules
  assert.ok(
    summary.issues.some((issue) => issue.id === "general-gas" && issue.code === "boundary-review"),
  );
  assert.deepEqual(invalid, [
    { id: "general-electric", code: "linked-activity-stale" },
    // beside the linked gas, a manual gas source may count the same fuel twice
    { id: manual, code: "manual-linked-overlap-review" },
    // no installation comes before the missing fuel
    { id: noFuel, code: "installation-required" },
  ]);
});

test("a manual electricity source beside linked electricity is an overlap whatever the suppliers", async () => {
  const { ws } = makeWorkspace({ rows: [ELECTRIC] });
  ws.chooseArticle(20);
  identify(ws);
  await transferAll(ws, ["electric"]);
  const manual = addSource(ws, "2.1", { supplier: "volton", unit: "kWh", amount: "10" });
  assert.deepEqual(ws.calculate().invalid, [{ id: manual, code: "manual-linked-overlap-review" }]);
  // and the transfer list offers nothing that would overlap the manual source again
  assert.equal(ws.transferList()[0].status, "current");
});

test("a duplicate permit number among the Article 19 drafts blocks calculation", () => {
  const { ws } = makeWorkspace();
  identify(ws, "AEPO-123");
  ws.addPermit();
  identify(ws, " aepo-123 ");
  assert.throws(() => ws.calculate(), { message: "duplicate-environmental-permit" });
  ws.setDraftField("permitId", "AEPO-124");
  assert.doesNotThrow(() => ws.calculate());
});

test("one invalid source keeps the valid subtotal but the draft is never arithmetic-ready", () => {
  const { ws } = makeWorkspace();
  ws.chooseArticle(20);
  const { oil } = readyDraft(ws);
  const ready = ws.calculate().summary;
  assert.equal(ready.arithmeticReady, true);
  addSource(ws, "2.1", { unit: "kWh", amount: "1" });
  cover(ws);
  ws.setAdjustmentReview(true);
  const { summary, invalid } = ws.calculate();
  assert.equal(invalid.length, 1);
  assert.deepEqual(summary.issues, []);
  assert.equal(summary.grossCo2e, ready.grossCo2e);
  assert.ok(summary.calculated.results.some((entry) => entry.id === oil));
  assert.equal(summary.arithmeticReady, false);
});

test("the adjustment review lapses on source, installation and link changes, not on progress", async (t) => {
  /** @param {(ctx: ReturnType<typeof makeWorkspace>) => void | Promise<void>} change */
  const reviewAfter = async (change) => {
    const context = makeWorkspace({ rows: [ELECTRIC] });
    const { ws } = context;
    ws.chooseArticle(20);
    identify(ws);
    await transferAll(ws, ["electric"]);
    const oil = addSource(ws, "1.1", {
      fuel: "oil",
      unit: "t",
      amount: "10",
      bio: "0",
      bioEvidence: "x",
    });
    const site = /** @type {any} */ (ws.addInstallation());
    ws.setInstallationField(site.id, "name", "Plant");
    ws.setInstallationField(site.id, "address", "Road 1");
    ws.assignInstallation(oil, site.id);
    const adjustment = /** @type {any} */ (ws.addAdjustment());
    ws.setAdjustmentField(adjustment.id, "noDoubleCount", true);
    ws.setAdjustmentReview(true);
    ws.calculate();
    assert.equal(ws.state.drafts[20].adjustmentsConfirmed, true);
    await change({ ...context, oil, site, adjustment });
    ws.calculate();
    const draft = ws.state.drafts[20];
    return {
      reviewed: draft.adjustmentsConfirmed,
      noDoubleCount: draft.adjustmentRecords[0].noDoubleCount,
    };
  };
  const withdrawn = { reviewed: false, noDoubleCount: false };
  await t.test("a source amount", async () => {
    assert.deepEqual(
      await reviewAfter(({ ws, oil }) => ws.setSourceField(oil, "amount", "11")),
      withdrawn,
    );
  });
  await t.test("an installation edit", async () => {
    const result = await reviewAfter(({ ws, site }) =>
      ws.setInstallationField(site.id, "address", "Road 2"),
    );
    assert.deepEqual(result, withdrawn);
  });
  await t.test("a stale link", async () => {
    const result = await reviewAfter(({ general }) => {
      general.boundary = "Plant only";
    });
    assert.deepEqual(result, withdrawn);
  });
  await t.test("a progress edit keeps it", async () => {
    const result = await reviewAfter(({ ws }) => ws.setProgress("baselineEvidence", "2019 report"));
    assert.deepEqual(result, { reviewed: true, noDoubleCount: true });
  });
  await t.test("editing an adjustment clears the flag at once and its own boxes", async () => {
    const result = await reviewAfter(({ ws, adjustment }) => {
      ws.setAdjustmentField(adjustment.id, "confirmed", true);
      ws.setAdjustmentField(adjustment.id, "claimId", "REM-1");
    });
    assert.deepEqual(result, withdrawn);
  });
});

test("an adjustment's kind change clears its amount and both confirmations", () => {
  const { ws } = makeWorkspace();
  identify(ws);
  const adjustment = /** @type {any} */ (ws.addAdjustment());
  ws.setAdjustmentField(adjustment.id, "amount", "5");
  ws.setAdjustmentField(adjustment.id, "confirmed", true);
  ws.setAdjustmentField(adjustment.id, "noDoubleCount", true);
  ws.setAdjustmentField(adjustment.id, "kind", "carbon-credit");
  assert.deepEqual(
    { ...ws.state.drafts[19].adjustmentRecords[0], id: "" },
    {
      id: "",
      claimId: "",
      kind: "carbon-credit",
      amount: "",
      evidence: "",
      confirmed: false,
      noDoubleCount: false,
    },
  );
  ws.chooseArticle(20);
  assert.throws(() => ws.setAdjustmentField("x", "kind", "removal"), {
    message: "adjustment kind or ID",
  });
  const a20 = /** @type {any} */ (ws.addAdjustment());
  assert.throws(() => ws.setAdjustmentField(a20.id, "kind", "carbon-credit"), {
    message: "adjustment kind or ID",
  });
});

test("Article 20 in 2022 offers storage first, without removals", () => {
  const { ws } = makeWorkspace({ identity: { ...OWNER, year: "2022" } });
  ws.chooseArticle(20);
  assert.deepEqual(ws.adjustmentKinds(), ["storage"]);
  assert.equal(ws.addAdjustment()?.kind, "storage");
  ws.chooseArticle(19);
  assert.deepEqual(ws.adjustmentKinds(), [
    "removal",
    "storage",
    "carbon-credit",
    "energy-certificate",
  ]);
});

test("an uncertainty confirmation lapses when its form or the scope context changes", async (t) => {
  const setup = () => {
    const context = makeWorkspace();
    const { ws } = context;
    const { oil } = readyDraft(ws);
    const id = `source:${oil}`;
    ws.setUncertaintyField(id, "mode", "quantitative");
    ws.setUncertaintyField(id, "pct", "5");
    ws.setUncertaintyField(id, "evidence", "Meter accuracy class");
    assert.equal(ws.confirmUncertainty(id), true);
    const confirmed = () => ws.uncertaintyFigures().cards.find((card) => card.id === id)?.confirmed;
    assert.equal(confirmed(), true);
    return { ...context, oil, id, confirmed };
  };
  await t.test("the source form", () => {
    const { ws, oil, confirmed } = setup();
    ws.setSourceField(oil, "evidence", "Invoices and stock count");
    assert.equal(confirmed(), false);
  });
  await t.test("the scope context", () => {
    const { ws, confirmed } = setup();
    ws.setDraftField("operationDate", "2015-05-02");
    assert.equal(confirmed(), false);
  });
  await t.test("editing the assessment", () => {
    const { ws, id, confirmed } = setup();
    ws.setUncertaintyField(id, "evidence", "Calibration certificate");
    assert.equal(confirmed(), false);
    assert.equal(ws.state.drafts[19].uncertainty[0].snapshot, "");
  });
  await t.test("a progress edit does not", () => {
    const { ws, confirmed } = setup();
    ws.setProgress("currentEvidence", "Production log");
    assert.equal(confirmed(), true);
    const oilGroup = ws.uncertaintyFigures().indicators.find((group) => group.category === "1.1");
    assert.equal(oilGroup?.indicators.weightedPct, 5);
  });
  await t.test("an invalid assessment is not confirmed", () => {
    const { ws } = makeWorkspace();
    const { power } = readyDraft(ws);
    ws.setUncertaintyField(`source:${power}`, "mode", "qualitative");
    ws.setUncertaintyField(`source:${power}`, "evidence", "Estimate");
    assert.equal(ws.confirmUncertainty(`source:${power}`), false);
  });
});

test("installations: assignment and edits return sources to review; removal refused while used", async () => {
  const { ws, calls } = makeWorkspace();
  const { oil } = readyDraft(ws);
  const site = /** @type {any} */ (ws.addInstallation());
  assert.equal(ws.calculate().invalid.length, 2);
  assert.ok(ws.calculate().invalid.every((entry) => entry.code === "installation-required"));
  ws.assignInstallation(oil, site.id);
  const source = ws.state.drafts[19].rows[0];
  assert.deepEqual([source.boundary, source.boundaryEvidence], ["review", ""]);
  assert.equal(ws.state.drafts[19].coverage["1.1"].status, "unknown");
  assert.equal(ws.calculate().invalid[0].code, "installation-details-required");
  ws.setSourceField(oil, "boundary", "included");
  ws.setInstallationField(site.id, "name", "Plant");
  assert.equal(source.boundary, "review");
  assert.equal(await ws.removeInstallation(site.id), false);
  assert.equal(ws.state.status?.en, "Installation is assigned to sources. Reassign them first.");
  assert.equal(calls.confirms.length, 0);
  ws.assignInstallation(oil, "");
  assert.equal(await ws.removeInstallation(site.id), true);
  assert.deepEqual(calls.confirms, [["Remove installation?", "Remove"]]);
});
