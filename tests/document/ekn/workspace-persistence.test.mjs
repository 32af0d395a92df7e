// The saved workspace: a round trip keeps every byte except the confirmations that must be
// given again, each parser code is reached by one small change to a saved file and leaves the
// workspace as it was, and older versions still open.
import { test } from "node:test";
import assert from "node:assert/strict";

import { fileText } from "../../../document/ekn/file-text.js";
import {
  addSource,
  cover,
  generalRow,
  identify,
  makeWorkspace,
  OWNER,
  readyDraft,
} from "./workspace-fixtures.mjs";

const ROWS = [
  generalRow("electric", "50000", "kWh", { supplier: "dei" }),
  generalRow("gas", "120000", "kWh NCV"),
  generalRow("heat", "10", "MWh"),
];

/** A workspace with something in every part of the saved form. */
async function richWorkspace() {
  const context = makeWorkspace({ rows: ROWS });
  const { ws } = context;
  const site = /** @type {any} */ (ws.addInstallation());
  ws.setInstallationField(site.id, "name", "Plant");
  ws.setInstallationField(site.id, "address", "Industrial area, Kalamata");
  identify(ws, "AEPO-1");
  const { oil, power } = readyDraft(ws);
  ws.assignInstallation(oil, site.id);
  ws.assignInstallation(power, site.id);
  ws.setSourceField(oil, "boundary", "included");
  ws.setSourceField(oil, "boundaryEvidence", "Boiler house");
  const gas = /** @type {any} */ (ws.transferList().find((option) => option.id === "gas"));
  await ws.transfer(() => ({
    selected: [{ id: "gas", fingerprint: gas.candidate.fingerprint }],
    common: null,
  }));
  const allocated = ws.addAllocation({
    candidateId: "heat",
    siteId: site.id,
    amount: "0,5",
    evidence: "Sub-meter",
  });
  assert.equal(allocated, true);
  const special = addSource(ws, "1.4", {}, { method: "livestock", animals: "12" });
  ws.addGas(special);
  ws.setGasField(special, 0, "name", "R-404A");
  const adjustment = /** @type {any} */ (ws.addAdjustment());
  ws.setAdjustmentField(adjustment.id, "claimId", "REM-1");
  ws.setAdjustmentField(adjustment.id, "amount", "1,5");
  ws.setAdjustmentField(adjustment.id, "noDoubleCount", true);
  ws.setProgress("currentEvidence", "Production log");
  ws.setUncertaintyField(`source:${oil}`, "mode", "quantitative");
  ws.setUncertaintyField(`source:${oil}`, "pct", "5");
  ws.setUncertaintyField(`source:${oil}`, "evidence", "Meter class");
  cover(ws);
  ws.setAdjustmentReview(true);
  assert.equal(ws.confirmUncertainty(`source:${oil}`), true);
  ws.setExportInput(oil, "fingerprint-of-oil", "opening", "3");
  ws.addPermit();
  identify(ws, "AEPO-2");
  ws.chooseArticle(20);
  identify(ws);
  addSource(ws, "2.2", { energyType: "steam", unit: "MWh", amount: "2" });
  ws.chooseArticle(19);
  return { ...context, oil };
}

/** @param {string} text */
const reparse = (text) => JSON.parse(text);

test("snapshot, text, parse, install and snapshot again give the same text", async () => {
  const { ws } = await richWorkspace();
  const first = JSON.stringify(ws.snapshot());
  const saved = reparse(first);
  assert.equal(saved.version, "ekn-workspace-draft-5");
  assert.deepEqual(Object.keys(saved), [
    "version",
    "active",
    "factorSnapshot",
    "identity",
    "drafts",
    "otherPermits",
    "sites",
  ]);
  assert.equal(saved.otherPermits.length, 1);
  assert.ok(saved.otherPermits[0].uncertainty.length > 0);
  assert.ok(saved.otherPermits[0].uncertainty.every((record) => record.snapshot === ""));
  assert.deepEqual(
    saved.otherPermits[0].exportInputs.map((entry) => entry.key),
    [ws.state.otherPermits[0].rows[0].id],
  );

  ws.install(ws.prepare(saved, OWNER));
  assert.equal(ws.state.status?.en, "Draft loaded.");
  const draft = ws.state.otherPermits[0];
  // the review and the double-counting boxes come back cleared, assessments unconfirmed
  assert.equal(draft.adjustmentsConfirmed, false);
  assert.equal(draft.adjustmentRecords[0].noDoubleCount, false);
  const second = JSON.stringify(ws.snapshot());
  const expected = reparse(first);
  expected.otherPermits[0].adjustmentsConfirmed = false;
  expected.otherPermits[0].adjustmentRecords[0].noDoubleCount = false;
  assert.equal(second, JSON.stringify(expected));

  ws.install(ws.prepare(reparse(second), OWNER));
  assert.equal(JSON.stringify(ws.snapshot()), second);
});

