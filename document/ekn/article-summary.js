// The recorded subtotal of one article: the sources inside its boundary summed through the
// source calculation, the category coverage, the adjustments and the workbook's net. Draft
// arithmetic only: every summary says that it is not report-ready and that compliance is not
// determined, and any open question leaves it not arithmetic-ready.

import { evaluateAdjustments } from "./adjustments.js";
import { article19Rules } from "./article19-rules.js";
import { coverageProblems } from "./category-coverage.js";
import { fail, isCodeFailure } from "./code-failure.js";
import { issueCode } from "./issue-code.js";
import { RULESET } from "./ruleset.js";
import { isObject, requireYear, text } from "./source-checks.js";
import { sourceMembership } from "./source-membership.js";
import { calculateRecordedSources } from "./source-subtotal.js";

/**
 * @typedef {object} SummaryIssue
 * @property {string} code
 * @property {string | null} [id] the row's ID as given, when the issue concerns one row
 * @property {number} [index] the row's position in the given rows, for calculation issues
 *
 * @typedef {object} ArticleSummary
 * @property {19 | 20} article
 * @property {number} year
 * @property {string} ruleset
 * @property {import("./article19-rules.js").Article19Rules | null} rules
 * @property {string[]} excludedSourceIds
 * @property {import("./source-subtotal.js").RecordedSources} calculated
 * @property {import("./adjustments.js").Adjustments | null} adjustments
 * @property {number} grossCo2e
 * @property {number} landUseRemovalCo2e
 * @property {number} netBeforeOtherAdjustmentsCo2e
 * @property {number | null} recordedWorkbookNetCo2e
 * @property {number | null} recordedOffsetAdjustedCo2e
 * @property {SummaryIssue[]} issues
 * @property {boolean} arithmeticReady
 * @property {false} reportReady
 * @property {false} complianceDetermined
 */

/** Rules statuses under which an installation reports under Article 19. */
const REPORTING = Object.freeze(["existing", "new-entrant-base-only"]);

/**
 * @param {Record<string, any>} row
 * @returns {string | null}
 */
const givenId = (row) => (isObject(row) && typeof row.id === "string" ? row.id : null);

/**
 * @param {{
 *   profile: unknown, rows: unknown, gwp: unknown, coverage: unknown,
 *   adjustmentRecords: unknown, adjustmentsConfirmed: unknown
 * }} input
 * @returns {ArticleSummary}
 */
