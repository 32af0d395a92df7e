// The organisation panel: name, reporting year, boundary and the optional indicators, with the
// reporting-year note.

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
<p id="yearNote" class="field-note" role="status"></p>
<p class="field-note">${note}</p>`,
  );
}

/**
 * Connects the panel's fields to the store: every edit is one named change.
 * @param {HTMLElement} panel
 * @param {Store} store
 */
export function wireOrganisation(panel, store) {
  panel.addEventListener("input", (event) => {
    const el = /** @type {HTMLInputElement} */ (event.target);
    if (!["org", "boundary", "revenue", "employees"].includes(el.id)) return;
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
