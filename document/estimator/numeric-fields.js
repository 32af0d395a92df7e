// When focus leaves a numeric field, its text is shown again in display form. The stored value
// does not change: the field already delivered its normalised text while the user typed.

import { displayNumber, inputNumber, NUMERIC_ATTRIBUTE } from "./numbers.js";

/** @param {Document | HTMLElement} root */
export function installNumericBlur(root) {
  root.addEventListener("focusout", (event) => {
    const el = /** @type {HTMLInputElement} */ (event.target);
    if (!el || el.tagName !== "INPUT" || !el.hasAttribute(NUMERIC_ATTRIBUTE) || el.readOnly) return;
    el.value = displayNumber(inputNumber(el.value));
  });
}
