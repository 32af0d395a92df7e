// The Scope 3 panel: one row per category with its status and, when available, its entries,
// each valued by the kernel at every recalculation.

import { html, setMarkup, trusted } from "../common/html.js";
import { t } from "../frame/language.js";
import {
  applyOrRedraw,
  disabledIf,
  NUMERIC,
  optionList,
  statusOptions,
  tableHead,
} from "./activity-panel.js";
import { name } from "./activity-name.js";
import { BASE_COUNT, S3_UNITS } from "./activity-table.js";
import { displayNumber, numericInputValue } from "./numbers.js";
import { resultCell } from "./result-cell.js";
import {
  categoryPresets,
  direct,
  entries,
  LABEL_LIMIT,
  libraryLabel,
  libraryUrl,
  MAX_ENTRIES,
  presetById,
  SOURCE_LIMIT,
} from "./scope3-entries.js";
import { entryValueText, presetNote } from "./scope3-texts.js";

/** @typedef {import("./session.js").Session} Session */
/** @typedef {import("./inventory.js").InventoryState} InventoryState */
/** @typedef {import("./store.js").ViewUpdate} ViewUpdate */
/** @typedef {import("./store.js").Store} Store */

/** @typedef {import("./scope3-entries.js").Entry} Entry */
/** @typedef {import("./activity-table.js").CategoryActivity} CategoryActivity */

/**
 * @param {number} i item index
 * @param {number} k entry index
 * @param {string} field
 */
const entryAttributes = (i, k, field) =>
  html`data-s3="${i}" data-entry="${k}" data-field="${field}"`;

const READONLY = trusted(" readonly");

/**
 * The option lists of one redraw. A project may hold 1,500 entries, each with a preset and a unit
 * selector, and tens of thousands of options make the redraw slow; so each selector is drawn
 * holding only the option it shows, and gets its full list the moment it can be reached (see
 * `fillOptions`). The shown option is the one the full list would show: the chosen value, or
 * the first option when the value is not in the list. Each distinct full list is built once per
 * redraw and reused by every selector that shows it.
 * @param {Readonly<Session>} session
 */
function choiceLists(session) {
  /** @type {Map<string, import("../common/html.js").Markup>} */
  const built = new Map();
  /** @type {Map<number, [string, string][]>} */
  const presetOptions = new Map();
  const custom = t(
    "Custom factor / calculated emissions",
    "Ειδικός συντελεστής / υπολογισμένες εκπομπές",
  );
  /** @type {[string, string][]} */
  const unitOptions = S3_UNITS.map((u) => [u, u]);
  /** @param {number} category */
  const presets = (category) => {
    let options = presetOptions.get(category);
    if (!options) {
      options = [
        ["", custom],
        ...categoryPresets(session, category).map(
          (p) =>
            /** @type {[string, string]} */ ([
              p[0],
              `${t(p[2], p[3])} · ${libraryLabel(session, p)}`,
            ]),
        ),
      ];
      presetOptions.set(category, options);
    }
    return options;
  };
  /**
   * @param {string} key
   * @param {[string, string][]} options
   * @param {string} selected
   */
  const full = (key, options, selected) => {
    let markup = built.get(key);
    if (!markup) {
      markup = html`${optionList(options, selected)}`;
      built.set(key, markup);
    }
    return markup;
  };
  /**
   * @param {[string, string][]} options
   * @param {string} selected
   */
  const shown = (options, selected) =>
    optionList([options.find(([value]) => value === selected) ?? options[0]], selected);
  return {
    /**
     * The preset selector's option as drawn.
     * @param {number} category
     * @param {string} selected preset id, or "" for the custom option
     */
    preset: (category, selected) => shown(presets(category), selected),
    /** @param {string} selected */
    unit: (selected) => shown(unitOptions, selected),
    /**
     * The full list of a drawn selector.
     * @param {"preset" | "unit"} field
     * @param {number} category
     * @param {string} selected
     */
    full: (field, category, selected) =>
      field === "preset"
        ? full(`preset\u0000${category}\u0000${selected}`, presets(category), selected)
        : full(`unit\u0000${selected}`, unitOptions, selected),
  };
}

