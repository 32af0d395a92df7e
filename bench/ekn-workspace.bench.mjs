// The climate-law workspace at its limits: the draft calculation that runs on every render, on
// a maximal Article 19 draft (200 sources, most of them allocations of general activities, 200
// adjustments, 400 uncertainty records, 100 installations, and 19 other permit drafts of 200
// linked sources each that share the linked budgets), and the saved form at the 2,000,000-byte
// file limit: snapshot with serialisation, and parsing with prepare.
import { performance } from "node:perf_hooks";
import { createEknWorkspace } from "../document/ekn/ekn-workspace.js";
import {
  blankAdjustment,
  blankDraft,
  blankInstallation,
  blankSource,
  blankUncertainty,
} from "../document/ekn/draft-forms.js";
import { fileText } from "../document/ekn/file-text.js";
import { activityCandidate } from "../document/ekn/transfer-candidate.js";
import { linkedSource } from "../document/ekn/transfer-options.js";
import { GREEK_2025_PACK } from "../document/libraries/greek-2025-pack.js";

const RUNS = 41;
const WARM_UP = 10;
const LIMIT = 2_000_000;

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
  console.log(
    `ekn-workspace: ${name}: median ${median.toFixed(2)} ms over ${RUNS} runs (min ${times[0].toFixed(2)}, max ${times.at(-1).toFixed(2)}); target at most ${targetMs} ms`,
  );
  return median;
}

const OWNER = {
  org: "Kalamata Dairy S.A.",
  year: "2025",
  taxId: "099999999",
  registeredOffice: "Kalamata",
  kad: "10.51",
};
const BOUNDARY = "Head office, plant and fleet";

/** General activities that allocations share, each a large budget. */
const GENERAL = [
  ["gas", "kWh NCV", ""],
  ["oil", "t", ""],
  ["lpg", "t", ""],
  ["carpetrol", "L", ""],
  ["cardiesel", "L", ""],
  ["vandiesel", "L", ""],
  ["machdiesel", "L", ""],
  ["electric", "kWh", "dei"],
  ["heat", "MWh", ""],
  ["steam", "MWh", ""],
].map(([id, unit, supplier]) => ({
  id,
  label: id,
  scope: id === "electric" || id === "heat" || id === "steam" ? 2 : 1,
  status: "entered",
  amount: "1000000",
  unit,
  supplier,
  density: "",
  source: "",
}));

const workspace = createEknWorkspace({
  libraryPack: GREEK_2025_PACK,
  download: async () => true,
  confirmProject: async () => true,
  generalIdentity: () => OWNER,
  generalBlank: () => false,
  adoptIdentity: () => false,
  generalActivities: () => ({ boundary: BOUNDARY, rows: GENERAL }),
  translate: (en) => en,
});
const lookups = workspace.lookups;
const candidates = GENERAL.map(
  (row) =>
    /** @type {import("../document/ekn/transfer-candidate.js").TransferCandidate} */ (
      activityCandidate(
        row,
        2025,
        BOUNDARY,
        (fuel, category) => lookups.fuels(2025, category).some((entry) => entry.id === fuel),
        (supplier) => lookups.suppliers(2025).some((entry) => entry.id === supplier),
      )
    ),
);

const sites = Array.from({ length: 100 }, (_, at) => ({
  ...blankInstallation(`site-1-${at}`),
  name: `Installation ${at}`,
  address: `Industrial area, plot ${at}`,
}));

/** @param {import("../document/ekn/draft-forms.js").SourceForm} source @param {number} at */
function completeSource(source, at, padding = "") {
  Object.assign(source, {
    label: `Source ${at}${padding}`,
    evidence: "Invoices and meter readings 2025",
    boundary: "included",
    boundaryEvidence: "Inside the permit boundary",
    ets: "non-ets",
    bio: "0",
    bioEvidence: "Fossil fuel",
    co2: "200",
    ch4: "0.01",
    n2o: "0.001",
    factorEvidence: "Supplier declaration 2025",
  });
  if (!source.siteId) source.siteId = sites[at % sites.length].id;
  return source;
}

/**
 * An Article 19 draft of `count` allocations and `manual` manual special sources.
 * @param {string} permit
 * @param {number} count
 * @param {number} manual
 */
