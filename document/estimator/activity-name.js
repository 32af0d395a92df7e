// The name of an activity as the interface shows it.
import { lang } from "../frame/language.js";

/**
 * The activity's name in the interface language.
 * @param {{en: string, el: string}} f
 */
export function name(f) {
  return lang === "el" ? f.el : f.en;
}
