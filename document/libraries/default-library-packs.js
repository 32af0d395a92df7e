// The built-in reference library set, in the order the adapter expects: Greek, ADEME, EU, UK.
// Frozen so that no caller can change the reference data; callers that edit a pack work on a copy.

import { deepFreeze } from "../common/deep-freeze.js";
import { ADEME_PACK } from "./ademe-pack.js";
import { EU_PACK } from "./eu-pack.js";
import { GREEK_2025_PACK } from "./greek-2025-pack.js";
import { UK_PACK } from "./uk-pack.js";

/** @typedef {import("./library-pack.js").LibraryPack} LibraryPack */

/** @type {readonly LibraryPack[]} */
export const DEFAULT_LIBRARY_PACKS = deepFreeze([GREEK_2025_PACK, ADEME_PACK, EU_PACK, UK_PACK]);
