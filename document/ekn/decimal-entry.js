// Numbers typed into the workspace forms: trimmed digits with at most one decimal separator
// (point or comma) followed by digits. Anything else, a blank included, is not a number, which
// the calculation then rejects with its own code. Signed entries may start with a minus sign.

const UNSIGNED = /^\d+(?:[.,]\d+)?$/;
const SIGNED = /^-?\d+(?:[.,]\d+)?$/;

/**
 * @param {unknown} entry
 * @param {boolean} [signed]
 * @returns {number} NaN when the entry is not a decimal
 */
export function decimalEntry(entry, signed = false) {
  if (typeof entry !== "string") return NaN;
  const text = entry.trim();
  return (signed ? SIGNED : UNSIGNED).test(text) ? Number(text.replace(",", ".")) : NaN;
}
