// The climate-law workspace without its drawing: the drafts and who owns them, every change the
// screens ask for, the calculation, the confirmations that lapse when what they confirmed
// changes, persistence and the separate draft file. Collaborators (the general project, the save
// routine, the confirmation dialog, the clock) are passed in, so all of it runs without a page.

import { CATEGORIES } from "./categories.js";
import { fail, isCodeFailure } from "./code-failure.js";
import { assessmentSnapshot, reviewContext, scopeContext } from "./confirmation-contexts.js";
import { calculateDraft, linkPermit } from "./draft-calculation.js";
import { decimalEntry } from "./decimal-entry.js";
import { draftProgress } from "./draft-progress.js";
import {
  ADJUSTMENT_KINDS,
  DRAFT_TEXT_FIELDS,
  GAS_FIELDS,
  LINK_FIELDS,
  PROGRESS_FIELDS,
  SOURCE_TEXT_FIELDS,
  blankAdjustment,
  blankDraft,
  blankGas,
  blankInstallation,
  blankSource,
  blankSpecial,
  blankUncertainty,
  copyDraft,
  copyForm,
  draftHasWork,
} from "./draft-forms.js";
import { EXPORT_INPUT_KEYS } from "./export-input-keys.js";
import { adjustmentFingerprint } from "./export-fingerprint.js";
import { buildExportInput } from "./export-input.js";
import { exportSnapshot } from "./export-snapshot.js";
import { createFactorLookups } from "./factor-lookups.js";
import { fileText } from "./file-text.js";
import { linkedBudget } from "./linked-budget.js";
import { sameIdentity, sameOwner, validateIdentity } from "./owner-identity.js";
import { activityCandidate, isUsableCandidate } from "./transfer-candidate.js";
import { allocationState } from "./transfer-state.js";
import {
  commonBlockComplete,
  linkedSource,
  overlapsManual,
  permitAllowsTransfer,
  transferOptions,
  usedElsewhere,
} from "./transfer-options.js";
import { readUncertainty } from "./uncertainty-assessment.js";
import { summarizeUncertainty, uncertaintyWeight } from "./uncertainty-indicators.js";
import { BUNDLE_VERSION, factorSnapshot, parseBundle } from "./workspace-bundle.js";
import { idMaker } from "./workspace-ids.js";
import { LIMITS } from "./workspace-limits.js";
import { MESSAGES, transferredMessage } from "./workspace-messages.js";

/**
 * @typedef {import("./draft-forms.js").Draft} Draft
 * @typedef {import("./draft-forms.js").SourceForm} SourceForm
 * @typedef {import("./draft-forms.js").Installation} Installation
 * @typedef {import("./draft-forms.js").AdjustmentForm} AdjustmentForm
 * @typedef {import("./draft-forms.js").UncertaintyRecord} UncertaintyRecord
 * @typedef {import("./owner-identity.js").Identity} Identity
 * @typedef {import("./workspace-bundle.js").ParsedBundle} ParsedBundle
 * @typedef {import("./workspace-messages.js").Message} Message
 * @typedef {import("./draft-calculation.js").DraftCalculation} DraftCalculation
 * @typedef {import("./export-snapshot.js").ExportExtra} ExportExtra
 * @typedef {import("./export-snapshot.js").ProgressConfirmation} ProgressConfirmation
 * @typedef {import("./transfer-options.js").CommonBlock} CommonBlock
 *
 * @typedef {object} Collaborators
 * @property {Record<string, any>} libraryPack the built-in 2025 Greek library pack
 * @property {(name: string, data: string, type: string, options?: Record<string, unknown>) => Promise<boolean>} download
 * @property {(message: string, action: string) => Promise<boolean>} confirmProject
 * @property {() => unknown} generalIdentity
 * @property {() => boolean} generalBlank
 * @property {(identity: Identity) => boolean} adoptIdentity
 * @property {() => { boundary: unknown, rows: unknown[] }} generalActivities
 * @property {(en: string, el: string) => string} translate picks the interface language
 * @property {() => number} [now] milliseconds, for IDs
 *
 * @typedef {object} ExportState
 * @property {Map<string, ExportExtra>} extras
 * @property {unknown} templateFile the chosen workbook file; never saved
 * @property {boolean} busy
 * @property {string | null} progressContext
 * @property {ProgressConfirmation} confirmation
 * @property {Message | null} status
 *
 * @typedef {object} WorkspaceState
 * @property {{ 19: Draft, 20: Draft }} drafts the active Article 19 permit draft and Article 20
 * @property {Draft[]} otherPermits
 * @property {Installation[]} sites
 * @property {19 | 20} active
 * @property {string} step
 * @property {Identity | null} owner
 * @property {boolean} conflict
 * @property {Message | null} status
 */

export const DRAFT_FILE_NAME = "carbon-footprint-ekn-draft.json";

/** @returns {ProgressConfirmation} */
const blankConfirmation = () => ({
  comparable: false,
  recalculated: "",
  templateWarningAccepted: false,
});

/**
 * @param {Identity | null} owner
 * @returns {WorkspaceState}
 */
function blankState(owner) {
  return {
    drafts: { 19: blankDraft(19), 20: blankDraft(20) },
    otherPermits: [],
    sites: [],
    active: 19,
    step: "identity",
    owner,
    conflict: false,
    status: null,
  };
}

/**
 * @param {unknown} value
 * @returns {string}
 */
function formText(value) {
  if (typeof value !== "string" || value.length > LIMITS.formText) fail("field");
  return value;
}

/**
 * @param {Collaborators} collaborators
 */
