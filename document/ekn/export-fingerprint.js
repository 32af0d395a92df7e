// Export inputs belong to what they were typed for: a source's export item without its
// uncertainty assessment, or an adjustment without its confirmations and assessment. When that
// changes, the inputs start empty again, so a meter reading never outlives the amount it fits.

/**
 * @param {{ row: unknown, result: unknown, fuel: unknown, label: unknown, supplierLabel?: unknown }} item
 * @returns {string}
 */
export function itemFingerprint({ row, result, fuel, label, supplierLabel }) {
  return JSON.stringify({ row, result, fuel, label, supplierLabel });
}

/**
 * @param {Record<string, unknown>} adjustment the export adjustment record
 * @returns {string}
 */
export function adjustmentFingerprint(adjustment) {
  const rest = { ...adjustment };
  for (const key of ["confirmed", "noDoubleCount", "uncertainty", "gas"]) delete rest[key];
  return JSON.stringify(rest);
}