test("saved bytes do not depend on how a form was made or edited", () => {
  const a = makeWorkspace().ws;
  const b = makeWorkspace().ws;
  const id = addSource(a, "2.1", { supplier: "dei", amount: "1" });
  addSource(b, "2.1", { amount: "1", supplier: "volton" });
  b.setSourceField(b.state.drafts[19].rows[0].id, "supplier", "dei");
  assert.equal(
    JSON.stringify(a.state.drafts[19].rows[0]),
    JSON.stringify({ ...b.state.drafts[19].rows[0], id }),
  );
});

/**
 * Each change makes the saved object fail with the code; the workspace stays as it was.
 * @type {Array<[string, (saved: any) => void]>}
 */
const BREAKS = [
  ["version", (s) => (s.version = "ekn-workspace-draft-6")],
  ["version", (s) => (s.active = "19")],
  ["schema", (s) => (s.drafts["20"].article = 19)],
  [
    "schema",
    (s) => (s.drafts["19"].rows = Array.from({ length: 201 }, () => s.drafts["19"].rows[0])),
  ],
  ["field", (s) => (s.drafts["19"].permitId = 7)],
  ["field", (s) => (s.drafts["19"].scopeEvidence = "x".repeat(1001))],
  ["field", (s) => (s.drafts["19"].adjustmentsConfirmed = "yes")],
  ["missing progress fields", (s) => delete s.drafts["19"].adjustmentRecords],
  ["missing progress fields", (s) => delete s.drafts["19"].progress],
  ["adjustments", (s) => (s.drafts["19"].adjustmentRecords = {})],
  ["adjustment field", (s) => (s.drafts["19"].adjustmentRecords[0].extra = "")],
  ["adjustment field", (s) => (s.drafts["19"].adjustmentRecords[0].confirmed = "true")],
  ["adjustment kind or ID", (s) => (s.drafts["19"].adjustmentRecords[0].kind = "forest")],
  [
    "adjustment kind or ID",
    (s) =>
      (s.drafts["20"].adjustmentRecords = [
        { ...s.drafts["19"].adjustmentRecords[0], kind: "carbon-credit" },
      ]),
  ],
  ["progress field", (s) => (s.drafts["19"].progress.targetPct = 30)],
  ["missing uncertainty records", (s) => delete s.drafts["19"].uncertainty],
  [
    "uncertainty",
    (s) => (s.drafts["19"].uncertainty = Array(401).fill(s.drafts["19"].uncertainty[0])),
  ],
  ["uncertainty field", (s) => (s.drafts["19"].uncertainty[0].snapshot = "x".repeat(30001))],
  ["uncertainty record", (s) => (s.drafts["19"].uncertainty[0].id = "source:")],
  ["uncertainty record", (s) => (s.drafts["19"].uncertainty[0].level = "extreme")],
  ["row", (s) => (s.drafts["19"].rows[0].category = "3.1")],
  ["row", (s) => (s.drafts["19"].rows[1].id = s.drafts["19"].rows[0].id)],
  ["row field", (s) => (s.drafts["19"].rows[0].amount = 10)],
  ["row field", (s) => (s.drafts["19"].rows[0].evidence = "x".repeat(2001))],
  ["invalid special link", (s) => (s.drafts["19"].rows.at(-1).linkedId = "gas")],
  [
    "invalid link",
    (s) => (s.drafts["19"].rows.find((row) => row.id === "general-gas").linkedFingerprint = ""),
  ],
  ["invalid link", (s) => (s.drafts["19"].rows[0].linkedPermit = "AEPO-1")],
  ["invalid link", (s) => (s.drafts["19"].rows[0].id = "general-oil")],
  [
    "invalid allocation",
    (s) => (s.drafts["19"].rows.find((row) => row.allocated === "yes").allocationEvidence = " "),
  ],
  [
    "duplicate or invalid link",
    (s) => (s.drafts["19"].rows.find((row) => row.id === "general-gas").id = "general-oil"),
  ],
  ["coverage", (s) => (s.drafts["19"].coverage["1.3"].status = "done")],
  ["coverage", (s) => delete s.drafts["19"].coverage["2.2"]],
  ["special-data", (s) => (s.drafts["19"].rows.at(-1).special = null)],
  ["special-field", (s) => (s.drafts["19"].rows.at(-1).special.noFluorinated = "no")],
  ["special-method", (s) => (s.drafts["19"].rows.at(-1).special.processMode = "guess")],
  [
    "gas-list",
    (s) =>
      (s.drafts["19"].rows.at(-1).special.gases = Array(31).fill(
        s.drafts["19"].rows.at(-1).special.gases[0],
      )),
  ],
  ["gas-field", (s) => (s.drafts["19"].rows.at(-1).special.gases[0].amount = 2)],
  ["gas-group", (s) => (s.drafts["19"].rows.at(-1).special.gases[0].group = "cfc")],
  ["export-inputs", (s) => (s.drafts["19"].exportInputs = {})],
  ["export-input-record", (s) => (s.drafts["19"].exportInputs[0].key = "nobody")],
  ["export-input-record", (s) => s.drafts["19"].exportInputs.push(s.drafts["19"].exportInputs[0])],
  ["export-input-value", (s) => (s.drafts["19"].exportInputs[0].values.colour = "red")],
  ["boundary schema", (s) => (s.otherPermits = Array(20).fill(s.otherPermits[0]))],
  ["boundary schema", (s) => delete s.sites],
  ["installation", (s) => (s.sites[0].country = "IT")],
  ["installation", (s) => s.sites.push({ ...s.sites[0] })],
  ["identity", (s) => (s.identity.taxId = "1".repeat(41))],
  ["identity year", (s) => (s.identity.year = "25")],
  [
    "factor-snapshot-mismatch",
    (s) => (s.factorSnapshot.pack.factors.find((f) => f.id === "oil.co2").value = 73.79),
  ],
  ["factor-snapshot-mismatch", (s) => (s.factorSnapshot.ruleset = "older-rules")],
  ["combined-identity-mismatch", (s) => (s.identity.kad = "10.52")],
];

