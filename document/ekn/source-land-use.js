// Land use (category 1.5): CO2 from the change of carbon stock. A stock increase is reported only
// as a removal, never as a negative emission, so that gross totals stay gross.

import { fail } from "./code-failure.js";
import { signed } from "./source-checks.js";
import { buildResult } from "./source-result.js";

/**
 * @param {Record<string, any>} source
 * @param {import("./source-evidence.js").GwpRecord} gwp
 */
export function landUseSource(source, gwp) {
  const change = signed(source.carbonStockChangeTonnes) ?? fail("missing-carbon-stock-change");
  // Adding 0 turns the -0 of an unchanged stock into 0.
  const signedCo2 = (-44 / 12) * change + 0;
  return buildResult(
    {
      category: "1.5",
      energyTJ: 0,
      co2Tonnes: Math.max(0, signedCo2),
      biogenicCo2Tonnes: 0,
      ch4Tonnes: 0,
      n2oTonnes: 0,
    },
    gwp,
    {
      landUseRemovalCo2e: Math.max(0, -signedCo2),
      method: "carbon-stock-change",
      signedLandUseCo2Tonnes: signedCo2,
    },
  );
}
