// The rules every project value keeps under its session, checked before any new project value is
// accepted: the row of each activity in table order, statuses, units and suppliers the session
// offers, the Scope 3 entries, the text limits of a project file, the year and the scenario.
// A broken rule fails with a short code and nothing is changed.

import { isRecord } from "../common/records.js";
import { SCOPE3_UNITS } from "../common/scope3-units.js";
import { GROUPS, validYear } from "./inventory.js";

/** @typedef {import("./session.js").Session} Session */
/** @typedef {import("./inventory.js").InventoryState} InventoryState */
/** @typedef {import("./inventory.js").InventoryRow} InventoryRow */

/** A change or project that breaks a rule; the message is a short code. */
export class ChangeFailure extends Error {
  /** @param {string} code */
  constructor(code) {
    super(code);
    this.name = "ChangeFailure";
  }
}

/**
 * @param {unknown} condition
 * @param {string} code
 * @returns {asserts condition}
 */
export function requireRule(condition, code) {
  if (!condition) throw new ChangeFailure(code);
}

export const STATUSES = Object.freeze(["unknown", "entered", "na"]);

/** Longest texts, as a project file accepts them. */
export const LIMITS = Object.freeze({
  org: 160,
  boundary: 300,
  revenue: 40,
  employees: 40,
  taxId: 40,
  registeredOffice: 300,
  kad: 160,
  amount: 40,
  factor: 40,
  density: 40,
  source: 350,
  label: 160,
  preset: 40,
});

/** The organisation fields of a project, in their saved order. */
export const ORGANISATION_FIELDS = Object.freeze([
  "org",
  "boundary",
  "revenue",
  "employees",
  "taxId",
  "registeredOffice",
  "kad",
]);

/** The text fields of an activity row, besides status, unit and supplier. */
export const ROW_TEXTS = Object.freeze(["amount", "factor", "source", "density"]);

/** The fields of a Scope 3 entry. */
export const ENTRY_FIELDS = Object.freeze([
  "label",
  "amount",
  "unit",
  "factor",
  "source",
  "preset",
]);

/** Most entries a Scope 3 category holds. */
export const MAX_ENTRIES = 100;

/**
 * @param {unknown} value
 * @param {number} limit
 */
function text(value, limit) {
  return typeof value === "string" && value.length <= limit;
}

/**
 * @param {string} field
 * @param {unknown} value
 */
export function withinLimit(field, value) {
  return text(value, LIMITS[/** @type {keyof typeof LIMITS} */ (field)]);
}

/**
 * A supplier choice the session offers the electricity row.
 * @param {Readonly<Session>} session
 * @param {unknown} supplier
 */
export function offeredSupplier(session, supplier) {
  return (
    supplier === "" ||
    supplier === "custom" ||
    session.context.suppliers.some(([key]) => key === supplier)
  );
}

/**
 * Checks one field value of the activity row at `index`.
 * @param {Readonly<Session>} session
 * @param {number} index
 * @param {string} field
 * @param {unknown} value
 */
export function checkRowField(session, index, field, value) {
  const f = session.F[index];
  if (field === "status") requireRule(STATUSES.includes(/** @type {string} */ (value)), "row");
  else if (field === "unit") requireRule(f.units.includes(/** @type {string} */ (value)), "row");
  else if (field === "supplier") {
    requireRule(f.id === "electric" ? offeredSupplier(session, value) : value === "", "supplier");
  } else requireRule(ROW_TEXTS.includes(field) && withinLimit(field, value), "row");
}

/**
 * Checks one field value of a Scope 3 entry.
 * @param {string} field
 * @param {unknown} value
 */
export function checkEntryField(field, value) {
  if (field === "unit") requireRule(SCOPE3_UNITS.includes(/** @type {string} */ (value)), "entry");
  else requireRule(ENTRY_FIELDS.includes(field) && withinLimit(field, value), "entry");
}

/**
 * @param {unknown} entry
 */
function checkEntry(entry) {
  requireRule(isRecord(entry), "entry");
  for (const field of ENTRY_FIELDS) checkEntryField(field, entry[field]);
}

/**
 * @param {Readonly<Session>} session
 * @param {unknown} row
 * @param {number} index
 */
function checkRow(session, row, index) {
  const f = session.F[index];
  requireRule(isRecord(row) && row.id === f.id, "row");
  checkRowField(session, index, "status", row.status);
  checkRowField(session, index, "unit", row.unit);
  for (const field of ROW_TEXTS) checkRowField(session, index, field, row[field]);
  checkRowField(session, index, "supplier", row.supplier);
  if (row.entries !== undefined) {
    requireRule(f.scope === 3, "row");
    requireRule(
      Array.isArray(row.entries) && row.entries.length >= 1 && row.entries.length <= MAX_ENTRIES,
      "entries",
    );
    row.entries.forEach(checkEntry);
  }
}

/**
 * Checks the inventory part of a project value against a session: one row per activity in
 * table order with what the session offers, texts within the limits of a project file, a valid
 * year and scenario. Sections that joined the project check their own parts.
 * @param {Readonly<Session>} session
 * @param {unknown} project
 * @returns {asserts project is InventoryState}
 */
export function checkProject(session, project) {
  requireRule(isRecord(project) && typeof project.version === "string", "project");
  requireRule(validYear(project.year), "year");
  for (const field of ORGANISATION_FIELDS) {
    requireRule(withinLimit(field, project[field]), "organisation");
  }
  requireRule(isRecord(project.scenario), "scenario");
  for (const [id] of GROUPS) {
    const value = project.scenario[id];
    requireRule(Number.isInteger(value) && value >= 0 && value <= 100, "scenario");
  }
  requireRule(Array.isArray(project.items) && project.items.length === session.F.length, "items");
  project.items.forEach((row, i) => checkRow(session, row, i));
}
