// The data-quality assessment: a documented base year with an optional reduction target, a
// separate account of documented removals, and source-by-source uncertainty combined only under
// strict conditions. Every figure is recomputed from the evaluated inventory; nothing here
// changes the inventory's totals.

import { t } from "../frame/language.js";
import { name } from "../estimator/activity-name.js";
import { fmt, n } from "../estimator/numbers.js";
import { isRecord } from "../common/records.js";
import { ChangeFailure } from "../estimator/project-rules.js";
import { csvNumber, figure, filled, NONE, textOrNone, yearOf } from "./section-reading.js";

/** @typedef {import("./section-reading.js").InventoryReading} InventoryReading */
/** @typedef {import("./section-reading.js").Block} Block */
/** @typedef {import("../estimator/activity-table.js").Activity} Activity */
/** @typedef {import("../estimator/calculation.js").RowResult} RowResult */

/** @typedef {"" | "low" | "medium" | "high"} QualityLevel */
/** @typedef {{level: QualityLevel, percent: string, source: string}} QualityRecord */

/**
 * @typedef {object} Assessment
 * @property {string} baseYear
 * @property {string} baseEmissions t CO₂e, number text
 * @property {string} baseSource
 * @property {"12" | "123"} scope comparison boundary
 * @property {boolean} comparable the user's confirmation of comparable boundaries and method
 * @property {string} targetYear
 * @property {string} targetRate percent, number text
 * @property {"unknown" | "entered" | "na"} removalStatus
 * @property {string} removalAmount t CO₂e, number text
 * @property {string} removalSource
 * @property {boolean} independent the user's confirmation that source errors are independent
 * @property {string} confidence common confidence level or method
 * @property {Record<string, QualityRecord>} quality activity id → quality record
 */

/** Text fields and their length limits, in the order of the blank form. */
const TEXT_LIMITS = Object.freeze({
  baseYear: 40,
  baseEmissions: 40,
  baseSource: 500,
  targetYear: 40,
  targetRate: 40,
  removalAmount: 40,
  removalSource: 500,
  confidence: 500,
});
const CHOICES = Object.freeze({
  scope: ["12", "123"],
  removalStatus: ["unknown", "entered", "na"],
});
const FLAGS = Object.freeze(["comparable", "independent"]);
/** @type {readonly QualityLevel[]} */
export const QUALITY_LEVELS = Object.freeze(["", "low", "medium", "high"]);
export const QUALITY_PERCENT_LIMIT = 40;
export const QUALITY_SOURCE_LIMIT = 500;

const T = " t CO₂e";

/** @returns {Assessment} */
export function blankAssessment() {
  return {
    baseYear: "",
    baseEmissions: "",
    baseSource: "",
    scope: "12",
    comparable: false,
    targetYear: "",
    targetRate: "",
    removalStatus: "unknown",
    removalAmount: "",
    removalSource: "",
    independent: false,
    confidence: "",
    quality: {},
  };
}

/**
 * The assessment of a project file, normalised into a new object in the blank form's key order.
 * An absent assessment gives a blank one; unknown keys are dropped.
 * @param {unknown} x the `assessment` member of the file
 * @param {readonly string[]} activityIds the ids of the active activity table, in order
 * @returns {Assessment}
 * @throws {ChangeFailure} "assessment", "assessment field", "assessment choice", "assessment boolean",
 *   "quality" or "quality row"
 */
export function validateAssessment(x, activityIds) {
  if (x === undefined) return blankAssessment();
  if (!isRecord(x)) throw new ChangeFailure("assessment");
  const out = blankAssessment();
  /** @type {Record<string, unknown>} */
  const target = out;
  for (const [key, limit] of Object.entries(TEXT_LIMITS)) {
    if (!Object.hasOwn(x, key)) continue;
    const value = x[key];
    if (typeof value !== "string" || value.length > limit)
      throw new ChangeFailure("assessment field");
    target[key] = value;
  }
  for (const [key, choices] of Object.entries(CHOICES)) {
    if (!Object.hasOwn(x, key)) continue;
    if (!choices.includes(/** @type {string} */ (x[key])))
      throw new ChangeFailure("assessment choice");
    target[key] = x[key];
  }
  for (const key of FLAGS) {
    if (!Object.hasOwn(x, key)) continue;
    if (typeof x[key] !== "boolean") throw new ChangeFailure("assessment boolean");
    target[key] = x[key];
  }
  if (Object.hasOwn(x, "quality")) out.quality = validateQuality(x.quality, activityIds);
  return out;
}

