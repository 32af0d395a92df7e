// The named changes of the estimator's part of the project. Each one takes the current pair of
// session and project and the change, checks it, and returns the new pair without touching the
// old one (unchanged parts are shared, changed ones are new objects). A change that breaks a
// rule fails with a ChangeFailure before anything is made.
//
// `redraw` says what the page shows again afterwards: "page" rebuilds every view (the row's
// variant or the panel's structure changed), "results" refreshes only what shows results, so
// the field being typed in keeps its focus. `announce` marks a change of a shared organisation
// field, after which the page fires `carbon:organisation-changed`.

import { createSession, isSession } from "./session.js";
import { BASE_COUNT } from "./activity-table.js";
import { blankState, GROUPS, validYear } from "./inventory.js";
import {
  checkEntryField,
  checkProject,
  checkRowField,
  LIMITS,
  MAX_ENTRIES,
  ORGANISATION_FIELDS,
  requireRule,
  STATUSES,
} from "./project-rules.js";
import { choosePreset, entries, newEntry } from "./scope3-entries.js";

/** @typedef {import("./session.js").Session} Session */
/** @typedef {import("./inventory.js").InventoryState} InventoryState */
/** @typedef {import("./inventory.js").InventoryRow} InventoryRow */
/** @typedef {import("./scope3-entries.js").Entry} Entry */
/** @typedef {{session: Readonly<Session>, project: Readonly<InventoryState>}} Pair */

/**
 * @typedef {object} ChangeDefinition
 * @property {(pair: Pair, change: any, blank: (session: Readonly<Session>) => InventoryState) => Pair} run
 * @property {"page" | "results" | ((change: any) => "page" | "results")} redraw
 * @property {boolean | ((change: any) => boolean)} [announce]
 * @property {boolean} [newProject] fires `carbon:new-project` after the redraw
 * @property {boolean} [checkSections] runs every section's validator on the new project (for
 *   changes that bring a whole project)
 */

/** The shared organisation fields are announced when they change. */
const SHARED_FIELDS = new Set(["org", "taxId", "registeredOffice", "kad"]);

/**
 * The project with one row replaced.
 * @param {Readonly<InventoryState>} project
 * @param {number} index
 * @param {(row: Readonly<InventoryRow>) => InventoryRow} change
 * @returns {InventoryState}
 */
function withRow(project, index, change) {
  const items = [...project.items];
  items[index] = change(items[index]);
  return { ...project, items };
}

/**
 * @param {Readonly<Session>} session
 * @param {unknown} index
 * @param {"base" | "scope3"} part
 * @returns {number}
 */
function rowIndex(session, index, part) {
  const first = part === "base" ? 0 : BASE_COUNT;
  const end = part === "base" ? BASE_COUNT : session.F.length;
  requireRule(Number.isInteger(index), "row");
  const i = /** @type {number} */ (index);
  requireRule(i >= first && i < end, "row");
  return i;
}

/**
 * The entries of a Scope 3 row with one entry index checked.
 * @param {Readonly<InventoryRow>} row
 * @param {unknown} entry
 */
function entryIndex(row, entry) {
  const list = entries(row);
  requireRule(
    Number.isInteger(entry) && Number(entry) >= 0 && Number(entry) < list.length,
    "entry",
  );
  return { list, k: /** @type {number} */ (entry) };
}

