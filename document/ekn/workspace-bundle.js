// The saved form of the whole workspace (inside the project file or as a separate draft file)
// and its parser. Saved factors are never applied: a file records the factors it was made with
// and is refused when this application would calculate with others.

import { fail } from "./code-failure.js";
import { draftHasWork } from "./draft-forms.js";
import { validateDraft } from "./draft-validation.js";
import { sameOwner, validateIdentity } from "./owner-identity.js";
import { RULESET } from "./ruleset.js";
import { isObject } from "./source-checks.js";
import { LIMITS } from "./workspace-limits.js";

/**
 * @typedef {import("./draft-forms.js").Draft} Draft
 * @typedef {import("./draft-forms.js").Installation} Installation
 * @typedef {import("./draft-validation.js").ExportInputEntry} ExportInputEntry
 * @typedef {import("./owner-identity.js").Identity} Identity
 * @typedef {import("./factor-lookups.js").FactorLookups} FactorLookups
 *
 * @typedef {object} ParsedBundle
 * @property {19 | 20} active
 * @property {Identity} identity
 * @property {{ 19: Draft, 20: Draft }} drafts
 * @property {Draft[]} otherPermits
 * @property {Installation[]} sites
 * @property {Map<Draft, ExportInputEntry[]>} exportInputs per parsed draft
 */

export const BUNDLE_VERSION = "ekn-workspace-draft-5";
const VERSIONS = Object.freeze([
  BUNDLE_VERSION,
  "ekn-workspace-draft-4",
  "ekn-workspace-draft-3",
  "ekn-workspace-draft-2",
  "ekn-workspace-draft-1",
]);
const INSTALLATION_FIELDS = Object.freeze(["id", "name", "address", "country"]);

/**
 * The factors a saved workspace records for `year`: a copy, so that nothing done to a saved
 * object reaches the built-in packs.
 * @param {FactorLookups} lookups
 * @param {number} year
 */
export function factorSnapshot(lookups, year) {
  return { year, ruleset: RULESET, pack: JSON.parse(JSON.stringify(lookups.factorPack(year))) };
}

/**
 * @param {unknown} value
 * @returns {Installation[]}
 */
function validateInstallations(value) {
  if (!Array.isArray(value) || value.length > LIMITS.installations) fail("boundary schema");
  /** @type {Set<string>} */
  const ids = new Set();
  return value.map((entry) => {
    if (!isObject(entry)) fail("installation");
    /** @type {Record<string, string>} */
    const site = {};
    for (const key of INSTALLATION_FIELDS) {
      const field = entry[key];
      if (typeof field !== "string" || field.length > LIMITS.formText) fail("installation");
      site[key] = field;
    }
    const valid =
      site.id !== "" &&
      !ids.has(site.id) &&
      (site.country === "GR" || site.country === "outside-GR");
    if (!valid) fail("installation");
    ids.add(site.id);
    return /** @type {Installation} */ (site);
  });
}

/**
 * The owner of a first-version file, which kept the organisation in each draft.
 * @param {Record<string, any>} saved
 * @param {Record<string, any>} drafts the saved drafts by article
 * @param {Draft[]} parsed the parsed drafts, Article 19 first
 * @param {19 | 20} active
 * @returns {Identity}
 */
function legacyIdentity(saved, drafts, parsed, active) {
  /** @param {Record<string, any>} draft */
  const ownerOf = (draft) =>
    validateIdentity({
      org: draft.org,
      year: typeof draft.year === "number" ? String(draft.year) : draft.year,
      taxId: draft.taxId,
      registeredOffice: "",
      kad: "",
    });
  const withWork = [19, 20].filter((_, at) => draftHasWork(parsed[at]));
  const identity = ownerOf(drafts[withWork[0] ?? active]);
  for (const article of withWork) {
    if (!sameOwner(ownerOf(drafts[article]), identity)) fail("legacy-owner-conflict");
  }
  return identity;
}

/**
 * @param {unknown} saved
 * @param {FactorLookups} lookups
 * @returns {ParsedBundle}
 */
export function parseBundle(saved, lookups) {
  if (!isObject(saved) || !VERSIONS.includes(saved.version)) fail("version");
  const active = saved.active;
  if (active !== 19 && active !== 20) fail("version");
  const current = saved.version === BUNDLE_VERSION;
  const drafts = saved.drafts;
  if (!isObject(drafts)) fail("schema");
  /** @type {Map<Draft, ExportInputEntry[]>} */
  const exportInputs = new Map();
  /**
   * @param {unknown} value
   * @param {19 | 20} article
   */
  const read = (value, article) => {
    const { draft, exportInputs: entries } = validateDraft(value, article, current);
    exportInputs.set(draft, entries);
    return draft;
  };
  const draft19 = read(drafts["19"], 19);
  const draft20 = read(drafts["20"], 20);

  /** @type {Draft[]} */
  let otherPermits = [];
  /** @type {Installation[]} */
  let sites = [];
  if (current) {
    const others = saved.otherPermits;
    if (!Array.isArray(others) || others.length > LIMITS.permitDrafts - 1) fail("boundary schema");
    otherPermits = others.map((value) => read(value, 19));
    sites = validateInstallations(saved.sites);
  }

  const identity =
    saved.version === "ekn-workspace-draft-1"
      ? legacyIdentity(saved, drafts, [draft19, draft20], active)
      : validateIdentity(saved.identity);
  if (saved.factorSnapshot !== undefined) {
    const expected = JSON.stringify(factorSnapshot(lookups, Number(identity.year)));
    if (JSON.stringify(saved.factorSnapshot) !== expected) fail("factor-snapshot-mismatch");
  }
  return {
    active,
    identity,
    drafts: { 19: draft19, 20: draft20 },
    otherPermits,
    sites,
    exportInputs,
  };
}
