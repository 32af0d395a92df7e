// The assessment's screens: the input form (base year and target, removals, uncertainty by
// source) and the results panel with the three blocks. They draw what assessment.js computes.

import { html, setMarkup } from "../common/html.js";
import { t } from "../frame/language.js";
import { name } from "../estimator/activity-name.js";
import { displayNumber, fmt, NUMERIC_ATTRIBUTE, numericInputValue } from "../estimator/numbers.js";
import {
  assessmentBlocks,
  levelText,
  QUALITY_LEVELS,
  QUALITY_PERCENT_LIMIT,
  QUALITY_SOURCE_LIMIT,
  qualityOf,
  withQuality,
} from "./assessment.js";
import {
  blockMarkup,
  checkField,
  choiceField,
  fieldGroup,
  headRow,
  optionList,
  textField,
} from "./section-form.js";
import { NONE } from "./section-reading.js";

/** @typedef {import("../common/html.js").Markup} Markup */
/** @typedef {import("./assessment.js").Assessment} Assessment */
/** @typedef {import("./section-reading.js").InventoryReading} InventoryReading */

const WIDE_LIMIT = 500;

/** @param {string} key */
const fieldId = (key) => `assessment-${key}`;

/**
 * The evaluated result of a row as the uncertainty table shows it.
 * @param {InventoryReading} inventory
 * @param {number} i
 */
function resultText(inventory, i) {
  const result = inventory.r.a[i];
  return result?.status === "included" ? fmt(/** @type {number} */ (result.value)) : NONE;
}

/**
 * @param {Assessment} x
 * @param {InventoryReading} inventory
 */
function uncertaintyTable(x, inventory) {
  const levels = QUALITY_LEVELS.map((level) => /** @type {const} */ ([level, levelText(level)]));
  /** @type {Markup[]} */
  const rows = [];
  inventory.activities.forEach((f, i) => {
    if (inventory.items[i]?.status !== "entered") return;
    const q = qualityOf(x, f.id);
    const source = name(f);
    rows.push(html`<tr>
<th scope="row" class="source-cell"><span class="source-name">${source}</span><span class="scope-tag scope-${f.scope}">Scope ${f.scope}</span></th>
<td class="result-cell" data-quality-result="${i}">${resultText(inventory, i)}</td>
<td><input type="text" data-quality="${f.id}" data-key="percent" inputmode="decimal" autocomplete="off" ${NUMERIC_ATTRIBUTE} maxlength="${QUALITY_PERCENT_LIMIT}" value="${displayNumber(q.percent)}" placeholder="%" aria-label="${`${source} · ${t("Uncertainty (%)", "Αβεβαιότητα (%)")}`}" /></td>
<td><select data-quality="${f.id}" data-key="level" aria-label="${`${source} · ${t("Qualitative uncertainty", "Ποιοτική αβεβαιότητα")}`}">${optionList(levels, q.level)}</select></td>
<td><input type="text" data-quality="${f.id}" data-key="source" maxlength="${QUALITY_SOURCE_LIMIT}" value="${q.source}" placeholder="${t("Source / justification", "Πηγή / τεκμηρίωση")}" aria-label="${`${source} · ${t("Source / justification", "Πηγή / τεκμηρίωση")}`}" /></td>
</tr>`);
  });
  if (rows.length === 0) {
    return html`<p class="empty-note quality-empty">${t("No entered sources.", "Δεν υπάρχουν καταχωρισμένες πηγές.")}</p>`;
  }
  const head = [
    t("Source", "Πηγή"),
    "t CO₂e",
    t("Uncertainty (%)", "Αβεβαιότητα (%)"),
    t("Qualitative uncertainty", "Ποιοτική αβεβαιότητα"),
    t("Source / justification", "Πηγή / τεκμηρίωση"),
  ];
  return html`<div class="table-wrap"><table class="quality-table"><thead>${headRow(head)}</thead><tbody>${rows}</tbody></table></div>`;
}

/**
 * Draws the input form from the assessment.
 * @param {HTMLElement} panel
 * @param {Assessment} x
 * @param {InventoryReading} inventory
 */
