// Markup of the fields of the assessment and voluntary-standard forms. Every field names the
// section member it edits in `data-key`; numeric fields carry the numeric attribute and show
// their stored text in display form. Every value is escaped by the markup template.

import { html } from "../common/html.js";
import { displayNumber, NUMERIC_ATTRIBUTE } from "../estimator/numbers.js";

/** @typedef {import("../common/html.js").Markup} Markup */
/** @typedef {import("./section-reading.js").Block} Block */

/**
 * @typedef {object} FieldSpec
 * @property {string} id element id, also the label's target
 * @property {string} key the section member the field edits
 * @property {string} label
 * @property {string} value the stored text
 * @property {number} [limit] maximum length, 40 by default
 * @property {boolean} [numeric] grouped display and input of numbers
 * @property {"lead" | "wide" | "rest" | "full"} [width] another cell of the form grid: an
 *   ordinary field followed by the text that documents it (wider where they stack), half the row,
 *   the row beside one ordinary field, or the whole row
 */

/** Longest single-line text of both forms. */
export const LINE_LIMIT = 40;

/** @param {FieldSpec} spec */
function cellClass(spec) {
  return `field ${spec.width ? "form-" + spec.width : "form-field"}`;
}

/**
 * A single-line text field.
 * @param {FieldSpec} spec
 * @returns {Markup}
 */
export function textField(spec) {
  const { id, key, label, value, limit = LINE_LIMIT, numeric = false } = spec;
  const shown = numeric ? displayNumber(value) : value;
  const numberAttributes =
    numeric && html` inputmode="decimal" autocomplete="off" ${NUMERIC_ATTRIBUTE}`;
  return html`<label class="${cellClass(spec)}" for="${id}"><span class="field-label">${label}</span><input id="${id}" type="text" data-key="${key}" maxlength="${limit}" value="${shown}"${numberAttributes} /></label>`;
}

/**
 * A two-row text area for sources, bases and descriptions.
 * @param {FieldSpec} spec
 * @returns {Markup}
 */
export function textArea(spec) {
  const { id, key, label, value, limit = LINE_LIMIT } = spec;
  return html`<label class="${cellClass({ width: "full", ...spec })}" for="${id}"><span class="field-label">${label}</span><textarea id="${id}" rows="2" data-key="${key}" maxlength="${limit}">${value}</textarea></label>`;
}

/**
 * The options of a choice, the stored value selected.
 * @param {readonly (readonly [string, string])[]} options as (value, text)
 * @param {string} value
 * @returns {Markup[]}
 */
export function optionList(options, value) {
  return options.map(
    ([code, text]) =>
      html`<option value="${code}"${code === value && html` selected`}>${text}</option>`,
  );
}

/**
 * A choice among fixed values.
 * @param {FieldSpec & {options: [string, string][]}} spec options as (value, text)
 * @returns {Markup}
 */
export function choiceField(spec) {
  const { id, key, label, value, options } = spec;
  return html`<label class="${cellClass(spec)}" for="${id}"><span class="field-label">${label}</span><select id="${id}" data-key="${key}">${optionList(options, value)}</select></label>`;
}

/**
 * A confirmation check box spanning the form's width.
 * @param {{id: string, key: string, label: string, checked: boolean}} spec
 * @returns {Markup}
 */
export function checkField({ id, key, label, checked }) {
  return html`<label class="form-check form-full" for="${id}"><input id="${id}" type="checkbox" data-key="${key}"${checked && html` checked`} /><span>${label}</span></label>`;
}

/**
 * A titled group of fields with its help text.
 * @param {string} title
 * @param {Markup | Markup[]} fields
 * @param {string} helpText
 * @returns {Markup}
 */
export function fieldGroup(title, fields, helpText) {
  return html`<fieldset class="form-group"><legend class="form-legend">${title}</legend><div class="form-grid">${fields}</div><p class="field-note">${helpText}</p></fieldset>`;
}

/**
 * The header row of a table, one column heading per text.
 * @param {readonly string[]} texts
 * @returns {Markup}
 */
export function headRow(texts) {
  return html`<tr>${texts.map((text) => html`<th scope="col">${text}</th>`)}</tr>`;
}

/**
 * The result blocks of a section, each title followed by its lines; the style sheet draws the
 * rules between them.
 * @param {Block[]} blocks
 * @param {(block: Block, index: number) => Markup | false} [before] markup placed between a
 *   block's title and its lines
 * @returns {Markup}
 */
export function blockMarkup(blocks, before = () => false) {
  return html`${blocks.map(
    (block, i) =>
      html`<section class="result-block"><h3 class="result-block-title">${block.title}</h3>${before(block, i)}<ul class="result-lines">${block.lines.map((text) => html`<li>${text}</li>`)}</ul></section>`,
  )}`;
}
