// The recorded subtotal of explicitly provided source records. A failing row is recorded as an
// issue and adds nothing; a category without a valid row is absent, never counted as zero; and
// the subtotal never claims that the inventory is complete.

import { CATEGORIES } from "./categories.js";
import { fail, isCodeFailure } from "./code-failure.js";
import { isObject, requireResult, requireYear, text } from "./source-checks.js";
import { calculateSource } from "./source-calculation.js";
import { gwpRecordFor } from "./source-evidence.js";
import { SUBTOTAL_KEYS } from "./source-result.js";

/**
 * @typedef {Record<string, number>} Subtotal the subtotal keys plus `netAfterLandUseCo2e`
 *
 * @typedef {object} SourceIssue
 * @property {number} index position of the row in the list
 * @property {string | null} id the row's id as given, when it is a string
 * @property {string} code
 *
 * @typedef {object} RecordedSources
 * @property {number} year
 * @property {Array<{id: string} & import("./source-result.js").SourceResult>} results
 * @property {SourceIssue[]} issues
 * @property {Record<string, Subtotal>} byCategory
 * @property {Subtotal} recordedSubtotal
 * @property {boolean} allProvidedRowsValid
 * @property {false} inventoryComplete
 */

const KEY_COUNT = SUBTOTAL_KEYS.length;

/**
 * A subtotal object from running sums kept in key order.
 * @param {Float64Array} sums
 * @returns {Subtotal}
 */
function finished(sums) {
  /** @type {Subtotal} */
  const subtotal = {};
  for (let at = 0; at < KEY_COUNT; at += 1) subtotal[SUBTOTAL_KEYS[at]] = sums[at];
  subtotal.netAfterLandUseCo2e = subtotal.totalCo2e - subtotal.landUseRemovalCo2e;
  return subtotal;
}

/**
 * Sums the rows of one reporting year. Fails only when the year or the GWP record is invalid, or
 * `rows` is not a list; a failure that is not a code failure is a fault and is not caught.
 * @param {unknown} rows
 * @param {unknown} gwp
 * @param {unknown} year
 * @returns {RecordedSources}
 */
export function calculateRecordedSources(rows, gwp, year) {
  const reportingYear = requireYear(year);
  const gwpRecord = gwpRecordFor(gwp, reportingYear);
  if (!Array.isArray(rows)) fail("invalid-records");

  // Running sums in key order; a row's new sums are checked in the scratch arrays before
  // either subtotal takes them.
  const overall = new Float64Array(KEY_COUNT);
  /** @type {Map<string, Float64Array>} */
  const categories = new Map();
  const nextOverall = new Float64Array(KEY_COUNT);
  const nextCategory = new Float64Array(KEY_COUNT);
  const seen = new Set();
  /** @type {RecordedSources["results"]} */
  const results = [];
  /** @type {SourceIssue[]} */
  const issues = [];

  // An indexed loop, so that a hole in a sparse list is a row that fails instead of a row
  // that silently disappears from the count.
  for (let index = 0; index < rows.length; index += 1) {
    const row = rows[index];
    try {
      if (!isObject(row)) fail("invalid-source");
      const id = text(row.id) ?? fail("missing-source-id");
      // Remembered before any later check, so a repeat is refused even if this row fails.
      if (seen.has(id)) fail("duplicate-source-id");
      seen.add(id);
      if (row.year !== reportingYear) fail("source-year-mismatch");
      const result = calculateSource(row, gwpRecord);

      const category = categories.get(result.category) ?? new Float64Array(KEY_COUNT);
      for (let at = 0; at < KEY_COUNT; at += 1) {
        const value = result[SUBTOTAL_KEYS[at]];
        nextOverall[at] = requireResult(overall[at] + value);
        nextCategory[at] = requireResult(category[at] + value);
      }
      overall.set(nextOverall);
      category.set(nextCategory);
      categories.set(result.category, category);
      results.push({ id, ...result });
    } catch (error) {
      if (!isCodeFailure(error)) throw error;
      const id = isObject(row) && typeof row.id === "string" ? row.id : null;
      issues.push({ index, id, code: error.code });
    }
  }

  /** @type {Record<string, Subtotal>} */
  const byCategory = {};
  for (const category of CATEGORIES) {
    const sums = categories.get(category);
    if (sums) byCategory[category] = finished(sums);
  }
  return {
    year: reportingYear,
    results,
    issues,
    byCategory,
    recordedSubtotal: finished(overall),
    allProvidedRowsValid: rows.length > 0 && issues.length === 0,
    inventoryComplete: false,
  };
}
