// The basic value checks of a source record. Each returns the accepted value or undefined, so that
// a caller names its own code at the point of use: `nonNegative(x) ?? fail(code)`.

import { isRecord } from "../common/records.js";
import { isYear } from "../common/year.js";
import { fail } from "./code-failure.js";

/** A JSON object: not null, not an array. */
export const isObject = isRecord;

/**
 * A string with at least one character after trimming; the trimmed string.
 * @param {unknown} value
 * @returns {string | undefined}
 */
export function text(value) {
  if (typeof value !== "string") return undefined;
  const trimmed = value.trim();
  return trimmed === "" ? undefined : trimmed;
}

/**
 * Any finite number.
 * @param {unknown} value
 * @returns {number | undefined}
 */
export function signed(value) {
  return typeof value === "number" && Number.isFinite(value) ? value : undefined;
}

/**
 * A finite number of at least 0.
 * @param {unknown} value
 * @returns {number | undefined}
 */
export function nonNegative(value) {
  const number = signed(value);
  return number !== undefined && number >= 0 ? number : undefined;
}

/**
 * A finite number above 0.
 * @param {unknown} value
 * @returns {number | undefined}
 */
export function positive(value) {
  const number = signed(value);
  return number !== undefined && number > 0 ? number : undefined;
}

/**
 * A number from 0 to 1 inclusive.
 * @param {unknown} value
 * @returns {number | undefined}
 */
export function fraction(value) {
  const number = nonNegative(value);
  return number !== undefined && number <= 1 ? number : undefined;
}

/**
 * An integer year from 1900 to 2100.
 * @param {unknown} value
 * @returns {number}
 */
export function requireYear(value) {
  if (!isYear(value)) fail("invalid-year");
  return value;
}

/**
 * A value that may be stored in a result or a subtotal: finite and not negative.
 * @param {number} value
 * @returns {number}
 */
export function requireResult(value) {
  return nonNegative(value) ?? fail("invalid-result");
}

const DATE_FORM = /^\d{4}-\d{2}-\d{2}$/;

/**
 * A calendar date written YYYY-MM-DD. The date is read as midnight UTC and must print back
 * unchanged: the date reader rolls "2025-02-30" over to 2 March instead of refusing it.
 * Dates in this form compare chronologically as strings.
 * @param {unknown} value
 * @returns {string}
 */
export function requireDate(value) {
  if (typeof value !== "string" || !DATE_FORM.test(value)) fail("invalid-date");
  const time = Date.parse(`${value}T00:00:00Z`);
  if (Number.isNaN(time) || new Date(time).toISOString().slice(0, 10) !== value) {
    fail("invalid-date");
  }
  return value;
}

/**
 * A sum of numbers that stayed finite.
 * @param {number} value
 * @returns {number}
 */
export function requireSum(value) {
  return Number.isFinite(value) ? value : fail("invalid-sum");
}
