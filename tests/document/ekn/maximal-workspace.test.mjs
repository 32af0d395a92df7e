// The saved workspace of the maximal Article 20 draft is the same draft as the mappings' input:
// loaded into a fresh workspace and confirmed again as a user would, it exports to exactly the
// cells of that input, and not before its confirmations are given again.
import assert from "node:assert/strict";
import { test } from "node:test";
import { a20InventoryPreviewData } from "../../../document/ekn/a20-workbook.js";
import { maximalA20 } from "./maximal-drafts.mjs";
import { maximalA20Workspace } from "./maximal-workspace.mjs";
import { makeWorkspace } from "./workspace-fixtures.mjs";

/** @param {Map<string, Map<string, unknown>>} cells */
const addresses = (cells) =>
  [...cells].flatMap(([sheet, part]) => [...part.keys()].map((cell) => `${sheet}!${cell}`)).sort();

test("the maximal Article 20 workspace file exports the cells of the maximal export input", () => {
  const maximal = maximalA20Workspace();
  assert.equal(maximal.sources, 80);
  assert.equal(maximal.adjustments, 36);
  const { ws } = makeWorkspace({ identity: maximal.identity });
  ws.install(ws.prepare(JSON.parse(JSON.stringify(maximal.file)), maximal.identity));
  assert.throws(() => ws.takeExportSnapshot());

  const draft = ws.state.drafts[20];
  for (const adjustment of draft.adjustmentRecords) {
    ws.setAdjustmentField(adjustment.id, "noDoubleCount", true);
  }
  for (const id of maximal.assessments) assert.ok(ws.confirmUncertainty(id), id);
  ws.setAdjustmentReview(true);
  ws.exportProgressDrawn(ws.exportInput(false));
  ws.setExportConfirmation("comparable", true);
  const exported = a20InventoryPreviewData(ws.takeExportSnapshot());
  assert.deepEqual(addresses(exported), addresses(a20InventoryPreviewData(maximalA20())));
});
