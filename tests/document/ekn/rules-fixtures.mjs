// Profiles and boundary records for the article rules, deep-frozen so that a test fails if a rule
// writes into its input.

import { GWP, YEAR, record } from "./source-fixtures.mjs";

export { GWP, YEAR, record };

/**
 * @template T
 * @param {T} value
 * @returns {T}
 */
export function deepFreeze(value) {
  if (value !== null && typeof value === "object" && !Object.isFrozen(value)) {
    Object.freeze(value);
    for (const child of Object.values(value)) deepFreeze(child);
  }
  return value;
}

/** A confirmed, existing group-9 dairy installation (code 18, milk-t), commencing in 2015. */
export function profile19(change) {
  const value = {
    article: 19,
    year: YEAR,
    taxId: "099999999",
    scopeStatus: "confirmed",
    scopeEvidence: "Permit decision reviewed",
    permitId: "AEPO-123",
    permitClass: "A2",
    group: 9,
    activityCode: "18",
    etsStatus: "not-excluded",
    operationBasis: "approval-or-notification",
    operationDate: "2015-05-01",
    electricityOnly: false,
  };
  change?.(value);
  return deepFreeze(value);
}

/** A confirmed Article 20 profile. */
export function profile20(change) {
  const value = {
    article: 20,
    year: YEAR,
    taxId: "099999999",
    scopeStatus: "confirmed",
    scopeEvidence: "Company register extract",
  };
  change?.(value);
  return deepFreeze(value);
}

/**
 * A source record of the named kind inside the boundary of `article` (19 or 20).
 * @param {Parameters<typeof record>[0]} kind
 * @param {19 | 20} article
 * @param {(record: any) => unknown} [change]
 */
export function boundaryRecord(kind, article, change) {
  return record(kind, (value) => {
    Object.assign(value, {
      taxId: "099999999",
      country: "GR",
      permitIds: article === 19 ? ["AEPO-123"] : [],
      etsStatus: "non-ets",
      boundaryStatus: "included",
      boundaryEvidence: "Within the permit boundary",
    });
    change?.(value);
  });
}
