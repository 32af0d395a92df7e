// The organisation panel: name, reporting year, boundary and the optional indicators, with the
// reporting-year note.

import { esc } from "../frame/escape.js";
import { t } from "../frame/language.js";
import { hooks } from "./hooks.js";
import { validYear } from "./inventory.js";
import { displayNumber, NUMERIC_ATTRIBUTE, numericInputValue } from "./numbers.js";
import { builtInLibrary, library, libraryName } from "./session.js";
import { state } from "./state.js";

/** @returns {string} the reporting-year note for the open project and the active library */
export function yearNote() {
  const factorYear = library.greece.factorYear;
  let note = t(
    `Reporting year: ${state.year}. Active Greek factors: ${factorYear}. Other factors retain their respective source dates.`,
    `Έτος αναφοράς: ${state.year}. Ενεργοί ελληνικοί συντελεστές: ${factorYear}. Οι λοιποί συντελεστές διατηρούν τη χρονολογία της πηγής τους.`,
  );
  if (!builtInLibrary) note += t(" Library: ", " Βιβλιοθήκη: ") + libraryName + ".";
  if (state.year !== factorYear) {
    note += t(
      " The Greek factor year differs from the reporting year; the estimate uses those factors as a proxy.",
      " Το έτος των ελληνικών συντελεστών διαφέρει από το έτος αναφοράς. Οι τιμές χρησιμοποιούνται προσεγγιστικά.",
    );
  }
  return note;
}

export function updateYearNote() {
  const note = document.getElementById("yearNote");
  if (note) note.textContent = yearNote();
}

/**
 * @param {string} id
 * @param {string} label
 * @param {string} input the attributes of the input element
 */
function field(id, label, input, width = "") {
  return `<label class="field${width ? " field-" + width : ""}" for="${id}"><span class="field-label">${esc(label)}</span><input id="${id}" ${input} /></label>`;
}

/** Draws the panel from the state. */
export function renderOrganisation() {
  const panel = document.getElementById("orgPanel");
  if (!panel) return;
  const numeric = `type="text" inputmode="decimal" maxlength="40" autocomplete="off" ${NUMERIC_ATTRIBUTE}`;
  panel.innerHTML = `<div class="org-grid">${[
    field(
      "org",
      t("Organisation (optional)", "Οργανισμός (προαιρετικό)"),
      `type="text" maxlength="160" autocomplete="organization" value="${esc(state.org)}"`,
      "wide",
    ),
    field(
      "year",
      t("Reporting year", "Έτος αναφοράς"),
      `type="number" min="1900" max="2100" step="1" required value="${esc(state.year)}"`,
      "narrow",
    ),
    field(
      "boundary",
      t(
        "Facilities / inventory boundary (optional)",
        "Εγκαταστάσεις / όρια απογραφής (προαιρετικό)",
      ),
      `type="text" maxlength="300" value="${esc(state.boundary)}"`,
      "full",
    ),
    field(
      "revenue",
      t("Annual turnover (€), optional", "Ετήσιος κύκλος εργασιών (€), προαιρετικά"),
      `${numeric} value="${esc(displayNumber(state.revenue))}"`,
    ),
    field(
      "employees",
      t("Average annual employees, optional", "Μέσος ετήσιος αριθμός εργαζομένων, προαιρετικά"),
      `${numeric} value="${esc(displayNumber(state.employees))}"`,
    ),
  ].join("")}</div>
<p id="yearNote" class="field-note" role="status"></p>
<p class="field-note">${esc(
    t(
      "Optional indicators; use the same reporting period and organisational boundary. Number format: 1,234.56.",
      "Προαιρετικοί δείκτες, με ίδια περίοδο αναφοράς και όρια οργανισμού. Μορφή αριθμών: 1.234,56.",
    ),
  )}</p>`;
  updateYearNote();
}

/**
 * Connects the panel's fields to the state.
 * @param {HTMLElement} panel
 * @param {{results: () => unknown, organisationChanged: () => void}} actions
 */
export function wireOrganisation(panel, actions) {
  panel.addEventListener("input", (event) => {
    const el = /** @type {HTMLInputElement} */ (event.target);
    switch (el.id) {
      case "org":
        state.org = el.value;
        break;
      case "boundary":
        hooks.clearComparability();
        state.boundary = el.value;
        break;
      case "revenue":
        state.revenue = numericInputValue(el);
        break;
      case "employees":
        state.employees = numericInputValue(el);
        break;
      default:
        return;
    }
    actions.results();
    if (el.id === "org") actions.organisationChanged();
  });
  panel.addEventListener("change", (event) => {
    const el = /** @type {HTMLInputElement} */ (event.target);
    if (el.id !== "year") return;
    const year = el.value.trim() === "" ? NaN : Number(el.value);
    if (!validYear(year)) {
      el.value = String(state.year);
      updateYearNote();
      return;
    }
    state.year = year;
    hooks.clearComparability();
    actions.results();
    actions.organisationChanged();
  });
}
