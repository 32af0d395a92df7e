// Value rules of the workbook export: texts that may enter a template cell, decimal inputs as
// typed, the closeness rule that reconciles recorded results with the template's arithmetic,
// and meter dates.
import { fail } from "./code-failure.js";
import { excelDateSerial } from "./xlsm-date-serial.js";

export const MAPPING_TEXT_LENGTH = 500;
export const ARTICLE19_TEXT_LENGTH = 1000;
export const SUMMARY_TEXT_LENGTH = 2000;

// Characters a worksheet part cannot hold, and unpaired surrogates, which UTF-8 cannot carry.
// eslint-disable-next-line no-control-regex
const FORBIDDEN = /[\u0000-\u0008\u000B\u000C\u000E-\u001F\uFFFE\uFFFF]/;
const LONE_SURROGATE = /[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/;
const DECIMAL = /^\d+(?:[.,]\d+)?$/;
const ISO_DATE = /^(\d{4})-\d{2}-\d{2}$/;

/**
 * A string with non-blank content, at most `limit` characters, writable into a cell.
 * @param {unknown} value
 * @param {number} [limit]
 * @returns {value is string}
 */
export function isCellText(value, limit = MAPPING_TEXT_LENGTH) {
  return (
    typeof value === "string" &&
    value.trim() !== "" &&
    value.length <= limit &&
    !FORBIDDEN.test(value) &&
    !LONE_SURROGATE.test(value)
  );
}

/**
 * A mapping text (at most 500 characters), or nothing.
 * @param {unknown} value
 * @returns {string | undefined}
 */
export function mappingText(value) {
  return isCellText(value) ? value : undefined;
}

/**
 * An Article 19 text (at most 1000 characters), or nothing.
 * @param {unknown} value
 * @returns {string | undefined}
 */
export function article19Text(value) {
  return isCellText(value, ARTICLE19_TEXT_LENGTH) ? value : undefined;
}

/**
 * "Given": present and, for a string, not blank.
 * @param {unknown} value
 */
export function isGiven(value) {
  return (
    value !== undefined && value !== null && !(typeof value === "string" && value.trim() === "")
  );
}

/**
 * A typed decimal: digits with at most one decimal point or comma and digits after it, blanks
 * around it ignored. Signs, exponents and thousands separators are not numbers here.
 * @param {unknown} value
 * @returns {number | undefined}
 */
export function decimalInput(value) {
  if (typeof value !== "string") return undefined;
  const trimmed = value.trim();
  if (!DECIMAL.test(trimmed)) return undefined;
  const number = Number(trimmed.replace(",", "."));
  return Number.isFinite(number) ? number : undefined;
}

/**
 * The reconciliation rule: both finite and within 1e-8 of the larger magnitude (at least 1).
 * @param {unknown} a
 * @param {unknown} b
 */
export function isClose(a, b) {
  return (
    typeof a === "number" &&
    typeof b === "number" &&
    Number.isFinite(a) &&
    Number.isFinite(b) &&
    Math.abs(a - b) <= 1e-8 * Math.max(1, Math.abs(a), Math.abs(b))
  );
}

/**
 * A finite number of at least 0.
 * @param {unknown} value
 * @returns {value is number}
 */
export function isNonNegative(value) {
  return typeof value === "number" && Number.isFinite(value) && value >= 0;
}

/**
 * The date serial of a meter date, which must be a real calendar date of `year`. The date is
 * checked here because the serial conversion raises plain errors.
 * @param {unknown} value
 * @param {number} year
 * @returns {number}
 */
export function meterDateSerial(value, year) {
  const match = typeof value === "string" ? ISO_DATE.exec(value) : null;
  if (!match) fail("invalid-meter-date");
  let serial;
  try {
    serial = excelDateSerial(/** @type {string} */ (value));
  } catch {
    fail("invalid-meter-date");
  }
  if (Number(match[1]) !== year) fail("meter-date-2025-required");
  return serial;
}
