// The organisation panel: name, reporting year, boundary and the optional indicators, with the
// reporting-year note; the organisation fields shared with the climate-law workspace (tax ID,
// registered office, activity codes); and the accessors through which that workspace reads and
// adopts the general project's identity and activities.

import { html, setMarkup } from "../common/html.js";
import { t } from "../frame/language.js";
import { displayNumber, numericInputValue } from "./numbers.js";
import { applyOrRedraw, NUMERIC } from "./activity-panel.js";
import { ChangeFailure } from "./project-rules.js";

/** @typedef {import("./session.js").Session} Session */
/** @typedef {import("./inventory.js").InventoryState} InventoryState */
/** @typedef {import("./store.js").ViewUpdate} ViewUpdate */
/** @typedef {import("./store.js").Store} Store */

/**
 * The reporting-year note for a project and its session.
 * @param {Readonly<Session>} session
 * @param {{year: number}} project
 * @returns {string}
 */
export function yearNote(session, project) {
  const factorYear = session.library.greece.factorYear;
  let note = t(
    `Reporting year: ${project.year}. Active Greek factors: ${factorYear}. Other factors retain their respective source dates.`,
    `Έτος αναφοράς: ${project.year}. Ενεργοί ελληνικοί συντελεστές: ${factorYear}. Οι λοιποί συντελεστές διατηρούν τη χρονολογία της πηγής τους.`,
  );
  if (!session.builtIn) note += t(" Library: ", " Βιβλιοθήκη: ") + session.label + ".";
  if (project.year !== factorYear) {
    note += t(
      " The Greek factor year differs from the reporting year; the estimate uses those factors as a proxy.",
      " Το έτος των ελληνικών συντελεστών διαφέρει από το έτος αναφοράς. Οι τιμές χρησιμοποιούνται προσεγγιστικά.",
    );
  }
  return note;
}

/**
 * @param {Readonly<Session>} session
 * @param {{year: number}} project
 */
function updateYearNote(session, project) {
  const note = document.getElementById("yearNote");
  if (note) note.textContent = yearNote(session, project);
}

/**
 * @param {string} id
 * @param {string} label
 * @param {import("../common/html.js").Markup} input the attributes of the input element
 */
function field(id, label, input, width = "") {
  return html`<label class="field${width ? " field-" + width : ""}" for="${id}"><span class="field-label">${label}</span><input id="${id}" ${input} /></label>`;
}

/**
 * The view of the organisation panel: drawn on a full render; the reporting-year note is
 * refreshed after every recalculation.
 * @param {ViewUpdate} update
 */
export function organisationView({ session, project, full }) {
  if (full) drawOrganisation(project);
  updateYearNote(session, project);
}

/**
 * @param {Readonly<InventoryState>} project
 */
function drawOrganisation(project) {
  const panel = document.getElementById("orgPanel");
  if (!panel) return;
  const fields = [
    field(
      "org",
      t("Organisation (optional)", "Οργανισμός (προαιρετικό)"),
      html`type="text" maxlength="160" autocomplete="organization" value="${project.org}"`,
      "wide",
    ),
    field(
      "year",
      t("Reporting year", "Έτος αναφοράς"),
      html`type="number" min="1900" max="2100" step="1" required value="${project.year}"`,
      "narrow",
    ),
    field(
      "boundary",
      t(
        "Facilities / inventory boundary (optional)",
        "Εγκαταστάσεις / όρια απογραφής (προαιρετικό)",
      ),
      html`type="text" maxlength="300" value="${project.boundary}"`,
      "full",
    ),
    field(
      "taxId",
      t("Tax ID", "ΑΦΜ"),
      html`type="text" maxlength="40" inputmode="numeric" autocomplete="off" value="${project.taxId}"`,
      "narrow",
    ),
    field(
      "registeredOffice",
      t("Registered office", "Έδρα"),
      html`type="text" maxlength="300" value="${project.registeredOffice}"`,
      "wide",
    ),
    field(
      "kad",
      t("Economic activity code(s)", "ΚΑΔ"),
      html`type="text" maxlength="160" value="${project.kad}"`,
    ),
    field(
      "revenue",
      t("Annual turnover (€), optional", "Ετήσιος κύκλος εργασιών (€), προαιρετικά"),
      html`${NUMERIC} value="${displayNumber(project.revenue)}"`,
    ),
    field(
      "employees",
      t("Average annual employees, optional", "Μέσος ετήσιος αριθμός εργαζομένων, προαιρετικά"),
      html`${NUMERIC} value="${displayNumber(project.employees)}"`,
    ),
  ];
  const note = t(
    "Optional indicators; use the same reporting period and organisational boundary. Number format: 1,234.56.",
    "Προαιρετικοί δείκτες, με ίδια περίοδο αναφοράς και όρια οργανισμού. Μορφή αριθμών: 1.234,56.",
  );
  setMarkup(
    panel,
    html`<div class="org-grid">${fields}</div>
<p class="field-note">${t(
      "Common organisation details are shared with Articles 19 and 20.",
      "Τα κοινά στοιχεία οργανισμού χρησιμοποιούνται και στα άρθρα 19 και 20.",
    )}</p>
<p id="yearNote" class="field-note" role="status"></p>
<p class="field-note">${note}</p>`,
  );
}

