// Recomputes the derived Scope 3 combustion rows of a pack from the pack's own current factors,
// so that a library edited in its fuel factors or GWPs never carries stale derived values.

import { derivedCombustionFactor } from "./derived-factor.js";
import { requireFactor } from "./library-failure.js";
import { SCOPE3_UNIT_PREFIX } from "./library-pack.js";

/** @typedef {import("./library-pack.js").LibraryPack} LibraryPack */

/**
 * Recomputes, in pack order, the value of every row that has `derivedFrom`.
 * @param {LibraryPack} pack changed in place
 * @returns {LibraryPack} the same pack
 */
export function refreshDerivedFactors(pack) {
  const values = new Map(pack.factors.map((f) => [f.id, f.value]));
  /** @param {string} id */
  const input = (id) => {
    const value = values.get(id);
    requireFactor(typeof value === "number", "Missing factor " + id);
    return value;
  };
  for (const factor of pack.factors) {
    if (!Object.hasOwn(factor, "derivedFrom")) continue;
    const activity = String(factor.activity);
    const unit = factor.unit.startsWith(SCOPE3_UNIT_PREFIX)
      ? factor.unit.slice(SCOPE3_UNIT_PREFIX.length)
      : factor.unit;
    const gwp = { CH4: input("gwp.CH4"), N2O: input("gwp.N2O") };
    factor.value = derivedCombustionFactor(
      activity,
      unit,
      {
        co2: input(activity + ".co2"),
        ch4: input(activity + ".ch4"),
        n2o: input(activity + ".n2o"),
        // natural gas is measured in kWh NCV and needs no calorific value
        ...(activity === "gas" ? {} : { ncv: input(activity + ".ncv") }),
        ...(unit === "L" ? { density: input(activity + ".density") } : {}),
      },
      gwp,
    );
    values.set(factor.id, factor.value);
  }
  return pack;
}
