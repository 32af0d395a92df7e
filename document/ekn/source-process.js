// Industrial processes (category 1.3): a mass balance of the process quantity in tonnes, with
// process factors per tonne and the fluorinated gases emitted per tonne.

import { fail } from "./code-failure.js";
import { isObject, nonNegative } from "./source-checks.js";
import { factorsFor, threeGasFactors } from "./source-evidence.js";
import { fluorinatedGases } from "./source-fluorinated-gases.js";
import { buildResult } from "./source-result.js";

/**
 * The process quantity in tonnes: direct, or the balance of stocks and flows.
 * @param {unknown} quantity
 * @returns {number}
 */
function processTonnes(quantity) {
  if (!isObject(quantity)) fail("missing-quantity");
  if (quantity.unit !== "t") fail("invalid-process-unit");
  if (quantity.mode === "direct") return nonNegative(quantity.value) ?? fail("invalid-quantity");
  if (quantity.mode !== "production-balance" && quantity.mode !== "consumption-balance") {
    fail("invalid-process-mode");
  }
  const opening = nonNegative(quantity.opening) ?? fail("missing-opening-stock");
  const purchases = nonNegative(quantity.purchases) ?? fail("missing-purchases");
  const sales = nonNegative(quantity.sales) ?? fail("missing-sales");
  const closing = nonNegative(quantity.closing) ?? fail("missing-closing-stock");
  const tonnes =
    quantity.mode === "production-balance"
      ? sales + closing - opening - purchases
      : purchases + opening - sales - closing;
  if (tonnes < 0) fail("negative-process-flow");
  return tonnes;
}

/**
 * @param {Record<string, any>} source
 * @param {number} year
 * @param {import("./source-evidence.js").GwpRecord} gwp
 */
export function processSource(source, year, gwp) {
  const tonnes = processTonnes(source.quantity);
  const { co2, ch4, n2o } = threeGasFactors(factorsFor(source.factors, year, "process"));
  // An empty list states that no fluorinated gas is emitted; the workspace has it confirmed.
  const fluorinated = fluorinatedGases(source.fluorinatedGases, year, gwp, tonnes, "process");
  return buildResult(
    {
      category: "1.3",
      energyTJ: 0,
      co2Tonnes: tonnes * co2,
      biogenicCo2Tonnes: 0,
      ch4Tonnes: (tonnes * ch4) / 1000,
      n2oTonnes: (tonnes * n2o) / 1000,
    },
    gwp,
    { fluorinated, method: "process-mass-balance" },
  );
}
