// The organisation and year that EKN drafts belong to. Two identities are one owner when their
// years and trimmed tax IDs agree and, without a tax ID, their trimmed organisation names.

import { fail } from "./code-failure.js";
import { isObject } from "./source-checks.js";
import { IDENTITY_LIMITS } from "./workspace-limits.js";

/**
 * @typedef {{ org: string, year: string, taxId: string, registeredOffice: string, kad: string }} Identity
 */

const IDENTITY_FIELDS = /** @type {(keyof Identity)[]} */ (Object.keys(IDENTITY_LIMITS));

/**
 * A copy of a valid identity, fields in order.
 * @param {unknown} value
 * @returns {Identity}
 */
export function validateIdentity(value) {
  if (!isObject(value)) fail("identity");
  /** @type {Record<string, string>} */
  const identity = {};
  for (const key of IDENTITY_FIELDS) {
    const field = value[key];
    if (typeof field !== "string" || field.length > IDENTITY_LIMITS[key]) fail("identity");
    identity[key] = field;
  }
  const year = Number(identity.year);
  if (!/^\d{4}$/.test(identity.year) || year < 1900 || year > 2100) fail("identity year");
  return /** @type {Identity} */ (identity);
}

/**
 * @param {Identity} a
 * @param {Identity} b
 */
export function sameOwner(a, b) {
  const taxId = a.taxId.trim();
  if (a.year !== b.year || taxId !== b.taxId.trim()) return false;
  return taxId !== "" || a.org.trim() === b.org.trim();
}

/**
 * @param {Identity} a
 * @param {Identity} b
 */
export function sameIdentity(a, b) {
  return IDENTITY_FIELDS.every((key) => a[key] === b[key]);
}
