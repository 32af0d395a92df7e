// The language switch: flips the interface language, keeps the root `lang` attribute equal to
// it and re-renders the whole page.
import { lang, otherLanguage, setLang } from "./language.js";
import { render } from "../estimator/store.js";

/** Switches to the other language and redraws everything. */
export function switchLanguage() {
  setLang(otherLanguage());
  document.documentElement.setAttribute("lang", lang);
  render();
}

/** Wires the header's language button (its label is drawn with the interface labels). */
export function installLanguageButton() {
  document.getElementById("lang")?.addEventListener("click", switchLanguage);
}
