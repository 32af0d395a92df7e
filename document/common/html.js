// Markup built from templates in which every interpolated value is escaped unless it is markup
// itself: `html` gives a Markup value, and only a Markup value goes into the page. A view that
// forgets to escape cannot inject anything; a view that wants markup must build it with `html`
// (or name a fixed text as markup with `trusted`).

/** @type {Record<string, string>} */
const ENTITIES = { "&": "&amp;", "<": "&lt;", ">": "&gt;", '"': "&quot;", "'": "&#39;" };

/**
 * Text escaping for markup: `&`, `<`, `>`, `"` and `'` become entities.
 * @param {unknown} x any value; null and undefined become the empty string
 * @returns {string}
 */
export function esc(x) {
  if (x === null || x === undefined) return "";
  return String(x).replace(/[&<>"']/g, (c) => ENTITIES[c]);
}

/** A piece of markup whose text is safe to place in the page as it is. */
export class Markup {
  /** @param {string} text */
  constructor(text) {
    this.text = text;
    Object.freeze(this);
  }

  toString() {
    return this.text;
  }
}

/**
 * @param {unknown} value
 * @returns {string}
 */
function part(value) {
  if (value instanceof Markup) return value.text;
  if (Array.isArray(value)) return value.map(part).join("");
  if (value === false) return "";
  return esc(value);
}

/**
 * The markup template: values are escaped, Markup values and lists of them are kept, and null,
 * undefined and false insert nothing (so that `${shown && html`…`}` works).
 * @param {TemplateStringsArray} strings
 * @param {...unknown} values
 * @returns {Markup}
 */
export function html(strings, ...values) {
  let text = strings[0];
  for (let i = 0; i < values.length; i += 1) text += part(values[i]) + strings[i + 1];
  return new Markup(text);
}

/**
 * A fixed text of the program that is markup as written (never a value that came from outside).
 * @param {string} text
 * @returns {Markup}
 */
export function trusted(text) {
  return new Markup(text);
}

/**
 * Replaces an element's content with markup; plain strings are refused.
 * @param {{innerHTML: string}} element
 * @param {Markup} markup
 */
export function setMarkup(element, markup) {
  if (!(markup instanceof Markup))
    throw new TypeError("Only markup built with html goes into the page");
  element.innerHTML = markup.text;
}
