// Small texts the report PDF and the print-only blocks share.

import { INTERFACE_LABELS } from "../frame/interface-labels.js";
import { t } from "../frame/language.js";

/** @typedef {import("../estimator/calculation.js").RowResult} RowResult */
/** @typedef {import("../estimator/inventory.js").InventoryRow} InventoryRow */
/** @typedef {import("../estimator/session.js").Session} Session */

/** The results notice of the page, from its one source. */
export function noticeText() {
  const notice = INTERFACE_LABELS.find((label) => label.id === "notice" && !label.attribute);
  return notice ? t(notice.en, notice.el) : "";
}

/**
 * The status text of an activity in the report tables.
 * @param {RowResult} result
 */
export function statusText(result) {
  if (result.status === "included") {
    return (result.missing ?? 0) > 0 ? t("Partial", "Μερικό") : t("Calculated", "Υπολογίστηκε");
  }
  if (result.status === "na") return t("N/A", "Δεν εφαρμόζεται");
  return t("Unresolved", "Εκκρεμεί");
}

/**
 * The supplier chosen on the electricity row, if any: [id, name, g CO₂/kWh].
 * @param {Readonly<Session>} session
 * @param {InventoryRow} row
 */
export function chosenSupplier(session, row) {
  return row.supplier ? session.context.suppliers.find(([id]) => id === row.supplier) : undefined;
}