/**
 * @param {unknown} quality
 * @param {readonly string[]} activityIds
 * @returns {Record<string, QualityRecord>} records in activity-table order
 */
function validateQuality(quality, activityIds) {
  if (!isRecord(quality)) throw new ChangeFailure("quality");
  const known = new Set(activityIds);
  for (const [id, record] of Object.entries(quality)) {
    if (!known.has(id) || !isRecord(record)) throw new ChangeFailure("quality row");
    // An absent member reads as empty, as absent fields do elsewhere in the section.
    const { level = "", percent = "", source = "" } = record;
    const fits = (/** @type {unknown} */ text, /** @type {number} */ limit) =>
      typeof text === "string" && text.length <= limit;
    if (
      !QUALITY_LEVELS.includes(/** @type {QualityLevel} */ (level)) ||
      !fits(percent, QUALITY_PERCENT_LIMIT) ||
      !fits(source, QUALITY_SOURCE_LIMIT)
    ) {
      throw new ChangeFailure("quality row");
    }
  }
  /** @type {Record<string, QualityRecord>} */
  const out = {};
  for (const id of activityIds) {
    if (!Object.hasOwn(quality, id)) continue;
    const record = /** @type {Record<string, string>} */ (quality[id]);
    out[id] = {
      level: /** @type {QualityLevel} */ (record.level ?? ""),
      percent: record.percent ?? "",
      source: record.source ?? "",
    };
  }
  return out;
}

/**
 * The quality record of an activity; a missing record reads as all empty.
 * @param {Assessment} x
 * @param {string} id
 * @returns {QualityRecord}
 */
export function qualityOf(x, id) {
  return x.quality[id] ?? { level: "", percent: "", source: "" };
}

/**
 * What the comparability confirmation confirms: the reporting year, the inventory boundary,
 * every activity row and Scope 3 entry, and the comparison boundary and baseline. The
 * confirmation counts only while this is unchanged.
 * @param {Readonly<import("../estimator/inventory.js").InventoryState>} project
 */
export function comparabilityContext(project) {
  const x = /** @type {Partial<Assessment>} */ (project.assessment ?? {});
  return {
    year: project.year,
    boundary: project.boundary,
    items: project.items,
    scope: x.scope,
    baseYear: x.baseYear,
    baseEmissions: x.baseEmissions,
    baseSource: x.baseSource,
  };
}

/**
 * The assessment with one activity's quality record replaced, the records kept in activity-table
 * order as a project file holds them.
 * @param {Assessment} x
 * @param {string} id
 * @param {QualityRecord} record
 * @param {readonly string[]} activityIds
 * @returns {Assessment}
 */
export function withQuality(x, id, record, activityIds) {
  /** @type {Record<string, QualityRecord>} */
  const quality = {};
  for (const each of activityIds) {
    if (each === id) quality[each] = record;
    else if (Object.hasOwn(x.quality, each)) quality[each] = x.quality[each];
  }
  return { ...x, quality };
}

