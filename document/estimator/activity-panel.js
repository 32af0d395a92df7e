// The Scope 1 and 2 activity table: one row per source with its status, quantity and unit, the
// variant-specific additional data, and the result cell that the recalculation fills.

import { esc } from "../frame/escape.js";
import { t } from "../frame/language.js";
import { hooks } from "./hooks.js";
import { name } from "./inventory.js";
import { displayNumber, fmt, NUMERIC_ATTRIBUTE, numericInputValue } from "./numbers.js";
import { BASE_COUNT } from "./activity-table.js";
import { importedElectricityNote } from "../libraries/imported-method.js";
import { builtInLibrary, F, library } from "./session.js";
import { state } from "./state.js";

/** @typedef {import("./inventory.js").Activity} Activity */
/** @typedef {import("./inventory.js").InventoryRow} InventoryRow */

// Every numeric field takes at most 40 characters, the limit a project file accepts, so that
// whatever is typed here can be saved and opened again.
const NUMERIC = `type="text" inputmode="decimal" maxlength="40" autocomplete="off" ${NUMERIC_ATTRIBUTE}`;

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
  return options
    .map(
      ([value, text]) =>
        `<option value="${esc(value)}"${value === selected ? " selected" : ""}>${esc(text)}</option>`,
    )
    .join("");
}

/** @param {boolean} off */
const disabledIf = (off) => (off ? " disabled" : "");

/**
 * @param {number} i
 * @param {string} field
 * @param {string} value
 * @param {string} attributes
 */
function input(i, field, value, attributes) {
  return `<input data-row="${i}" data-field="${field}" value="${esc(value)}" ${attributes} />`;
}

// Reference numbers of the library (CO2 factor, default density, gas ratio) are shown with the
// interface language's decimal mark, digit for digit: never rounded.
/** @param {number | undefined} value */
const reference = (value) => displayNumber(String(value));

function greekYear() {
  return t("YPEN ", "ΥΠΕΝ ") + library.greece.factorYear;
}

/**
 * The additional-data cell of one row, by its variant.
 * @param {Activity} f
 * @param {InventoryRow} r
 * @param {number} i
 */
function extraCell(f, r, i) {
  const off = r.status !== "entered";
  if (f.gwp !== undefined && f.gwp !== null) {
    return `<span class="factor-line">GWP ${esc(fmt(f.gwp))} · ${esc(greekYear())}</span>`;
  }
  if (f.custom) {
    let html = "";
    if (f.custom === "gwp" || f.custom === "energy") {
      const placeholder = f.custom === "gwp" ? "GWP (kg CO₂e/kg)" : "kg CO₂e/kWh";
      html += input(
        i,
        "factor",
        displayNumber(r.factor),
        `${NUMERIC} aria-label="Emission factor" placeholder="${esc(placeholder)}"${disabledIf(off)}`,
      );
    }
    html += input(
      i,
      "source",
      r.source,
      `type="text" maxlength="350" aria-label="Source and methodology" placeholder="${esc(
        t("Source / year / method / description", "Πηγή / έτος / μέθοδος / περιγραφή"),
      )}"${disabledIf(off)}`,
    );
    return `<div class="extra-stack">${html}<span class="field-note">${esc(
      t("Documented data only", "Μόνο τεκμηριωμένα στοιχεία"),
    )}</span></div>`;
  }
  if (f.id === "electric") return electricityCell(r, i, off);
  if (f.id === "oil" && r.unit === "L") {
    const density = reference(library.greece.assumptions.heatingOilDensityKgPerL);
    return `<div class="extra-stack">${input(
      i,
      "density",
      displayNumber(r.density),
      `${NUMERIC} aria-label="Density kg/L" placeholder="${esc(density)} kg/L"${disabledIf(off)}`,
    )}${input(
      i,
      "source",
      r.source,
      `type="text" maxlength="350" placeholder="${esc(
        t("Source if overriding density", "Πηγή αν αλλάξει η πυκνότητα"),
      )}"${disabledIf(off)}`,
    )}<span class="field-note">${esc(
      t(`Default ${density} kg/L (estimate, FOEN)`, `Προεπιλογή ${density} kg/L (εκτίμηση, FOEN)`),
    )}</span></div>`;
  }
  const lines = [`${greekYear()} · ${f.ref}`, `${reference(f.co2)} t CO₂/TJ`];
  if (f.biogenic) lines.push(t("Biogenic CO₂ reported separately", "Βιογενές CO₂ χωριστά"));
  if (f.id === "gas" && r.unit.endsWith("GCV")) {
    lines.push(`NCV ≈ GCV × ${reference(library.greece.assumptions.gasGcvToNcv)} (IPCC)`);
  }
  return `<div class="factor-lines">${lines.map((line) => `<span>${esc(line)}</span>`).join("")}</div>`;
}

/**
 * @param {InventoryRow} r
 * @param {number} i
 * @param {boolean} off
 */
function electricityCell(r, i, off) {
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
  let html = `<select data-row="${i}" data-field="supplier" aria-label="Electricity supplier"${disabledIf(
    r.status === "na",
  )}>${optionList(options, r.supplier)}</select>`;
  if (r.supplier === "custom") {
    html += input(
      i,
      "factor",
      displayNumber(r.factor),
      `${NUMERIC} aria-label="CO2 factor" placeholder="g CO₂/kWh"${disabledIf(off)}`,
    );
    html += input(
      i,
      "source",
      r.source,
      `type="text" maxlength="350" aria-label="Factor source" placeholder="${esc(
        t("Product / weighted factor source", "Προϊόν / πηγή σταθμισμένης τιμής"),
      )}"${disabledIf(off)}`,
    );
  } else {
    const supplier = suppliers.find(([key]) => key === r.supplier);
    if (supplier) {
      html += `<span class="field-note">${esc(
        `${fmt(supplier[2])} g CO₂/kWh · ΔΑΠΕΕΠ ${library.greece.factorYear}`,
      )}</span>`;
    }
  }
  return `<div class="extra-stack">${html}</div>`;
}

