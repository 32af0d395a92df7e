// The export input and snapshot built from ready 2025 drafts, accepted by the real workbook
// mappings; each export code reached by one small change; export inputs that start empty when
// their source changes.
import { test } from "node:test";
import assert from "node:assert/strict";

import { a19InventoryPreviewData } from "../../../document/ekn/a19-workbook.js";
import { a20InventoryPreviewData } from "../../../document/ekn/a20-workbook.js";
import {
  adjustmentFingerprint,
  itemFingerprint,
} from "../../../document/ekn/export-fingerprint.js";
import { addSource, cover, identify, makeWorkspace, OWNER } from "./workspace-fixtures.mjs";

/** Export inputs the workbooks need for the two sources of `readyExportDraft`. */
const INPUTS = {
  1.1: { opening: "0", purchases: "10", sales: "0", closing: "0" },
  2.1: {
    code: "ΠΑΡ-001",
    startDate: "2025-01-01",
    startReading: "100",
    endDate: "2025-12-31",
    endReading: "50100",
  },
};

/**
 * A ready 2025 draft of `article`: heating oil 10 t and 50,000 kWh of electricity.
 * @param {19 | 20} article
 */
function readyExportDraft(article, identity = OWNER) {
  const context = makeWorkspace({ identity });
  const { ws } = context;
  ws.chooseArticle(article);
  identify(ws);
  const oil = addSource(ws, "1.1", {
    fuel: "oil",
    unit: "t",
    amount: "10",
    bio: "0",
    bioEvidence: "Fossil",
  });
  const power = addSource(ws, "2.1", { supplier: "dei", unit: "kWh", amount: "50000" });
  cover(ws);
  ws.setAdjustmentReview(true);
  return { ...context, oil, power };
}

/**
 * Draws the export step: every source and adjustment gets its inputs for its fingerprint.
 * @param {ReturnType<typeof makeWorkspace>["ws"]} ws
 * @param {Record<string, Record<string, string>>} [values] by category
 */
function drawExportStep(ws, values = INPUTS) {
  const input = ws.exportInput(false);
  for (const item of input.rows) {
    const fingerprint = itemFingerprint(item);
    ws.exportInputsFor(item.row.id, fingerprint);
    for (const [key, value] of Object.entries(values[item.row.category] ?? {})) {
      ws.setExportInput(item.row.id, fingerprint, key, value);
    }
  }
  for (const adjustment of input.adjustments) {
    const key = `adjustment:${adjustment.id}`;
    ws.exportInputsFor(key, adjustmentFingerprint(adjustment));
    ws.setExportInput(key, adjustmentFingerprint(adjustment), "gas", "co2");
  }
  if (input.progress) ws.exportProgressDrawn(input);
  return input;
}

test("a ready Article 20 draft gives an export input that the Article 20 mapping accepts", () => {
  const { ws, oil, power } = readyExportDraft(20);
  const input = drawExportStep(ws);
  assert.deepEqual(Object.keys(input), [
    "year",
    "article",
    "identity",
    "gwp",
    "rows",
    "adjustments",
    "adjustmentsConfirmed",
  ]);
  assert.deepEqual(input.identity, OWNER);
  assert.deepEqual(
    input.rows.map((/** @type {any} */ item) => [
      item.row.id,
      item.fuel,
      item.label,
      item.supplierLabel,
    ]),
    [
      [oil, "oil", "Source 1.1", ""],
      [power, "", "Source 2.1", "PPC / ΔΕΗ"],
    ],
  );
  const snapshot = ws.takeExportSnapshot();
  assert.deepEqual(snapshot.rows[1].extra, INPUTS["2.1"]);
  const cells = a20InventoryPreviewData(snapshot);
  assert.ok(cells.size > 0);
});

test("a ready Article 19 draft of an existing installation is accepted by the Article 19 mapping", () => {
  const { ws } = readyExportDraft(19);
  const input = drawExportStep(ws);
  assert.deepEqual(input.permit, {
    id: "AEPO-123",
    group: 9,
    activityCode: "18",
    scopeEvidence: "Permit decision reviewed",
  });
  assert.equal(input.rules.status, "existing");
  assert.equal(input.progress, null);
  assert.ok(a19InventoryPreviewData(ws.takeExportSnapshot()).size > 0);
});

test("with progress and adjustments the snapshot carries the confirmations and the gas allocation", () => {
  const { ws } = readyExportDraft(20);
  const adjustment = /** @type {any} */ (ws.addAdjustment());
  ws.setAdjustmentField(adjustment.id, "kind", "storage");
  for (const [key, value] of Object.entries({
    claimId: "ST-1",
    amount: "0,5",
    evidence: "Certificate",
  })) {
    ws.setAdjustmentField(adjustment.id, key, value);
  }
  ws.setAdjustmentField(adjustment.id, "confirmed", true);
  ws.setAdjustmentField(adjustment.id, "noDoubleCount", true);
  ws.setAdjustmentReview(true);
  for (const [key, value] of Object.entries({
    baselineYear: "2022",
    baselineNet: "100",
    baselineEvidence: "2022 inventory",
    currentEvidence: "2025 inventory",
  })) {
    ws.setProgress(key, value);
  }
  const input = drawExportStep(ws);
  assert.deepEqual(input.progress, {
    baselineYear: 2022,
    baselineNet: 100,
    baselineEvidence: "2022 inventory",
    currentEvidence: "2025 inventory",
    target: null,
  });
  assert.throws(() => ws.takeExportSnapshot(), { message: "a20-incomplete-progress" });
  ws.setExportConfirmation("comparable", true);
  const snapshot = ws.takeExportSnapshot();
  assert.equal(snapshot.progress.comparable, true);
  assert.equal(snapshot.adjustments[0].gas, "co2");
  assert.equal(snapshot.adjustments[0].amount, 0.5);
  assert.ok(a20InventoryPreviewData(snapshot).size > 0);
  // a new input after drawing withdraws the comparability confirmation
  ws.setProgress("baselineNet", "120");
  drawExportStep(ws);
  assert.equal(ws.exportState().confirmation.comparable, false);
});

