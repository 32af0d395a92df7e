// Redrawing a section whose markup holds one keyed list (html.js `keyedList`): a piece whose
// text is the same as when it was drawn, and that the user has not touched since, keeps its
// elements; everything else is drawn anew. Parsing a long list of cards costs far more than
// building its text, and a kept piece also keeps its focus, caret and scroll position.
//
// Only the elements on the way from the section to the list stay in place (their attributes
// follow the new markup); all their other children are replaced, exactly as a full redraw
// would replace them. When the new markup's shape differs, the section is drawn whole.

import { html, setMarkup, splitKeyed } from "../common/html.js";

/** @typedef {import("../common/html.js").Markup} Markup */

const LIST = "[data-keyed-list]";

/**
 * @param {Node} from
 * @param {Node} top
 * @returns {Node[] | null} `from`, its parents, …, `top`; null when `top` is not above `from`
 */
function chain(from, top) {
  const nodes = [from];
  for (let node = from; node !== top;) {
    const parent = node.parentNode;
    if (parent === null) return null;
    nodes.push(parent);
    node = parent;
  }
  return nodes;
}

/**
 * @param {Element} target
 * @param {Element} model
 */
function copyAttributes(target, model) {
  for (const name of target.getAttributeNames()) {
    if (!model.hasAttribute(name)) target.removeAttribute(name);
  }
  for (const name of model.getAttributeNames()) {
    const value = /** @type {string} */ (model.getAttribute(name));
    if (target.getAttribute(name) !== value) target.setAttribute(name, value);
  }
}

/**
 * Puts the new markup around the list in place: at every level from the section down, the old
 * children beside the way are replaced by the new ones.
 * @param {Node[]} fresh the new list, its parents, …, the parsed fragment
 * @param {Node[]} drawn the drawn list, its parents, …, the section
 */
function graft(fresh, drawn) {
  for (let level = fresh.length - 1; level > 0; level -= 1) {
    const [child, parent] = [fresh[level - 1], fresh[level]];
    const old = /** @type {Element} */ (drawn[level - 1]);
    const oldParent = drawn[level];
    for (const node of [...oldParent.childNodes]) if (node !== old) oldParent.removeChild(node);
    const nodes = [...parent.childNodes];
    const at = nodes.indexOf(/** @type {ChildNode} */ (child));
    old.before(...nodes.slice(0, at));
    old.after(...nodes.slice(at + 1));
    copyAttributes(old, /** @type {Element} */ (child));
  }
}

/**
 * Which disclosures of a piece are open. The page toggles a disclosure without any input from
 * the model (and fires "toggle" for every one drawn open), so a kept piece is checked against
 * the state it was drawn with instead.
 * @param {Element} element
 */
function openStates(element) {
  const all = [element, ...element.getElementsByTagName("details")];
  return all.map((node) => (node instanceof HTMLDetailsElement && node.open ? "1" : "0")).join("");
}

/**
 * @param {HTMLElement} root the section
 */
export function createKeyedRedraw(root) {
  /** @type {{ list: Element, pieces: Map<string, { element: Element, text: string, open: string }> } | null} */
  let drawn = null;
  /** @type {WeakSet<Element>} */
  let touched = new WeakSet();

  /**
   * Remembers the pieces of a list just drawn; a list whose elements do not match its pieces
   * one to one is not remembered, so the next redraw draws it whole.
   * @param {Element} list
   * @param {Array<{ key: string, markup: Markup }>} pieces
   * @param {Element[]} elements
   */
  function remember(list, pieces, elements) {
    const entries = new Map(
      pieces.map((piece, at) => [
        piece.key,
        { element: elements[at], text: piece.markup.text, open: openStates(elements[at]) },
      ]),
    );
    drawn = entries.size === pieces.length ? { list, pieces: entries } : null;
    touched = new WeakSet();
  }

  /**
   * @param {Markup} markup
   * @param {ReturnType<typeof splitKeyed>} parts
   */
  function drawWhole(markup, parts) {
    setMarkup(root, markup);
    drawn = null;
    const list = root.querySelector(LIST);
    if (parts === null || list === null || list.children.length !== parts.pieces.length) return;
    remember(list, parts.pieces, [...list.children]);
  }

  /**
   * Draws `markup` in the section, keeping the untouched pieces whose text is unchanged.
   * @param {Markup} markup
   */
  function draw(markup) {
    const parts = splitKeyed(markup);
    const last = drawn;
    const template = document.createElement("template");
    if (parts !== null && last !== null) setMarkup(template, parts.skeleton);
    const list = parts !== null && last !== null ? template.content.querySelector(LIST) : null;
    const fresh = list && chain(list, template.content);
    const old = last && chain(last.list, root);
    const sameShape =
      fresh &&
      old &&
      fresh.length === old.length &&
      fresh.slice(0, -1).every((node, at) => node.nodeName === old[at].nodeName);
    if (!parts || !last || !fresh || !old || !sameShape) return drawWhole(markup, parts);

    /** @type {Set<Element>} */
    const kept = new Set();
    const chosen = parts.pieces.map((piece) => {
      const before = last.pieces.get(piece.key);
      const keep =
        before !== undefined &&
        before.text === piece.markup.text &&
        before.element.parentNode === last.list &&
        !touched.has(before.element) &&
        openStates(before.element) === before.open &&
        !kept.has(before.element);
      if (!keep) return null;
      kept.add(before.element);
      return before.element;
    });
    const redrawn = parts.pieces.filter((_, at) => chosen[at] === null);
    const holder = document.createElement("template");
    setMarkup(holder, html`${redrawn.map((piece) => piece.markup)}`);
    const parsed = [...holder.content.children];
    if (parsed.length !== redrawn.length) return drawWhole(markup, parts);

    graft(fresh, old);
    const target = last.list;
    for (const node of [...target.childNodes]) {
      if (!(node instanceof Element) || !kept.has(node)) target.removeChild(node);
    }
    let next = 0;
    const elements = chosen.map((element) => element ?? parsed[next++]);
    // Kept pieces are already in order; only new ones are put between them.
    let cursor = target.firstChild;
    for (const element of elements) {
      if (element === cursor) cursor = cursor.nextSibling;
      else target.insertBefore(element, cursor);
    }
    remember(target, parts.pieces, elements);
  }

  /**
   * Marks the piece holding `node` as touched: the user may have changed it, so it is drawn anew.
   * @param {EventTarget | null} node
   */
  function touch(node) {
    if (drawn === null || !(node instanceof Node)) return;
    for (let at = /** @type {Node | null} */ (node); at !== null; at = at.parentNode) {
      if (at.parentNode === drawn.list) {
        touched.add(/** @type {Element} */ (at));
        return;
      }
    }
  }

  return { draw, touch };
}
