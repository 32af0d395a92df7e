// Decimal amounts compared and summed exactly: each amount becomes an integer of its digits at a
// common scale, so 0.1 + 0.2 of 0.3 fits, which floating point would call overallocated.

/**
 * @typedef {{whole: string, fraction: string}} DecimalDigits
 */

const ZERO = 48;
const NINE = 57;
const POINT = 46;
const COMMA = 44;

/** @param {number} code */
const isDigit = (code) => code >= ZERO && code <= NINE;

/**
 * The digits of a decimal amount: trimmed digits, optionally a point or a comma and more digits.
 * @param {unknown} value
 * @returns {DecimalDigits | undefined}
 */
export function decimalDigits(value) {
  if (typeof value !== "string") return undefined;
  const textValue = value.trim();
  const length = textValue.length;
  let at = 0;
  while (at < length && isDigit(textValue.charCodeAt(at))) at += 1;
  if (at === 0) return undefined;
  if (at === length) return { whole: textValue, fraction: "" };
  const separator = textValue.charCodeAt(at);
  if ((separator !== POINT && separator !== COMMA) || at + 1 === length) return undefined;
  for (let next = at + 1; next < length; next += 1) {
    if (!isDigit(textValue.charCodeAt(next))) return undefined;
  }
  return { whole: textValue.slice(0, at), fraction: textValue.slice(at + 1) };
}

/**
 * The nearest number to the amount.
 * @param {DecimalDigits} digits
 * @returns {number}
 */
export function decimalNumber(digits) {
  return Number(digits.fraction === "" ? digits.whole : `${digits.whole}.${digits.fraction}`);
}

/**
 * Whether the amount is a finite number; only amounts of more than 300 whole digits are read.
 * @param {DecimalDigits} digits
 */
export function isFiniteDecimal(digits) {
  return digits.whole.length <= 300 || Number.isFinite(decimalNumber(digits));
}

/**
 * Whether the amount is above zero.
 * @param {DecimalDigits} digits
 */
export function isPositiveDecimal(digits) {
  return /[1-9]/.test(digits.whole) || /[1-9]/.test(digits.fraction);
}

/**
 * Whether `amount` is not above `limit`, exactly.
 * @param {DecimalDigits} amount
 * @param {DecimalDigits} limit
 */
export function notAbove(amount, limit) {
  const whole = amount.whole.replace(/^0+/, "");
  const limitWhole = limit.whole.replace(/^0+/, "");
  if (whole.length !== limitWhole.length) return whole.length < limitWhole.length;
  if (whole !== limitWhole) return whole < limitWhole;
  const scale = Math.max(amount.fraction.length, limit.fraction.length);
  return amount.fraction.padEnd(scale, "0") <= limit.fraction.padEnd(scale, "0");
}

/**
 * The amount as an integer of units of 10 ** -scale.
 * @param {DecimalDigits} digits
 * @param {number} scale at least the amount's own number of fraction digits
 * @returns {bigint}
 */
export function scaled(digits, scale) {
  return BigInt(digits.whole + digits.fraction.padEnd(scale, "0"));
}

/** Integers of at most this many digits are read exactly as numbers. */
const SAFE_DIGITS = 15;

/**
 * The exact sum of amounts as an integer of units of 10 ** -scale. Runs of small amounts are
 * added as numbers while the running sum stays a safe integer, then carried into the BigInt.
 * @param {ReadonlyArray<DecimalDigits>} amounts
 * @param {number} scale at least every amount's number of fraction digits
 * @returns {bigint}
 */
export function scaledSum(amounts, scale) {
  let total = 0n;
  let run = 0;
  for (let at = 0; at < amounts.length; at += 1) {
    const digits = amounts[at].whole + amounts[at].fraction.padEnd(scale, "0");
    if (digits.length > SAFE_DIGITS) {
      total += BigInt(digits);
      continue;
    }
    const units = Number(digits);
    if (run + units > Number.MAX_SAFE_INTEGER) {
      total += BigInt(run);
      run = 0;
    }
    run += units;
  }
  return total + BigInt(run);
}

/**
 * An integer of units of 10 ** -scale as a number: the point is placed in the digits and the
 * text read once, so the number is the nearest double to the exact decimal.
 * @param {bigint} units
 * @param {number} scale
 * @returns {number}
 */
export function unscaled(units, scale) {
  const sign = units < 0n ? "-" : "";
  const digits = (units < 0n ? -units : units).toString().padStart(scale + 1, "0");
  if (scale === 0) return Number(sign + digits);
  return Number(`${sign}${digits.slice(0, -scale)}.${digits.slice(-scale)}`);
}
