// Number conventions shared by every numeric field of the document. Stored values and kernel
// requests carry plain number texts ("1234.5"); only what the user sees and types is localised.

import { lang } from "../frame/language.js";

export { n } from "./quantity.js";

/** @typedef {import("../frame/language.js").Language} Language */

/** Attribute that marks a numeric input field: its text is normalised on input and on blur. */
export const NUMERIC_ATTRIBUTE = "data-numeric";

const GROUPED = {
  el: /^[1-9]\d{0,2}(?:\.\d{3})+(?:,\d+)?$/,
  en: /^[1-9]\d{0,2}(?:,\d{3})+(?:\.\d+)?$/,
};
const SINGLE_MARK = /^\d+(?:[.,]\d+)?$/;
const PLAIN = /^\d+(?:\.\d+)?$/;
const MARKS = { el: { group: ".", decimal: "," }, en: { group: ",", decimal: "." } };

/** @type {Record<Language, Intl.NumberFormat>} */
const RESULT_FORMATS = {
  el: new Intl.NumberFormat("el-GR", {
    maximumFractionDigits: 4,
    roundingMode: "halfExpand",
    signDisplay: "negative",
    useGrouping: true,
  }),
  en: new Intl.NumberFormat("en-GB", {
    maximumFractionDigits: 4,
    roundingMode: "halfExpand",
    signDisplay: "negative",
    useGrouping: true,
  }),
};

/**
 * Normalises a typed number to a plain number text; text that is no number comes back trimmed
 * so that the quantity parser rejects it later.
 * @param {unknown} value
 * @param {Language} [language] decides the grouping marks; the interface language by default
 * @returns {string}
 */
export function inputNumber(value, language = lang) {
  const text = String(value ?? "").trim();
  const marks = MARKS[language];
  if (GROUPED[language].test(text)) {
    return text.split(marks.group).join("").replace(marks.decimal, ".");
  }
  if (SINGLE_MARK.test(text)) return text.replace(",", ".");
  return text;
}

/**
 * The display form of a stored number text; anything that is not a plain number is shown as is.
 * @param {unknown} value
 * @param {boolean} [grouping] whether to group the integer part in threes
 * @param {Language} [language]
 * @returns {string}
 */
export function displayNumber(value, grouping = true, language = lang) {
  const original = String(value ?? "");
  const text = original.trim().replace(",", ".");
  if (!PLAIN.test(text)) return original;
  const marks = MARKS[language];
  const [integer, fraction] = text.split(".");
  const group = grouping && !/^0\d/.test(integer);
  const whole = group ? integer.replace(/\B(?=(\d{3})+$)/g, marks.group) : integer;
  return fraction === undefined ? whole : whole + marks.decimal + fraction;
}

/**
 * A result value for display: half away from zero to at most 4 fraction digits, grouped.
 * @param {number} v
 * @param {Language} [language]
 * @returns {string}
 */
export function fmt(v, language = lang) {
  return RESULT_FORMATS[language].format(v);
}

/**
 * What a field contributes to the state: the normalised number text for numeric fields, the
 * raw text for every other field.
 * @param {{value: string, hasAttribute(name: string): boolean}} el
 * @param {Language} [language]
 * @returns {string}
 */
export function numericInputValue(el, language = lang) {
  return el.hasAttribute(NUMERIC_ATTRIBUTE) ? inputNumber(el.value, language) : el.value;
}
