// What the assessment and the voluntary-standard sections read from the evaluated inventory, and
// the small readings of their own text fields that both share. Nothing here touches the page.

import { isYear } from "../common/year.js";
import { fmt, n } from "../estimator/numbers.js";

/** @typedef {import("../estimator/inventory.js").ResultsSummary} ResultsSummary */
/** @typedef {import("../estimator/inventory.js").InventoryRow} InventoryRow */
/** @typedef {import("../estimator/activity-table.js").Activity} Activity */
/** @typedef {import("../libraries/library-adapter.js").CalculationInterface} CalculationInterface */

/**
 * The evaluated inventory as a section reads it.
 * @typedef {object} InventoryReading
 * @property {ResultsSummary} r the results summary of the last recalculation
 * @property {Activity[]} activities the active activity table, in the order of `r.a`
 * @property {InventoryRow[]} items the inventory rows, same order
 * @property {number} year the reporting year
 * @property {CalculationInterface} library the active library
 * @property {boolean} builtIn whether the active Greek library is the built-in one
 */

/**
 * The reading of the open pair and its results, as the store hands them to a view.
 * @param {{session: Readonly<import("../estimator/session.js").Session>,
 *   project: Readonly<import("../estimator/inventory.js").InventoryState>,
 *   results: Readonly<import("../estimator/recalculate.js").Results>}} pair
 * @returns {InventoryReading}
 */
export function inventoryReading({ session, project, results }) {
  return {
    r: results.r,
    activities: session.F,
    items: project.items,
    year: project.year,
    library: session.library,
    builtIn: session.builtIn,
  };
}

/** The "no value" mark of every figure. */
export const NONE = "—";

/**
 * Whether a user text holds something other than white space.
 * @param {unknown} text
 */
export function filled(text) {
  return typeof text === "string" && text.trim() !== "";
}

/**
 * A user text as shown, or the "no value" mark when it is blank.
 * @param {string} text
 */
export function textOrNone(text) {
  return filled(text) ? text : NONE;
}

/**
 * A figure as shown: formatted with its unit, or the "no value" mark.
 * @param {number | null} value
 * @param {string} unit appended after the number, e.g. " t CO₂e" or "%"
 */
export function figure(value, unit) {
  return value === null ? NONE : fmt(value) + unit;
}

/**
 * A figure as a CSV cell: the shortest round-trip decimal, or an empty cell.
 * @param {number | null} value
 */
export function csvNumber(value) {
  return value === null ? "" : String(value);
}

/**
 * A year text read as a valid year (an integer 1900–2100), or null.
 * @param {string} text
 */
export function yearOf(text) {
  const value = n(text);
  return value !== null && isYear(value) ? value : null;
}

/**
 * A titled block of result lines, shared by the results panels, the report and the CSV.
 * @typedef {{title: string, lines: string[]}} Block
 */