test("an Article 19 new entrant reporting its base year exports the base-only form once acknowledged", () => {
  const { ws } = readyExportDraft(19);
  ws.setDraftField("operationDate", "2024-06-01");
  ws.setProgress("currentQuantity", "1200");
  ws.setProgress("currentEvidence", "Milk intake register");
  // the identification belongs to what the adjustment review confirmed
  assert.equal(ws.state.drafts[19].adjustmentsConfirmed, true);
  ws.calculate();
  assert.equal(ws.state.drafts[19].adjustmentsConfirmed, false);
  ws.setAdjustmentReview(true);
  const input = drawExportStep(ws);
  assert.deepEqual(input.progress, {
    baseOnly: true,
    currentQuantity: 1200,
    currentEvidence: "Milk intake register",
  });
  assert.throws(() => ws.takeExportSnapshot(), { message: "a19-base-only-review" });
  ws.setExportConfirmation("templateWarningAccepted", true);
  assert.equal(ws.takeExportSnapshot().progress.templateWarningAccepted, true);
});

/**
 * Each export code from one small change to a ready draft; `display` builds the input for the
 * export step's drawing rather than for the export.
 * @type {Array<[string, 19 | 20, (ctx: ReturnType<typeof readyExportDraft>) => void, boolean]>}
 */
const CODES = [
  ["preview-requires-2025-gwp", 20, () => {}, false],
  ["missing-recorded-sources", 20, ({ ws }) => ws.state.drafts[20].rows.splice(0), false],
  ["incomplete-inventory", 20, ({ ws }) => ws.setCoverage("1.3", "status", "unknown"), false],
  [
    "preview-requires-valid-sources",
    20,
    ({ ws, oil }) => ws.setSourceField(oil, "boundary", "excluded"),
    true,
  ],
  [
    "preview-requires-valid-sources",
    20,
    ({ ws }) => ws.setDraftField("scopeStatus", "review"),
    true,
  ],
  [
    "preview-requires-valid-sources",
    20,
    ({ ws, power }) => ws.setSourceField(power, "supplier", ""),
    true,
  ],
  [
    "unconfirmed-uncertainty",
    20,
    ({ ws, oil }) => {
      ws.setUncertaintyField(`source:${oil}`, "mode", "qualitative");
      ws.setUncertaintyField(`source:${oil}`, "level", "low");
      ws.setUncertaintyField(`source:${oil}`, "evidence", "Estimate");
    },
    false,
  ],
  ["unconfirmed-export-adjustments", 20, ({ ws }) => ws.addAdjustment(), true],
  ["excel-positive-baseline", 20, ({ ws }) => ws.setProgress("baselineNet", "-5"), false],
  ["excel-positive-baseline", 20, ({ ws }) => ws.setProgress("baselineNet", "0"), false],
  ["a20-incomplete-progress", 20, ({ ws }) => ws.setProgress("currentQuantity", "10"), false],
  [
    "a19-template-target-review",
    19,
    ({ ws }) => ws.setDraftField("operationDate", "2020-03-01"),
    true,
  ],
  ["a19-incomplete-progress", 19, ({ ws }) => ws.setProgress("targetPct", "30"), false],
  ["a19-incomplete-progress", 19, ({ ws }) => ws.setProgress("baselineYear", "2019"), false],
  [
    "a19-base-only-review",
    19,
    ({ ws }) => {
      ws.setDraftField("operationDate", "2024-06-01");
      ws.setProgress("currentQuantity", "0");
      ws.setProgress("currentEvidence", "Register");
    },
    false,
  ],
];

test("each export code is reached by one small change to a ready draft", async (t) => {
  for (const [code, article, change, display] of CODES) {
    await t.test(`${code} (Article ${article}): ${change.toString().slice(0, 70)}`, () => {
      const identity = code === "preview-requires-2025-gwp" ? { ...OWNER, year: "2024" } : OWNER;
      const context = readyExportDraft(article, identity);
      change(context);
      const { ws } = context;
      // a change of sources or identification withdraws the review; review again
      if (ws.state.drafts[article].adjustmentsConfirmed) ws.calculate();
      if (code !== "incomplete-inventory" && code !== "unconfirmed-export-adjustments") {
        ws.setAdjustmentReview(true);
      }
      if (!display) assert.throws(() => ws.exportInput(true), { message: code });
      assert.throws(() => (display ? ws.exportInput(false) : ws.takeExportSnapshot()), {
        message: code,
      });
    });
  }
});

test("changing a source's amount empties its meter readings; a stale snapshot is draft-changed", () => {
  const { ws, power } = readyExportDraft(20);
  drawExportStep(ws);
  assert.doesNotThrow(() => ws.takeExportSnapshot());
  ws.setSourceField(power, "amount", "60000");
  ws.calculate();
  ws.setAdjustmentReview(true);
  assert.throws(() => ws.takeExportSnapshot(), { message: "draft-changed" });
  const item = ws
    .exportInput(false)
    .rows.find((/** @type {any} */ entry) => entry.row.id === power);
  assert.deepEqual(ws.exportInputsFor(power, itemFingerprint(item)), {});
  // the readings of the old amount are not saved either
  const saved = /** @type {any} */ (ws.snapshot()).drafts["20"].exportInputs;
  assert.deepEqual(saved.find((/** @type {any} */ entry) => entry.key === power).values, {});
});
