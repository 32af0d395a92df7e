// Reading a saved project: every accepted file version, checked whole against the session it
// will open under (its activity table, supplier list and Scope 3 presets), and normalised into
// a current project. The first broken rule fails with a short code that is never shown.

import { isRecord } from "../common/records.js";
import { SCOPE3_UNITS } from "../common/scope3-units.js";
import { BASE_COUNT } from "../estimator/activity-table.js";
import { blankState, GROUPS, VERSION, validYear } from "../estimator/inventory.js";
import { ChangeFailure, LIMITS, MAX_ENTRIES, STATUSES } from "../estimator/project-rules.js";
import { n } from "../estimator/quantity.js";
import { presetSource } from "../estimator/scope3-entries.js";
import { validateAssessment } from "./assessment.js";
import { ENTRY_KEYS, ROW_KEYS } from "./project-bundle.js";
import { validateVS } from "./voluntary-standard.js";

/** @typedef {import("../estimator/session.js").Session} Session */
/** @typedef {import("../estimator/inventory.js").InventoryState} InventoryState */
/** @typedef {import("../estimator/inventory.js").InventoryRow} InventoryRow */
/** @typedef {import("../libraries/library-adapter.js").Scope3Preset} Scope3Preset */

/** The rows of the oldest files: the first nine activities of the table. */
export const OLD_BASE_COUNT = 9;

/**
 * How each accepted version lays out its rows and which years it allows.
 * `rows` "all": the whole activity table; "base+scope3": the first nine activities, then the 15
 * Scope 3 categories; "base": the first nine activities only.
 * @typedef {{rows: "all" | "base+scope3" | "base", year2025?: boolean, legacyUk?: boolean,
 *   derivedSupplier?: boolean}} VersionRule
 */

/** @type {Readonly<Record<string, VersionRule>>} */
export const ACCEPTED_VERSIONS = Object.freeze({
  "0.12.0-library": { rows: "all" },
  "0.10.0-vs": { rows: "all" },
  "0.9.0-scope3": { rows: "all" },
  "0.8.0-scope3": { rows: "all" },
  "0.7.0-scope3": { rows: "all" },
  "0.6.4-scope3": { rows: "base+scope3" },
  "0.6.3-scope3-2025": { rows: "base+scope3", year2025: true },
  "0.6.2-scope3-2025": { rows: "base+scope3", year2025: true },
  "0.6.1-scope3-2025": { rows: "base+scope3", year2025: true },
  "0.5.0-scope3-2025": { rows: "base+scope3", year2025: true },
  "0.6.0-scope3-2025": { rows: "base+scope3", year2025: true, legacyUk: true },
  "0.4.2-ypen-dapeep-2025": { rows: "base", year2025: true },
  "0.4.1-ypen-dapeep-2025": { rows: "base", year2025: true },
  "0.4-ypen-dapeep-2025": { rows: "base", year2025: true },
  "0.3-ypen-dapeep-2025": { rows: "base", year2025: true },
  "0.2-ypen-2025": { rows: "base", year2025: true, derivedSupplier: true },
});

const UK_PROXY_PREFIX = "DESNZ 2025 (UK proxy); ";

/**
 * @param {unknown} condition
 * @param {string} code
 * @returns {asserts condition}
 */
function need(condition, code) {
  if (!condition) throw new ChangeFailure(code);
}

/**
 * @param {unknown} value
 * @param {number} limit
 */
const textWithin = (value, limit) => typeof value === "string" && value.length <= limit;

/**
 * An optional text member: absent reads as empty.
 * @param {Record<string, unknown>} record
 * @param {string} key
 * @param {number} limit
 * @param {string} code
 */
function optionalText(record, key, limit, code) {
  const value = record[key] ?? "";
  need(textWithin(value, limit), code);
  return /** @type {string} */ (value);
}

