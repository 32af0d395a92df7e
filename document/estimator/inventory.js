// The inventory model: the state of one project, the source groups, and the sums and derived
// figures computed from the kernel's results. Nothing computed is kept in the state.

import { isYear } from "../common/year.js";
import { n } from "./quantity.js";

/** @typedef {import("./calculation.js").RowResult} RowResult */
/** @typedef {import("../libraries/library-adapter.js").CalculationInterface} CalculationInterface */

/**
 * An activity of the activity table: an adapted Scope 1/2 definition or a Scope 3 category.
 * @typedef {{id: string, en: string, el: string, scope: number, units: string[], ref?: string,
 *   custom?: string, gwp?: number, biogenic?: boolean, category?: number, co2?: number,
 *   ch4?: number, n2o?: number, ncv?: number, density?: number}} Activity
 */

/**
 * @typedef {{id: string, status: string, amount: string, unit: string, factor: string,
 *   source: string, density: string, supplier: string,
 *   entries?: import("./scope3-entries.js").Entry[]}} InventoryRow
 */

/**
 * @typedef {object} InventoryState
 * @property {string} version
 * @property {object} assessment
 * @property {object} vs
 * @property {number} year
 * @property {string} org
 * @property {string} taxId
 * @property {string} registeredOffice
 * @property {string} kad
 * @property {string} boundary
 * @property {string} revenue
 * @property {string} employees
 * @property {Record<string, number>} scenario
 * @property {InventoryRow[]} items
 */

/**
 * @typedef {object} ResultsSummary
 * @property {RowResult[]} a
 * @property {number[]} totals
 * @property {number[]} counts
 * @property {number} total
 * @property {number} included
 * @property {number} unknown
 * @property {number} na
 * @property {[RowResult, Activity][]} ranked
 * @property {number} biogenic
 */

export const VERSION = "0.12.0-library";

/** Source groups of the ranking suggestions and the reduction scenario, as [id, English, Greek]. */
export const GROUPS = Object.freeze([
  ["electric", "Electricity", "Ηλεκτρική ενέργεια"],
  ["gas", "Natural gas", "Φυσικό αέριο"],
  ["vehicles", "Vehicle fuels", "Καύσιμα οχημάτων"],
  ["oil", "Heating oil", "Πετρέλαιο θέρμανσης"],
  ["lpg", "Stationary LPG", "Υγραέριο σταθερών πηγών"],
  ["otherfuel", "Other stationary fuels", "Λοιπά καύσιμα σταθερών πηγών"],
  ["fugitive", "Fugitive emissions", "Διάχυτες εκπομπές"],
  ["process", "Other direct emissions", "Λοιπές άμεσες εκπομπές"],
  ["imported", "Other purchased energy", "Λοιπή αγοραζόμενη ενέργεια"],
  ["upstream", "Upstream Scope 3", "Scope 3 ανάντη"],
  ["downstream", "Downstream Scope 3", "Scope 3 κατάντη"],
]);

const VEHICLES = new Set([
  "carpetrol",
  "cardiesel",
  "vanpetrol",
  "vandiesel",
  "vehiclelpg",
  "vehiclecng",
  "machpetrol",
  "machdiesel",
  "machlpg",
  "shiphfo",
  "shipdiesel",
  "shippetrol",
]);
const OTHER_FUELS = new Set(["hfo", "petcoke", "biomass"]);
const FUGITIVE = new Set(["sf6", "nf3", "refrigerants"]);
const PROCESS = new Set(["process", "otherdirect"]);

/**
 * @param {Activity} f
 * @returns {string} group id
 */
export function groupOf(f) {
  if (f.scope === 3) return (f.category ?? 0) <= 8 ? "upstream" : "downstream";
  if (VEHICLES.has(f.id)) return "vehicles";
  if (OTHER_FUELS.has(f.id)) return "otherfuel";
  if (FUGITIVE.has(f.id)) return "fugitive";
  if (PROCESS.has(f.id)) return "process";
  if (f.custom === "energy") return "imported";
  return f.id;
}

/**
 * A reporting year: an integer from 1900 to 2100.
 * @param {unknown} year
 */
export function validYear(year) {
  return isYear(year);
}

/**
 * A blank inventory row for one activity.
 * @param {Activity} f
 * @returns {InventoryRow}
 */
export function blankRow(f) {
  return {
    id: f.id,
    status: "unknown",
    amount: "",
    unit: f.units[0],
    factor: "",
    source: "",
    density: "",
    supplier: "",
  };
}

/**
 * A new, empty project.
 * @param {Activity[]} activities the activity table
 * @param {number} factorYear the active Greek factor year
 * @param {Record<string, unknown>} sections blank forms of the sections that joined the project
 *   (the assessment and the voluntary-standard data among them)
 * @returns {InventoryState}
 */
