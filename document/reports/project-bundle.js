// The project file: the open project, the EKN workspace snapshot and a full snapshot of the
// libraries it was calculated with, written in one fixed key order whatever built the objects,
// so that a file opened and saved again gives the same bytes.

import { isRecord } from "../common/records.js";
import { GROUPS, VERSION } from "../estimator/inventory.js";
import { newEntry } from "../estimator/scope3-entries.js";
import { blankAssessment } from "./assessment.js";
import { blankVS } from "./voluntary-standard.js";

/** @typedef {import("../estimator/session.js").Session} Session */
/** @typedef {import("../estimator/inventory.js").InventoryState} InventoryState */
/** @typedef {import("../estimator/inventory.js").InventoryRow} InventoryRow */

/** The largest project file, written or opened, in UTF-8 bytes. */
export const MAX_PROJECT_BYTES = 2_000_000;

/** The members of an activity row, in their saved order (`entries` follows when present). */
export const ROW_KEYS = Object.freeze([
  "id",
  "status",
  "amount",
  "unit",
  "factor",
  "source",
  "density",
  "supplier",
]);

/** The members of a Scope 3 entry, in the blank entry's order. */
export const ENTRY_KEYS = Object.freeze(Object.keys(newEntry()));

/**
 * The library values a project is checked against on opening, in their saved order: what the
 * session's Greek pack and the built-in international packs produce.
 * @param {Readonly<Session>} session
 */
export function librarySnapshot(session) {
  const { greece, scope3 } = session.library;
  return {
    greekFactorYear: greece.factorYear,
    factorLibrary: session.F,
    scope3FactorLibrary: session.presets,
    scope3FactorSources: [greece.sources.ypen, scope3.sources.eu, scope3.sources.ademe],
    supplierLibrary: greece.electricity.supplierResidualFactors,
    assumptions: {
      gasGcvToNcv: greece.assumptions.gasGcvToNcv,
      heatingOilDensity: greece.assumptions.heatingOilDensityKgPerL,
      gridProductionCO2gPerKWh: greece.electricity.gridProductionCO2gPerKWh,
      ipcc: greece.sources.ipcc,
      foen: greece.sources.foen,
    },
    gwp: greece.gwp,
  };
}

/** The snapshot keys that opening compares, in their saved order. */
export const SNAPSHOT_KEYS = Object.freeze([
  "greekFactorYear",
  "factorLibrary",
  "scope3FactorLibrary",
  "supplierLibrary",
  "gwp",
  "scope3FactorSources",
  "assumptions",
]);

/**
 * A value with the keys of `template` first, in its order, then its own remaining keys;
 * nested objects likewise.
 * @param {unknown} value
 * @param {unknown} template
 * @returns {unknown}
 */
function ordered(value, template) {
  if (!isRecord(value) || !isRecord(template)) return value;
  /** @type {Record<string, unknown>} */
  const out = {};
  for (const key of Object.keys(template)) {
    if (Object.hasOwn(value, key)) out[key] = ordered(value[key], template[key]);
  }
  for (const key of Object.keys(value)) if (!Object.hasOwn(out, key)) out[key] = value[key];
  return out;
}

/**
 * @param {Readonly<InventoryRow>} row
 */
function savedRow(row) {
  /** @type {Record<string, unknown>} */
  const out = {};
  for (const key of ROW_KEYS) out[key] = row[/** @type {keyof InventoryRow} */ (key)] ?? "";
  if (Array.isArray(row.entries)) {
    out.entries = row.entries.map((entry) => {
      /** @type {Record<string, unknown>} */
      const saved = {};
      for (const key of ENTRY_KEYS) saved[key] = entry[/** @type {"label"} */ (key)] ?? "";
      return saved;
    });
  }
  return out;
}

/**
 * The assessment in its blank form's order, its quality records in activity-table order.
 * @param {unknown} assessment
 * @param {Readonly<Session>} session
 */
function savedAssessment(assessment, session) {
  const out = /** @type {Record<string, unknown>} */ (ordered(assessment, blankAssessment()));
  if (isRecord(out) && isRecord(out.quality)) {
    const quality = out.quality;
    /** @type {Record<string, unknown>} */
    const sorted = {};
    for (const f of session.F) {
      if (Object.hasOwn(quality, f.id)) {
        sorted[f.id] = ordered(quality[f.id], { level: "", percent: "", source: "" });
      }
    }
    out.quality = sorted;
  }
  return out;
}

/**
 * Whether an entered Scope 3 entry cites the UK source.
 * @param {Readonly<Session>} session
 * @param {Readonly<InventoryState>} project
 */
function citesUkSource(session, project) {
  const url = session.library.scope3.sources.ukLegacy;
  if (!url) return false;
  return project.items.some(
    (row, i) =>
      session.F[i].scope === 3 &&
      row.status === "entered" &&
      Array.isArray(row.entries) &&
      row.entries.some((entry) => String(entry.source).includes(url)),
  );
}

/**
 * The project bundle, keys in their saved order.
 * @param {Readonly<Session>} session
 * @param {Readonly<InventoryState>} project
 * @param {unknown} ekn the EKN workspace snapshot; left out when undefined
 * @returns {Record<string, unknown>}
 */
export function projectBundle(session, project, ekn) {
  const snapshot = librarySnapshot(session);
  /** @type {Record<string, unknown>} */
  const bundle = {
    version: VERSION,
    year: project.year,
    org: project.org,
    taxId: project.taxId,
    registeredOffice: project.registeredOffice,
    kad: project.kad,
    boundary: project.boundary,
    revenue: project.revenue,
    employees: project.employees,
    scenario: Object.fromEntries(GROUPS.map(([id]) => [id, project.scenario[id] ?? 0])),
    items: project.items.map(savedRow),
    assessment: savedAssessment(project.assessment, session),
    vs: ordered(project.vs, blankVS()),
  };
  if (ekn !== undefined) bundle.ekn = ekn;
  bundle.factorLibraries = session.packs;
  bundle.greekFactorYear = snapshot.greekFactorYear;
  bundle.factorLibrary = snapshot.factorLibrary;
  bundle.scope3FactorLibrary = snapshot.scope3FactorLibrary;
  bundle.scope3FactorSources = snapshot.scope3FactorSources;
  if (citesUkSource(session, project)) {
    bundle.additionalFactorSource = session.library.scope3.sources.ukLegacy;
    bundle.additionalFactorLicence = session.library.scope3.sources.ukLegacyLicence ?? "";
  }
  bundle.supplierLibrary = snapshot.supplierLibrary;
  bundle.assumptions = snapshot.assumptions;
  bundle.gwp = snapshot.gwp;
  return bundle;
}

/**
 * The file text of a bundle: indented by two spaces, or without white space when that is over
 * the file limit; null when even that is over it.
 * @param {unknown} bundle
 * @returns {string | null}
 */
export function bundleText(bundle) {
  const encoder = new TextEncoder();
  const pretty = JSON.stringify(bundle, null, 2);
  if (encoder.encode(pretty).length <= MAX_PROJECT_BYTES) return pretty;
  const compact = JSON.stringify(bundle);
  return encoder.encode(compact).length <= MAX_PROJECT_BYTES ? compact : null;
}

/**
 * The proposed file name of a project.
 * @param {{year: number}} project
 */
export const projectFileName = (project) => `carbon-footprint-${project.year}.json`;
