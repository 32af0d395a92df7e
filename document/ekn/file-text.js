// Saved JSON files are written with two-space indentation, and compactly when that would pass
// the file limit; only a value whose compact form is also too large is refused. So a draft that
// fits is never refused for its indentation.

const encoder = new TextEncoder();

/**
 * @param {unknown} value
 * @param {number} limit bytes
 * @returns {string | null} null when even the compact form exceeds the limit
 */
export function fileText(value, limit) {
  const indented = JSON.stringify(value, null, 2);
  // A UTF-8 text is at most three bytes per UTF-16 unit and at least one.
  if (indented.length * 3 <= limit || encoder.encode(indented).length <= limit) return indented;
  const compact = JSON.stringify(value);
  return compact.length <= limit && encoder.encode(compact).length <= limit ? compact : null;
}
