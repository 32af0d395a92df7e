// Texts derived from Scope 3 entries: the labels and notes of the panel and the report's
// description and quantity cells.

import { t } from "../frame/language.js";
import { displayNumber, fmt } from "./numbers.js";
import { direct, entries, presetById, presetOrigin } from "./scope3-entries.js";

/** @typedef {import("./scope3-entries.js").Entry} Entry */
/** @typedef {import("./scope3-entries.js").CategoryItem} CategoryItem */
/** @typedef {import("../libraries/library-adapter.js").Scope3Preset} Scope3Preset */
/** @typedef {import("./session.js").Session} Session */

/**
 * The note shown under an entry that uses a preset row.
 * @param {Scope3Preset} p
 */
export function presetNote(p) {
  const origin = presetOrigin(p);
  if (origin === "gr") {
    return t(
      "Combustion only, by third parties outside Scope 1 and 2.",
      "Εκπομπές καύσης από τρίτους, εκτός των Scope 1 και 2.",
    );
  }
  if (origin === "eu") {
    return t(
      "Indicative EU standard value, subject to compatible calculation boundaries.",
      "Ευρωπαϊκή ενδεικτική τιμή, με εφαρμογή υπό την προϋπόθεση συμβατών ορίων υπολογισμού.",
    );
  }
  const data =
    p[7] === "ADEME-FR"
      ? t(
          "French data, indicative for Greek activities.",
          "Γαλλικά δεδομένα, ενδεικτικής εφαρμογής στην Ελλάδα.",
        )
      : t("European data.", "Ευρωπαϊκά δεδομένα.");
  const spend =
    p[4] === "EUR"
      ? t("Expenditure in 2023 EUR excluding VAT. ", "Δαπάνη σε ευρώ 2023 χωρίς ΦΠΑ. ")
      : "";
  return (
    t("Indicative factor; ", "Ενδεικτικός συντελεστής. ") + data + " " + spend + p[6].split(";")[0]
  );
}

/**
 * @param {Readonly<Session>} session
 * @param {Entry} e
 */
export function entryLabel(session, e) {
  if (e.label) return e.label;
  const p = presetById(session, e.preset);
  if (p) return t(p[2], p[3]);
  return t("Custom activity", "Προσαρμοσμένη δραστηριότητα");
}

/**
 * An entry's value as shown: formatted t CO2e, or "Unresolved".
 * @param {number | null} value
 */
export function entryValueText(value) {
  return value === null ? t("Unresolved", "Εκκρεμεί") : `${fmt(value)} t CO₂e`;
}

/**
 * The report's description of an entered category: one line per entry.
 * @param {Readonly<Session>} session
 * @param {import("./scope3-entries.js").CategoryItem} r
 * @param {readonly (number | null)[]} values the entries' values from the recalculation
 */
export function categoryDetail(session, r, values) {
  return entries(r)
    .map((e, k) => {
      let line = `${entryLabel(session, e)}: ${displayNumber(e.amount)} ${e.unit}`;
      if (!direct(e.unit)) line += ` × ${displayNumber(e.factor)} kg CO₂e/${e.unit}`;
      return `${line}; ${e.source}; ${entryValueText(values[k] ?? null)}`;
    })
    .join("\n");
}

/**
 * The report's quantity cell of an activity.
 * @param {{scope: number}} f
 * @param {{status: string, amount?: string, unit?: string, entries?: Entry[]}} r
 */
export function qtyText(f, r) {
  if (r.status !== "entered") return "—";
  if (f.scope === 3)
    return `${entries(/** @type {CategoryItem} */ (r)).length} ${t("entries", "εγγραφές")}`;
  return `${displayNumber(r.amount ?? "")} ${r.unit ?? ""}`;
}