/**
 * @typedef {object} AssessmentFigures
 * @property {number[]} scopes the comparison scopes
 * @property {number | null} current the reporting year's subtotal of those scopes; null when
 *   none of their activities is included
 * @property {boolean} baselineValid
 * @property {boolean} complete
 * @property {boolean} comparable
 * @property {boolean} targetValid
 * @property {number | null} base base-year emissions as read
 * @property {number | null} targetRate target reduction as read
 * @property {number | null} progress reduction from the base year, %
 * @property {number | null} target target emissions, t CO₂e
 * @property {number | null} gap remaining reduction to the target, t CO₂e
 * @property {number | null} quantitativeCoverage %
 * @property {number | null} qualitativeCoverage %
 * @property {number | null} absolute combined absolute uncertainty, t CO₂e
 * @property {number | null} relative combined relative uncertainty, %
 * @property {number | null} removals documented removals, t CO₂e
 */

/**
 * Whether an included source's quality record holds a documented percentage.
 * @param {QualityRecord} q
 */
const quantified = (q) => n(q.percent) !== null && filled(q.source);

/**
 * Whether an included source's quality record holds a documented level.
 * @param {QualityRecord} q
 */
const qualified = (q) => q.level !== "" && filled(q.source);

/**
 * @param {Assessment} x
 * @param {Pick<InventoryReading, "r" | "activities" | "year">} inventory
 * @returns {AssessmentFigures}
 */
export function assessmentData(x, { r, activities, year }) {
  const scopes = x.scope === "123" ? [1, 2, 3] : [1, 2];
  let sum = 0;
  let includedInScopes = 0;
  for (const scope of scopes) {
    sum += r.totals[scope];
    includedInScopes += r.counts[scope];
  }
  const current = includedInScopes > 0 ? sum : null;

  const base = n(x.baseEmissions);
  const by = yearOf(x.baseYear);
  const baselineValid =
    base !== null && base > 0 && by !== null && by < year && filled(x.baseSource);

  let complete = includedInScopes > 0;
  activities.forEach((f, i) => {
    if (!scopes.includes(f.scope)) return;
    const result = r.a[i];
    const resolved = result.status === "included" || result.status === "na";
    if (!resolved || (result.missing ?? 0) > 0) complete = false;
  });
  const comparable = baselineValid && complete && x.comparable === true;

  const ty = yearOf(x.targetYear);
  const targetRate = n(x.targetRate);
  const targetValid =
    baselineValid &&
    ty !== null &&
    /** @type {number} */ (ty) > /** @type {number} */ (by) &&
    targetRate !== null &&
    targetRate <= 100;
  const baseValue = /** @type {number} */ (base);
  const progress = comparable ? ((baseValue - sum) / baseValue) * 100 : null;
  const target = targetValid ? baseValue * (1 - /** @type {number} */ (targetRate) / 100) : null;
  const gap = comparable && target !== null ? sum - target : null;

  const positive = r.ranked.filter(([result]) => /** @type {number} */ (result.value) > 0);
  let quantitativeWeight = 0;
  let qualitativeWeight = 0;
  let squares = 0;
  let allQuantified = positive.length > 0;
  for (const [result, f] of positive) {
    const value = /** @type {number} */ (result.value);
    const q = qualityOf(x, f.id);
    if (quantified(q)) {
      quantitativeWeight += value;
      const spread = (value * /** @type {number} */ (n(q.percent))) / 100;
      squares += spread * spread;
    } else {
      allQuantified = false;
    }
    if (qualified(q)) qualitativeWeight += value;
  }
  const absolute =
    allQuantified && x.independent === true && filled(x.confidence) ? Math.sqrt(squares) : null;
  const relative = absolute !== null && r.total > 0 ? (absolute / r.total) * 100 : null;
  const share = (/** @type {number} */ weight) => (r.total > 0 ? (weight / r.total) * 100 : null);

  const amount = n(x.removalAmount);
  const removals =
    x.removalStatus === "entered" && amount !== null && filled(x.removalSource) ? amount : null;

  return {
    scopes,
    current,
    baselineValid,
    complete,
    comparable,
    targetValid,
    base,
    targetRate,
    progress,
    target,
    gap,
    quantitativeCoverage: share(quantitativeWeight),
    qualitativeCoverage: share(qualitativeWeight),
    absolute,
    relative,
    removals,
  };
}

