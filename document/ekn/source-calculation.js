// One source record of the climate-law workbooks turned into its emissions. Every factor arrives
// with the record; a record either carries every value its formula needs, with evidence, or the
// calculation fails with the code of the first missing or invalid value.

import { CATEGORIES } from "./categories.js";
import { fail } from "./code-failure.js";
import { combustionSource } from "./source-combustion.js";
import { isObject, requireYear, text } from "./source-checks.js";
import { gwpRecordFor } from "./source-evidence.js";
import { fugitiveSource } from "./source-fugitive.js";
import { landUseSource } from "./source-land-use.js";
import { processSource } from "./source-process.js";
import { purchasedEnergySource } from "./source-purchased-energy.js";
import { quantityAmount } from "./source-quantity.js";

/** @typedef {import("./source-result.js").SourceResult} SourceResult */

/**
 * @param {unknown} source the source record
 * @param {unknown} gwp the GWP record of the record's year
 * @returns {SourceResult}
 */
export function calculateSource(source, gwp) {
  if (!isObject(source)) fail("invalid-source");
  if (text(source.id) === undefined) fail("missing-source-id");
  if (text(source.evidence) === undefined) fail("missing-activity-evidence");
  const year = requireYear(source.year);
  const category = source.category;
  if (!CATEGORIES.includes(category)) fail("unsupported-category");
  const gwpRecord = gwpRecordFor(gwp, year);

  if (category === "1.3") return processSource(source, year, gwpRecord);
  if (category === "1.4") return fugitiveSource(source, year, gwpRecord);
  if (category === "1.5") return landUseSource(source, gwpRecord);

  if (!isObject(source.quantity)) fail("missing-quantity");
  const amount = quantityAmount(source.quantity, category);
  if (category === "1.1" || category === "1.2") {
    return combustionSource(source, amount, year, gwpRecord);
  }
  return purchasedEnergySource(source, amount, year, gwpRecord);
}
