// Escaping for every value interpolated into markup.

/** @type {Record<string, string>} */
const ENTITIES = { "&": "&amp;", "<": "&lt;", ">": "&gt;", '"': "&quot;", "'": "&#39;" };

/**
 * @param {unknown} x any value; null and undefined become the empty string
 * @returns {string}
 */
export function esc(x) {
  if (x === null || x === undefined) return "";
  return String(x).replace(/[&<>"']/g, (c) => ENTITIES[c]);
}