/** @typedef {ReturnType<typeof choiceLists>} ChoiceLists */

/**
 * @param {Readonly<Session>} session
 * @param {ChoiceLists} choices
 * @param {number} i item index in the inventory
 * @param {number} category
 * @param {Entry} e
 * @param {number} k
 * @param {number} count entries of the category
 */
function entryBlock(session, choices, i, category, e, k, count) {
  const preset = presetById(session, e.preset);
  const locked = preset && READONLY;
  const description = t(
    "Activity description (optional)",
    "Περιγραφή δραστηριότητας (προαιρετικά)",
  );
  const quantity = t("Quantity", "Ποσότητα");
  const documentation = t(
    "Source / year / method / geography",
    "Πηγή / έτος / μέθοδος / γεωγραφική κάλυψη",
  );
  const factor =
    !direct(e.unit) &&
    html`<input ${entryAttributes(i, k, "factor")} ${NUMERIC} value="${displayNumber(e.factor)}" placeholder="${"kg CO₂e / " + e.unit}" aria-label="${"kg CO₂e / " + e.unit}"${locked} />`;
  const note =
    preset &&
    html`<p class="field-note preset-note">${presetNote(preset)} <a class="preset-link" data-link="${libraryUrl(
      session,
      preset,
    )}" target="_blank" rel="noopener noreferrer">${libraryLabel(session, preset)}</a></p>`;
  return html`<div class="entry-block" data-entry-block="${i}:${k}"
><div class="entry-head"><span class="entry-title">${t("Activity", "Δραστηριότητα")} ${k + 1}</span
><button type="button" class="link-button entry-remove" data-remove="${i}" data-entry="${k}"${disabledIf(count <= 1)}>${t("Remove", "Αφαίρεση")}</button></div
><label class="entry-field entry-wide"><span class="field-label">${t("Emission factor library", "Βιβλιοθήκη συντελεστών")}</span
><select ${entryAttributes(i, k, "preset")} data-fill="${preset ? e.preset : ""}">${choices.preset(
    category,
    preset ? e.preset : "",
  )}</select></label
><input class="entry-wide" ${entryAttributes(i, k, "label")} type="text" maxlength="${LABEL_LIMIT}" value="${e.label}" placeholder="${description}" aria-label="${description}"
/><div class="entry-row"
><input ${entryAttributes(i, k, "amount")} ${NUMERIC} value="${displayNumber(e.amount)}" placeholder="${quantity}" aria-label="${quantity}"
/><select ${entryAttributes(i, k, "unit")} data-fill="${e.unit}" aria-label="Unit"${disabledIf(
    Boolean(preset),
  )}>${choices.unit(e.unit)}</select>${factor}</div
><input class="entry-wide" ${entryAttributes(i, k, "source")} type="text" maxlength="${SOURCE_LIMIT}" value="${e.source}" placeholder="${documentation}" aria-label="${documentation}"${locked} />${note}<p class="entry-result" data-entry-result="${i}:${k}" aria-live="polite"></p></div>`;
}

/**
 * @param {Readonly<Session>} session
 * @param {ChoiceLists} choices
 * @param {Readonly<InventoryState>} project
 * @param {number} i item index in the inventory
 */
function categoryRow(session, choices, project, i) {
  const f = session.F[i];
  const r = project.items[i];
  const label = name(f);
  const list = entries(r);
  const cell =
    r.status === "entered" &&
    html`${list.map((e, k) =>
      entryBlock(
        session,
        choices,
        i,
        /** @type {CategoryActivity} */ (f).category,
        e,
        k,
        list.length,
      ),
    )}<button type="button" class="add-entry" data-add="${i}"${disabledIf(
      list.length >= MAX_ENTRIES,
    )}>${t("+ Add activity", "+ Προσθήκη δραστηριότητας")}</button>`;
  return html`<tr data-index="${i}" class="${r.status === "entered" ? "row-on" : "row-off"}">
<th scope="row" class="source-cell"><span class="source-name">${label}</span></th>
<td><select data-cat-status="${i}" aria-label="${label}">${optionList(statusOptions(), r.status)}</select></td>
<td class="entries-cell">${cell}</td>
<td class="result-cell" data-result="${i}">—</td>
</tr>`;
}