export function createEknWorkspace(collaborators) {
  const {
    libraryPack,
    download,
    confirmProject,
    generalIdentity,
    generalBlank,
    adoptIdentity,
    generalActivities,
    translate,
  } = collaborators;
  const lookups = createFactorLookups(libraryPack);
  const nextId = idMaker(collaborators.now ?? Date.now);
  let state = blankState(null);
  /** @type {WeakMap<Draft, ExportState>} */
  let exportStates = new WeakMap();
  /** @type {WeakMap<Draft, string>} */
  let reviewContexts = new WeakMap();
  /** @type {string | null} */
  let identityFailure = null;

  /** @param {Message} text */
  const say = (text) => translate(text.en, text.el);

  // ---- Ownership ------------------------------------------------------------------------

  const allDrafts = () => [state.drafts[19], ...state.otherPermits, state.drafts[20]];

  function hasWork() {
    return (
      draftHasWork(state.drafts[19]) ||
      draftHasWork(state.drafts[20]) ||
      state.otherPermits.length > 0 ||
      state.sites.length > 0
    );
  }

  /** @returns {Identity | null} the live identity, null when the general one is invalid */
  function liveIdentity() {
    try {
      identityFailure = null;
      return validateIdentity(generalIdentity());
    } catch (error) {
      if (!isCodeFailure(error)) throw error;
      identityFailure = error.code;
      return null;
    }
  }

  /**
   * Adopts the live identity unless EKN work of another owner exists. Changes no draft.
   * @returns {boolean} whether the workspace may work: an owner and no conflict
   */
  function synchronise() {
    const live = liveIdentity();
    if (live === null) return false;
    if (state.owner === null || !hasWork() || sameOwner(live, state.owner)) {
      state.owner = live;
      state.conflict = false;
    } else {
      state.conflict = true;
    }
    return !state.conflict;
  }

  /** @returns {Identity} */
  function requireOwner() {
    if (!synchronise())
      fail(state.conflict ? "organisation-conflict" : (identityFailure ?? "identity"));
    return /** @type {Identity} */ (state.owner);
  }

  const activeDraft = () => state.drafts[state.active];

  /** @param {Draft} draft */
  const articleDrafts = (draft) =>
    draft.article === 19 ? [state.drafts[19], ...state.otherPermits] : [state.drafts[20]];

  /**
   * Every edit: the owner must be the live one, and the status line clears.
   * @template T
   * @param {() => T} change
   * @returns {T}
   */
  function edit(change) {
    requireOwner();
    state.status = null;
    return change();
  }

  // ---- Lookups and calculation -------------------------------------------------------------

  /**
   * Transfer candidates of the general activities, by activity ID in general row order.
   * @param {Identity} owner
   * @returns {Map<string, unknown>}
   */
  function candidates(owner) {
    const year = Number(owner.year);
    const { boundary, rows } = generalActivities();
    /** @type {Map<string, Set<string>>} */
    const fuels = new Map();
    const fuelAvailable = (/** @type {string} */ fuel, /** @type {string} */ category) => {
      let offered = fuels.get(category);
      if (!offered) {
        offered = new Set(lookups.fuels(year, category).map((entry) => entry.id));
        fuels.set(category, offered);
      }
      return offered.has(fuel);
    };
    const suppliers = new Set(lookups.suppliers(year).map((entry) => entry.id));
    /** @type {Map<string, unknown>} */
    const found = new Map();
    for (const row of rows) {
      const candidate = activityCandidate(row, year, boundary, fuelAvailable, (supplier) =>
        suppliers.has(supplier),
      );
      if (candidate) found.set(candidate.id, candidate);
    }
    return found;
  }

  /**
   * The allocation state of every linked source of the draft.
   * @param {Draft} draft
   * @param {Map<string, unknown>} found
   * @returns {Map<SourceForm, string>}
   */
  function linkStates(draft, found) {
    /** @type {Map<SourceForm, string>} */
    const states = new Map();
    const permit = linkPermit(draft);
    for (const source of draft.rows) {
      if (source.linkedId === "") continue;
      states.set(source, allocationState(source, found.get(source.linkedId), permit));
    }
    return states;
  }

  /**
   * What the adjustment review confirmed, now.
   * @param {Draft} draft
   * @param {Identity} owner
   * @param {Map<SourceForm, string>} states
   */
  const currentReviewContext = (draft, owner, states) =>
    reviewContext(
      draft,
      owner,
      state.sites,
      [...states].map(([source, linkState]) => [source.linkedId, linkState]),
    );

  /** @param {Draft} draft */
  function clearReview(draft) {
    draft.adjustmentsConfirmed = false;
    reviewContexts.delete(draft);
  }

  /**
   * Withdraws the adjustment review when what it confirmed changed.
   * @param {Draft} draft
   * @param {Identity} owner
   * @param {Map<SourceForm, string>} states
   */
  function recheckReview(draft, owner, states) {
    if (!draft.adjustmentsConfirmed) return;
    const context = currentReviewContext(draft, owner, states);
    if (reviewContexts.get(draft) === context) return;
    clearReview(draft);
    for (const adjustment of draft.adjustmentRecords) adjustment.noDoubleCount = false;
  }

  /**
   * @param {19 | 20} [article] the active article by default
   * @returns {DraftCalculation}
   */
  function calculate(article = state.active) {
    const owner = requireOwner();
    const draft = state.drafts[article];
    const found = candidates(owner);
    const states = linkStates(draft, found);
    recheckReview(draft, owner, states);
    return calculateDraft(draft, {
      owner,
      lookups,
      sites: state.sites,
      articleDrafts: articleDrafts(draft),
      candidates: found,
      linkStates: states,
    });
  }

  // ---- Drafts, steps and permits ----------------------------------------------------------

  /** @param {19 | 20} article */
  function chooseArticle(article) {
    state.active = article;
    state.step = "identity";
  }

  /** @param {string} step */
  function chooseStep(step) {
    state.step = step;
  }

  /**
   * @param {string} key a plain draft field
   * @param {string} value
   */
  function setDraftField(key, value) {
    edit(() => {
      if (!DRAFT_TEXT_FIELDS.some(([field]) => field === key)) fail("field");
      activeDraft()[key] = formText(value);
    });
  }

  /**
   * @param {string} category
   * @param {"status" | "evidence"} key
   * @param {string} value
   */
  function setCoverage(category, key, value) {
    edit(() => {
      const entry = activeDraft().coverage[category];
      if (!entry || (key !== "status" && key !== "evidence")) fail("coverage");
      if (key === "status" && !["unknown", "recorded", "na"].includes(value)) fail("coverage");
      entry[key] = formText(value);
    });
  }

  /**
   * @param {string} key
   * @param {string} value
   */
  function setProgress(key, value) {
    edit(() => {
      if (!PROGRESS_FIELDS.includes(key)) fail("progress field");
      activeDraft().progress[key] = formText(value);
    });
  }

  const permitCount = () => 1 + state.otherPermits.length;

  /** @returns {boolean} false at the limit */
  function addPermit() {
    return edit(() => {
      if (permitCount() >= LIMITS.permitDrafts) return false;
      state.otherPermits.push(state.drafts[19]);
      state.drafts[19] = blankDraft(19);
      state.step = "identity";
      return true;
    });
  }

  /** @param {number} index position among the other permit drafts */
  function choosePermit(index) {
    edit(() => {
      const chosen = state.otherPermits[index];
      if (!chosen) return;
      state.otherPermits[index] = state.drafts[19];
      state.drafts[19] = chosen;
      state.active = 19;
      state.step = "identity";
    });
  }

  /** @returns {Promise<boolean>} whether the active permit draft was removed */
  async function removePermit() {
    requireOwner();
    const draft = state.drafts[19];
    if (state.otherPermits.length === 0) return false;
    const accepted = await confirmProject(say(MESSAGES.deletePermit), say(MESSAGES.delete));
    if (
      !accepted ||
      !synchronise() ||
      state.drafts[19] !== draft ||
      state.otherPermits.length === 0
    ) {
      return false;
    }
    state.drafts[19] = /** @type {Draft} */ (state.otherPermits.shift());
    state.status = null;
    state.step = "identity";
    return true;
  }

  // ---- Installations ----------------------------------------------------------------------

  /**
   * A source moved to another installation, or whose installation changed, is reviewed again.
   * @param {Draft} draft
   * @param {SourceForm} source
   */
  function resetBoundary(draft, source) {
    source.boundary = "review";
    source.boundaryEvidence = "";
    draft.coverage[source.category].status = "unknown";
  }

  /** @returns {Installation | null} null at the limit */
  function addInstallation() {
    return edit(() => {
      if (state.sites.length >= LIMITS.installations) return null;
      const site = blankInstallation(nextId("site"));
      state.sites.push(site);
      return site;
    });
  }

  /**
   * @param {string} id
   * @param {"name" | "address" | "country"} key
   * @param {string} value
   */
  function setInstallationField(id, key, value) {
    edit(() => {
      const site = state.sites.find((entry) => entry.id === id);
      if (!site || !["name", "address", "country"].includes(key)) fail("installation");
      if (key === "country" && value !== "GR" && value !== "outside-GR") fail("installation");
      site[key] = formText(value);
      for (const draft of allDrafts()) {
        for (const source of draft.rows) if (source.siteId === id) resetBoundary(draft, source);
      }
    });
  }

  /** @param {string} id */
  const installationInUse = (id) =>
    allDrafts().some((draft) => draft.rows.some((source) => source.siteId === id));

  /**
   * @param {string} id
   * @returns {Promise<boolean>}
   */
  async function removeInstallation(id) {
    requireOwner();
    if (installationInUse(id)) {
      state.status = MESSAGES.installationInUse;
      return false;
    }
    const accepted = await confirmProject(say(MESSAGES.removeInstallation), say(MESSAGES.remove));
    if (!accepted || !synchronise()) return false;
    if (installationInUse(id)) {
      state.status = MESSAGES.installationInUse;
      return false;
    }
    const at = state.sites.findIndex((entry) => entry.id === id);
    if (at < 0) return false;
    state.sites.splice(at, 1);
    state.status = null;
    return true;
  }

  // ---- Sources -----------------------------------------------------------------------------

  /** @param {string} id */
  function sourceOf(id) {
    const source = activeDraft().rows.find((entry) => entry.id === id);
    return source ?? fail("row");
  }

  /**
   * @param {string} category
   * @returns {SourceForm | null} null at the limit
   */
  function addSource(category) {
    return edit(() => {
      if (!CATEGORIES.includes(category)) fail("row");
      const draft = activeDraft();
      if (draft.rows.length >= LIMITS.sources) return null;
      const source = blankSource(nextId("source"), category);
      draft.rows.push(source);
      return source;
    });
  }

  /** Fields a linked source takes from the general inventory and never edits here. */
  const LINKED_READ_ONLY = Object.freeze(["amount", "unit", "fuel", "supplier", "energyType"]);

  /**
   * @param {string} id
   * @param {string} key
   * @param {string} value
   */
  function setSourceField(id, key, value) {
    edit(() => {
      const source = sourceOf(id);
      const readOnly = source.linkedId !== "" && LINKED_READ_ONLY.includes(key);
      if (!SOURCE_TEXT_FIELDS.includes(key) || LINK_FIELDS.includes(key) || readOnly)
        fail("row field");
      source[key] = formText(value);
    });
  }

  /**
   * @param {string} sourceId
   * @param {string} siteId empty for none
   */
  function assignInstallation(sourceId, siteId) {
    edit(() => {
      const source = sourceOf(sourceId);
      if (source.allocated === "yes") fail("invalid allocation");
      if (siteId !== "" && !state.sites.some((entry) => entry.id === siteId)) fail("installation");
      source.siteId = siteId;
      resetBoundary(activeDraft(), source);
    });
  }

  /**
   * @param {string} id
   * @param {string} key a special-form field other than the gas list
   * @param {string | boolean} value
   */
  function setSpecialField(id, key, value) {
    edit(() => {
      const special = sourceOf(id).special ?? fail("special-data");
      const blank = /** @type {Record<string, unknown>} */ (blankSpecial());
      if (key === "gases" || !Object.hasOwn(blank, key)) fail("special-field");
      if (typeof blank[key] === "boolean") {
        if (typeof value !== "boolean") fail("special-field");
        special[key] = value;
      } else {
        special[key] = formText(value);
      }
    });
  }

  /**
   * @param {string} id
   * @returns {boolean} false at the limit
   */
  function addGas(id) {
    return edit(() => {
      const special = sourceOf(id).special ?? fail("special-data");
      if (special.gases.length >= LIMITS.gases) return false;
      special.gases.push(blankGas());
      return true;
    });
  }

  /**
   * @param {string} id
   * @param {number} index
   * @param {string} key
   * @param {string} value
   */
  function setGasField(id, index, key, value) {
    edit(() => {
      const gas = (sourceOf(id).special ?? fail("special-data")).gases[index];
      if (!gas || !GAS_FIELDS.includes(key)) fail("gas-field");
      if (key === "group" && !["hfc", "pfc", "sf6", "nf3"].includes(value)) fail("gas-group");
      /** @type {Record<string, string>} */ (gas)[key] = formText(value);
    });
  }

  /**
   * @param {string} id
   * @param {number} index
   */
  function removeGas(id, index) {
    edit(() => {
      const special = sourceOf(id).special ?? fail("special-data");
      if (index >= 0 && index < special.gases.length) special.gases.splice(index, 1);
    });
  }

  /**
   * @param {Draft} draft
   * @param {string} id
   */
  function dropSource(draft, id) {
    draft.rows = draft.rows.filter((source) => source.id !== id);
    draft.uncertainty = draft.uncertainty.filter((record) => record.id !== `source:${id}`);
    exportState(draft).extras.delete(id);
  }

  /**
   * @param {string} id
   * @returns {Promise<boolean>}
   */
  async function removeSource(id) {
    requireOwner();
    const draft = activeDraft();
    sourceOf(id);
    const accepted = await confirmProject(say(MESSAGES.removeSource), say(MESSAGES.remove));
    if (!accepted || !synchronise() || activeDraft() !== draft) return false;
    if (!draft.rows.some((source) => source.id === id)) return false;
    dropSource(draft, id);
    state.status = null;
    return true;
  }

  // ---- Transfers and allocations ------------------------------------------------------------

  function transferList() {
    const owner = requireOwner();
    const draft = activeDraft();
    return transferOptions(draft, articleDrafts(draft), candidates(owner).values());
  }

  /**
   * What a transfer was reviewed against: owner, profile and installations.
   * @param {Draft} draft
   */
  function transferContext(draft) {
    /** @type {Record<string, unknown>} */
    const profile = { ...draft };
    delete profile.rows;
    return JSON.stringify([state.owner, profile, state.sites]);
  }

  /**
   * Transfers the selected general activities whole. `read` gives the selection (activity ID and
   * the fingerprint shown) and the common block (null when not ticked), as the screen holds
   * them; it is read again after the confirmation.
   * @param {() => { selected: Array<{ id: string, fingerprint: string }>, common: CommonBlock | null }} read
   * @returns {Promise<boolean>} whether anything was transferred
   */
  async function transfer(read) {
    requireOwner();
    const draft = activeDraft();
    const before = read();
    if (before.selected.length === 0) {
      state.status = MESSAGES.selectActivity;
      return false;
    }
    if (before.common && !commonBlockComplete(draft, before.common, state.sites)) {
      state.status = MESSAGES.completeCommon;
      return false;
    }
    const context = transferContext(draft);
    const question = before.common ? MESSAGES.transferCommon : MESSAGES.transferPlain;
    const accepted = await confirmProject(say(question), say(MESSAGES.transfer));
    if (!accepted) return false;
    if (!synchronise() || activeDraft() !== draft) return false;
    if (draft.article === 19 && draft.permitId.trim() === "") return false;
    const after = read();
    if (JSON.stringify(after) !== JSON.stringify(before) || transferContext(draft) !== context) {
      state.status = MESSAGES.reviewAgain;
      return false;
    }
    const owner = /** @type {Identity} */ (state.owner);
    const found = candidates(owner);
    const peers = articleDrafts(draft);
    /** @type {import("./transfer-candidate.js").TransferCandidate[]} */
    const chosen = [];
    for (const { id, fingerprint } of before.selected) {
      const candidate = found.get(id);
      if (
        !isUsableCandidate(candidate) ||
        candidate.fingerprint !== fingerprint ||
        overlapsManual(draft, candidate)
      ) {
        state.status = MESSAGES.generalChanged;
        return false;
      }
      chosen.push(candidate);
    }
    if (
      !permitAllowsTransfer(draft, peers) ||
      chosen.some((candidate) => usedElsewhere(draft, peers, candidate.id))
    ) {
      state.status = MESSAGES.conflictingAllocation;
      return false;
    }
    // A transfer that is current already would only reset its confirmations.
    const options = transferOptions(draft, peers, found.values());
    const offered = new Set(
      options.filter((option) => option.selectable).map((option) => option.id),
    );
    if (chosen.some((candidate) => !offered.has(candidate.id))) {
      state.status = MESSAGES.generalChanged;
      return false;
    }
    const added = chosen.filter(
      (candidate) => !draft.rows.some((source) => source.id === `general-${candidate.id}`),
    ).length;
    if (draft.rows.length + added > LIMITS.sources) {
      state.status = MESSAGES.sourceLimit;
      return false;
    }
    const common = before.common;
    for (const candidate of chosen) {
      const id = `general-${candidate.id}`;
      const at = draft.rows.findIndex((source) => source.id === id);
      const previous = at >= 0 ? draft.rows[at] : null;
      const source = linkedSource(id, draft, candidate);
      if (previous) {
        source.label = previous.label;
        source.siteId = previous.siteId;
      }
      if (common) {
        if (state.sites.length > 0) source.siteId = common.siteId;
        source.country = "GR";
        source.ets = common.ets;
        source.boundary = "included";
        source.evidence = common.evidence;
        source.boundaryEvidence = common.boundaryEvidence;
      }
      if (previous) draft.rows[at] = source;
      else draft.rows.push(source);
      for (const record of draft.uncertainty) {
        if (record.id === `source:${id}`) record.snapshot = "";
      }
      draft.coverage[source.category].status = "unknown";
    }
    state.status = transferredMessage(chosen.length);
    return true;
  }

  /**
   * @param {{ candidateId: string, siteId: string, amount: string, evidence: string }} form
   * @returns {boolean} whether the allocation was accepted
   */
  function addAllocation(form) {
    return edit(() => {
      const owner = /** @type {Identity} */ (state.owner);
      const draft = activeDraft();
      const peers = articleDrafts(draft);
      const candidate = candidates(owner).get(form.candidateId);
      const site = state.sites.find((entry) => entry.id === form.siteId);
      const budget = linkedBudget(form.candidateId, candidate, peers);
      const accepted =
        isUsableCandidate(candidate) &&
        site !== undefined &&
        site.country === "GR" &&
        site.name.trim() !== "" &&
        site.address.trim() !== "" &&
        budget.status === "current" &&
        budget.full === 0 &&
        form.evidence.trim() !== "" &&
        draft.rows.length < LIMITS.sources &&
        permitAllowsTransfer(draft, peers) &&
        !overlapsManual(draft, candidate);
      if (!accepted) {
        state.status = MESSAGES.allocationRejected;
        return false;
      }
      const source = linkedSource(nextId("allocation"), draft, candidate, {
        amount: formText(form.amount),
        siteId: site.id,
        allocationEvidence: formText(form.evidence),
      });
      draft.rows.push(source);
      // The exact budget with the new share decides: positive, and within what remains.
      const after = linkedBudget(form.candidateId, candidate, peers);
      if (
        after.status !== "current" ||
        allocationState(source, candidate, linkPermit(draft)) !== "current"
      ) {
        draft.rows.pop();
        state.status = MESSAGES.allocationRejected;
        return false;
      }
      draft.coverage[source.category].status = "unknown";
      return true;
    });
  }

  // ---- Adjustments and the review ---------------------------------------------------------

  /** The adjustment kinds offered for the active draft, the first being a new one's kind. */
  function adjustmentKinds() {
    const draft = activeDraft();
    const kinds = ADJUSTMENT_KINDS[draft.article];
    const year = state.owner?.year;
    return draft.article === 20 && year === "2022"
      ? kinds.filter((kind) => kind !== "removal")
      : [...kinds];
  }

  /** @param {string} id */
  function adjustmentOf(id) {
    const adjustment = activeDraft().adjustmentRecords.find((entry) => entry.id === id);
    return adjustment ?? fail("adjustment kind or ID");
  }

  /** @returns {AdjustmentForm | null} null at the limit */
  function addAdjustment() {
    return edit(() => {
      const draft = activeDraft();
      if (draft.adjustmentRecords.length >= LIMITS.adjustments) return null;
      const adjustment = blankAdjustment(nextId("adjustment"), adjustmentKinds()[0]);
      draft.adjustmentRecords.push(adjustment);
      clearReview(draft);
      return adjustment;
    });
  }

  /**
   * @param {string} id
   * @param {keyof AdjustmentForm} key
   * @param {string | boolean} value
   */
  function setAdjustmentField(id, key, value) {
    edit(() => {
      const draft = activeDraft();
      const adjustment = adjustmentOf(id);
      if (key === "confirmed" || key === "noDoubleCount") {
        if (typeof value !== "boolean") fail("adjustment field");
        adjustment[key] = value;
      } else if (key === "kind") {
        if (typeof value !== "string" || !adjustmentKinds().includes(value)) {
          fail("adjustment kind or ID");
        }
        adjustment.kind = value;
        adjustment.amount = "";
        adjustment.confirmed = false;
        adjustment.noDoubleCount = false;
      } else if (key === "claimId" || key === "amount" || key === "evidence") {
        adjustment[key] = formText(value);
        adjustment.confirmed = false;
        adjustment.noDoubleCount = false;
      } else {
        fail("adjustment field");
      }
      clearReview(draft);
    });
  }

  /** @param {string} id */
  function removeAdjustment(id) {
    edit(() => {
      const draft = activeDraft();
      adjustmentOf(id);
      draft.adjustmentRecords = draft.adjustmentRecords.filter((entry) => entry.id !== id);
      draft.uncertainty = draft.uncertainty.filter((record) => record.id !== `adjustment:${id}`);
      exportState(draft).extras.delete(`adjustment:${id}`);
      clearReview(draft);
    });
  }

  /**
   * "All applicable adjustments reviewed (including none)".
   * @param {boolean} reviewed
   */
  function setAdjustmentReview(reviewed) {
    edit(() => {
      const owner = /** @type {Identity} */ (state.owner);
      const draft = activeDraft();
      if (!reviewed) {
        clearReview(draft);
        return;
      }
      draft.adjustmentsConfirmed = true;
      const states = linkStates(draft, candidates(owner));
      reviewContexts.set(draft, currentReviewContext(draft, owner, states));
    });
  }

  // ---- Uncertainty ---------------------------------------------------------------------------

  /**
   * @param {Draft} draft
   * @param {string} id
   */
  const uncertaintyRecord = (draft, id) => draft.uncertainty.find((record) => record.id === id);

  /**
   * Edits an assessment; the record joins the draft on its first edit. Any edit withdraws the
   * confirmation, and a new mode clears the percentage and the level.
   * @param {string} id "source:" or "adjustment:" followed by the ID
   * @param {"mode" | "pct" | "level" | "evidence"} key
   * @param {string} value
   * @returns {boolean} false when the record limit is reached
   */
  function setUncertaintyField(id, key, value) {
    return edit(() => {
      if (!["mode", "pct", "level", "evidence"].includes(key)) fail("uncertainty field");
      if (key === "mode" && !["", "quantitative", "qualitative"].includes(value)) {
        fail("uncertainty record");
      }
      if (key === "level" && !["", "low", "medium", "high"].includes(value)) {
        fail("uncertainty record");
      }
      const draft = activeDraft();
      let record = uncertaintyRecord(draft, id);
      if (!record) {
        if (!/^(?:source|adjustment):./su.test(id)) fail("uncertainty record");
        if (draft.uncertainty.length >= LIMITS.uncertaintyRecords) return false;
        record = blankUncertainty(id);
        draft.uncertainty.push(record);
      }
      record[key] = formText(value);
      if (key === "mode") {
        record.pct = "";
        record.level = "";
      }
      record.snapshot = "";
      return true;
    });
  }

  /**
   * The confirmation text an assessment must carry now, or null when it cannot be confirmed
   * (no valid result for the source, or no such adjustment).
   * @param {Draft} draft
   * @param {DraftCalculation} calculation
   * @param {string} id
   */
  function currentAssessmentSnapshot(draft, calculation, id) {
    const owner = /** @type {Identity} */ (state.owner);
    const scope = scopeContext(draft, owner, state.sites);
    if (id.startsWith("source:")) {
      const sourceId = id.slice("source:".length);
      const form = draft.rows.find((source) => source.id === sourceId);
      const result = calculation.summary.calculated.results.find((entry) => entry.id === sourceId);
      return form && result ? assessmentSnapshot(scope, form, result) : null;
    }
    const adjustment = draft.adjustmentRecords.find((entry) => `adjustment:${entry.id}` === id);
    return adjustment ? assessmentSnapshot(scope, adjustment) : null;
  }

  /**
   * "Confirm assessment": binds a valid assessment to the current data.
   * @param {string} id
   * @returns {boolean} whether it was confirmed
   */
  function confirmUncertainty(id) {
    const calculation = calculate();
    const draft = activeDraft();
    const record = uncertaintyRecord(draft, id);
    if (!record || readUncertainty(record) === null) return false;
    const snapshot = currentAssessmentSnapshot(draft, calculation, id);
    if (snapshot === null) return false;
    record.snapshot = snapshot;
    state.status = null;
    return true;
  }

  /**
   * The Uncertainty step: a card per valid source result and, when adjustments were evaluated,
   * per removal or storage adjustment, and the indicators per category. An assessment whose
   * confirmation lapsed counts as missing.
   */
  function uncertaintyFigures() {
    const calculation = calculate();
    const draft = activeDraft();
    const forms = new Map(draft.rows.map((source) => [source.id, source]));
    /** @param {string} id @param {string | null} snapshot */
    const assessment = (id, snapshot) => {
      const record = uncertaintyRecord(draft, id);
      const confirmed = record !== undefined && snapshot !== null && record.snapshot === snapshot;
      return {
        record: record ?? null,
        confirmed,
        read: confirmed ? readUncertainty(record) : null,
      };
    };
    const cards = calculation.summary.calculated.results.map((result) => {
      const id = `source:${result.id}`;
      const form = /** @type {SourceForm} */ (forms.get(result.id));
      return {
        id,
        kind: "source",
        category: result.category,
        label: form.label,
        weight: uncertaintyWeight(result),
        ...assessment(id, currentAssessmentSnapshot(draft, calculation, id)),
      };
    });
    if (calculation.summary.adjustments !== null) {
      for (const adjustment of draft.adjustmentRecords) {
        if (adjustment.kind !== "removal" && adjustment.kind !== "storage") continue;
        const id = `adjustment:${adjustment.id}`;
        cards.push({
          id,
          kind: adjustment.kind,
          category: adjustment.kind,
          label: adjustment.claimId,
          weight: decimalEntry(adjustment.amount),
          ...assessment(id, currentAssessmentSnapshot(draft, calculation, id)),
        });
      }
    }
    const groups = [...CATEGORIES, "removal", "storage"]
      .map((category) => {
        const entries = cards.filter((card) => card.category === category);
        return entries.length === 0
          ? null
          : {
              category,
              indicators: summarizeUncertainty(
                entries.map((card) => ({ weight: card.weight, assessment: card.read })),
              ),
            };
      })
      .filter((group) => group !== null);
    return { calculation, cards, indicators: groups };
  }

  /**
   * The Results step: the calculation and the recorded gross by installation.
   */
  function resultFigures() {
    const calculation = calculate();
    const draft = activeDraft();
    const siteOf = new Map(draft.rows.map((source) => [source.id, source.siteId]));
    const byInstallation = state.sites.map((site) => {
      let gross = 0;
      let count = 0;
      for (const result of calculation.summary.calculated.results) {
        if (siteOf.get(result.id) !== site.id) continue;
        gross += result.totalCo2e;
        count += 1;
      }
      return { site, gross, count };
    });
    return { calculation, byInstallation };
  }

  /**
   * "Calculate progress" of the Targets step.
   * @param {boolean} comparable "Comparable boundaries and methods confirmed", not stored
   */
  function progressFigures(comparable) {
    const calculation = calculate();
    return { calculation, ...draftProgress(activeDraft(), calculation, comparable) };
  }

  // ---- Excel export state ----------------------------------------------------------------------

  /**
   * @param {Draft} draft
   * @returns {ExportState}
   */
  function exportState(draft) {
    let found = exportStates.get(draft);
    if (!found) {
      found = {
        extras: new Map(),
        templateFile: null,
        busy: false,
        progressContext: null,
        confirmation: blankConfirmation(),
        status: null,
      };
      exportStates.set(draft, found);
    }
    return found;
  }

  /**
   * The export input of the active draft.
   * @param {boolean} forExport the export itself, not its display, needs a ready summary
   */
  function exportInput(forExport) {
    const owner = requireOwner();
    const calculation = calculate();
    const draft = activeDraft();
    return buildExportInput({
      draft,
      calculation,
      owner,
      lookups,
      scope: scopeContext(draft, owner, state.sites),
      forExport,
    });
  }

  /**
   * The export inputs of one source (key = its ID) or adjustment ("adjustment:" + ID) for its
   * current fingerprint; they start empty when the fingerprint changed.
   * @param {string} key
   * @param {string} fingerprint
   * @returns {Record<string, string>}
   */
  function exportInputsFor(key, fingerprint) {
    const extras = exportState(activeDraft()).extras;
    let entry = extras.get(key);
    if (!entry || entry.fingerprint !== fingerprint) {
      entry = { fingerprint, values: {} };
      extras.set(key, entry);
    }
    return entry.values;
  }

  /**
   * @param {string} key
   * @param {string} fingerprint
   * @param {string} inputKey one of the export-input keys
   * @param {string} value
   */
  function setExportInput(key, fingerprint, inputKey, value) {
    edit(() => {
      if (!EXPORT_INPUT_KEYS.includes(inputKey)) fail("export-input-value");
      exportInputsFor(key, fingerprint)[inputKey] = formText(value);
    });
  }

  /**
   * Called when the export step is drawn with progress: a changed input resets the progress
   * confirmation given for the previous one.
   * @param {Record<string, any>} input
   */
  function exportProgressDrawn(input) {
    const found = exportState(activeDraft());
    const text = JSON.stringify(input);
    if (found.progressContext !== text) {
      found.progressContext = text;
      found.confirmation = blankConfirmation();
    }
  }

  /**
   * @param {keyof ProgressConfirmation} key
   * @param {boolean | string} value
   */
  function setExportConfirmation(key, value) {
    const confirmation = exportState(activeDraft()).confirmation;
    if (key === "recalculated")
      confirmation.recalculated = value === "yes" || value === "no" ? value : "";
    else confirmation[key] = value === true;
  }

  /** The export snapshot taken when the export button is pressed. */
  function takeExportSnapshot() {
    const input = exportInput(true);
    return exportSnapshot(input, exportState(activeDraft()));
  }

  // ---- Persistence ---------------------------------------------------------------------------

  /**
   * @param {Draft} draft
   */
  function savedDraft(draft) {
    const saved = copyDraft(draft);
    for (const record of saved.uncertainty) record.snapshot = "";
    const keys = new Set([
      ...draft.rows.map((source) => source.id),
      ...draft.adjustmentRecords.map((entry) => `adjustment:${entry.id}`),
    ]);
    const entries = [...exportState(draft).extras]
      .filter(([key]) => keys.has(key))
      .map(([key, entry]) => ({
        key,
        fingerprint: entry.fingerprint,
        values: { ...entry.values },
      }));
    if (entries.length > 0) saved.exportInputs = entries;
    return saved;
  }

  /** The workspace as a saveable object, checked by the parser that loading uses. */
  function snapshot() {
    const owner = requireOwner();
    /** @type {Record<string, unknown>} */
    const saved = { version: BUNDLE_VERSION, active: state.active };
    if (hasWork()) saved.factorSnapshot = factorSnapshot(lookups, Number(owner.year));
    saved.identity = { ...owner };
    saved.drafts = { 19: savedDraft(state.drafts[19]), 20: savedDraft(state.drafts[20]) };
    saved.otherPermits = state.otherPermits.map(savedDraft);
    saved.sites = copyForm(state.sites);
    parseBundle(saved, lookups);
    return saved;
  }

  /**
   * @param {unknown} saved a saved workspace, or nothing for a blank one
   * @param {unknown} identity the identity of the project being opened
   * @returns {ParsedBundle}
   */
  function prepare(saved, identity) {
    const valid = validateIdentity(identity);
    if (saved === undefined || saved === null) {
      return {
        active: 19,
        identity: valid,
        drafts: { 19: blankDraft(19), 20: blankDraft(20) },
        otherPermits: [],
        sites: [],
        exportInputs: new Map(),
      };
    }
    const parsed = parseBundle(saved, lookups);
    if (!sameIdentity(parsed.identity, valid)) fail("combined-identity-mismatch");
    return parsed;
  }

  /** @param {ParsedBundle} prepared */
  function install(prepared) {
    state = {
      drafts: { 19: prepared.drafts[19], 20: prepared.drafts[20] },
      otherPermits: [...prepared.otherPermits],
      sites: [...prepared.sites],
      active: prepared.active,
      step: "identity",
      owner: { ...prepared.identity },
      conflict: false,
      status: MESSAGES.draftLoaded,
    };
    exportStates = new WeakMap();
    reviewContexts = new WeakMap();
    for (const [draft, entries] of prepared.exportInputs) {
      const extras = exportState(draft).extras;
      for (const entry of entries) {
        extras.set(entry.key, { fingerprint: entry.fingerprint, values: { ...entry.values } });
      }
    }
  }

  function reset() {
    state = blankState(liveIdentity());
    exportStates = new WeakMap();
    reviewContexts = new WeakMap();
  }

  // ---- The separate draft file ---------------------------------------------------------------

  /** "Save EKN draft". @returns {Promise<boolean>} */
  async function saveDraftFile() {
    /** @type {Record<string, unknown>} */
    let saved;
    try {
      saved = snapshot();
    } catch (error) {
      if (!isCodeFailure(error)) throw error;
      state.status =
        error.code === "organisation-conflict" ? MESSAGES.restoreOwner : MESSAGES.invalidDraft;
      return false;
    }
    const text = fileText(saved, LIMITS.fileBytes);
    if (text === null) {
      state.status = MESSAGES.draftTooLarge;
      return false;
    }
    try {
      const done = await download(DRAFT_FILE_NAME, text, "application/json", { reportError: true });
      state.status = done ? MESSAGES.draftSaved : MESSAGES.saveCancelled;
      return done;
    } catch {
      state.status = MESSAGES.saveFailed;
      return false;
    }
  }

  /**
   * "Load EKN draft" with the chosen file. Its size is checked before it is read.
   * @param {{ size: number, text: () => Promise<string> }} file
   * @returns {Promise<boolean>} whether a draft was installed
   */
  async function loadDraftFile(file) {
    if (!(file.size <= LIMITS.fileBytes)) {
      state.status = MESSAGES.invalidFile;
      return false;
    }
    /** @type {ParsedBundle} */
    let parsed;
    try {
      parsed = parseBundle(JSON.parse(await file.text()), lookups);
    } catch (error) {
      const mismatch = isCodeFailure(error) && error.code === "factor-snapshot-mismatch";
      state.status = mismatch ? MESSAGES.factorsDiffer : MESSAGES.invalidFile;
      return false;
    }
    const blank = generalBlank();
    const live = liveIdentity();
    if (!blank && (live === null || !sameOwner(parsed.identity, live))) {
      state.status = MESSAGES.otherOwnerFile;
      return false;
    }
    const question = blank ? MESSAGES.loadIntoBlank : MESSAGES.replaceDraft;
    const accepted = await confirmProject(say(question), say(MESSAGES.load));
    if (!accepted) return false;
    if (blank) {
      if (!generalBlank() || !adoptIdentity(parsed.identity)) {
        state.status = MESSAGES.projectChanged;
        return false;
      }
    } else {
      const now = liveIdentity();
      if (now === null || live === null || !sameOwner(now, live)) {
        state.status = MESSAGES.projectChanged;
        return false;
      }
    }
    const owner = liveIdentity();
    if (owner === null || !sameOwner(parsed.identity, owner)) {
      state.status = MESSAGES.projectChanged;
      return false;
    }
    install({ ...parsed, identity: owner });
    return true;
  }

  /** "New EKN draft". @returns {Promise<boolean>} */
  async function newDraftFile() {
    const accepted = await confirmProject(say(MESSAGES.clearAll), say(MESSAGES.clear));
    if (!accepted) return false;
    state = blankState(null);
    exportStates = new WeakMap();
    reviewContexts = new WeakMap();
    return true;
  }

  return {
    /** The current state, for drawing. Screens read it and change it only through the operations. */
    get state() {
      return state;
    },
    lookups,
    synchronise,
    hasWork,
    snapshot,
    prepare,
    install,
    reset,
    calculate,
    chooseArticle,
    chooseStep,
    setDraftField,
    setCoverage,
    setProgress,
    addPermit,
    choosePermit,
    removePermit,
    addInstallation,
    setInstallationField,
    removeInstallation,
    addSource,
    setSourceField,
    assignInstallation,
    setSpecialField,
    addGas,
    setGasField,
    removeGas,
    removeSource,
    transferList,
    transfer,
    addAllocation,
    adjustmentKinds,
    addAdjustment,
    setAdjustmentField,
    removeAdjustment,
    setAdjustmentReview,
    setUncertaintyField,
    confirmUncertainty,
    uncertaintyFigures,
    resultFigures,
    progressFigures,
    exportState: () => exportState(activeDraft()),
    exportInput,
    exportInputsFor,
    setExportInput,
    exportProgressDrawn,
    setExportConfirmation,
    takeExportSnapshot,
    adjustmentFingerprint,
    saveDraftFile,
    loadDraftFile,
    newDraftFile,
  };
}