function permitDraft(permit, count, manual, padding = "") {
  const draft = blankDraft(19);
  Object.assign(draft, {
    scopeStatus: "confirmed",
    scopeEvidence: "Permit decision reviewed",
    permitId: permit,
    permitClass: "A2",
    group: "9",
    activityCode: "18",
    etsStatus: "not-excluded",
    operationDate: "2015-05-01",
    electricityOnly: "no",
  });
  for (let at = 0; at < count; at += 1) {
    const candidate = candidates[at % candidates.length];
    const source = linkedSource(`allocation-${permit}-${at}`, draft, candidate, {
      amount: "1",
      siteId: sites[at % sites.length].id,
      allocationEvidence: "Sub-meter share",
    });
    draft.rows.push(completeSource(source, at, padding));
  }
  for (let at = 0; at < manual; at += 1) {
    const category = ["1.3", "1.4", "1.5"][at % 3];
    const source = completeSource(blankSource(`source-${permit}-${at}`, category), at, padding);
    const special = /** @type {Record<string, any>} */ (source.special);
    Object.assign(special, {
      method: "livestock",
      factorSource: "Operator records",
      noFluorinated: true,
      mass: "100",
      co2: "0.1",
      ch4: "1",
      n2o: "0.1",
      animals: "50",
      delta: "-1",
    });
    draft.rows.push(source);
  }
  for (const category of Object.keys(draft.coverage)) {
    draft.coverage[category] = { status: "recorded", evidence: "Reviewed" };
  }
  const kinds = ["removal", "storage", "carbon-credit", "energy-certificate"];
  for (let at = 0; at < 200 && permit === "AEPO-0"; at += 1) {
    draft.adjustmentRecords.push({
      ...blankAdjustment(`adjustment-${at}`, kinds[at % 4]),
      claimId: `claim-${at}`,
      amount: "0,001",
      evidence: "Registry statement",
      confirmed: true,
      noDoubleCount: true,
    });
  }
  if (permit === "AEPO-0") {
    draft.uncertainty = [
      ...draft.rows.map((source) => ({
        ...blankUncertainty(`source:${source.id}`),
        mode: "quantitative",
        pct: "5",
        evidence: "Meter class",
      })),
      ...draft.adjustmentRecords.map((entry) => ({
        ...blankUncertainty(`adjustment:${entry.id}`),
        mode: "qualitative",
        level: "low",
        evidence: "Registry",
      })),
    ];
  }
  return draft;
}

/**
 * @param {string} padding added to every source label
 * @param {number} [others] sources of each other permit draft
 */
function saved(padding, others = 200) {
  return {
    version: "ekn-workspace-draft-5",
    active: 19,
    identity: OWNER,
    drafts: { 19: permitDraft("AEPO-0", 150, 50, padding), 20: blankDraft(20) },
    otherPermits: Array.from({ length: 19 }, (_, at) =>
      permitDraft(`AEPO-${at + 1}`, others, 0, padding),
    ),
    sites,
  };
}

workspace.install(workspace.prepare(saved(""), OWNER));
workspace.setAdjustmentReview(true);
const check = workspace.calculate();
const { summary } = check;
console.log(
  `ekn-workspace: maximal draft: ${summary.calculated.results.length} results, ${check.invalid.length} invalid, ${summary.issues.length} issues, review kept ${workspace.state.drafts[19].adjustmentsConfirmed}`,
);
if (summary.calculated.results.length !== 200 || !workspace.state.drafts[19].adjustmentsConfirmed) {
  throw new Error(`unexpected calculation: ${JSON.stringify(check.invalid.slice(0, 3))}`);
}
measure("calculateDraft, maximal Article 19 draft", () => workspace.calculate(), 10);

// The maximal workspace does not fit in one file: take as many sources in the other permit
// drafts as fit, then pad the source labels until the saved file is just within the limit.
/**
 * The largest value from 0 to `high` for which `fits` holds.
 * @param {number} high
 * @param {(value: number) => boolean} fits
 */
function largest(high, fits) {
  let low = 0;
  while (low < high) {
    const middle = Math.ceil((low + high) / 2);
    if (fits(middle)) low = middle;
    else high = middle - 1;
  }
  return low;
}
/** @param {string} padding @param {number} others */
function savedText(padding, others) {
  workspace.install(workspace.prepare(saved(padding, others), OWNER));
  return fileText(workspace.snapshot(), LIMIT);
}
const others = largest(200, (count) => savedText("", count) !== null);
const padding = "x".repeat(
  largest(1000, (length) => savedText("x".repeat(length), others) !== null),
);
const text = savedText(padding, others);
if (text === null) throw new Error("no saved form within the limit");
console.log(
  `ekn-workspace: saved form of ${Buffer.byteLength(text)} bytes (${text.includes("\n") ? "indented" : "compact"}): ${others} sources in each other permit draft, labels padded by ${padding.length} characters`,
);
measure(
  "snapshot and serialisation at the file limit",
  () => fileText(workspace.snapshot(), LIMIT),
  100,
);
const fileContent = text;
measure(
  "parse and prepare at the file limit",
  () => workspace.prepare(JSON.parse(fileContent), OWNER),
  100,
);
