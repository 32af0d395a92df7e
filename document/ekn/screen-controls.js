// The form controls of the climate-law screens. A control names the operation it feeds with
// `data-op` and its target with `data-id` / `data-key`; the workspace screen dispatches the
// page's input, change and click events by those attributes. Choices that redraw at once carry
// `data-refresh`.

import { html } from "../common/html.js";
import { t } from "../frame/language.js";

/** @typedef {import("../common/html.js").Markup} Markup */

/** What an operation answers when the section must not be redrawn after it. */
export const NO_REDRAW = Symbol("no redraw");
/** @typedef {Record<string, string | number | undefined>} Target */

/**
 * @param {Target} target op, id, key, index…
 * @returns {Markup}
 */
function targetAttributes(target) {
  const parts = Object.entries(target)
    .filter(([, value]) => value !== undefined)
    .map(([name, value]) => html` data-${name}="${value}"`);
  return html`${parts}`;
}

/**
 * A labelled plain text field (at most 1000 characters).
 * @param {string} label
 * @param {string} value
 * @param {Target} target
 * @param {{ readOnly?: boolean, wide?: boolean, inputmode?: string, maxlength?: number }} [options]
 */
export function textField(label, value, target, options = {}) {
  const mode = options.inputmode ? html` inputmode="${options.inputmode}"` : "";
  return html`<label class="field${options.wide ? " field-full" : ""}"><span class="field-label">${label}</span><input type="text" maxlength="${options.maxlength ?? 1000}" value="${value}"${mode}${targetAttributes(target)}${options.readOnly ? html` readonly` : ""} /></label>`;
}

/**
 * @param {string} label
 * @param {string} value
 * @param {Target} target
 */
export const numberField = (label, value, target, options = {}) =>
  textField(label, value, target, { inputmode: "decimal", ...options });

/**
 * A labelled choice list.
 * @param {string} label
 * @param {string} value
 * @param {Array<[string, string]>} options value and text
 * @param {Target} target
 * @param {{ refresh?: boolean, select?: boolean, disabled?: boolean }} [settings] `select` adds
 *   the leading "Select" entry
 */
export function choiceField(label, value, options, target, settings = {}) {
  const entries = settings.select ? [["", t("Select", "Επιλέξτε")], ...options] : options;
  return html`<label class="field"><span class="field-label">${label}</span><select${targetAttributes(target)}${settings.refresh ? html` data-refresh` : ""}${settings.disabled ? html` disabled` : ""}>${entries.map(
    ([key, text]) =>
      html`<option value="${key}"${key === value ? html` selected` : ""}>${text}</option>`,
  )}</select></label>`;
}

/** @returns {Array<[string, string]>} */
export const yesNo = () => [
  ["yes", t("Yes", "Ναι")],
  ["no", t("No", "Όχι")],
];

/**
 * A check box with its label.
 * @param {string} label
 * @param {boolean} checked
 * @param {Target} target
 * @param {{ disabled?: boolean }} [settings]
 */
export function checkField(label, checked, target, settings = {}) {
  return html`<label class="form-check"><input type="checkbox"${targetAttributes(target)}${checked ? html` checked` : ""}${settings.disabled ? html` disabled` : ""} /> <span>${label}</span></label>`;
}

/**
 * A button.
 * @param {string} label
 * @param {Target} target
 * @param {{ disabled?: boolean, primary?: boolean, pressed?: boolean }} [settings]
 */
export function button(label, target, settings = {}) {
  const pressed =
    settings.pressed === undefined ? "" : html` aria-pressed="${String(settings.pressed)}"`;
  return html`<button type="button"${settings.primary ? html` class="primary"` : ""}${targetAttributes(target)}${pressed}${settings.disabled ? html` disabled` : ""}>${label}</button>`;
}

/**
 * A date typed as day/month/year: `typed` is the text the user is typing (kept until the field
 * is left), `iso` the stored value.
 * @param {string} label
 * @param {string} iso
 * @param {string | undefined} typed
 * @param {Target} target
 */
export function dateField(label, iso, typed, target, valid = true) {
  const shown =
    typed ?? (iso ? iso.slice(8, 10) + "/" + iso.slice(5, 7) + "/" + iso.slice(0, 4) : "");
  const invalid = !valid;
  return html`<label class="field"><span class="field-label">${label}</span><input type="text" maxlength="10" autocomplete="off" data-date placeholder="${t("DD/MM/YYYY", "ΗΗ/ΜΜ/ΕΕΕΕ")}" value="${shown}"${targetAttributes(target)}${invalid ? html` aria-invalid="true"` : ""} />${invalid ? html`<span class="field-hint" role="alert">${t("Enter a valid date (DD/MM/YYYY).", "Εισαγάγετε έγκυρη ημερομηνία (ΗΗ/ΜΜ/ΕΕΕΕ).")}</span>` : ""}</label>`;
}

/**
 * A read-only value with its label.
 * @param {string} label
 * @param {string} value
 */
export function readOnlyValue(label, value) {
  return html`<div class="field ekn-readonly"><span class="field-label">${label}</span><output>${value === "" ? "—" : value}</output></div>`;
}

/**
 * A metric box.
 * @param {string} label
 * @param {string} value
 * @param {string} unit
 */
export function metric(label, value, unit) {
  return html`<div class="metric"><span class="metric-label">${label}</span><span class="metric-value">${value}</span><span class="metric-unit">${unit}</span></div>`;
}

/**
 * A block of the active step: a heading and its content.
 * @param {string} title
 * @param {Markup | Markup[]} content
 */
export function block(title, content) {
  return html`<section class="ekn-block"><h3>${title}</h3>${content}</section>`;
}

/** @param {string} text */
export const note = (text) => html`<p class="field-note">${text}</p>`;

/** @param {string} text */
export const warning = (text) => html`<p class="ekn-warning" role="note">${text}</p>`;
