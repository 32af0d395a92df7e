// The methodology section of the page, drawn in every full render from the one list of
// paragraphs, and the footer's DOI link, shown only when the method has a DOI.

import { esc } from "../frame/escape.js";
import { library } from "../estimator/session.js";
import { METHOD_DOI, methodologyParagraphs } from "./methodology.js";

/** @typedef {import("./methodology.js").MethodParagraph} MethodParagraph */
/** @typedef {import("./methodology.js").MethodTexts} MethodTexts */

/** A user library's replacement texts, set by the library manager; none for the built-in one. */
let replacements = /** @type {MethodTexts} */ ({});

/** @param {MethodTexts} texts */
export function setMethodTexts(texts) {
  replacements = texts;
}

/** @returns {MethodParagraph[]} the section's paragraphs for the active library */
export function currentMethodology() {
  return methodologyParagraphs(library, replacements);
}

/**
 * @param {MethodParagraph} p
 * @returns {string}
 */
export function methodParagraphMarkup(p) {
  if (p.link) {
    // Addresses are set as properties after drawing: the markup names no outside address.
    return `<p class="method-link"><a data-link="${esc(p.link.href)}" target="_blank" rel="noopener noreferrer">${esc(p.link.text)}</a></p>`;
  }
  const heading = p.heading ? `<strong>${esc(p.heading)}</strong>` : "";
  return `<p>${heading}${p.heading && p.text ? " " : ""}${esc(p.text ?? "")}</p>`;
}

/** Draws the section and the footer's DOI link. */
export function drawMethodology() {
  const box = document.getElementById("methodology");
  if (box) {
    box.innerHTML = currentMethodology().map(methodParagraphMarkup).join("");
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