/** @type {Record<string, ChangeDefinition>} */
export const PROJECT_CHANGES = {
  // One field of a Scope 1/2 row: {index, field, value}. Choosing a supplier for a row whose
  // status is unknown makes it entered.
  editRow: {
    run({ session, project }, { index, field, value }) {
      const i = rowIndex(session, index, "base");
      requireRule(field !== "id", "row");
      checkRowField(session, i, field, value);
      const next = withRow(project, i, (row) => {
        const changed = { ...row, [field]: value };
        if (field === "supplier" && value && row.status === "unknown") changed.status = "entered";
        return changed;
      });
      return { session, project: next };
    },
    redraw: ({ field }) =>
      field === "status" || field === "unit" || field === "supplier" ? "page" : "results",
  },

  // The status of a Scope 3 category: {index, status}.
  setCategoryStatus: {
    run({ session, project }, { index, status }) {
      const i = rowIndex(session, index, "scope3");
      requireRule(STATUSES.includes(status), "row");
      return { session, project: withRow(project, i, (row) => ({ ...row, status })) };
    },
    redraw: "page",
  },

  // A new blank entry at the end of a category: {index}. A category holds at most 100.
  addEntry: {
    run({ session, project }, { index }) {
      const i = rowIndex(session, index, "scope3");
      const list = entries(project.items[i]);
      requireRule(list.length < MAX_ENTRIES, "entries");
      return {
        session,
        project: withRow(project, i, (row) => ({ ...row, entries: [...list, newEntry()] })),
      };
    },
    redraw: "page",
  },

  // Removes one entry of a category: {index, entry}. The last entry stays.
  removeEntry: {
    run({ session, project }, { index, entry }) {
      const i = rowIndex(session, index, "scope3");
      const { list, k } = entryIndex(project.items[i], entry);
      requireRule(list.length > 1, "entries");
      return {
        session,
        project: withRow(project, i, (row) => ({
          ...row,
          entries: list.filter((_, j) => j !== k),
        })),
      };
    },
    redraw: "page",
  },

  // One field of a Scope 3 entry: {index, entry, field, value}. The preset field applies the
  // preset choice (unit, factor and source follow it).
  editEntry: {
    run({ session, project }, { index, entry, field, value }) {
      const i = rowIndex(session, index, "scope3");
      const { list, k } = entryIndex(project.items[i], entry);
      checkEntryField(field, value);
      /** @type {Entry} */
      const changed =
        field === "preset" ? choosePreset(session, list[k], value) : { ...list[k], [field]: value };
      return {
        session,
        project: withRow(project, i, (row) => ({
          ...row,
          entries: list.map((e, j) => (j === k ? changed : e)),
        })),
      };
    },
    redraw: ({ field }) => (field === "preset" || field === "unit" ? "page" : "results"),
  },

  // The reporting year: {year}, an integer 1900–2100.
  setYear: {
    run({ session, project }, { year }) {
      requireRule(validYear(year), "year");
      return { session, project: { ...project, year } };
    },
    redraw: "results",
    announce: true,
  },

  // One organisation field: {field, value}.
  setOrganisation: {
    run({ session, project }, { field, value }) {
      requireRule(ORGANISATION_FIELDS.includes(field), "organisation");
      requireRule(
        typeof value === "string" && value.length <= LIMITS[/** @type {"org"} */ (field)],
        "organisation",
      );
      return { session, project: { ...project, [field]: value } };
    },
    redraw: "results",
    announce: ({ field }) => SHARED_FIELDS.has(field),
  },

  // One scenario percentage: {group, value}, an integer 0–100.
  setScenario: {
    run({ session, project }, { group, value }) {
      requireRule(
        GROUPS.some(([id]) => id === group) &&
          Number.isInteger(value) &&
          value >= 0 &&
          value <= 100,
        "scenario",
      );
      return {
        session,
        project: { ...project, scenario: { ...project.scenario, [group]: value } },
      };
    },
    redraw: "results",
  },

  // A blank project for the session, as "New project" makes it.
  newProject: {
    run({ session }, _change, blank) {
      return { session, project: blank(session) };
    },
    redraw: "page",
    newProject: true,
  },

  // A whole project: {project}, for example an opened file, already normalised by its reader.
  replaceProject: {
    run({ session }, { project }) {
      const candidate = structuredClone(project);
      checkProject(session, candidate);
      return { session, project: candidate };
    },
    redraw: "page",
    checkSections: true,
  },

  // Another session, built apart: {session} made by createSession, or {packs, label, builtIn}
  // for a session with the same kernel (packs that fail validation fail the change). The project is {project} when given (a project opened
  // with its own library), otherwise a blank one for the new session (a library switch).
  replaceSession: {
    run({ session }, change, blank) {
      const next =
        change.session ??
        createSession({
          kernel: session.kernel,
          packs: change.packs,
          label: change.label,
          builtIn: change.builtIn ?? false,
        });
      requireRule(isSession(next), "session");
      if (change.project === undefined) return { session: next, project: blank(next) };
      const candidate = structuredClone(change.project);
      checkProject(next, candidate);
      return { session: next, project: candidate };
    },
    redraw: "page",
    checkSections: true,
  },
};

/**
 * A new, empty project for a session with the given blank sections.
 * @param {Readonly<Session>} session
 * @param {Record<string, unknown>} sections
 */
export function blankProject(session, sections) {
  return blankState(session.F, session.library.greece.factorYear, sections);
}
