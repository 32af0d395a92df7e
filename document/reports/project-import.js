// Preparing an opened project: the Greek library it was calculated with is validated and turned
// into a candidate session beside the open one, the file's library snapshot must be exactly
// what that library produces, and the project is validated under it. Nothing of the open
// session, project or library list is touched: accepting the file swaps the candidate in whole.

import { isRecord } from "../common/records.js";
import { withGreekPack } from "../estimator/session.js";
import { validateAnnualLibrary } from "../libraries/annual-library.js";
import { canonicalJson, sameLibrary } from "../libraries/canonical-form.js";
import { DEFAULT_LIBRARY_PACKS } from "../libraries/default-library-packs.js";
import { librarySnapshot, SNAPSHOT_KEYS } from "./project-bundle.js";
import { validate } from "./project-validate.js";

/** @typedef {import("../estimator/session.js").Session} Session */
/** @typedef {import("../estimator/inventory.js").InventoryState} InventoryState */
/** @typedef {import("../libraries/library-pack.js").LibraryPack} LibraryPack */

/** The one version that carries its own libraries and whose snapshot keys are all required. */
const LIBRARY_VERSION = "0.12.0-library";
/** The version whose snapshot keys are checked where present. */
const PARTIAL_SNAPSHOT_VERSION = "0.10.0-vs";

/**
 * @typedef {object} PreparedProject
 * @property {LibraryPack} pack the Greek annual library to install
 * @property {Readonly<Session>} session the candidate session with that library
 * @property {InventoryState} state the normalised project
 */

/**
 * @param {unknown} condition
 * @param {string} message
 * @returns {asserts condition}
 */
function need(condition, message) {
  if (!condition) throw new Error(message);
}

/**
 * The Greek pack a saved project opens with.
 * @param {Record<string, unknown>} saved
 * @returns {unknown}
 */
function projectPack(saved) {
  if (saved.version !== LIBRARY_VERSION) return DEFAULT_LIBRARY_PACKS[0];
  const packs = saved.factorLibraries;
  need(
    Array.isArray(packs) && packs.length === 4 && packs.every(isRecord),
    "Missing project library snapshot",
  );
  need(
    [1, 2, 3].every((i) => sameLibrary(packs[i], DEFAULT_LIBRARY_PACKS[i])),
    "Unsupported international library snapshot",
  );
  return packs[0];
}

/**
 * @param {unknown} saved the parsed project file
 * @param {Readonly<Session>} live the open session (its kernel and international packs are kept)
 * @returns {PreparedProject}
 */
export function prepareProjectImport(saved, live) {
  need(isRecord(saved), "version");
  const candidate = projectPack(saved);
  // The full annual validation; the candidate session then adapts it like an install would.
  validateAnnualLibrary(candidate);
  const pack = /** @type {LibraryPack} */ (candidate);
  const builtIn = sameLibrary(pack, DEFAULT_LIBRARY_PACKS[0]);
  const session = withGreekPack(live, pack, {
    label: builtIn ? "" : String(pack.metadata.name),
    builtIn,
  });
  if (saved.version === LIBRARY_VERSION || saved.version === PARTIAL_SNAPSHOT_VERSION) {
    const produced = /** @type {Record<string, unknown>} */ (librarySnapshot(session));
    for (const key of SNAPSHOT_KEYS) {
      if (saved.version !== LIBRARY_VERSION && !Object.hasOwn(saved, key)) continue;
      need(
        canonicalJson(saved[key]) === canonicalJson(produced[key]),
        "Project library mismatch: " + key,
      );
    }
  }
  return {
    pack: /** @type {LibraryPack} */ (session.packs[0]),
    session,
    state: validate(saved, session),
  };
}
