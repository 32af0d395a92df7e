// What the result cell of an activity row shows for its result.
import { t } from "../frame/language.js";
import { fmt } from "./numbers.js";

/** @typedef {import("./calculation.js").RowResult} RowResult */

/**
 * @param {RowResult} result
 * @returns {{text: string, error: boolean}}
 */
export function resultCell(result) {
  switch (result.status) {
    case "included":
      return {
        text: fmt(/** @type {number} */ (result.value)) + ((result.missing ?? 0) > 0 ? " *" : ""),
        error: false,
      };
    case "na":
      return { text: "N/A", error: false };
    case "unknown":
      return { text: "—", error: false };
    default:
      return { text: t("Check data", "Έλεγχος"), error: true };
  }
}
