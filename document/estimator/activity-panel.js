// The Scope 1 and 2 activity table: one row per source with its status, quantity and unit, the
// variant-specific additional data, and the result cell that the recalculation fills.

import { html, setMarkup, trusted } from "../common/html.js";
import { t } from "../frame/language.js";
import { importedElectricityNote } from "../libraries/imported-method.js";
import { name } from "./activity-name.js";
import { BASE_COUNT } from "./activity-table.js";
import { displayNumber, fmt, NUMERIC_ATTRIBUTE, numericInputValue } from "./numbers.js";
import { ChangeFailure } from "./project-rules.js";
import { resultCell } from "./result-cell.js";

/** @typedef {import("./inventory.js").Activity} Activity */
/** @typedef {import("./inventory.js").InventoryRow} InventoryRow */
/** @typedef {import("./session.js").Session} Session */
/** @typedef {import("./store.js").ViewUpdate} ViewUpdate */
/** @typedef {import("./store.js").Store} Store */
/** @typedef {import("./calculation.js").RowResult} RowResult */

// Every numeric field takes at most 40 characters, the limit a project file accepts, so that
// whatever is typed here can be saved and opened again.
export const NUMERIC = trusted(
  `type="text" inputmode="decimal" maxlength="40" autocomplete="off" ${NUMERIC_ATTRIBUTE}`,
);

/** @returns {[string, string][]} status options as (value, text) */
export function statusOptions() {
  return [
    ["unknown", t("Unknown", "Άγνωστο")],
    ["entered", t("Available", "Διαθέσιμο")],
    ["na", t("Not applicable", "Δεν εφαρμόζεται")],
  ];
}

/**
 * @param {[string, string][]} options
 * @param {string} selected
 */
export function optionList(options, selected) {
  return options.map(
    ([value, text]) =>
      html`<option value="${value}"${value === selected && SELECTED}>${text}</option>`,
  );
}

const SELECTED = trusted(" selected");
const DISABLED = trusted(" disabled");

/** @param {boolean} off */
export const disabledIf = (off) => off && DISABLED;

/**
 * @param {number} i
 * @param {string} field
 * @param {string} value
 * @param {import("../common/html.js").Markup} attributes
 */
function input(i, field, value, attributes) {
  return html`<input data-row="${i}" data-field="${field}" value="${value}" ${attributes} />`;
}

// Reference numbers of the library (CO2 factor, default density, gas ratio) are shown with the
// interface language's decimal mark, digit for digit: never rounded.
/** @param {number | undefined} value */
const reference = (value) => displayNumber(String(value));

/** @param {Readonly<Session>} session */
function greekYear(session) {
  return t("YPEN ", "ΥΠΕΝ ") + session.library.greece.factorYear;
}

/**
 * The additional-data cell of one row, by its variant.
 * @param {Readonly<Session>} session
 * @param {Activity} f
 * @param {InventoryRow} r
 * @param {number} i
 */