/** @param {Assessment} x */
const boundaryText = (x) => (x.scope === "123" ? "Scope 1 + 2 + 3" : "Scope 1 + 2");

/**
 * The three result blocks of the assessment, in the interface language.
 * @param {Assessment} x
 * @param {Pick<InventoryReading, "r" | "activities" | "year">} inventory
 * @returns {Block[]}
 */
export function assessmentBlocks(x, inventory) {
  const d = assessmentData(x, inventory);
  const baseline = [
    t("Comparison boundary: ", "Πεδίο σύγκρισης: ") + boundaryText(x),
    t("Base year / gross emissions: ", "Έτος βάσης / ακαθάριστες εκπομπές: ") +
      textOrNone(x.baseYear) +
      " / " +
      (d.baselineValid ? figure(d.base, T) : NONE),
    t("Base-year documentation: ", "Τεκμηρίωση έτους βάσης: ") + textOrNone(x.baseSource),
    t("Reporting-year calculated subtotal: ", "Υποσύνολο έτους αναφοράς: ") + figure(d.current, T),
    t(
      "Change from base year (positive = reduction): ",
      "Μεταβολή έναντι έτους βάσης (θετική τιμή = μείωση): ",
    ) + figure(d.progress, "%"),
    t("Target year / target reduction: ", "Έτος στόχου / στόχος μείωσης: ") +
      textOrNone(x.targetYear) +
      " / " +
      (d.targetValid ? figure(d.targetRate, "%") : NONE),
    t("Target emissions: ", "Εκπομπές στόχου: ") + figure(d.target, T),
    t(
      "Remaining reduction to reach target (positive = outstanding): ",
      "Υπολειπόμενη μείωση για επίτευξη στόχου (θετική τιμή = απαιτούμενη πρόσθετη μείωση): ",
    ) + figure(d.gap, T),
    d.comparable
      ? t(
          "Comparison based on the confirmed comparable boundaries and classified listed sources.",
          "Η σύγκριση βασίζεται στην επιβεβαιωμένη συγκρισιμότητα των ορίων και της κάλυψης των πηγών.",
        )
      : t(
          "Actual progress unavailable: a valid documented baseline, sources with a resolved status and comparability confirmation are required.",
          "Η πραγματική πρόοδος δεν υπολογίζεται χωρίς έγκυρη τεκμηριωμένη βάση, πηγές με καθορισμένη κατάσταση και επιβεβαίωση συγκρισιμότητας.",
        ),
  ];
  const uncertainty = [
    t(
      "Quantitative assessment coverage (share of recorded positive emissions): ",
      "Κάλυψη ποσοτικής αξιολόγησης (μερίδιο καταγεγραμμένων θετικών εκπομπών): ",
    ) + figure(d.quantitativeCoverage, "%"),
    t("Qualitative assessment coverage: ", "Κάλυψη ποιοτικής αξιολόγησης: ") +
      figure(d.qualitativeCoverage, "%"),
    t("Combined absolute uncertainty: ", "Συνδυασμένη απόλυτη αβεβαιότητα: ") +
      figure(d.absolute, T),
    t("Combined relative uncertainty: ", "Συνδυασμένη σχετική αβεβαιότητα: ") +
      figure(d.relative, "%"),
    t("Common confidence level / method: ", "Κοινό επίπεδο εμπιστοσύνης / μέθοδος: ") +
      textOrNone(x.confidence),
    t("Independence confirmed: ", "Επιβεβαίωση ανεξαρτησίας σφαλμάτων: ") +
      (x.independent ? t("Yes", "Ναι") : t("No", "Όχι")),
    t(
      "The uncertainty applies to the calculated subtotal only. Zero and omitted sources, correlations and removals are excluded.",
      "Η αβεβαιότητα αφορά μόνο το υπολογισμένο υποσύνολο. Εξαιρούνται μηδενικές και μη καταγεγραμμένες πηγές, συσχετίσεις και απορροφήσεις.",
    ),
  ];
  const removals = [
    t("Documented removals: ", "Τεκμηριωμένες απορροφήσεις: ") +
      (x.removalStatus === "na" ? t("Not applicable", "Δεν εφαρμόζεται") : figure(d.removals, T)),
    t("Method / source: ", "Μέθοδος / πηγή: ") + textOrNone(x.removalSource),
    t(
      "Reported separately; no deduction from gross emissions.",
      "Χωριστή καταγραφή, χωρίς αφαίρεση από τις ακαθάριστες εκπομπές.",
    ),
  ];
  return [
    { title: t("Base year and target", "Έτος βάσης και στόχος"), lines: baseline },
    {
      title: t("Uncertainty of recorded emissions", "Αβεβαιότητα καταγεγραμμένων εκπομπών"),
      lines: uncertainty,
    },
    { title: t("Carbon removals", "Απορροφήσεις άνθρακα"), lines: removals },
  ];
}