export function blankState(activities, factorYear, sections) {
  return {
    version: VERSION,
    assessment: {},
    vs: {},
    ...sections,
    year: factorYear,
    org: "",
    taxId: "",
    registeredOffice: "",
    kad: "",
    boundary: "",
    revenue: "",
    employees: "",
    scenario: Object.fromEntries(GROUPS.map(([id]) => [id, 0])),
    items: activities.map(blankRow),
  };
}

/**
 * Whether a result leaves the row unresolved: not included and not "na", or included with
 * entries that could not be valued.
 * @param {RowResult} result
 */
export function unresolved(result) {
  if (result.status === "included") return (result.missing ?? 0) > 0;
  return result.status !== "na";
}

/**
 * Sums the evaluation list.
 * @param {Activity[]} activities
 * @param {RowResult[]} a the evaluation list, one result per activity
 * @returns {ResultsSummary}
 */
export function summarise(activities, a) {
  const totals = [0, 0, 0, 0];
  const counts = [0, 0, 0, 0];
  let unknown = 0;
  let na = 0;
  let biogenic = 0;
  /** @type {[RowResult, Activity][]} */
  const ranked = [];
  a.forEach((result, i) => {
    const f = activities[i];
    if (result.status === "included") {
      totals[f.scope] += /** @type {number} */ (result.value);
      counts[f.scope] += 1;
      ranked.push([result, f]);
    } else if (result.status === "na") {
      na += 1;
    }
    if (unresolved(result)) unknown += 1;
    biogenic += result.biogenic ?? 0;
  });
  // Array.prototype.sort is stable, so equal values keep table order.
  ranked.sort((x, y) => /** @type {number} */ (y[0].value) - /** @type {number} */ (x[0].value));
  return {
    a,
    totals,
    counts,
    total: totals[1] + totals[2] + totals[3],
    included: counts[1] + counts[2] + counts[3],
    unknown,
    na,
    ranked,
    biogenic,
  };
}

/**
 * @typedef {object} DerivedFigures
 * @property {number | null} rev
 * @property {number | null} emp
 * @property {number | null} intensity
 * @property {number | null} perEmployee
 * @property {number | null} grid
 * @property {Record<string, number>} groups
 * @property {number} saved
 * @property {number} remaining
 */

/**
 * @param {ResultsSummary} r
 * @param {InventoryState} state
 * @param {Activity[]} activities
 * @param {CalculationInterface["greece"]} greece
 * @returns {DerivedFigures}
 */
export function deriveFigures(r, state, activities, greece) {
  const rev = n(state.revenue);
  const emp = n(state.employees);
  const intensity = r.included > 0 && rev !== null && rev > 0 ? (r.total * 1000000) / rev : null;
  const perEmployee = r.included > 0 && emp !== null && emp > 0 ? r.total / emp : null;

  let grid = null;
  const index = activities.findIndex((f) => f.id === "electric");
  const row = state.items[index];
  const amount = row && row.status === "entered" ? n(row.amount) : null;
  if (amount !== null) {
    const f = activities[index];
    const perKwh =
      greece.electricity.gridProductionCO2gPerKWh +
      /** @type {number} */ (f.ch4) * greece.gwp.CH4 +
      /** @type {number} */ (f.n2o) * greece.gwp.N2O;
    grid = (amount * (row.unit === "MWh" ? 1000 : 1) * perKwh) / 1000000;
  }

  /** @type {Record<string, number>} */
  const groups = Object.fromEntries(GROUPS.map(([id]) => [id, 0]));
  for (const [result, f] of r.ranked) groups[groupOf(f)] += /** @type {number} */ (result.value);
  let saved = 0;
  for (const [id] of GROUPS) saved += (groups[id] * (state.scenario[id] ?? 0)) / 100;
  return {
    rev,
    emp,
    intensity,
    perEmployee,
    grid,
    groups,
    saved,
    remaining: Math.max(0, r.total - saved),
  };
}

/**
 * The factor text of a GWP-based or custom row, for the report and the exports.
 * @param {Activity} f
 * @param {InventoryRow} r
 */
export function factorDetails(f, r) {
  if (f.gwp !== undefined && f.gwp !== null) return `GWP ${f.gwp} · ΥΠΕΝ ${f.ref}`;
  if (!f.custom) return "";
  if (f.custom === "direct") return r.source;
  const unit = f.custom === "gwp" ? "kg CO₂e/kg" : "kg CO₂e/kWh";
  return `${r.factor} ${unit}; ${r.source}`;
}
