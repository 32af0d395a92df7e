// The Scope 3 entry model: the entries of a category item, the preset rows offered per category
// and what choosing a preset does to an entry.

import { library, presets } from "./session.js";

export { CATEGORIES, S3_UNITS } from "./activity-table.js";

/** @typedef {import("../libraries/library-adapter.js").Scope3Preset} Scope3Preset */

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

/** A category holds between 1 and this many entries. */
export const MAX_ENTRIES = 100;
export const LABEL_LIMIT = 160;
export const SOURCE_LIMIT = 350;

/**
 * Whether a quantity in this unit is already an emission figure.
 * @param {string} unit
 */
export function direct(unit) {
  return unit === "t CO₂e" || unit === "kg CO₂e";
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
 * Makes the item's entry list explicit before its first edit, and returns it.
 * @param {CategoryItem} r
 * @returns {Entry[]}
 */
export function explicitEntries(r) {
  if (!Array.isArray(r.entries)) r.entries = entries(r);
  return r.entries;
}

/**
 * The preset rows offered for one category, in preset-list order.
 * @param {number} category
 * @returns {Scope3Preset[]}
 */
export function categoryPresets(category) {
  return presets.filter((p) => p[1].includes(category));
}

/**
 * @param {string} id
 * @returns {Scope3Preset | undefined} the row of the active preset list with this id
 */
export function presetById(id) {
  return id ? presets.find((p) => p[0] === id) : undefined;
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

/** @param {Scope3Preset} p */
export function libraryLabel(p) {
  const origin = presetOrigin(p);
  if (origin === "ademe") return "ADEME " + p[7].slice("ADEME-".length);
  if (origin === "gr") return "GR " + library.greece.factorYear;
  return "EU 2023";
}

/** @param {Scope3Preset} p */
export function libraryUrl(p) {
  const origin = presetOrigin(p);
  if (origin === "ademe") return library.scope3.sources.ademe;
  if (origin === "gr") return library.greece.sources.ypen;
  return library.scope3.sources.eu;
}

/** @param {Scope3Preset} p */
export function presetSource(p) {
  return `${libraryLabel(p)}; ${p[6]}; ${libraryUrl(p)}`;
}

/**
 * Applies the choice of the preset selector to an entry: a preset fixes unit, factor and
 * source; the custom option clears factor and source and keeps the rest.
 * @param {Entry} e
 * @param {string} id preset id, or "" for a custom factor
 */
export function choosePreset(e, id) {
  e.preset = id;
  const p = presetById(id);
  if (p) {
    e.unit = p[4];
    e.factor = String(p[5]);
    e.source = presetSource(p);
  } else if (!id) {
    e.factor = "";
    e.source = "";
  }
}
