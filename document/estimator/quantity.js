// The quantity parser: the one reader of numbers in the document, free of the interface language
// (the first comma is the decimal mark whatever the language).

const QUANTITY = /^\d+(?:\.\d+)?(?:[eE][+-]?\d+)?$/;
const MAX_QUANTITY = 1e15;

/**
 * Number text or number to a value.
 * @param {unknown} x a number text or a number
 * @returns {number | null} a finite value from 0 to 1e15, or null
 */
export function n(x) {
  let text;
  if (typeof x === "string") text = x;
  else if (typeof x === "number") text = String(x);
  else return null;
  text = text.trim().replace(",", ".");
  if (!QUANTITY.test(text)) return null;
  const value = Number(text);
  return Number.isFinite(value) && value >= 0 && value <= MAX_QUANTITY ? value : null;
}
