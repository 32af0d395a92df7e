// Lets a widget follow the interface language without a render step of its own: it watches the
// root element's `lang` attribute, which the language switch keeps equal to the language.

/**
 * @param {() => void} relocalise called after every change of the root `lang` attribute
 * @returns {MutationObserver}
 */
export function followRootLanguage(relocalise) {
  const observer = new MutationObserver(relocalise);
  observer.observe(document.documentElement, { attributes: true, attributeFilter: ["lang"] });
  return observer;
}
