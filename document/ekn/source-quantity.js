// The amount of a fuel or purchased-energy record, from a direct value, a stock balance
// (stationary fuels) or two meter readings (electricity).

import { fail } from "./code-failure.js";
import { nonNegative } from "./source-checks.js";

/**
 * The amount of `quantity` in its own unit.
 * @param {Record<string, any>} quantity
 * @param {string} category
 * @returns {number}
 */
export function quantityAmount(quantity, category) {
  if (quantity.mode === "direct") return nonNegative(quantity.value) ?? fail("invalid-quantity");
  if (quantity.mode === "stock" && category === "1.1") {
    const purchases = nonNegative(quantity.purchases) ?? fail("missing-purchases");
    const opening = nonNegative(quantity.opening) ?? fail("missing-opening-stock");
    const sales = nonNegative(quantity.sales) ?? fail("missing-sales");
    const closing = nonNegative(quantity.closing) ?? fail("missing-closing-stock");
    const consumed = purchases + opening - sales - closing;
    if (consumed < 0) fail("negative-consumption");
    return consumed;
  }
  if (quantity.mode === "meter" && category === "2.1") {
    const end = nonNegative(quantity.end) ?? fail("missing-meter-end");
    const start = nonNegative(quantity.start) ?? fail("missing-meter-start");
    const consumed = end - start;
    if (consumed < 0) fail("negative-consumption");
    return consumed;
  }
  return fail("invalid-quantity-mode");
}