/**
 * The result cells of the drawn categories, the result lines of their entries, and the full
 * option lists of the drawing's selectors.
 */
let drawn = {
  /** @type {Map<number, HTMLElement>} */ cells: new Map(),
  /** @type {Map<number, HTMLElement[]>} */ lines: new Map(),
  /** @type {ChoiceLists | null} */ choices: null,
  /** @type {Readonly<Session> | null} */ session: null,
};

/**
 * The view of the Scope 3 panel: rebuilt on a full render, its category results and entry
 * values refreshed after every recalculation.
 * @param {ViewUpdate} update
 */
export function scope3PanelView({ session, project, results, full }) {
  if (full) drawS3(session, project);
  for (const [i, cell] of drawn.cells) {
    const { text, error } = resultCell(results.r.a[i]);
    cell.textContent = text;
    cell.classList.toggle("result-error", error);
  }
  for (const [i, lines] of drawn.lines) {
    const values = results.entries[i] ?? [];
    lines.forEach((line, k) => {
      const value = values[k] ?? null;
      line.textContent = entryValueText(value);
      line.classList.toggle("entry-unresolved", value === null);
    });
  }
}

/**
 * Rebuilds the Scope 3 panel.
 * @param {Readonly<Session>} session
 * @param {Readonly<InventoryState>} project
 */
function drawS3(session, project) {
  const choices = choiceLists(session);
  drawn = { cells: new Map(), lines: new Map(), choices, session };
  const panel = document.getElementById("s3Panel");
  if (!panel) return;
  const open = panel.querySelector("details")?.open ?? true;
  const rows = [];
  for (let i = BASE_COUNT; i < session.F.length; i += 1)
    rows.push(categoryRow(session, choices, project, i));
  const intro = t(
    "This optional section covers all 15 Scope 3 categories. Each relevant category may contain one or more activities, using library factors, documented external factors or previously calculated emissions. Factor selection requires consistency with the activity’s unit, geographical coverage and calculation boundary. Each activity is counted once. Unknown data are excluded from the estimate.",
    "Η ενότητα καλύπτει προαιρετικά τις 15 κατηγορίες του Scope 3. Σε κάθε σχετική κατηγορία μπορούν να καταχωριστούν μία ή περισσότερες δραστηριότητες, με συντελεστές της βιβλιοθήκης, τεκμηριωμένους συντελεστές άλλων πηγών ή ήδη υπολογισμένες εκπομπές. Η επιλογή συντελεστή προϋποθέτει αντιστοιχία ως προς τη μονάδα μέτρησης, τη γεωγραφική κάλυψη και τα όρια υπολογισμού. Κάθε δραστηριότητα καταγράφεται μία φορά. Τα άγνωστα στοιχεία εξαιρούνται από την εκτίμηση.",
  );
  const head = tableHead([
    t("Category", "Κατηγορία"),
    t("Status", "Κατάσταση"),
    t("Activities and factors", "Δραστηριότητες και συντελεστές"),
    "t CO₂e",
  ]);
  setMarkup(
    panel,
    html`<details class="s3-details"${open && trusted(" open")}>
<summary>${t("15 GHG Protocol categories", "15 κατηγορίες του GHG Protocol")}</summary>
<p class="panel-intro">${intro}</p>
<div class="table-wrap"><table class="activity-table s3-table">
<thead>${head}</thead>
<tbody id="s3Rows">${rows}</tbody></table></div></details>`,
  );
  // Links are set as properties: the page's markup names no outside address of its own.
  for (const link of panel.querySelectorAll("a[data-link]")) {
    /** @type {HTMLAnchorElement} */ (link).href =
      /** @type {HTMLElement} */ (link).dataset.link ?? "";
  }
  const body = /** @type {HTMLTableSectionElement} */ (panel.querySelector("#s3Rows"));
  [...body.rows].forEach((tr, n) => {
    const i = BASE_COUNT + n;
    drawn.cells.set(i, /** @type {HTMLElement} */ (tr.querySelector(":scope > .result-cell")));
    drawn.lines.set(i, [
      .../** @type {NodeListOf<HTMLElement>} */ (tr.querySelectorAll(".entry-result")),
    ]);
  });
}

