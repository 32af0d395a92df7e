// The library panel's view of the estimator: the active library as the session holds it, and
// the ways to install another one.

import { blank, setState, state } from "../estimator/state.js";
import { builtInLibrary, greekPack, library, presets, useLibrary } from "../estimator/session.js";
import { registerRenderStep, render } from "../frame/render.js";
import { BUILT_IN_GREEK_PACK } from "./annual-library.js";
import { canonicalJson, sameLibrary } from "./canonical-form.js";

/** @typedef {import("./library-panel.js").LibraryPage} LibraryPage */

/** @returns {LibraryPage} */
export function estimatorLibraryPage() {
  /** @type {LibraryPage["install"]} */
  const install = (pack, adapted) =>
    useLibrary(adapted, {
      name: pack.metadata.name,
      builtIn: sameLibrary(pack, BUILT_IN_GREEK_PACK),
      pack,
    });
  return {
    activePack: () => greekPack,
    greece: () => library.greece,
    presetCount: () => presets.length,
    builtIn: () => builtInLibrary,
    install,
    switchProject(pack, adapted) {
      install(pack, adapted);
      setState(blank());
      render();
    },
    projectIsBlank: () => canonicalJson(state) === canonicalJson(blank()),
    onRender: (draw) => registerRenderStep("libraryPanel", draw),
  };
}
