// The Scope 3 entry model: the entries of a category item, the preset rows offered per category
// and what choosing a preset does to an entry. Entries are values: a change makes a new one.

import { SCOPE3_DIRECT_UNITS } from "../common/scope3-units.js";

export { CATEGORIES, S3_UNITS } from "./activity-table.js";

/** @typedef {import("../libraries/library-adapter.js").Scope3Preset} Scope3Preset */
/** @typedef {import("./session.js").Session} Session */

/**
 * @typedef {object} Entry
 * @property {string} label
 * @property {string} amount
 * @property {string} unit
 * @property {string} factor
 * @property {string} source
 * @property {string} preset
 */

/**
 * A category item (the inventory row of a category); `entries` is absent until an entry is edited.
 * @typedef {{id: string, status: string, amount?: string, unit?: string, factor?: string,
 *   source?: string, entries?: Entry[]}} CategoryItem
 */

export { MAX_ENTRIES } from "./project-rules.js";
export const LABEL_LIMIT = 160;
export const SOURCE_LIMIT = 350;

/**
 * Whether a quantity in this unit is already an emission figure.
 * @param {string} unit
 */
export function direct(unit) {
  return SCOPE3_DIRECT_UNITS.includes(unit);
}

/** @returns {Entry} */
export function newEntry() {
  return { label: "", amount: "", unit: "t CO₂e", factor: "", source: "", preset: "" };
}

/**
 * The entries of a category item: its own list, or the one entry implied by its single-row fields.
 * @param {CategoryItem} r
 * @returns {Entry[]}
 */
export function entries(r) {
  if (Array.isArray(r.entries)) return r.entries;
  return [
    {
      ...newEntry(),
      amount: r.amount ?? "",
      unit: r.unit ?? "t CO₂e",
      factor: r.factor ?? "",
      source: r.source ?? "",
    },
  ];
}

/**
 * The preset rows offered for one category, in preset-list order.
 * @param {Readonly<Session>} session
 * @param {number} category
 * @returns {Scope3Preset[]}
 */
export function categoryPresets(session, category) {
  return session.presets.filter((p) => p[1].includes(category));
}

/**
 * @param {Readonly<Session>} session
 * @param {string} id
 * @returns {Scope3Preset | undefined} the row of the active preset list with this id
 */
export function presetById(session, id) {
  return id ? session.presets.find((p) => p[0] === id) : undefined;
}

/**
 * Which library a preset row comes from, by its region tag.
 * @param {Scope3Preset} p
 * @returns {"ademe" | "gr" | "eu"}
 */
export function presetOrigin(p) {
  const tag = p[7] ?? "";
  if (tag.startsWith("ADEME-")) return "ademe";
  return tag === "GR" ? "gr" : "eu";
}

/**
 * @param {Readonly<Session>} session
 * @param {Scope3Preset} p
 */
export function libraryLabel(session, p) {
  const origin = presetOrigin(p);
  if (origin === "ademe") return "ADEME " + p[7].slice("ADEME-".length);
  if (origin === "gr") return "GR " + session.library.greece.factorYear;
  return "EU 2023";
}

/**
 * @param {Readonly<Session>} session
 * @param {Scope3Preset} p
 */
export function libraryUrl(session, p) {
  const origin = presetOrigin(p);
  if (origin === "ademe") return session.library.scope3.sources.ademe;
  if (origin === "gr") return session.library.greece.sources.ypen;
  return session.library.scope3.sources.eu;
}

/**
 * @param {Readonly<Session>} session
 * @param {Scope3Preset} p
 */
export function presetSource(session, p) {
  return `${libraryLabel(session, p)}; ${p[6]}; ${libraryUrl(session, p)}`;
}

/**
 * The choice of the preset selector applied to an entry: a preset fixes unit, factor and
 * source; the custom option clears factor and source and keeps the rest.
 * @param {Readonly<Session>} session
 * @param {Entry} e
 * @param {string} id preset id, or "" for a custom factor
 * @returns {Entry} the new entry
 */
export function choosePreset(session, e, id) {
  const p = presetById(session, id);
  if (p)
    return { ...e, preset: id, unit: p[4], factor: String(p[5]), source: presetSource(session, p) };
  if (!id) return { ...e, preset: id, factor: "", source: "" };
  return { ...e, preset: id };
}
