// Markup of the fields of the assessment and voluntary-standard forms. Every field names the
// section member it edits in `data-key`; numeric fields carry the numeric attribute and show
// their stored text in display form. Every value is escaped.

import { esc } from "../frame/escape.js";
import { displayNumber, NUMERIC_ATTRIBUTE } from "../estimator/numbers.js";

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
 * @property {string} [data] further attributes, built by the caller from trusted parts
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
 */
export function textField(spec) {
  const { id, key, label, value, limit = LINE_LIMIT, numeric = false, data = "" } = spec;
  const shown = numeric ? displayNumber(value) : value;
  const numberAttributes = numeric
    ? ` inputmode="decimal" autocomplete="off" ${NUMERIC_ATTRIBUTE}`
    : "";
  return `<label class="${cellClass(spec)}" for="${esc(id)}"><span class="field-label">${esc(label)}</span><input id="${esc(id)}" type="text" data-key="${esc(key)}" maxlength="${limit}" value="${esc(shown)}"${numberAttributes}${data ? " " + data : ""} /></label>`;
}

/**
 * A two-row text area for sources, bases and descriptions.
 * @param {FieldSpec} spec
 */
export function textArea(spec) {
  const { id, key, label, value, limit = LINE_LIMIT } = spec;
  return `<label class="${cellClass({ width: "full", ...spec })}" for="${esc(id)}"><span class="field-label">${esc(label)}</span><textarea id="${esc(id)}" rows="2" data-key="${esc(key)}" maxlength="${limit}">${esc(value)}</textarea></label>`;
}

/**
 * A choice among fixed values.
 * @param {FieldSpec & {options: [string, string][]}} spec options as (value, text)
 */
export function choiceField(spec) {
  const { id, key, label, value, options, data = "" } = spec;
  const list = options
    .map(
      ([code, text]) =>
        `<option value="${esc(code)}"${code === value ? " selected" : ""}>${esc(text)}</option>`,
    )
    .join("");
  return `<label class="${cellClass(spec)}" for="${esc(id)}"><span class="field-label">${esc(label)}</span><select id="${esc(id)}" data-key="${esc(key)}"${data ? " " + data : ""}>${list}</select></label>`;
}

/**
 * A confirmation check box spanning the form's width.
 * @param {{id: string, key: string, label: string, checked: boolean}} spec
 */
export function checkField({ id, key, label, checked }) {
  return `<label class="form-check form-full" for="${esc(id)}"><input id="${esc(id)}" type="checkbox" data-key="${esc(key)}"${checked ? " checked" : ""} /><span>${esc(label)}</span></label>`;
}

/**
 * A titled group of fields with its help text.
 * @param {string} title
 * @param {string} fields markup of the fields
 * @param {string} helpText
 */
export function fieldGroup(title, fields, helpText) {
  return `<fieldset class="form-group"><legend class="form-legend">${esc(title)}</legend><div class="form-grid">${fields}</div><p class="field-note">${esc(helpText)}</p></fieldset>`;
}

/**
 * The result blocks of a section, each title followed by its lines; the style sheet draws the
 * rules between them.
 * @param {import("./section-reading.js").Block[]} blocks
 * @param {(block: import("./section-reading.js").Block, index: number) => string} [before]
 *   markup placed between a block's title and its lines
 */
export function blockMarkup(blocks, before = () => "") {
  return blocks
    .map(
      (block, i) =>
        `<section class="result-block"><h3 class="result-block-title">${esc(block.title)}</h3>${before(block, i)}<ul class="result-lines">${block.lines
          .map((text) => `<li>${esc(text)}</li>`)
          .join("")}</ul></section>`,
    )
    .join("");
}
