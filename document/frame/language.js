// The interface language and the two-language text selector. Every user-visible text is chosen
// at drawing time, so a language switch is simply a full re-render.

/** @typedef {"el" | "en"} Language */

/** The interface language; Greek at start. @type {Language} */
export let lang = "el";

/**
 * Picks the text for the interface language.
 * @template T
 * @param {T} en English text
 * @param {T} el Greek text
 * @returns {T}
 */
export function t(en, el) {
  return lang === "el" ? el : en;
}

/**
 * Sets the interface language. Callers keep the root element's `lang` attribute in step
 * (see language-switch.js); this module stays free of the page so it runs anywhere.
 * @param {Language} next
 */
export function setLang(next) {
  if (next !== "el" && next !== "en") throw new Error(`Unknown interface language: ${next}`);
  lang = next;
}

/** @returns {Language} the language the language button switches to */
export function otherLanguage() {
  return lang === "el" ? "en" : "el";
}
