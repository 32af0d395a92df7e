// Numbers and dates as the climate-law screens and the draft report show them.

/**
 * A number for the interface language: at most 4 fraction digits; a non-zero magnitude below
 * 0.0001 in scientific form with at most 5 significant digits; "—" when missing or not finite.
 * @param {unknown} value
 * @param {"el" | "en"} language
 * @returns {string}
 */
export function eknNumber(value, language) {
  if (typeof value !== "number" || !Number.isFinite(value)) return "—";
  const locale = language === "el" ? "el-GR" : "en-GB";
  if (value !== 0 && Math.abs(value) < 0.0001) {
    return value.toLocaleString(locale, { notation: "scientific", maximumSignificantDigits: 5 });
  }
  return value.toLocaleString(locale, { maximumFractionDigits: 4 });
}

/**
 * The ISO date of a typed day/month/year text, or "" when it is not a calendar date (year 0000
 * included).
 * @param {string} text
 * @returns {string}
 */
export function isoFromDisplayDate(text) {
  const match = /^\s*(\d{1,2})\/(\d{1,2})\/(\d{4})\s*$/u.exec(text);
  if (!match) return "";
  const [day, month, year] = [Number(match[1]), Number(match[2]), Number(match[3])];
  if (year < 1 || month < 1 || month > 12 || day < 1) return "";
  const leap = (year % 4 === 0 && year % 100 !== 0) || year % 400 === 0;
  const days = [31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31][month - 1];
  if (day > days) return "";
  const two = (/** @type {number} */ n) => String(n).padStart(2, "0");
  return `${match[3]}-${two(month)}-${two(day)}`;
}

/**
 * The fixed display form DD/MM/YYYY of a stored ISO date; other texts show as they are.
 * @param {string} iso
 * @returns {string}
 */
export function displayDate(iso) {
  const match = /^(\d{4})-(\d{2})-(\d{2})$/u.exec(iso);
  return match ? `${match[3]}/${match[2]}/${match[1]}` : iso;
}
