// The activity table of the estimator: the Scope 1/2 definitions adapted to the active library,
// followed by one activity per Scope 3 category. Rebuilt whenever another library is applied.

import { SCOPE3_UNITS } from "../common/scope3-units.js";

/** @typedef {import("../libraries/library-adapter.js").AdaptedDefinition} AdaptedDefinition */
/** @typedef {import("../libraries/library-adapter.js").CalculationInterface} CalculationInterface */

/**
 * @typedef {object} CategoryActivity
 * @property {string} id "s3-" and the category number
 * @property {3} scope
 * @property {number} category 1–15
 * @property {string} en
 * @property {string} el
 * @property {string[]} units
 * @property {string} ref
 */

/** @typedef {AdaptedDefinition | CategoryActivity} Activity */

/** Number of Scope 1/2 activities; the Scope 3 categories follow from this position. */
export const BASE_COUNT = 27;

/** Units of a Scope 3 entry, in selector order; the first two are emission figures. */
export const S3_UNITS = SCOPE3_UNITS;

/** The fifteen Scope 3 categories, numbered from 1 in this order. */
export const CATEGORIES = Object.freeze(
  [
    ["Purchased goods and services", "Αγορές αγαθών και υπηρεσιών"],
    ["Capital goods", "Κεφαλαιουχικά αγαθά"],
    ["Fuel and energy related activities", "Δραστηριότητες σχετικές με καύσιμα και ενέργεια"],
    ["Upstream transportation and distribution", "Μεταφορές και διανομή προμηθειών"],
    ["Waste generated in operations", "Απόβλητα από τη λειτουργία του οργανισμού"],
    ["Business travel", "Επαγγελματικά ταξίδια"],
    ["Employee commuting", "Μετακινήσεις εργαζομένων"],
    ["Upstream leased assets", "Μισθωμένα περιουσιακά στοιχεία"],
    ["Downstream transportation and distribution", "Μεταφορές και διανομή προϊόντων"],
    ["Processing of sold products", "Επεξεργασία πωληθέντων προϊόντων"],
    ["Use of sold products", "Χρήση πωληθέντων προϊόντων"],
    [
      "End-of-life treatment of sold products",
      "Διαχείριση πωληθέντων προϊόντων στο τέλος ζωής τους",
    ],
    ["Downstream leased assets", "Εκμισθωμένα περιουσιακά στοιχεία"],
    ["Franchises", "Δικαιόχρηση"],
    ["Investments", "Επενδύσεις"],
  ].map(([en, el]) => Object.freeze({ en, el })),
);

/**
 * @param {CalculationInterface} calculationInterface the adapted active library
 * @returns {Activity[]} fresh objects, each with its own units list
 */
export function buildActivityTable(calculationInterface) {
  const definitions = calculationInterface.greece.activities.map((definition) => {
    const units = [...definition.units];
    if (definition.ncv !== undefined && units.includes("kg") && !units.includes("t")) {
      units.push("t");
    }
    return { ...definition, units };
  });
  const categories = CATEGORIES.map(({ en, el }, index) => {
    const category = index + 1;
    return {
      id: `s3-${category}`,
      scope: /** @type {const} */ (3),
      category,
      en: `${category}. ${en}`,
      el: `${category}. ${el}`,
      units: [...S3_UNITS],
      ref: `GHG Protocol Scope 3 category ${category}`,
    };
  });
  return [...definitions, ...categories];
}
