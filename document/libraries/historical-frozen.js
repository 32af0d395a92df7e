// Annual packs and every value handed out from them are immutable, so that no caller can change
// a factor that another screen or a later calculation also reads.

import { deepFreeze } from "../common/deep-freeze.js";

/**
 * A deep copy of a JSON value, frozen at every level.
 * @template T
 * @param {T} value
 * @returns {T}
 */
export function frozenCopy(value) {
  return deepFreeze(JSON.parse(JSON.stringify(value)));
}
