// The article summary and the linked budgets, both run on every render of the climate-law
// workspace: an Article 19 summary of 200 sources of every category with 200 adjustments, the
// source subtotal alone, and the 22 linked budgets over 20 permit drafts of 200 linked sources.
import { performance } from "node:perf_hooks";
import { summarizeArticle } from "../document/ekn/article-summary.js";
import { CATEGORIES } from "../document/ekn/categories.js";
import { linkedBudget } from "../document/ekn/linked-budget.js";
import { calculateRecordedSources } from "../document/ekn/source-subtotal.js";
import { TRANSFER_CATEGORIES, activityCandidate } from "../document/ekn/transfer-candidate.js";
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

// Every transferable general activity as a current candidate of 2025, and 20 permit drafts whose
// 200 sources each are allocations spread over the 22 activities.
const DRAFTS = 20;
const LINKED = 200;
const activityIds = Object.values(TRANSFER_CATEGORIES).flat();
const candidates = activityIds.map((id) =>
  activityCandidate(
    {
      id,
      label: id,
      scope: id === "electric" || TRANSFER_CATEGORIES["2.2"].includes(id) ? 2 : 1,
      status: "entered",
      amount: "1000000.25",
      unit:
        id === "gas"
          ? "MWh NCV"
          : TRANSFER_CATEGORIES["1.1"].includes(id) || TRANSFER_CATEGORIES["1.2"].includes(id)
            ? "kg"
            : "kWh",
      supplier: id === "electric" ? "dei" : "",
      density: "",
      source: "",
    },
    2025,
    "Whole company",
    () => true,
    () => true,
  ),
);
const drafts = Array.from({ length: DRAFTS }, (_, draftAt) => {
  const permitId = `AEPO-${draftAt}`;
  return {
    article: 19,
    permitId,
    rows: Array.from({ length: LINKED }, (_, at) => {
      const candidate = /** @type {any} */ (
        candidates[(draftAt * LINKED + at) % candidates.length]
      );
      return {
        id: `allocation-${draftAt}-${at}`,
        category: candidate.category,
        amount: `${at % 97},${at % 7}5`,
        unit: candidate.unit,
        fuel: candidate.fuel,
        supplier: candidate.supplier,
        energyType: candidate.energyType,
        linkedId: candidate.id,
        linkedFingerprint: candidate.fingerprint,
        linkedPermit: permitId,
        siteId: "site-1",
        allocated: "yes",
        allocationEvidence: "Sub-meter readings",
      };
    }),
  };
});
const budgets = () => activityIds.map((id, at) => linkedBudget(id, candidates[at], drafts));
const statuses = new Set(budgets().map((budget) => budget.status));
if (statuses.size !== 1 || !statuses.has("current")) {
  throw new Error(`bench budgets are not all current: ${[...statuses].join(", ")}`);
}
console.log(
  `ekn-rules: ${activityIds.length} linked budgets over ${DRAFTS} permit drafts of ${LINKED} linked sources`,
);
measure("linked budgets, all activities", budgets, 5);
