// The page's status line under the results: the outcome of saving, opening and exporting. A
// message keeps both its texts, so that the full render after a language switch shows it again
// in the new language.

import { t } from "../frame/language.js";

/** @typedef {{en: string, el: string}} StatusMessage */

/** The line's message; empty at start and after it is cleared. @type {StatusMessage} */
let shown = { en: "", el: "" };

/** Draws the line's message in the interface language. */
export function drawStatus() {
  const line = document.getElementById("msg");
  if (line) line.textContent = t(shown.en, shown.el);
}

/**
 * Shows a message on the line; the empty message clears it.
 * @param {StatusMessage} message
 */
export function showStatus(message) {
  shown = { en: message.en, el: message.el };
  drawStatus();
}