export function summarizeArticle({
  profile,
  rows,
  gwp,
  coverage,
  adjustmentRecords,
  adjustmentsConfirmed,
}) {
  if (!isObject(profile)) fail("missing-profile");
  const article = profile.article;
  if (article !== 19 && article !== 20) fail("invalid-article");
  const year = requireYear(profile.year);
  const taxId = text(profile.taxId) ?? fail("missing-tax-id");
  if (text(profile.scopeEvidence) === undefined) fail("missing-scope-evidence");
  const permitId = article === 19 ? (text(profile.permitId) ?? fail("missing-permit")) : undefined;
  const rules = article === 19 ? article19Rules(profile) : null;

  /** @type {SummaryIssue[]} */
  const issues = [];
  if (rules && !REPORTING.includes(rules.status)) {
    issues.push({ code: issueCode(`article19-applicability-${rules.status}`) });
  } else if (article === 20 && profile.scopeStatus !== "confirmed") {
    issues.push({ code: issueCode("article20-applicability-review") });
  }

  let given = rows;
  if (!Array.isArray(given)) {
    issues.push({ code: issueCode("missing-records") });
    given = [];
  }
  const list = /** @type {unknown[]} */ (given);
  const boundary = { article, taxId, permitId };
  /** @type {unknown[]} */
  const included = [];
  /** @type {number[]} */
  const includedAt = [];
  /** @type {string[]} */
  const excludedSourceIds = [];
  const seen = new Set();
  /** @type {Set<string>} */
  const sourceIds = new Set();
  for (let index = 0; index < list.length; index += 1) {
    const row = list[index];
    if (isObject(row) && typeof row.id === "string") sourceIds.add(row.id.trim());
    try {
      if (!isObject(row)) fail("invalid-source");
      const id = text(row.id) ?? fail("missing-source-id");
      if (seen.has(id)) fail("duplicate-source-id");
      seen.add(id);
      if (row.year !== year) fail("source-year-mismatch");
      const membership = sourceMembership(row, boundary);
      if (membership === "included") {
        included.push(row);
        includedAt.push(index);
      } else if (membership === "excluded") {
        excludedSourceIds.push(id);
      } else {
        issues.push({ code: issueCode("boundary-review"), id: row.id });
      }
    } catch (error) {
      if (!isCodeFailure(error)) throw error;
      issues.push({ code: error.code, id: givenId(/** @type {any} */ (row)) });
    }
  }

  const calculated = calculateRecordedSources(included, gwp, year);
  for (const issue of calculated.issues) {
    issues.push({ code: issue.code, id: issue.id, index: includedAt[issue.index] });
  }
  for (const code of coverageProblems(coverage, calculated.byCategory)) issues.push({ code });

  if (rules && profile.electricityOnly === true) {
    const contradicted = calculated.results.some(
      (result) =>
        result.category !== "2.1" &&
        (result.totalCo2e > 0 || result.energyTJ > 0 || result.landUseRemovalCo2e > 0),
    );
    if (contradicted) issues.push({ code: issueCode("electricity-only-contradiction") });
  }

  /** @type {import("./adjustments.js").Adjustments | null} */
  let adjustments = null;
  if (adjustmentsConfirmed !== true) {
    issues.push({ code: issueCode("adjustment-coverage-unconfirmed") });
  } else {
    try {
      adjustments = evaluateAdjustments(
        adjustmentRecords,
        { article, year },
        calculated,
        sourceIds,
      );
    } catch (error) {
      if (!isCodeFailure(error)) throw error;
      issues.push({ code: error.code });
    }
  }

  const grossCo2e = calculated.recordedSubtotal.totalCo2e;
  const landUseRemovalCo2e = calculated.recordedSubtotal.landUseRemovalCo2e;
  const netBeforeOtherAdjustmentsCo2e = grossCo2e - landUseRemovalCo2e;
  // Article 19 shows its additional removals and storage apart and never deducts them; Article
  // 20 deducts both from the net of categories 1 and 2.
  const recordedWorkbookNetCo2e =
    adjustments === null
      ? null
      : article === 19
        ? netBeforeOtherAdjustmentsCo2e
        : netBeforeOtherAdjustmentsCo2e - adjustments.removal - adjustments.storage;

  if (rules && adjustments) {
    if (adjustments.removal > 0 || adjustments.storage > 0) {
      issues.push({ code: issueCode("a19-other-removals-storage-review") });
    }
    if (adjustments.totalOffsetCo2e > Math.max(0, netBeforeOtherAdjustmentsCo2e)) {
      issues.push({ code: issueCode("offset-exceeds-positive-net-review") });
    }
  }
  if (rules?.status === "new-entrant-base-only" && year !== rules.baseYear) {
    issues.push({ code: issueCode("base-only-report-year-review") });
  }
  if (rules?.status === "existing" && year < 2019) {
    issues.push({ code: issueCode("report-year-before-base") });
  }

  const recordedOffsetAdjustedCo2e =
    rules && adjustments && recordedWorkbookNetCo2e !== null
      ? recordedWorkbookNetCo2e - adjustments.totalOffsetCo2e
      : null;

  return {
    article,
    year,
    ruleset: RULESET,
    rules,
    excludedSourceIds,
    calculated,
    adjustments,
    grossCo2e,
    landUseRemovalCo2e,
    netBeforeOtherAdjustmentsCo2e,
    recordedWorkbookNetCo2e,
    recordedOffsetAdjustedCo2e,
    issues,
    arithmeticReady: issues.length === 0 && calculated.results.length > 0,
    reportReady: false,
    complianceDetermined: false,
  };
}
