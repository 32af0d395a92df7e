// A manual source and a linked source of the same kind may count one activity twice. The general
// electricity quantity is an aggregate that may cover any supplier, so all of category 2.1
// shares one key.

import { isObject } from "./source-checks.js";

/**
 * @param {unknown} source a workspace source form
 * @returns {string | null} null when the source has no kind to compare
 */
export function overlapKey(source) {
  if (!isObject(source)) return null;
  const { category, fuel, energyType } = source;
  if (category === "1.1" || category === "1.2") {
    return typeof fuel === "string" && fuel !== "" ? `${category}:${fuel}` : null;
  }
  if (category === "2.1") return "2.1";
  if (category === "2.2") {
    return typeof energyType === "string" && energyType !== "" ? `2.2:${energyType}` : null;
  }
  return null;
}
