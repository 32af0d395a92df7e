// The methodology section of the page, drawn in every full render from the one list of
// paragraphs, and the footer's DOI link, shown only when the method has a DOI.

import { html, setMarkup } from "../common/html.js";
import { METHOD_DOI, methodologyParagraphs } from "./methodology.js";

/** @typedef {import("./methodology.js").MethodParagraph} MethodParagraph */
/** @typedef {import("./methodology.js").MethodTexts} MethodTexts */
/** @typedef {import("../estimator/session.js").Session} Session */
/** @typedef {import("../estimator/store.js").ViewUpdate} ViewUpdate */

/**
 * A user library's replacement texts, from the library manager; the built-in library has none.
 * @type {(session: Readonly<Session>) => MethodTexts}
 */
let userMethodTexts = () => ({});

/** @param {(session: Readonly<Session>) => MethodTexts} texts */
export function setUserMethodTexts(texts) {
  userMethodTexts = texts;
}

/**
 * The section's paragraphs for the session's library.
 * @param {Readonly<Session>} session
 * @returns {MethodParagraph[]}
 */
export function currentMethodology(session) {
  return methodologyParagraphs(session.library, session.builtIn ? {} : userMethodTexts(session));
}

/**
 * @param {MethodParagraph} p
 * @returns {import("../common/html.js").Markup}
 */
export function methodParagraphMarkup(p) {
  if (p.link) {
    // Addresses are set as properties after drawing: the markup names no outside address.
    return html`<p class="method-link"><a data-link="${p.link.href}" target="_blank" rel="noopener noreferrer">${p.link.text}</a></p>`;
  }
  return html`<p>${p.heading ? html`<strong>${p.heading}</strong>` : ""}${p.heading && p.text ? " " : ""}${p.text ?? ""}</p>`;
}

/**
 * Draws the section and the footer's DOI link on every full render.
 * @param {ViewUpdate} update
 */
export function drawMethodology({ session, full }) {
  if (!full) return;
  const box = document.getElementById("methodology");
  if (box) {
    setMarkup(box, html`${currentMethodology(session).map(methodParagraphMarkup)}`);
    for (const link of box.querySelectorAll("a[data-link]")) {
      /** @type {HTMLAnchorElement} */ (link).href =
        /** @type {HTMLElement} */ (link).dataset.link ?? "";
    }
  }
  const part = document.getElementById("methodDoiPart");
  if (part) part.hidden = METHOD_DOI === "";
  const doi = /** @type {HTMLAnchorElement | null} */ (document.getElementById("methodDoi"));
  if (doi && METHOD_DOI !== "") {
    doi.textContent = `DOI: ${METHOD_DOI}`;
    doi.href = `https://doi.org/${METHOD_DOI}`;
  }
}