const ORGANISATION_INPUTS = Object.freeze([
  "org",
  "taxId",
  "registeredOffice",
  "kad",
  "boundary",
  "revenue",
  "employees",
]);

/**
 * Connects the panel's fields to the store: every edit is one named change.
 * @param {HTMLElement} panel
 * @param {Store} store
 */
export function wireOrganisation(panel, store) {
  panel.addEventListener("input", (event) => {
    const el = /** @type {HTMLInputElement} */ (event.target);
    if (!ORGANISATION_INPUTS.includes(el.id)) return;
    applyOrRedraw(store, { type: "setOrganisation", field: el.id, value: numericInputValue(el) });
  });
  panel.addEventListener("change", (event) => {
    const el = /** @type {HTMLInputElement} */ (event.target);
    if (el.id !== "year") return;
    const year = el.value.trim() === "" ? NaN : Number(el.value);
    try {
      store.apply({ type: "setYear", year });
    } catch (error) {
      if (!(error instanceof ChangeFailure)) throw error;
      // A refused year is undone: the field shows the stored year again.
      el.value = String(store.project.year);
      updateYearNote(store.session, store.project);
    }
  });
}

/**
 * A JSON text with object keys sorted at every level: two values are the same when their
 * canonical texts are equal.
 * @param {unknown} value
 * @returns {string}
 */
export function canonicalJson(value) {
  return JSON.stringify(value, (_key, entry) =>
    entry && typeof entry === "object" && !Array.isArray(entry)
      ? Object.fromEntries(
          Object.keys(entry)
            .sort()
            .map((key) => [key, entry[key]]),
        )
      : entry,
  );
}

/**
 * The general project's side of the climate-law workspace: its identity, whether it is still
 * blank, adopting an identity into a blank project, and its Scope 1/2 activities.
 * @param {Store} store
 * @param {{ name: (activity: any) => string, baseCount: number }} activities
 */
export function generalCollaborators(store, activities) {
  const generalBlank = () =>
    canonicalJson(store.project) === canonicalJson(store.blank(store.session));
  return {
    generalIdentity() {
      const project = store.project;
      return {
        org: project.org,
        year: String(project.year),
        taxId: project.taxId,
        registeredOffice: project.registeredOffice,
        kad: project.kad,
      };
    },
    generalBlank,
    /** @param {{ org: string, year: string, taxId: string, registeredOffice: string, kad: string }} identity */
    adoptIdentity(identity) {
      if (!generalBlank()) return false;
      store.apply({ type: "setYear", year: Number(identity.year) });
      for (const field of ["org", "taxId", "registeredOffice", "kad"]) {
        store.apply({
          type: "setOrganisation",
          field,
          value: identity[/** @type {"org"} */ (field)],
        });
      }
      return true;
    },
    generalActivities() {
      const { session, project } = store;
      return {
        boundary: project.boundary,
        rows: project.items.slice(0, activities.baseCount).map((row, i) => ({
          ...row,
          label: activities.name(session.F[i]),
          scope: session.F[i].scope,
        })),
      };
    },
  };
}
