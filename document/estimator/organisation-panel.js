// The organisation panel: name, reporting year, boundary and the optional indicators, with the
// reporting-year note.

import { esc } from "../frame/escape.js";
import { t } from "../frame/language.js";
import { displayNumber, NUMERIC_ATTRIBUTE, numericInputValue } from "./numbers.js";
import { applyOrRedraw } from "./activity-panel.js";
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
 * @param {string} input the attributes of the input element
 */
function field(id, label, input, width = "") {
  return `<label class="field${width ? " field-" + width : ""}" for="${id}"><span class="field-label">${esc(label)}</span><input id="${id}" ${input} /></label>`;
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
  const numeric = `type="text" inputmode="decimal" maxlength="40" autocomplete="off" ${NUMERIC_ATTRIBUTE}`;
  panel.innerHTML = `<div class="org-grid">${[
    field(
      "org",
      t("Organisation (optional)", "Οργανισμός (προαιρετικό)"),
      `type="text" maxlength="160" autocomplete="organization" value="${esc(project.org)}"`,
      "wide",
    ),
    field(
      "year",
      t("Reporting year", "Έτος αναφοράς"),
      `type="number" min="1900" max="2100" step="1" required value="${esc(project.year)}"`,
      "narrow",
    ),
    field(
      "boundary",
      t(
        "Facilities / inventory boundary (optional)",
        "Εγκαταστάσεις / όρια απογραφής (προαιρετικό)",
      ),
      `type="text" maxlength="300" value="${esc(project.boundary)}"`,
      "full",
    ),
    field(
      "revenue",
      t("Annual turnover (€), optional", "Ετήσιος κύκλος εργασιών (€), προαιρετικά"),
      `${numeric} value="${esc(displayNumber(project.revenue))}"`,
    ),
    field(
      "employees",
      t("Average annual employees, optional", "Μέσος ετήσιος αριθμός εργαζομένων, προαιρετικά"),
      `${numeric} value="${esc(displayNumber(project.employees))}"`,
    ),
  ].join("")}</div>
<p id="yearNote" class="field-note" role="status"></p>
<p class="field-note">${esc(
    t(
      "Optional indicators; use the same reporting period and organisational boundary. Number format: 1,234.56.",
      "Προαιρετικοί δείκτες, με ίδια περίοδο αναφοράς και όρια οργανισμού. Μορφή αριθμών: 1.234,56.",
    ),
  )}</p>`;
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
