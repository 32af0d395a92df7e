// Day numbers of the spreadsheet's 1900 date system, as written into date input cells.

const ISO_DATE = /^(\d{4})-(\d{2})-(\d{2})$/;

/**
 * The serial of the calendar date `isoDate` (YYYY-MM-DD): days since 1970-01-01 plus 25569,
 * so 2025-01-01 is 45658. Correct for dates from 1900-03-01 on.
 * @param {string} isoDate
 * @returns {number}
 */
export function excelDateSerial(isoDate) {
  const match = ISO_DATE.exec(isoDate);
  if (!match) throw new RangeError("not an ISO date");
  const [year, month, day] = match.slice(1).map(Number);
  const date = new Date(0);
  date.setUTCFullYear(year, month - 1, day);
  if (
    date.getUTCFullYear() !== year ||
    date.getUTCMonth() !== month - 1 ||
    date.getUTCDate() !== day
  ) {
    throw new RangeError("not a calendar date");
  }
  return date.getTime() / 86_400_000 + 25569;
}
