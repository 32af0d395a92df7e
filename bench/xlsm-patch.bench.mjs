// Patching a 2,000,000-byte synthetic workbook with 500 mapped cells through the pinned
// entry point (digest, ZIP walk, inflating, replacing and deflating the mapped sheets).
import { performance } from "node:perf_hooks";
import { patchPinnedTemplate } from "../document/ekn/xlsm-patcher.js";
import { sha256Hex } from "../document/ekn/xlsm-platform.js";
import { buildLargeXlsm } from "../tests/support/xlsm-fixture.mjs";

const TEMPLATE_BYTES = 2_000_000;
const CELLS = 500;
const RUNS = 15;

const { template, cellMap } = buildLargeXlsm(TEMPLATE_BYTES, CELLS);
const digest = await sha256Hex(template);
const cells = [...cellMap.values()].reduce((sum, cells) => sum + cells.size, 0);

const times = [];
let outputBytes = 0;
for (let run = 0; run < RUNS + 2; run++) {
  const start = performance.now();
  const out = await patchPinnedTemplate(template, cellMap, digest);
  const elapsed = performance.now() - start;
  outputBytes = out.length;
  if (run >= 2) times.push(elapsed);
}
times.sort((a, b) => a - b);
const median = times[Math.floor(times.length / 2)];
console.log(
  `xlsm-patch: template ${template.length} bytes, ${cellMap.size} mapped sheets, ${cells} cells, output ${outputBytes} bytes`,
);
console.log(
  `xlsm-patch: median ${median.toFixed(1)} ms over ${RUNS} runs (min ${times[0].toFixed(1)}, max ${times.at(-1).toFixed(1)}); target at most 300 ms (the whole local export preparation must finish within 20 s)`,
);
