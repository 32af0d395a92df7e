// The article summary and the linked budgets, both run on every render of the climate-law
// workspace: an Article 19 summary of 200 sources of every category with 200 adjustments, the
// source subtotal alone, and the 22 linked budgets over 20 permit drafts of 200 linked sources.
import { performance } from "node:perf_hooks";
import { summarizeArticle } from "../document/ekn/article-summary.js";
import { CATEGORIES } from "../document/ekn/categories.js";
import { calculateRecordedSources } from "../document/ekn/source-subtotal.js";
import { GWP, YEAR, boundaryRecord, profile19 } from "../tests/document/ekn/rules-fixtures.mjs";

const RUNS = 101;
const WARM_UP = 40;

/**
 * @param {string} name
 * @param {() => unknown} work
 * @param {number} targetMs
 */
function measure(name, work, targetMs) {
  const times = [];
  for (let run = 0; run < RUNS + WARM_UP; run += 1) {
    const start = performance.now();
    work();
    const elapsed = performance.now() - start;
    if (run >= WARM_UP) times.push(elapsed);
  }
  times.sort((a, b) => a - b);
  const median = times[Math.floor(times.length / 2)];
  const target = targetMs === Infinity ? "" : `; target at most ${targetMs} ms`;
  console.log(
    `ekn-rules: ${name}: median ${median.toFixed(2)} ms over ${RUNS} runs (min ${times[0].toFixed(2)}, max ${times.at(-1).toFixed(2)})${target}`,
  );
  return median;
}

const KINDS = /** @type {const} */ ([
  "stationary",
  "mobile",
  "electricity",
  "steam",
  "process",
  "refrigerant",
  "municipal",
  "industrial",
  "landfill",
  "biological",
  "livestock",
  "landUse",
]);
const SOURCES = 200;
const ADJUSTMENTS = 200;

const rows = Array.from({ length: SOURCES }, (_, at) =>
  boundaryRecord(KINDS[at % KINDS.length], 19, (r) => (r.id = `source-${at}`)),
);
const ADJUSTMENT_KINDS = ["removal", "storage", "carbon-credit", "energy-certificate"];
const adjustmentRecords = Array.from({ length: ADJUSTMENTS }, (_, at) => {
  const kind = ADJUSTMENT_KINDS[at % 4];
  return {
    id: `adjustment-${at}`,
    claimId: `claim-${at}`,
    kind,
    amount: 0.001,
    unit: kind === "energy-certificate" ? "MWh" : "t CO2e",
    year: YEAR,
    evidence: "Registry statement",
    confirmed: true,
    noDoubleCount: true,
  };
});
const input = {
  profile: profile19(),
  rows,
  gwp: GWP,
  coverage: Object.fromEntries(CATEGORIES.map((c) => [c, { status: "recorded", evidence: "x" }])),
  adjustmentRecords,
  adjustmentsConfirmed: true,
};
const check = summarizeArticle(input);
if (check.calculated.results.length !== SOURCES || check.adjustments === null) {
  throw new Error(`bench input is not all valid: ${JSON.stringify(check.issues.slice(0, 3))}`);
}
console.log(
  `ekn-rules: ${SOURCES} sources of ${KINDS.length} kinds, ${ADJUSTMENTS} adjustments; issues ${check.issues.map((i) => i.code).join(", ") || "none"}`,
);
measure(
  "calculateRecordedSources, 200 rows",
  () => calculateRecordedSources(rows, GWP, YEAR),
  Infinity,
);
measure("summarizeArticle, Article 19", () => summarizeArticle(input), 3);
