// Values that several screens and later calculations read (library packs, the session, the open
// project, results) are frozen all the way down, so that no caller can change them in place.

/**
 * Freezes a value and everything it holds. An object that is already frozen is taken as frozen
 * all the way down: values are only ever frozen through this function, so a new value that
 * reuses frozen parts of an older one is frozen in time proportional to its new parts.
 * @template T
 * @param {T} value
 * @returns {T}
 */
export function deepFreeze(value) {
  if (typeof value === "object" && value !== null && !Object.isFrozen(value)) {
    Object.freeze(value);
    for (const child of Object.values(value)) deepFreeze(child);
  }
  return value;
}
