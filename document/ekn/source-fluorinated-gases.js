// Fluorinated gases of a process or a refrigerant replenishment, summed into the mass and CO2e
// field of their group. HFC and PFC entries (species or documented mixtures) carry their own
// GWP; SF6 and NF3 always take the reporting year's GWP record.

import { FGASES, FIXED_GASES } from "./categories.js";
import { fail } from "./code-failure.js";
import { isObject, nonNegative, positive, text } from "./source-checks.js";
import { factorsFor } from "./source-evidence.js";
import { FLUORINATED_FIELDS } from "./source-result.js";

/**
 * @param {unknown} list the gas entries
 * @param {number} year
 * @param {Record<string, any>} gwp the validated GWP record
 * @param {number} multiplier the process quantity in tonnes (process form)
 * @param {"process" | "replenishment"} form
 * @returns {Record<string, number>} the eight fluorinated fields
 */
export function fluorinatedGases(list, year, gwp, multiplier, form) {
  if (!Array.isArray(list)) fail("missing-fluorinated-gases");
  /** @type {Record<string, number>} */
  const totals = Object.fromEntries(FLUORINATED_FIELDS.map((field) => [field, 0]));
  const seen = new Set();
  for (const entry of list) {
    if (!isObject(entry)) fail("invalid-fluorinated-gas");
    const name = text(entry.name) ?? fail("missing-gas-name");
    const group = entry.group;
    if (!FGASES.includes(group)) fail("invalid-gas-group");
    const key = `${group}:${name.toLowerCase()}`;
    if (seen.has(key)) fail("duplicate-fluorinated-gas");
    seen.add(key);

    const kg =
      form === "process"
        ? (nonNegative(factorsFor(entry.factor, year, "kg/t").value) ??
            fail("invalid-fluorinated-factor")) * multiplier
        : (nonNegative(entry.massKg) ?? fail("invalid-refrigerant-mass"));

    const fixed = FIXED_GASES.includes(group);
    const gwpValue = fixed
      ? (positive(gwp[group]) ?? fail("missing-fixed-gas-gwp"))
      : (positive(factorsFor(entry.gwp, year, "kg CO2e/kg gas").value) ??
        fail("invalid-fluorinated-gwp"));
    if (fixed) {
      if (name.toLowerCase() !== group) fail("fixed-gas-name-mismatch");
      if (entry.gwp !== undefined && entry.gwp !== null) fail("fixed-gas-gwp-override");
    }

    const tonnes = kg / 1000;
    totals[`${group}Tonnes`] += tonnes;
    totals[`${group}Co2e`] += tonnes * gwpValue;
  }
  return totals;
}