test("one small change to a saved file reaches each parser code and changes nothing", async (t) => {
  const { ws } = await richWorkspace();
  // the saved draft at 19 is the second permit, with the sources; swap so the tests reach them
  ws.choosePermit(0);
  const text = JSON.stringify(ws.snapshot());
  const state = structuredClone(ws.state);
  for (const [code, change] of BREAKS) {
    await t.test(`${code}: ${change.toString().slice(6, 80)}`, () => {
      const saved = reparse(text);
      change(saved);
      assert.throws(() => ws.prepare(saved, OWNER), { message: code });
      assert.deepEqual(ws.state, state);
    });
  }
  await t.test("the unchanged file prepares", () => {
    assert.doesNotThrow(() => ws.prepare(reparse(text), OWNER));
  });
});

test("records of sources or adjustments that no longer exist are dropped on loading", async () => {
  const { ws } = await richWorkspace();
  ws.choosePermit(0);
  const saved = ws.snapshot();
  /** @type {any} */ (saved.drafts)["19"].uncertainty.push({
    id: "source:gone",
    mode: "",
    pct: "",
    level: "",
    evidence: "",
    snapshot: "",
  });
  const prepared = ws.prepare(saved, OWNER);
  assert.deepEqual(
    prepared.drafts[19].uncertainty.map((record) => record.id),
    [`source:${prepared.drafts[19].rows[0].id}`],
  );
});

/**
 * The current file rewritten as an older version would have written it.
 * @param {any} saved
 * @param {number} version
 */
function olderVersion(saved, version) {
  const old = structuredClone(saved);
  old.version = `ekn-workspace-draft-${version}`;
  delete old.otherPermits;
  delete old.sites;
  for (const draft of Object.values(old.drafts)) {
    for (const row of /** @type {any} */ (draft).rows) {
      row.siteId = "";
      if (version <= 3)
        for (const key of [
          "linkedId",
          "linkedFingerprint",
          "linkedPermit",
          "siteId",
          "allocated",
          "allocationEvidence",
        ])
          delete row[key];
    }
    if (version <= 2) {
      delete draft.adjustmentRecords;
      delete draft.progress;
      delete draft.uncertainty;
      delete draft.adjustmentsConfirmed;
    }
  }
  if (version === 1) {
    for (const draft of Object.values(old.drafts))
      Object.assign(draft, { org: OWNER.org, taxId: OWNER.taxId, year: 2025 });
    delete old.identity;
  }
  return old;
}

