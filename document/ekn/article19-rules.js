// Article 19 duties of one installation, decided from the profile the user confirmed: the
// characteristic unit, the base year, the target and the reporting duty. An undetermined case is
// a review with its reason, never a guess; the activity code alone decides nothing.

import { fail } from "./code-failure.js";
import { characteristicUnit } from "./article19-unit.js";
import { issueCode } from "./issue-code.js";
import { isObject, requireDate, text } from "./source-checks.js";

/**
 * @typedef {"existing" | "new-entrant-base-only" | "exempt" | "out-of-scope" | "review"} RulesStatus
 *
 * @typedef {object} Article19Rules
 * @property {RulesStatus} status
 * @property {string | null} reason the review code, "annex-II", or the exclusion reason
 * @property {string | null} unit a key of `UNIT_LABELS`
 * @property {number | null} baseYear
 * @property {number | null} targetYear
 * @property {number | null} targetPct reduction of the intensity by the target year, in %
 * @property {"annual-and-initial" | "base-only" | "none" | null} reportDuty
 * @property {boolean | null} verificationRequired null while under review
 */

/** The day before which an installation counts as existing. */
const EXISTING_BEFORE = "2019-01-01";
/** The last commencement day of a new entrant reporting its base year only. */
const LAST_NEW_ENTRANT_DAY = "2026-01-01";

/**
 * @param {string} reason
 * @param {string | null} unit
 * @returns {Article19Rules}
 */
function review(reason, unit) {
  return {
    status: "review",
    reason,
    unit,
    baseYear: null,
    targetYear: null,
    targetPct: null,
    reportDuty: null,
    verificationRequired: null,
  };
}

/**
 * @param {"exempt" | "out-of-scope"} status
 * @param {string} reason
 * @param {string | null} unit
 * @returns {Article19Rules}
 */
function notReporting(status, reason, unit) {
  return {
    status,
    reason,
    unit,
    baseYear: null,
    targetYear: null,
    targetPct: status === "exempt" ? 0 : null,
    reportDuty: "none",
    verificationRequired: false,
  };
}

/**
 * The commencement date, or the review reason when the basis does not settle it.
 * @param {Record<string, any>} profile
 * @returns {{date: string} | {reason: string}}
 */
function commencement(profile) {
  if (profile.operationBasis === "approval-or-notification") {
    return { date: requireDate(profile.operationDate) };
  }
  if (profile.operationBasis === "no-approval-required") {
    const electrified = requireDate(profile.electrifiedDate);
    const water = requireDate(profile.waterConnectedDate);
    if (electrified < EXISTING_BEFORE && water < EXISTING_BEFORE) {
      return { date: electrified > water ? electrified : water };
    }
    return { reason: issueCode("no-approval-date-review") };
  }
  return { reason: issueCode("operation-basis-review") };
}

/**
 * @param {unknown} profile the Article 19 profile of one permit draft
 * @returns {Article19Rules}
 */
export function article19Rules(profile) {
  if (!isObject(profile)) fail("missing-profile");
  if (text(profile.permitId) === undefined) fail("missing-permit");
  if (text(profile.scopeEvidence) === undefined) fail("missing-scope-evidence");
  const found = characteristicUnit(profile.group, profile.activityCode, profile.qualifyingHotel);

  if (profile.scopeStatus === "excluded") {
    const reason = text(profile.exclusionReason) ?? fail("missing-exclusion-reason");
    return notReporting("out-of-scope", reason, found.unit);
  }
  const scopeConfirmed =
    profile.scopeStatus === "confirmed" &&
    (profile.permitClass === "A1" || profile.permitClass === "A2") &&
    profile.etsStatus === "not-excluded";
  if (!scopeConfirmed) return review(issueCode("scope-or-ets-review"), found.unit);
  if (found.status === "annex-II-exempt") return notReporting("exempt", "annex-II", null);
  if (found.status !== "mapped") return review(issueCode("unit-review"), found.unit);

  const electricityOnly = profile.electricityOnly;
  if (electricityOnly !== true && electricityOnly !== false) {
    return review(issueCode("electricity-only-review"), found.unit);
  }
  if (electricityOnly && text(profile.electricityOnlyEvidence) === undefined) {
    fail("missing-electricity-only-evidence");
  }

  const start = commencement(profile);
  if ("reason" in start) return review(start.reason, found.unit);
  const date = start.date;
  if (date < EXISTING_BEFORE) {
    return {
      status: "existing",
      reason: null,
      unit: found.unit,
      baseYear: 2019,
      targetYear: 2030,
      targetPct: 30,
      reportDuty: "annual-and-initial",
      verificationRequired: !electricityOnly,
    };
  }
  if (date === EXISTING_BEFORE) return review(issueCode("2019-boundary-review"), found.unit);
  if (date <= LAST_NEW_ENTRANT_DAY) {
    return {
      status: "new-entrant-base-only",
      reason: null,
      unit: found.unit,
      baseYear: Number(date.slice(0, 4)) + 1,
      targetYear: null,
      targetPct: null,
      reportDuty: "base-only",
      verificationRequired: !electricityOnly,
    };
  }
  return review(issueCode("post-2026-entrant-review"), found.unit);
}