/**
 * The shown text of a quality level.
 * @param {QualityLevel} level
 */
export function levelText(level) {
  switch (level) {
    case "low":
      return t("Low", "Χαμηλή");
    case "medium":
      return t("Medium", "Μέση");
    case "high":
      return t("High", "Υψηλή");
    default:
      return t("Unassessed", "Μη αξιολογημένη");
  }
}

/**
 * One line per included source, in descending order of emissions, for the report.
 * @param {Assessment} x
 * @param {Pick<InventoryReading, "r">} inventory
 * @returns {string[]}
 */
export function qualityLines(x, { r }) {
  return r.ranked.map(([result, f]) => {
    const q = qualityOf(x, f.id);
    const documented = filled(q.source);
    const percent = quantified(q) ? fmt(/** @type {number} */ (n(q.percent))) + "%" : NONE;
    return (
      `${name(f)} / Scope ${f.scope}: ${fmt(/** @type {number} */ (result.value))}${T}; ` +
      `${t("relative uncertainty", "σχετική αβεβαιότητα")} ${percent}; ` +
      `${levelText(documented ? q.level : "")}; ${textOrNone(q.source)}`
    );
  });
}

/**
 * The assessment's rows of the results CSV: text cells, numbers in their shortest form.
 * @param {Assessment} x
 * @param {Pick<InventoryReading, "r" | "activities" | "year">} inventory
 * @returns {string[][]}
 */
export function assessmentCsv(x, inventory) {
  const d = assessmentData(x, inventory);
  const rows = [
    ["Comparison scopes", x.scope === "123" ? "1 + 2 + 3" : "1 + 2"],
    ["Base year", x.baseYear],
    ["Base year gross t CO2e", x.baseEmissions],
    ["Base year source", x.baseSource],
    ["Comparability confirmed", String(x.comparable)],
    ["Actual reduction %", csvNumber(d.progress)],
    ["Target year", x.targetYear],
    ["Target reduction %", x.targetRate],
    ["Target t CO2e", csvNumber(d.target)],
    ["Remaining reduction t CO2e", csvNumber(d.gap)],
    ["Quantitative uncertainty coverage %", csvNumber(d.quantitativeCoverage)],
    ["Qualitative uncertainty coverage %", csvNumber(d.qualitativeCoverage)],
    ["Combined absolute uncertainty t CO2e", csvNumber(d.absolute)],
    ["Combined relative uncertainty %", csvNumber(d.relative)],
    ["Confidence basis", x.confidence],
    ["Independence confirmed", String(x.independent)],
    ["Removal status", x.removalStatus],
    ["Documented removals t CO2e (separate)", csvNumber(d.removals)],
    ["Removal documentation", x.removalSource],
    ["Source uncertainty details"],
    [
      "Source",
      "Scope",
      "t CO2e",
      "Relative uncertainty %",
      "Qualitative uncertainty",
      "Documentation",
    ],
  ];
  for (const [result, f] of inventory.r.ranked) {
    const q = qualityOf(x, f.id);
    rows.push([name(f), String(f.scope), String(result.value), q.percent, q.level, q.source]);
  }
  return rows;
}
