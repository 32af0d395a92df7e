// The library manager: the active Greek annual library and the session list of known libraries.
// It owns no page state of its own beyond that list: the active library lives in the session it
// installs into, and the project, the confirmation question and the redraw are handed in, so the
// same manager serves the library panel, the catalogue intake and the opening of a project.

import { BUILT_IN_GREEK_PACK, validateAnnualLibrary } from "./annual-library.js";
import { canonicalJson, frozenLibrary } from "./canonical-form.js";
import { requireFactor } from "./library-failure.js";

/** @typedef {import("./library-pack.js").LibraryPack} LibraryPack */
/** @typedef {import("./library-adapter.js").CalculationInterface} CalculationInterface */

/** The most libraries a session lists, the built-in one included. */
export const MAX_SESSION_LIBRARIES = 30;

/** @typedef {{en: string, el: string}} Bilingual */

/**
 * What the manager works on; supplied by the page (or by a test).
 * @typedef {object} LibraryManagerEnvironment
 * @property {() => LibraryPack} activePack the library the session calculates with
 * @property {(pack: LibraryPack, adapted: CalculationInterface, project?: unknown) => void} install
 *   makes a validated library the active factor set, with the open project or the given one
 * @property {(pack: LibraryPack, adapted: CalculationInterface) => void} switchProject makes a
 *   validated library active together with a blank project in its factor year, as one change,
 *   and redraws the whole page
 * @property {() => boolean} projectIsBlank whether the open project equals a blank one
 * @property {(message: Bilingual, actionLabel: Bilingual) => Promise<boolean>} confirm
 * @property {() => void} redrawPanel
 * @property {(en: string, el: string) => void} report the outcome for the panel's status line,
 *   in both languages so that it follows a language switch
 */

/**
 * @typedef {object} LibraryManager
 * @property {() => LibraryPack} activeGreekLibrary
 * @property {() => readonly LibraryPack[]} sessionLibraries
 * @property {(pack: unknown, project?: unknown) => CalculationInterface} applyGreekLibrary
 *   validates and installs; the project stays unless one is given
 * @property {() => boolean} isReferenceLibrary
 * @property {(pack: LibraryPack) => number} rememberLibrary
 * @property {(pack: unknown) => Promise<boolean>} selectAnnualLibrary whether it switched
 * @property {(packs: unknown) => number} addPacks
 */

/**
 * @param {LibraryManagerEnvironment} env
 * @returns {LibraryManager}
 */
export function createLibraryManager(env) {
  const builtIn = frozenLibrary(BUILT_IN_GREEK_PACK);
  // Each listed pack is frozen, so its canonical text is computed once and cached.
  /** @type {LibraryPack[]} */
  const session = [builtIn];

  /** @param {unknown} pack */
  const listedAt = (pack) => {
    const text = canonicalJson(pack);
    return session.findIndex((listed) => canonicalJson(listed) === text);
  };

  /** @param {LibraryPack} pack */
  function rememberLibrary(pack) {
    const at = listedAt(pack);
    if (at >= 0) return at;
    if (session.length >= MAX_SESSION_LIBRARIES) session.splice(1, 1);
    session.push(/** @type {LibraryPack} */ (frozenLibrary(pack)));
    return session.length - 1;
  }

  /**
   * @param {unknown} pack
   * @param {unknown} [project]
   */
  function applyGreekLibrary(pack, project) {
    const adapted = validateAnnualLibrary(pack);
    const kept = /** @type {LibraryPack} */ (frozenLibrary(pack));
    if (project === undefined) env.install(kept, adapted);
    else env.install(kept, adapted, project);
    return adapted;
  }

  /** @param {unknown} pack */
  function checkRoom(pack) {
    requireFactor(
      session.length < MAX_SESSION_LIBRARIES || listedAt(pack) >= 0,
      "Session library limit reached; reload the application after saving your work",
    );
  }

  /** @param {unknown} candidate */
  async function selectAnnualLibrary(candidate) {
    const adapted = validateAnnualLibrary(candidate);
    const pack = /** @type {LibraryPack} */ (frozenLibrary(candidate));
    if (canonicalJson(pack) === canonicalJson(env.activePack())) {
      env.redrawPanel();
      env.report("This library is already active.", "Η βιβλιοθήκη είναι ήδη ενεργή.");
      return false;
    }
    checkRoom(pack);
    if (!env.projectIsBlank()) {
      const accepted = await env.confirm(
        {
          en: "Changing the library starts a new project. Save the current project first. Continue?",
          el: "Η αλλαγή βιβλιοθήκης ξεκινά νέο έργο. Αποθηκεύστε πρώτα το τρέχον έργο. Συνέχεια;",
        },
        { en: "Change library", el: "Αλλαγή βιβλιοθήκης" },
      );
      if (!accepted) {
        env.redrawPanel();
        env.report("", "");
        return false;
      }
      // the catalogue may have filled the list while the question was open
      checkRoom(pack);
    }
    // listed first, so that the redraw of the switch already shows it in the selector, and
    // taken off the list again if the switch fails
    const listed = listedAt(pack) >= 0;
    const at = rememberLibrary(pack);
    try {
      env.switchProject(pack, adapted);
    } catch (failure) {
      if (!listed) session.splice(at, 1);
      throw failure;
    }
    env.report("Library activated.", "Η βιβλιοθήκη ενεργοποιήθηκε.");
    return true;
  }

  /** @param {unknown} packs */
  function addPacks(packs) {
    requireFactor(Array.isArray(packs) && packs.length <= MAX_SESSION_LIBRARIES, "Invalid catalog");
    let added = 0;
    try {
      for (const pack of packs) {
        // A listed pack passed this validation when it was listed, and equal packs give the
        // same verdict: the cache's packs come twice at start (cache read, then download).
        if (listedAt(pack) >= 0) continue;
        validateAnnualLibrary(pack);
        if (session.length < MAX_SESSION_LIBRARIES) {
          session.push(/** @type {LibraryPack} */ (frozenLibrary(pack)));
          added += 1;
        }
      }
    } finally {
      env.redrawPanel();
    }
    return added;
  }

  return {
    activeGreekLibrary: () => env.activePack(),
    sessionLibraries: () => [...session],
    applyGreekLibrary,
    isReferenceLibrary: () => canonicalJson(env.activePack()) === canonicalJson(builtIn),
    rememberLibrary,
    selectAnnualLibrary,
    addPacks,
  };
}