test("files of versions 1 to 4 open; a version-1 file with two owners is refused", () => {
  const { ws } = makeWorkspace();
  ws.chooseArticle(20);
  readyDraft(ws);
  ws.chooseArticle(19);
  identify(ws);
  addSource(ws, "2.1", { supplier: "dei", amount: "5" });
  const saved = ws.snapshot();
  const legacyIdentity = { ...OWNER, registeredOffice: "", kad: "" };
  for (const version of [4, 3, 2, 1]) {
    const old = olderVersion(saved, version);
    const prepared = ws.prepare(old, version === 1 ? legacyIdentity : OWNER);
    assert.equal(prepared.drafts[20].rows.length, 2, `version ${version}`);
    assert.equal(prepared.drafts[19].rows[0].linkedId, "");
    assert.equal(prepared.drafts[19].adjustmentsConfirmed, false);
    assert.deepEqual(prepared.sites, []);
  }
  const conflicting = olderVersion(saved, 1);
  conflicting.drafts["19"].taxId = "088888888";
  assert.throws(() => ws.prepare(conflicting, legacyIdentity), {
    message: "legacy-owner-conflict",
  });
  // only drafts with work decide: a blank Article 19 draft may name anyone
  const single = makeWorkspace().ws;
  single.chooseArticle(20);
  readyDraft(single);
  const other = olderVersion(single.snapshot(), 1);
  other.drafts["19"].taxId = "088888888";
  other.drafts["19"].org = "Someone else";
  assert.equal(single.prepare(other, legacyIdentity).drafts[20].rows.length, 2);
});

test("an older version's fingerprints are recomputed without the assessment and confirmations", () => {
  const { ws } = makeWorkspace();
  const { oil } = readyDraft(ws);
  const item = {
    row: { id: oil },
    result: { id: oil },
    fuel: "oil",
    label: "Boiler",
    supplierLabel: "",
  };
  ws.setExportInput(oil, JSON.stringify(item), "opening", "1");
  const saved = /** @type {any} */ (ws.snapshot());
  const old = olderVersion(saved, 4);
  old.drafts["19"].exportInputs[0].fingerprint = JSON.stringify({ ...item, uncertainty: null });
  const prepared = ws.prepare(old, OWNER);
  assert.equal(
    prepared.exportInputs.get(prepared.drafts[19])?.[0].fingerprint,
    JSON.stringify(item),
  );
});

test("prepare without a saved workspace gives a blank one for a valid identity", () => {
  const { ws } = makeWorkspace();
  const blank = ws.prepare(undefined, OWNER);
  ws.install(blank);
  assert.equal(ws.hasWork(), false);
  assert.equal(ws.state.active, 19);
  assert.throws(() => ws.prepare(null, { ...OWNER, year: "2101" }), { message: "identity year" });
  assert.throws(() => ws.prepare(null, { ...OWNER, org: 5 }), { message: "identity" });
});

test("reset installs a blank workspace for the current identity and clears the status", async () => {
  const { ws } = await richWorkspace();
  ws.install(ws.prepare(ws.snapshot(), OWNER));
  ws.reset();
  assert.equal(ws.hasWork(), false);
  assert.equal(ws.state.status, null);
  assert.deepEqual(ws.state.owner, OWNER);
  assert.equal(ws.snapshot().factorSnapshot, undefined);
});

test("file text: indented while it fits, compact beyond, refused only when compact is too large", () => {
  const value = { text: "x".repeat(900), list: Array.from({ length: 50 }, (_, at) => ({ at })) };
  const indented = JSON.stringify(value, null, 2);
  const compact = JSON.stringify(value);
  assert.equal(fileText(value, indented.length), indented);
  assert.equal(fileText(value, indented.length - 1), compact);
  assert.equal(fileText(value, compact.length), compact);
  assert.equal(fileText(value, compact.length - 1), null);
  // bytes, not characters, are counted
  assert.equal(fileText({ t: "αβγ" }, 12), null);
  assert.equal(fileText({ t: "αβγ" }, 14), JSON.stringify({ t: "αβγ" }));
});

test("file text counts UTF-8 bytes as an encoder does, surrogate pairs and lone ones included", () => {
  const encoder = new TextEncoder();
  for (const text of ["a", "é", "€", "😀", "\ud800", "x\udc00y", "€😀\ud83d", "Αθήνα 😀 €"]) {
    const value = { text };
    const bytes = encoder.encode(JSON.stringify(value)).length;
    assert.equal(fileText(value, bytes), JSON.stringify(value), JSON.stringify(text));
    assert.equal(fileText(value, bytes - 1), null, JSON.stringify(text));
  }
});
