// Scope 3 combustion factors derived from the Greek Scope 1 factors: the emissions of burning one
// activity unit of fuel, as a third party would, in kg CO2e. The figure is stored in the pack, so
// the arithmetic order and the final rounding are fixed: a stored value is current only when it is
// bit-equal to the value computed here.

/** TJ in one kWh of net calorific value. */
const TJ_PER_KWH = 0.0000036;

/**
 * @typedef {object} CombustionFactors
 * @property {number} co2 t CO2/TJ
 * @property {number} ch4 kg CH4/TJ
 * @property {number} n2o kg N2O/TJ
 * @property {number} [ncv] TJ/t; not used for natural gas
 * @property {number} [density] kg/L; used for litre units only
 */

/**
 * @param {string} activity activity id; "gas" is measured in kWh NCV
 * @param {string} unit the activity unit: "kWh NCV", "kg" or "L"
 * @param {CombustionFactors} factors
 * @param {{CH4: number, N2O: number}} gwp
 * @returns {number} kg CO2e per activity unit, rounded to 12 significant digits
 */
export function derivedCombustionFactor(activity, unit, factors, gwp) {
  const ncv = /** @type {number} */ (factors.ncv);
  const perKg = ncv / 1000;
  const energy =
    activity === "gas"
      ? TJ_PER_KWH
      : unit === "L"
        ? perKg * /** @type {number} */ (factors.density)
        : perKg;
  const value = energy * (factors.co2 * 1000 + factors.ch4 * gwp.CH4 + factors.n2o * gwp.N2O);
  return Number(value.toPrecision(12));
}
