// Annual packs and every value handed out from them are immutable, so that no caller can change
// a factor that another screen or a later calculation also reads.

/**
 * A deep copy of a JSON value, frozen at every level.
 * @template T
 * @param {T} value
 * @returns {T}
 */
export function frozenCopy(value) {
  return deepFreeze(JSON.parse(JSON.stringify(value)));
}

/**
 * @template T
 * @param {T} value
 * @returns {T}
 */
function deepFreeze(value) {
  if (typeof value === "object" && value !== null) {
    for (const child of Object.values(value)) deepFreeze(child);
    Object.freeze(value);
  }
  return value;
}