/**
 * Gives a selector drawn with only its shown option its full list, the shown option selected.
 * Its value is the same before and after.
 * @param {HTMLSelectElement} select
 */
function fillOptions(select) {
  const selected = select.dataset.fill;
  const { choices, session } = drawn;
  if (selected === undefined || !choices || !session) return;
  const field = select.dataset.field;
  if (field !== "preset" && field !== "unit") return;
  const f = /** @type {CategoryActivity} */ (session.F[Number(select.dataset.s3)]);
  delete select.dataset.fill;
  setMarkup(select, choices.full(field, f.category, selected));
}

// Every way a user reaches a selector comes before its list can open or its value can move:
// focus (by Tab or by a click), the pointer or mouse press that opens the list, and a key press.
// An entry coming into view gets its lists too, so that what is on screen is complete.
const REACH = ["focusin", "pointerdown", "mousedown", "keydown"];

/**
 * Connects the panel's fields and buttons to the store: every edit is one named change.
 * @param {HTMLElement} panel
 * @param {Store} store
 */
export function wireS3(panel, store) {
  for (const type of REACH) {
    panel.addEventListener(
      type,
      (event) => {
        if (event.target instanceof HTMLSelectElement) fillOptions(event.target);
      },
      true,
    );
  }
  panel.addEventListener(
    "contentvisibilityautostatechange",
    (event) => {
      const block = /** @type {HTMLElement} */ (event.target);
      if (/** @type {Event & {skipped?: boolean}} */ (event).skipped !== false) return;
      for (const select of block.querySelectorAll("select[data-fill]"))
        fillOptions(/** @type {HTMLSelectElement} */ (select));
    },
    true,
  );
  panel.addEventListener("change", (event) => {
    const el = /** @type {HTMLSelectElement} */ (event.target);
    if (el.dataset.catStatus !== undefined) {
      const index = Number(el.dataset.catStatus);
      applyOrRedraw(store, { type: "setCategoryStatus", index, status: el.value });
      return;
    }
    if (el.tagName === "SELECT" && el.dataset.s3 !== undefined) editEntry(el, store);
  });
  panel.addEventListener("input", (event) => {
    const el = /** @type {HTMLInputElement} */ (event.target);
    if (el.tagName === "INPUT" && el.dataset.s3 !== undefined) editEntry(el, store);
  });
  panel.addEventListener("click", (event) => {
    const button = /** @type {HTMLElement} */ (event.target).closest("button");
    if (!button) return;
    if (button.dataset.add !== undefined) {
      applyOrRedraw(store, { type: "addEntry", index: Number(button.dataset.add) });
    } else if (button.dataset.remove !== undefined) {
      const index = Number(button.dataset.remove);
      applyOrRedraw(store, { type: "removeEntry", index, entry: Number(button.dataset.entry) });
    }
  });
}

/**
 * @param {HTMLInputElement | HTMLSelectElement} el
 * @param {Store} store
 */
function editEntry(el, store) {
  const field = el.dataset.field;
  if (!field) return;
  applyOrRedraw(store, {
    type: "editEntry",
    index: Number(el.dataset.s3),
    entry: Number(el.dataset.entry),
    field,
    value: numericInputValue(/** @type {HTMLInputElement} */ (el)),
  });
}
