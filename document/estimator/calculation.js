// Every emission figure of the inventory comes from the kernel: one `calc` request per Scope 1/2
// row, one `category` request per Scope 3 category, one `entry` request per shown entry. Kernel
// errors are not caught here: they mean a broken definition or context, not bad user data.

import { context, kernel } from "./session.js";
import { entries } from "./scope3-entries.js";

/** @typedef {import("./scope3-entries.js").CategoryItem} CategoryItem */

/**
 * @typedef {{status: string, value?: number, missing?: number, records?: number,
 *   biogenic?: number, co2?: number, ch4?: number, n2o?: number, energy?: number | null,
 *   factor?: number}} RowResult
 */

/**
 * One Scope 1/2 row through the kernel's `calc` operation.
 * @param {object} f adapted activity definition
 * @param {object} r inventory row
 * @returns {RowResult}
 */
export function calc(f, r) {
  return kernel.call({ op: "calc", definition: f, row: r, context });
}

/**
 * @param {import("./scope3-entries.js").Entry} e
 * @returns {number | null} t CO2e, or null when the entry cannot be valued
 */
export function entryCalc(e) {
  return kernel.call({ op: "entry", row: e });
}

/**
 * @param {CategoryItem} r
 * @returns {RowResult}
 */
export function categoryCalc(r) {
  return kernel.call({ op: "category", status: r.status, rows: entries(r) });
}

/**
 * The result of one row of the activity table.
 * @param {{id: string, scope: number}} f
 * @param {{status: string, unit?: string, density?: string, source?: string}} r
 * @returns {RowResult}
 */
export function evaluate(f, r) {
  if (f.scope === 3) return categoryCalc(/** @type {CategoryItem} */ (r));
  // An undocumented density override is refused here, whatever the definition carries.
  if (
    f.id === "oil" &&
    r.status === "entered" &&
    r.unit === "L" &&
    String(r.density ?? "").trim() !== "" &&
    String(r.source ?? "").trim() === ""
  ) {
    return { status: "missingDensity" };
  }
  return calc(f, r);
}