function extraCell(session, f, r, i) {
  const library = session.library;
  const off = r.status !== "entered";
  if (f.gwp !== undefined && f.gwp !== null) {
    return html`<span class="factor-line">GWP ${fmt(f.gwp)} · ${greekYear(session)}</span>`;
  }
  if (f.custom) {
    const placeholder = f.custom === "gwp" ? "GWP (kg CO₂e/kg)" : "kg CO₂e/kWh";
    const factor =
      (f.custom === "gwp" || f.custom === "energy") &&
      input(
        i,
        "factor",
        displayNumber(r.factor),
        html`${NUMERIC} aria-label="Emission factor" placeholder="${placeholder}"${disabledIf(off)}`,
      );
    const source = input(
      i,
      "source",
      r.source,
      html`type="text" maxlength="350" aria-label="Source and methodology" placeholder="${t(
        "Source / year / method / description",
        "Πηγή / έτος / μέθοδος / περιγραφή",
      )}"${disabledIf(off)}`,
    );
    return html`<div class="extra-stack">${factor}${source}<span class="field-note">${t(
      "Documented data only",
      "Μόνο τεκμηριωμένα στοιχεία",
    )}</span></div>`;
  }
  if (f.id === "electric") return electricityCell(session, r, i, off);
  if (f.id === "oil" && r.unit === "L") {
    const density = reference(library.greece.assumptions.heatingOilDensityKgPerL);
    return html`<div class="extra-stack">${input(
      i,
      "density",
      displayNumber(r.density),
      html`${NUMERIC} aria-label="Density kg/L" placeholder="${density} kg/L"${disabledIf(off)}`,
    )}${input(
      i,
      "source",
      r.source,
      html`type="text" maxlength="350" placeholder="${t(
        "Source if overriding density",
        "Πηγή αν αλλάξει η πυκνότητα",
      )}"${disabledIf(off)}`,
    )}<span class="field-note">${t(
      `Default ${density} kg/L (estimate, FOEN)`,
      `Προεπιλογή ${density} kg/L (εκτίμηση, FOEN)`,
    )}</span></div>`;
  }
  const lines = [`${greekYear(session)} · ${f.ref}`, `${reference(f.co2)} t CO₂/TJ`];
  if (f.biogenic) lines.push(t("Biogenic CO₂ reported separately", "Βιογενές CO₂ χωριστά"));
  if (f.id === "gas" && r.unit.endsWith("GCV")) {
    lines.push(`NCV ≈ GCV × ${reference(library.greece.assumptions.gasGcvToNcv)} (IPCC)`);
  }
  return html`<div class="factor-lines">${lines.map((line) => html`<span>${line}</span>`)}</div>`;
}

/**
 * @param {Readonly<Session>} session
 * @param {InventoryRow} r
 * @param {number} i
 * @param {boolean} off
 */
function electricityCell(session, r, i, off) {
  const library = session.library;
  const suppliers = library.greece.electricity.supplierResidualFactors;
  /** @type {[string, string][]} */
  const options = [
    ["", t("Select supplier", "Επιλέξτε προμηθευτή")],
    ...suppliers.map(
      ([key, label, value]) => /** @type {[string, string]} */ ([key, `${label} (${fmt(value)})`]),
    ),
    [
      "custom",
      t("Custom / green product / multiple suppliers", "Ειδικός συντελεστής / πολλοί προμηθευτές"),
    ],
  ];
  const select = html`<select data-row="${i}" data-field="supplier" aria-label="Electricity supplier"${disabledIf(
    r.status === "na",
  )}>${optionList(options, r.supplier)}</select>`;
  if (r.supplier === "custom") {
    return html`<div class="extra-stack">${select}${input(
      i,
      "factor",
      displayNumber(r.factor),
      html`${NUMERIC} aria-label="CO2 factor" placeholder="g CO₂/kWh"${disabledIf(off)}`,
    )}${input(
      i,
      "source",
      r.source,
      html`type="text" maxlength="350" aria-label="Factor source" placeholder="${t(
        "Product / weighted factor source",
        "Προϊόν / πηγή σταθμισμένης τιμής",
      )}"${disabledIf(off)}`,
    )}</div>`;
  }
  const supplier = suppliers.find(([key]) => key === r.supplier);
  const note =
    supplier &&
    html`<span class="field-note">${`${fmt(supplier[2])} g CO₂/kWh · ΔΑΠΕΕΠ ${library.greece.factorYear}`}</span>`;
  return html`<div class="extra-stack">${select}${note}</div>`;
}

/**
 * @param {Readonly<Session>} session
 * @param {Activity} f
 * @param {InventoryRow} r
 * @param {number} i
 */
function rowMarkup(session, f, r, i) {
  const label = name(f);
  const off = r.status !== "entered";
  return html`<tr data-index="${i}" class="${off ? "row-off" : "row-on"}">
<th scope="row" class="source-cell"><span class="source-name">${label}</span><span class="scope-tag scope-${f.scope}">Scope ${f.scope}</span></th>
<td><select data-row="${i}" data-field="status" aria-label="${label + " status"}">${optionList(
    statusOptions(),
    r.status,
  )}</select></td>
<td><div class="quantity-pair">${input(
    i,
    "amount",
    displayNumber(r.amount),
    html`${NUMERIC} aria-label="${label + " quantity"}"${disabledIf(off)}`,
  )}<select data-row="${i}" data-field="unit" aria-label="Unit">${optionList(
    f.units.map((u) => [u, u]),
    r.unit,
  )}</select></div></td>