// A lone surrogate is valid JSON ("\ud800") but no text the kernel accepts: such a file would
// open into a page whose recalculation fails.
const LONE_SURROGATE = /[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/;

/**
 * Whether any text of a JSON value, keys included, holds an unpaired surrogate.
 * @param {unknown} value
 * @returns {boolean}
 */
export function holdsLoneSurrogate(value) {
  if (typeof value === "string") return LONE_SURROGATE.test(value);
  if (Array.isArray(value)) return value.some(holdsLoneSurrogate);
  if (isRecord(value)) {
    return Object.entries(value).some(
      ([key, member]) => LONE_SURROGATE.test(key) || holdsLoneSurrogate(member),
    );
  }
  return false;
}

/**
 * The activity-table positions of a version's rows.
 * @param {VersionRule} rule
 * @param {number} tableLength
 * @returns {number[]}
 */
function rowPositions(rule, tableLength) {
  const all = Array.from({ length: tableLength }, (_, i) => i);
  if (rule.rows === "all") return all;
  const base = all.slice(0, OLD_BASE_COUNT);
  return rule.rows === "base" ? base : [...base, ...all.slice(BASE_COUNT)];
}

/**
 * A preset row matching an entry: it exists, lists the category, has the entry's unit and a
 * value equal to the entry's factor read as a number.
 * @param {readonly Scope3Preset[]} rows
 * @param {Record<string, string>} entry
 * @param {number} category
 */
function matchingPreset(rows, entry, category) {
  const p = rows.find((row) => row[0] === entry.preset);
  if (!p) return undefined;
  const factor = n(entry.factor);
  if (!p[1].includes(category) || p[4] !== entry.unit || factor === null || factor !== p[5]) {
    return undefined;
  }
  return p;
}

/**
 * One Scope 3 entry of a saved category row.
 * @param {Readonly<Session>} session
 * @param {unknown} saved
 * @param {number} category
 * @param {VersionRule} rule
 * @returns {Record<string, string>}
 */
function readEntry(session, saved, category, rule) {
  need(isRecord(saved), "entry");
  need(SCOPE3_UNITS.includes(/** @type {string} */ (saved.unit)), "entry");
  /** @type {Record<string, string>} */
  const entry = {};
  for (const key of ENTRY_KEYS) {
    if (key === "unit") entry.unit = /** @type {string} */ (saved.unit);
    else entry[key] = optionalText(saved, key, LIMITS[/** @type {"label"} */ (key)], "entry");
  }
  if (entry.preset === "") return entry;
  if (rule.legacyUk) {
    const uk = session.library.scope3;
    const p = matchingPreset(/** @type {Scope3Preset[]} */ (uk.ukLegacy), entry, category);
    need(
      p && entry.source === `${UK_PROXY_PREFIX}${p[6]}; ${uk.sources.ukLegacy}`,
      "legacy preset",
    );
    return { ...entry, label: entry.label || p[2], preset: "" };
  }
  const p = matchingPreset(session.presets, entry, category);
  need(p && entry.source === presetSource(session, p), "preset");
  return entry;
}

/**
 * One saved activity row at its table position.
 * @param {Readonly<Session>} session
 * @param {unknown} saved
 * @param {number} position
 * @param {VersionRule} rule
 * @returns {InventoryRow}
 */
function readRow(session, saved, position, rule) {
  const f = session.F[position];
  need(isRecord(saved) && saved.id === f.id, "row");
  need(f.units.includes(/** @type {string} */ (saved.unit)), "row");
  need(STATUSES.includes(/** @type {string} */ (saved.status)), "row");
  /** @type {Record<string, unknown>} */
  const row = {};
  for (const key of ROW_KEYS) {
    if (key === "id" || key === "status" || key === "unit") row[key] = saved[key];
    else if (key !== "supplier") {
      row[key] = optionalText(saved, key, LIMITS[/** @type {"amount"} */ (key)], "row");
    }
  }
  let supplier = "";
  if (f.id === "electric") {
    supplier = rule.derivedSupplier
      ? row.factor !== "" || row.source !== ""
        ? "custom"
        : ""
      : (saved.supplier ?? "");
    need(
      supplier === "" ||
        supplier === "custom" ||
        session.context.suppliers.some(([key]) => key === supplier),
      "supplier",
    );
  }
  row.supplier = supplier;
  if (f.scope === 3 && saved.entries !== undefined) {
    need(
      Array.isArray(saved.entries) &&
        saved.entries.length >= 1 &&
        saved.entries.length <= MAX_ENTRIES,
      "entries",
    );
    const category = /** @type {number} */ (f.category);
    row.entries = saved.entries.map((entry) => readEntry(session, entry, category, rule));
  }
  return /** @type {InventoryRow} */ (row);
}

/**
 * Validates a saved project against a session and returns it as a current project (version
 * "0.12.0-library"), with the assessment and voluntary-standard sections normalised and every
 * activity the file does not have left blank.
 * @param {unknown} s the parsed project file
 * @param {Readonly<Session>} session the session it opens under
 * @returns {InventoryState}
 * @throws {ChangeFailure} with a short code
 */
export function validate(s, session) {
  need(isRecord(s), "version");
  need(!holdsLoneSurrogate(s), "text");
  const rule = ACCEPTED_VERSIONS[/** @type {string} */ (s.version)];
  need(typeof s.version === "string" && Object.hasOwn(ACCEPTED_VERSIONS, s.version), "version");
  need(validYear(s.year) && (!rule.year2025 || s.year === 2025), "version");
  need(textWithin(s.org, LIMITS.org) && textWithin(s.boundary, LIMITS.boundary), "version");
  const positions = rowPositions(rule, session.F.length);
  need(Array.isArray(s.items) && s.items.length === positions.length, "version");

  const project = blankState(session.F, /** @type {number} */ (s.year), {});
  const items = [...project.items];
  positions.forEach((position, k) => {
    items[position] = readRow(session, s.items[k], position, rule);
  });

  const revenue = optionalText(s, "revenue", LIMITS.revenue, "indicator");
  const employees = optionalText(s, "employees", LIMITS.employees, "indicator");
  need(s.scenario === undefined || isRecord(s.scenario), "scenario");
  const savedScenario = /** @type {Record<string, unknown>} */ (s.scenario ?? {});
  /** @type {Record<string, number>} */
  const scenario = {};
  for (const [id] of GROUPS) {
    const value = savedScenario[id] ?? 0;
    need(Number.isInteger(value) && Number(value) >= 0 && Number(value) <= 100, "scenario");
    scenario[id] = /** @type {number} */ (value);
  }
  const taxId = optionalText(s, "taxId", LIMITS.taxId, "organisation identity");
  const registeredOffice = optionalText(
    s,
    "registeredOffice",
    LIMITS.registeredOffice,
    "organisation identity",
  );
  const kad = optionalText(s, "kad", LIMITS.kad, "organisation identity");

  return {
    version: VERSION,
    assessment: validateAssessment(
      s.assessment,
      session.F.map((f) => f.id),
    ),
    vs: validateVS(s.vs),
    year: /** @type {number} */ (s.year),
    org: /** @type {string} */ (s.org),
    taxId,
    registeredOffice,
    kad,
    boundary: /** @type {string} */ (s.boundary),
    revenue,
    employees,
    scenario,
    items,
  };
}