/**
 * @param {Activity} f
 * @param {InventoryRow} r
 * @param {number} i
 */
function rowMarkup(f, r, i) {
  const label = name(f);
  const off = r.status !== "entered";
  return `<tr data-index="${i}" class="${off ? "row-off" : "row-on"}">
<th scope="row" class="source-cell"><span class="source-name">${esc(label)}</span><span class="scope-tag scope-${f.scope}">Scope ${f.scope}</span></th>
<td><select data-row="${i}" data-field="status" aria-label="${esc(label + " status")}">${optionList(
    statusOptions(),
    r.status,
  )}</select></td>
<td><div class="quantity-pair">${input(
    i,
    "amount",
    displayNumber(r.amount),
    `${NUMERIC} aria-label="${esc(label + " quantity")}"${disabledIf(off)}`,
  )}<select data-row="${i}" data-field="unit" aria-label="Unit">${optionList(
    f.units.map((u) => [u, u]),
    r.unit,
  )}</select></div></td>
<td class="extra-cell">${extraCell(f, r, i)}</td>
<td class="result-cell" data-result="${i}">—</td>
</tr>`;
}

/** Rebuilds the activity table from the state. */
export function renderRows() {
  const panel = document.getElementById("activityPanel");
  const head = document.getElementById("activityHead");
  const body = document.getElementById("rows");
  if (!panel || !head || !body) return;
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
  note.textContent = builtInLibrary
    ? t(
        "Electricity: supplier factors for 2025 are available for consumption not covered by a specific environmental product. For a documented green product or multiple suppliers, enter a custom product-specific or consumption-weighted CO₂ factor (g CO₂/kWh). DAPEEP Table 5 does not provide a residual mix factor for OTE Properties.",
        "Ηλεκτρική ενέργεια: για κατανάλωση που δεν καλύπτεται από ειδικό περιβαλλοντικό προϊόν, διατίθενται οι συντελεστές προμηθευτών του 2025. Για τεκμηριωμένο πράσινο προϊόν ή περισσότερους προμηθευτές, καταχωρίζεται ειδικός συντελεστής CO₂ ή μέση τιμή σταθμισμένη βάσει κατανάλωσης (g CO₂/kWh). Για τον ΟΤΕ Ακίνητα δεν δημοσιεύεται συντελεστής υπολειπόμενου μείγματος στον πίνακα 5 του ΔΑΠΕΕΠ.",
      )
    : importedElectricityNote(t);
  head.innerHTML = `<tr>${[
    t("Source", "Πηγή"),
    t("Status", "Κατάσταση"),
    t("Quantity / unit", "Ποσότητα / μονάδα"),
    t("Additional data / factor", "Πρόσθετα στοιχεία / συντελεστής"),
    "t CO₂e",
  ]
    .map(
      (text, i, all) =>
        `<th scope="col"${i === all.length - 1 ? ' class="unit-head"' : ""}>${esc(text)}</th>`,
    )
    .join("")}</tr>`;
  body.innerHTML = F.slice(0, BASE_COUNT)
    .map((f, i) => rowMarkup(f, state.items[i], i))
    .join("");
}

/**
 * Connects the table's fields to the state.
 * @param {HTMLElement} body the table body
 * @param {{results: () => unknown, render: () => void}} actions
 */
export function wireRows(body, actions) {
  /** @param {Event} event */
  const edit = (event) => {
    const el = /** @type {HTMLInputElement | HTMLSelectElement} */ (event.target);
    const field = el.dataset.field;
    if (el.dataset.row === undefined || !field) return;
    // selects report through "change", text fields through "input"
    if ((el.tagName === "SELECT") !== (event.type === "change")) return;
    const r = state.items[Number(el.dataset.row)];
    hooks.clearComparability();
    /** @type {any} */ (r)[field] = numericInputValue(/** @type {HTMLInputElement} */ (el));
    if (field === "supplier" && el.value && r.status === "unknown") r.status = "entered";
    if (field === "status" || field === "unit" || field === "supplier") actions.render();
    else actions.results();
  };
  body.addEventListener("input", edit);
  body.addEventListener("change", edit);
}
