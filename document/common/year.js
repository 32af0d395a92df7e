// Reporting years and factor years are integers from 1900 to 2100 everywhere in the document.

export const FIRST_YEAR = 1900;
export const LAST_YEAR = 2100;

/**
 * @param {unknown} year
 * @returns {year is number}
 */
export function isYear(year) {
  return (
    typeof year === "number" && Number.isInteger(year) && year >= FIRST_YEAR && year <= LAST_YEAR
  );
}
