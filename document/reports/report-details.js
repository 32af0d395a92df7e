// The print-only blocks of the report: a heading block and the activity table with the factors
// behind each figure. Shown only when the page itself is printed; every user text is escaped.

import { DISPLAY_VERSION } from "../frame/display-version.js";
import { html, setMarkup } from "../common/html.js";
import { t } from "../frame/language.js";
import { name } from "../estimator/activity-name.js";
import { factorDetails } from "../estimator/inventory.js";
import { displayNumber, fmt, n } from "../estimator/numbers.js";
import { yearNote } from "../estimator/organisation-panel.js";
import { categoryDetail, qtyText } from "../estimator/scope3-texts.js";
import { chosenSupplier, noticeText, statusText } from "./report-texts.js";

/** @typedef {import("../estimator/inventory.js").ResultsSummary} ResultsSummary */
/** @typedef {import("../estimator/inventory.js").DerivedFigures} DerivedFigures */
/** @typedef {import("../estimator/inventory.js").InventoryRow} InventoryRow */
/** @typedef {import("../estimator/activity-table.js").Activity} Activity */
/** @typedef {import("../estimator/session.js").Session} Session */
/** @typedef {import("../estimator/store.js").ViewUpdate} ViewUpdate */

const NONE = "—";

/**
 * The factor cell of an activity: its text, with the line breaks of a category's entries.
 * @param {Readonly<Session>} session
 * @param {Activity} f
 * @param {InventoryRow} row
 * @param {readonly (number | null)[] | null} values the row's Scope 3 entry values
 */
function factorCell(session, f, row, values) {
  const { context, library } = session;
  if (f.scope === 3) {
    if (row.status !== "entered") return NONE;
    const lines = categoryDetail(session, row, values ?? []).split("\n");
    return html`${lines.map((line, k) => html`${k > 0 ? html`<br />` : ""}${line}`)}`;
  }
  if (("gwp" in f && f.gwp !== undefined) || ("custom" in f && f.custom)) {
    return factorDetails(f, row);
  }
  if (f.id === "electric") {
    const supplier = chosenSupplier(session, row);
    if (supplier) return `${supplier[1]} · ${fmt(supplier[2])} g CO₂/kWh`;
    if (row.factor.trim() === "" && row.source.trim() === "") return NONE;
    return `${displayNumber(row.factor)} g CO₂/kWh · ${row.source}`;
  }
  if (f.id === "oil" && row.unit === "L") {
    const own = n(row.density);
    const density = own ?? context.oilDensity;
    const source = own !== null ? row.source : library.greece.sources.oilReference;
    return `${fmt(density)} kg/L ${source}`;
  }
  if (f.id === "gas" && row.unit.includes("GCV")) return `NCV/GCV ${fmt(context.gasRatio)}`;
  return `ΥΠΕΝ ${"ref" in f ? f.ref : ""}`;
}

/**
 * Refreshes the print-only blocks from the results of the open project.
 * @param {ViewUpdate} update
 */
export function updateReport({ session, project: state, results }) {
  const box = document.getElementById("reportDetails");
  if (!box) return;
  const { r, d } = results;
  const { F } = session;
  const shown = (/** @type {number | null} */ value) => (value === null ? NONE : fmt(value));
  const head = [
    t("Source", "Πηγή"),
    t("Status", "Κατάσταση"),
    t("Consumption", "Κατανάλωση"),
    t("Factor / assumptions", "Συντελεστής / παραδοχές"),
    "t CO₂e",
  ];
  const rows = F.map((f, i) => {
    const result = r.a[i];
    const row = state.items[i];
    const value = result.status === "included" ? fmt(/** @type {number} */ (result.value)) : NONE;
    return html`<tr><td>${name(f)}</td><td>${statusText(result)}</td><td>${qtyText(
      f,
      row,
    )}</td><td>${factorCell(session, f, row, results.entries[i])}</td><td class="report-value">${value}</td></tr>`;
  });
  setMarkup(
    box,
    html`<div class="report-print print-only">
<div class="report-head">
<h2 class="report-title">${t(
      "Preliminary Carbon Footprint Assessment Report",
      "Έκθεση προκαταρκτικής εκτίμησης ανθρακικού αποτυπώματος",
    )}</h2>
<p>${`${t("Organisation", "Οργανισμός")}: ${state.org.trim() || NONE} · ${state.year}`}</p>
<p>${`${t("Boundary", "Όρια")}: ${state.boundary.trim() || NONE}`}</p>
<p>${`${t("Turnover (€)", "Κύκλος εργασιών (€)")}: ${shown(d.rev)} · ${t("Employees", "Εργαζόμενοι")}: ${shown(d.emp)}`}</p>
<div class="notice report-notice">${noticeText()}</div>
<p class="field-note">${yearNote(session, state)}</p>
<p class="field-note">${`Tallyfern · ${DISPLAY_VERSION}`}</p>
</div>
<div class="report-details">
<h3>${t("Activity data and results", "Δεδομένα δραστηριότητας και αποτελέσματα")}</h3>
<table class="report-table"><thead><tr>${head.map(
      (text) => html`<th scope="col">${text}</th>`,
    )}</tr></thead><tbody>${rows}</tbody></table>
</div>
</div>`,
  );
}
