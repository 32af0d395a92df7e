// The workbook mappings on maximal drafts and the whole local preparation (mapping plus patch
// through the pinned entry point) on 2,000,000-byte synthetic workbooks whose mapped sheets
// carry about 10 MB of formula rows.
// The drafts are those of tests/document/ekn/maximal-drafts.mjs.
import { performance } from "node:perf_hooks";
import { a19InventoryPreviewData } from "../document/ekn/a19-workbook.js";
import { a20InventoryPreviewData } from "../document/ekn/a20-workbook.js";
import { patchPinnedTemplate } from "../document/ekn/xlsm-patcher.js";
import { sha256Hex } from "../document/ekn/xlsm-platform.js";
import { buildLargeEknWorkbook } from "../tests/support/ekn-workbooks.mjs";
import { LARGE_TEMPLATE, maximalA19, maximalA20 } from "../tests/document/ekn/maximal-drafts.mjs";

const MAP_RUNS = 200;
const PATCH_RUNS = 15;

/** @param {number[]} times */
function median(times) {
  const sorted = [...times].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

for (const [article, input, map] of /** @type {const} */ ([
  [20, maximalA20(), a20InventoryPreviewData],
  [19, maximalA19(), a19InventoryPreviewData],
])) {
  const template = buildLargeEknWorkbook(
    article,
    LARGE_TEMPLATE.bytes,
    LARGE_TEMPLATE.formulaBytes,
  );
  const digest = await sha256Hex(template);
  const cells = map(input);
  const count = [...cells.values()].reduce((sum, part) => sum + part.size, 0);

  const mapping = [];
  for (let run = 0; run < MAP_RUNS + 20; run++) {
    const start = performance.now();
    map(input);
    if (run >= 20) mapping.push(performance.now() - start);
  }
  const whole = [];
  let output = 0;
  for (let run = 0; run < PATCH_RUNS + 2; run++) {
    const start = performance.now();
    const bytes = await patchPinnedTemplate(template, map(input), digest);
    if (run >= 2) whole.push(performance.now() - start);
    output = bytes.length;
  }
  console.log(
    `ekn-workbook A${article}: ${input.rows.length} sources, ${input.adjustments.length} adjustments, ${count} cells in ${cells.size} sheets; template ${template.length} bytes, output ${output} bytes`,
  );
  console.log(
    `ekn-workbook A${article}: mapping median ${median(mapping).toFixed(3)} ms over ${MAP_RUNS} runs (target at most 5 ms); map and patch median ${median(whole).toFixed(1)} ms over ${PATCH_RUNS} runs (target at most 300 ms)`,
  );
}
