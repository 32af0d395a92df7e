// The year index of the annual packs: every pack checked, one pack per year, every year present.

import { fail } from "../common/code-failure.js";
import {
  FIRST_HISTORICAL_YEAR,
  LAST_HISTORICAL_YEAR,
  checkHistoricalPack,
} from "./historical-pack-checks.js";
import { frozenCopy } from "./historical-frozen.js";

/** @typedef {import("./historical-packs.js").HistoricalPack} HistoricalPack */

const YEAR_COUNT = LAST_HISTORICAL_YEAR - FIRST_HISTORICAL_YEAR + 1;

/**
 * Checks every pack in order and indexes immutable copies by year; raises the code of the first
 * failure, so that nothing is indexed unless the whole set passes.
 * @param {unknown} packs
 * @returns {ReadonlyMap<number, Readonly<HistoricalPack>>}
 */
export function indexHistoricalPacks(packs) {
  if (!Array.isArray(packs)) fail("invalid-historical-pack");
  /** @type {Map<number, Readonly<HistoricalPack>>} */
  const index = new Map();
  for (const pack of packs) {
    checkHistoricalPack(pack);
    if (index.has(pack.year)) fail("duplicate-pack-year");
    index.set(pack.year, frozenCopy(pack));
  }
  if (index.size !== YEAR_COUNT) fail("missing-historical-year");
  return index;
}