export function drawAssessmentForm(panel, x, inventory) {
  /**
   * @param {keyof Assessment} key
   * @param {string} label
   * @param {Partial<import("./section-form.js").FieldSpec>} [more]
   */
  const text = (key, label, more = {}) =>
    textField({ id: fieldId(key), key, label, value: /** @type {string} */ (x[key]), ...more });

  const baseline = [
    text("baseYear", t("Base year", "Έτος βάσης")),
    text(
      "baseEmissions",
      t("Gross base-year emissions (t CO₂e)", "Ακαθάριστες εκπομπές έτους βάσης (t CO₂e)"),
      { numeric: true },
    ),
    choiceField({
      id: fieldId("scope"),
      key: "scope",
      label: t("Comparison boundary", "Πεδίο σύγκρισης"),
      value: x.scope,
      options: [
        ["12", "Scope 1 + 2"],
        ["123", "Scope 1 + 2 + 3"],
      ],
    }),
    text("baseSource", t("Base-year inventory / reference", "Απογραφή έτους βάσης / τεκμηρίωση"), {
      limit: WIDE_LIMIT,
      width: "full",
    }),
    text("targetYear", t("Target year", "Έτος στόχου")),
    text("targetRate", t("Target reduction (%)", "Στόχος μείωσης (%)"), { numeric: true }),
    checkField({
      id: fieldId("comparable"),
      key: "comparable",
      label: t(
        "Comparable organisational boundaries, source coverage and calculation methodology are confirmed.",
        "Επιβεβαιώνεται η συγκρισιμότητα των οργανωτικών ορίων, της κάλυψης πηγών και της μεθοδολογίας.",
      ),
      checked: x.comparable,
    }),
  ];

  const removals = [
    choiceField({
      id: fieldId("removalStatus"),
      key: "removalStatus",
      label: t("Status", "Κατάσταση"),
      value: x.removalStatus,
      options: [
        ["unknown", t("Unknown", "Άγνωστο")],
        ["entered", t("Documented", "Τεκμηριωμένο")],
        ["na", t("Not applicable", "Δεν εφαρμόζεται")],
      ],
    }),
    text("removalAmount", t("Removals (t CO₂e)", "Απορροφήσεις (t CO₂e)"), { numeric: true }),
    text("removalSource", t("Method, source and boundary", "Μέθοδος, πηγή και όρια"), {
      limit: WIDE_LIMIT,
      width: "full",
    }),
  ];

  const confidence = [
    text(
      "confidence",
      t("Common confidence level / method", "Κοινό επίπεδο εμπιστοσύνης / μέθοδος"),
      { limit: WIDE_LIMIT, width: "full" },
    ),
    checkField({
      id: fieldId("independent"),
      key: "independent",
      label: t(
        "Independence of source estimation errors is justified.",
        "Τεκμηριώνεται η ανεξαρτησία των σφαλμάτων εκτίμησης ανά πηγή.",
      ),
      checked: x.independent,
    }),
  ];

  setMarkup(
    panel,
    html`${fieldGroup(
      t("Base year and reduction target (optional)", "Έτος βάσης και στόχος μείωσης (προαιρετικά)"),
      baseline,
      t(
        "The comparison uses gross emissions, excluding removals. A positive documented baseline and comparable source coverage are required. The optional target is independent of the hypothetical reduction scenario.",
        "Η σύγκριση αφορά ακαθάριστες εκπομπές, χωρίς απορροφήσεις. Απαιτούνται θετική τεκμηριωμένη τιμή βάσης και συγκρίσιμη κάλυψη πηγών. Ο προαιρετικός στόχος είναι ανεξάρτητος από το υποθετικό σενάριο μείωσης.",
      ),
    )}${fieldGroup(
      t("Carbon removals (optional)", "Απορροφήσεις άνθρακα (προαιρετικά)"),
      removals,
      t(
        "Positive quantity of documented removals within the organisational boundary. Offsets and avoided emissions are excluded. Removals do not reduce gross scope totals.",
        "Θετική ποσότητα τεκμηριωμένων απορροφήσεων εντός των οργανωτικών ορίων. Εξαιρούνται οι αντισταθμίσεις και οι αποφευχθείσες εκπομπές. Οι απορροφήσεις δεν αφαιρούνται από τις ακαθάριστες εκπομπές.",
      ),
    )}${fieldGroup(
      t("Uncertainty by emission source (optional)", "Αβεβαιότητα ανά πηγή εκπομπών (προαιρετικά)"),
      html`<div class="form-full">${uncertaintyTable(x, inventory)}</div>${confidence}`,
      t(
        "Optional source-specific estimates on a common confidence level. The combined uncertainty is calculated only with documented values for all sources with positive calculated emissions and confirmed independence of errors.",
        "Προαιρετικές εκτιμήσεις ανά πηγή σε κοινό επίπεδο εμπιστοσύνης. Η συνδυασμένη αβεβαιότητα υπολογίζεται μόνο με τεκμηριωμένες τιμές για όλες τις πηγές με υπολογισμένες εκπομπές μεγαλύτερες του μηδενός και επιβεβαιωμένη ανεξαρτησία σφαλμάτων.",
      ),
    )}`,
  );
}

/**
 * Refreshes what follows the results while the user types: the results panel, the evaluated
 * values of the uncertainty table and the confirmation boxes. Fields keep their text and focus.
 * @param {{form: HTMLElement | null, results: HTMLElement | null}} places
 * @param {Assessment} x
 * @param {InventoryReading} inventory
 */
export function refreshAssessment({ form, results }, x, inventory) {
  if (results) setMarkup(results, blockMarkup(assessmentBlocks(x, inventory)));
  if (!form) return;
  for (const cell of form.querySelectorAll("[data-quality-result]")) {
    cell.textContent = resultText(
      inventory,
      Number(/** @type {HTMLElement} */ (cell).dataset.qualityResult),
    );
  }
  for (const key of /** @type {const} */ (["comparable", "independent"])) {
    const box = /** @type {HTMLInputElement | null} */ (form.querySelector(`#${fieldId(key)}`));
    if (box) box.checked = x[key];
  }
}

/**
 * The assessment after an edit of one of the form's fields, or null for an element that is not
 * one of them. Nothing is changed in place.
 * @param {Assessment} x
 * @param {HTMLInputElement | HTMLSelectElement} el
 * @param {readonly string[]} activityIds the active activity table's ids
 * @returns {{next: Assessment, key: string} | null}
 */
export function assessmentEdit(x, el, activityIds) {
  const key = el.dataset.key;
  if (!key) return null;
  const id = el.dataset.quality;
  if (id !== undefined) {
    if (key !== "level" && key !== "percent" && key !== "source") return null;
    if (!activityIds.includes(id)) return null;
    const record = { ...qualityOf(x, id), [key]: numericInputValue(el) };
    return { next: withQuality(x, id, record, activityIds), key: "quality" };
  }
  if (!Object.hasOwn(x, key) || key === "quality") return null;
  const value =
    el instanceof HTMLInputElement && el.type === "checkbox" ? el.checked : numericInputValue(el);
  return { next: { ...x, [key]: value }, key };
}
