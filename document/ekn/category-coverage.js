// The user's declaration, per category, that it was recorded or does not apply, checked against
// the valid results: no category is ever taken as zero because nothing was entered.

import { CATEGORIES } from "./categories.js";
import { fail } from "./code-failure.js";
import { issueCode } from "./issue-code.js";
import { isObject, text } from "./source-checks.js";

/**
 * The coverage problems in category order.
 * @param {unknown} coverage one entry per category: `status` and `evidence`
 * @param {Record<string, unknown>} byCategory the subtotal's categories with a valid result
 * @returns {string[]}
 */
export function coverageProblems(coverage, byCategory) {
  if (!isObject(coverage)) fail("missing-category-coverage");
  /** @type {string[]} */
  const problems = [];
  for (const category of CATEGORIES) {
    const entry = Object.hasOwn(coverage, category) ? coverage[category] : undefined;
    const status = isObject(entry) ? entry.status : undefined;
    if ((status !== "recorded" && status !== "na") || text(entry?.evidence) === undefined) {
      problems.push(issueCode(`unresolved-category-${category}`));
    } else if ((status === "recorded") !== Object.hasOwn(byCategory, category)) {
      problems.push(issueCode(`category-coverage-mismatch-${category}`));
    }
  }
  return problems;
}
