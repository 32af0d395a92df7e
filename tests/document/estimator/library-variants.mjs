// Variants of the built-in reference library set for tests: the Greek pack with some factor
// values (or its year) changed, the international packs as built in.
import { DEFAULT_LIBRARY_PACKS } from "../../../document/libraries/default-library-packs.js";

/**
 * @param {Record<string, number>} values factor id → new value
 * @param {{year?: number}} [metadata]
 * @returns {unknown[]} a fresh, unfrozen library set
 */
export function packsWith(values, metadata = {}) {
  const [greek, ...international] = DEFAULT_LIBRARY_PACKS;
  const copy = structuredClone(greek);
  Object.assign(copy.metadata, metadata);
  for (const [id, value] of Object.entries(values)) {
    const factor = copy.factors.find((f) => f.id === id);
    if (!factor) throw new Error(`no factor ${id}`);
    factor.value = value;
  }
  return [copy, ...international];
}
