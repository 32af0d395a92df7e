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

/**
 * A keyed list inside a markup text: `start` to `end` is the content of its element, which is
 * exactly its pieces, each one element, in order.
 * @typedef {{ start: number, end: number, pieces: ReadonlyArray<KeyedPiece> }} KeyedRange
 * @typedef {Readonly<{ key: string, text: string }>} KeyedPiece
 */

/** @type {ReadonlyArray<KeyedRange>} */
const NO_LISTS = Object.freeze([]);

/** A piece of markup whose text is safe to place in the page as it is. */
export class Markup {
  /**
   * @param {string} text
   * @param {ReadonlyArray<KeyedRange>} [lists] the keyed lists it holds
   */
  constructor(text, lists = NO_LISTS) {
    this.text = text;
    this.lists = lists;
    Object.freeze(this);
  }

  toString() {
    return this.text;
  }
}

/**
 * Appends a value to markup being built, moving the keyed lists it holds to their new place.
 * @param {{ text: string, lists: KeyedRange[] }} out
 * @param {unknown} value
 */
function append(out, value) {
  if (value instanceof Markup) {
    for (const list of value.lists) {
      const at = out.text.length;
      out.lists.push({ start: list.start + at, end: list.end + at, pieces: list.pieces });
    }
    out.text += value.text;
  } else if (Array.isArray(value)) {
    for (const entry of value) append(out, entry);
  } else if (value !== false) {
    out.text += esc(value);
  }
}

/**
 * The markup template: values are escaped, Markup values and lists of them are kept, and null,
 * undefined and false insert nothing (so that `${shown && html`…`}` works).
 * @param {TemplateStringsArray} strings
 * @param {...unknown} values
 * @returns {Markup}
 */
export function html(strings, ...values) {
  /** @type {{ text: string, lists: KeyedRange[] }} */
  const out = { text: strings[0], lists: [] };
  for (let i = 0; i < values.length; i += 1) {
    append(out, values[i]);
    out.text += strings[i + 1];
  }
  return new Markup(out.text, out.lists.length === 0 ? NO_LISTS : out.lists);
}

/**
 * A list of pieces that a redraw may keep as they were drawn while their text stays the same
 * (see frame/keyed-redraw.js): a `div` of class `className` holding the pieces, each one element and
 * each with its own key. Keyed lists inside a piece are not kept apart from it.
 * @param {string} className
 * @param {ReadonlyArray<readonly [string, Markup]>} pieces key and markup
 * @returns {Markup}
 */
export function keyedList(className, pieces) {
  const open = html`<div class="${className}" data-keyed-list>`;
  const start = open.text.length;
  const text = open.text + pieces.map(([, markup]) => markup.text).join("");
  const list = {
    start,
    end: text.length,
    pieces: pieces.map(([key, m]) => ({ key, text: m.text })),
  };
  return new Markup(`${text}</div>`, [list]);
}

/**
 * A markup text taken apart at its one keyed list: the text with the list element left empty,
 * and the list's pieces. Markup with no keyed list, or more than one, is not taken apart.
 * @param {Markup} markup
 * @returns {{ skeleton: Markup, pieces: Array<{ key: string, markup: Markup }> } | null}
 */
export function splitKeyed(markup) {
  if (markup.lists.length !== 1) return null;
  const [{ start, end, pieces }] = markup.lists;
  return {
    skeleton: new Markup(markup.text.slice(0, start) + markup.text.slice(end)),
    pieces: pieces.map(({ key, text }) => ({ key, markup: new Markup(text) })),
  };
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