<td class="extra-cell">${extraCell(session, f, r, i)}</td>
<td class="result-cell" data-result="${i}">—</td>
</tr>`;
}

/**
 * The header row of an activity table; the last cell holds the unit.
 * @param {string[]} texts
 */
export function tableHead(texts) {
  return html`<tr>${texts.map(
    (text, i) =>
      html`<th scope="col"${i === texts.length - 1 && trusted(' class="unit-head"')}>${text}</th>`,
  )}</tr>`;
}

/** The result cells of the drawn rows, by row index. @type {HTMLElement[]} */
let resultCells = [];

/**
 * @param {HTMLElement} cell
 * @param {RowResult} result
 */
function fillResultCell(cell, result) {
  const { text, error } = resultCell(result);
  cell.textContent = text;
  cell.classList.toggle("result-error", error);
}

/**
 * The view of the activity table: rebuilt on a full render, its result cells refreshed after
 * every recalculation.
 * @param {ViewUpdate} update
 */
export function activityRowsView({ session, project, results, full }) {
  if (full) drawRows(session, project);
  resultCells.forEach((cell, i) => fillResultCell(cell, results.r.a[i]));
}

/**
 * Rebuilds the activity table.
 * @param {Readonly<Session>} session
 * @param {Readonly<import("./inventory.js").InventoryState>} project
 */
function drawRows(session, project) {
  const panel = document.getElementById("activityPanel");
  const head = document.getElementById("activityHead");
  const body = document.getElementById("rows");
  if (!panel || !head || !body) {
    resultCells = [];
    return;
  }
  let intro = document.getElementById("activityIntro");
  if (!intro) {
    intro = document.createElement("p");
    intro.id = "activityIntro";
    intro.className = "panel-intro";
    panel.prepend(intro);
  }
  intro.textContent = t(
    "For each source with available data, select Available and enter the annual quantity. Mark irrelevant sources as Not applicable. Unknown or incomplete data are excluded from the calculation. Natural gas bills usually express kWh on a gross calorific value (GCV) basis. Where net calorific value (NCV) data are known, select the corresponding unit. An indicative density is provided for heating oil measured in litres.",
    "Για κάθε πηγή με διαθέσιμα στοιχεία, επιλέξτε «Διαθέσιμο» και καταχωρίστε την ετήσια ποσότητα. Επιλέξτε «Δεν εφαρμόζεται» για πηγές που δεν αφορούν τον οργανισμό. Τα άγνωστα ή ελλιπή στοιχεία εξαιρούνται από τον υπολογισμό. Για το φυσικό αέριο, οι kWh των λογαριασμών αντιστοιχούν συνήθως στην ανώτερη θερμογόνο δύναμη (GCV). Εάν είναι γνωστή η κατώτερη θερμογόνος δύναμη (NCV), χρησιμοποιείται η αντίστοιχη μονάδα. Για το πετρέλαιο θέρμανσης σε λίτρα διατίθεται ενδεικτική πυκνότητα.",
  );
  let note = document.getElementById("activityNote");
  if (!note) {
    note = document.createElement("p");
    note.id = "activityNote";
    note.className = "field-note panel-note";
    panel.append(note);
  }
  // A user library has its own sources, so the note about the built-in tables gives way.
  note.textContent = session.builtIn
    ? t(
        "Electricity: supplier factors for 2025 are available for consumption not covered by a specific environmental product. For a documented green product or multiple suppliers, enter a custom product-specific or consumption-weighted CO₂ factor (g CO₂/kWh). DAPEEP Table 5 does not provide a residual mix factor for OTE Properties.",
        "Ηλεκτρική ενέργεια: για κατανάλωση που δεν καλύπτεται από ειδικό περιβαλλοντικό προϊόν, διατίθενται οι συντελεστές προμηθευτών του 2025. Για τεκμηριωμένο πράσινο προϊόν ή περισσότερους προμηθευτές, καταχωρίζεται ειδικός συντελεστής CO₂ ή μέση τιμή σταθμισμένη βάσει κατανάλωσης (g CO₂/kWh). Για τον ΟΤΕ Ακίνητα δεν δημοσιεύεται συντελεστής υπολειπόμενου μείγματος στον πίνακα 5 του ΔΑΠΕΕΠ.",
      )
    : importedElectricityNote(t);
  setMarkup(
    head,
    tableHead([
      t("Source", "Πηγή"),
      t("Status", "Κατάσταση"),
      t("Quantity / unit", "Ποσότητα / μονάδα"),
      t("Additional data / factor", "Πρόσθετα στοιχεία / συντελεστής"),
      "t CO₂e",
    ]),
  );
  setMarkup(
    body,
    html`${session.F.slice(0, BASE_COUNT).map((f, i) => rowMarkup(session, f, project.items[i], i))}`,
  );
  resultCells = [.../** @type {HTMLTableSectionElement} */ (body).rows].map((tr) => tr.cells[4]);
}

/**
 * Connects the table's fields to the store: every edit is one named change.
 * @param {HTMLElement} body the table body
 * @param {Store} store
 */
export function wireRows(body, store) {
  /** @param {Event} event */
  const edit = (event) => {
    const el = /** @type {HTMLInputElement | HTMLSelectElement} */ (event.target);
    const field = el.dataset.field;
    if (el.dataset.row === undefined || !field) return;
    // selects report through "change", text fields through "input"
    if ((el.tagName === "SELECT") !== (event.type === "change")) return;
    const value = numericInputValue(/** @type {HTMLInputElement} */ (el));
    applyOrRedraw(store, { type: "editRow", index: Number(el.dataset.row), field, value });
  };
  body.addEventListener("input", edit);
  body.addEventListener("change", edit);
}

/**
 * Applies a change from a field; a refused one redraws the page so that every field shows the
 * stored value again.
 * @param {Store} store
 * @param {{type: string, [key: string]: unknown}} change
 */
export function applyOrRedraw(store, change) {
  try {
    store.apply(change);
  } catch (error) {
    if (!(error instanceof ChangeFailure)) throw error;
    store.render();
  }
}
