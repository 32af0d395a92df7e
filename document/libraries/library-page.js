// The library panel's view of the document store: the active library as the session holds it,
// and the store's changes that install another one.

import { withGreekPack } from "../estimator/session.js";
import { BUILT_IN_GREEK_PACK } from "./annual-library.js";
import { canonicalJson, sameLibrary } from "./canonical-form.js";

/** @typedef {import("./library-panel.js").LibraryPage} LibraryPage */
/** @typedef {import("./library-pack.js").LibraryPack} LibraryPack */

/**
 * @param {import("../estimator/store.js").Store} store
 * @returns {LibraryPage}
 */
export function storeLibraryPage(store) {
  /** @param {LibraryPack} pack a frozen, validated annual library */
  const sessionWith = (pack) => {
    const builtIn = sameLibrary(pack, BUILT_IN_GREEK_PACK);
    return withGreekPack(store.session, pack, {
      label: builtIn ? "" : pack.metadata.name,
      builtIn,
    });
  };
  return {
    activePack: () => /** @type {LibraryPack} */ (store.session.packs[0]),
    greece: () => store.session.library.greece,
    presetCount: () => store.session.presets.length,
    // The project stays; opening a project passes its own, checked against the new library.
    install: (pack, _adapted, project = store.project) =>
      store.apply({ type: "replaceSession", session: sessionWith(pack), project }),
    // A blank project in the new factor year comes with the new session; the page is redrawn.
    switchProject: (pack) => store.apply({ type: "replaceSession", session: sessionWith(pack) }),
    projectIsBlank: () =>
      canonicalJson(store.project) === canonicalJson(store.blank(store.session)),
    onRender: (draw) => store.subscribe("libraryPanel", ({ full }) => full && draw()),
  };
}
