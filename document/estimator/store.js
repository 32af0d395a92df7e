// The document store: the one place that holds the open pair of session (what we calculate
// with, see session.js) and project (what the user entered), and the results of that pair.
// Both values are frozen; nothing changes them in place. Every change goes through `apply`,
// which checks it, builds the new pair apart, clears the confirmations bound to what changed,
// recalculates once and then notifies the views in the fixed render order. A change that fails
// anywhere on the way leaves the store, the project and the page exactly as they were.
//
// Plugging in
//
// * A panel subscribes to its render step (frame/render.js lists the steps in their fixed
//   order; each step has one owner):
//
//     store.subscribe("vsPanel", ({ session, project, results, lang, full }) => { … });
//
//   The view is called once per notification. `full` is true on a full render (start, language
//   switch, a new session or project, a change of a row's variant or of the panel structure):
//   rebuild everything. Otherwise only results changed while the user types: refresh the
//   figures and leave the fields alone, so that the focus stays where it is. `results` holds
//   `r`, `d` and the Scope 3 entry values (recalculate.js); views format them and compute
//   nothing of their own.
//
// * A section joins the project (the assessment as "assessment", the voluntary standard as
//   "vs", the EKN workspace as "ekn") by registering its blank form, its validator and the
//   confirmations it binds:
//
//     store.registerSection("assessment", {
//       blank: (session) => ({ … }),
//       validate: (value, project, session) => normalised value, or throw,
//       confirmations: [{ context: (project) => ({ year: project.year, … }),
//                         clear: (value) => ({ ...value, comparable: false }) }],
//     });
//
//   `validate` runs whenever a whole project or session comes in. A confirmation is cleared by
//   every change after which its context (compared as JSON text) differs.
//
// * A named change is added with `store.defineChange(type, { run, redraw, announce })` (see
//   project-changes.js for the definitions and the built-in ones); a section edits its own part
//   with `store.apply({ type: "setSection", name, value })`. Panels call `apply` from their
//   event handlers and catch its ChangeFailure to show guidance.
//
// * Whole replacements build their candidate apart: a library switch is
//   `apply({ type: "replaceSession", session: withGreekPack(store.session, pack, { label }) })`
//   (a blank project in the new factor year comes with it); an opened project with its own
//   library is `apply({ type: "replaceSession", session, project })`; an opened or example project
//   under the open session is `apply({ type: "replaceProject", project })`, starting from
//   `store.blank(store.session)`; "New project" is `apply({ type: "newProject" })`.
//
// * Anything else reads `store.session`, `store.project` and `store.current` (the results of
//   the pair), or listens to the two document events.

import { deepFreeze } from "../common/deep-freeze.js";
import { dispatchNewProject, dispatchOrganisationChanged } from "../frame/events.js";
import { lang } from "../frame/language.js";
import { RENDER_STEPS } from "../frame/render.js";
import { blankProject, PROJECT_CHANGES } from "./project-changes.js";
import { ChangeFailure, requireRule } from "./project-rules.js";
import { recalculate } from "./recalculate.js";

/** @typedef {import("./session.js").Session} Session */
/** @typedef {import("./inventory.js").InventoryState} InventoryState */
/** @typedef {import("./recalculate.js").Results} Results */
/** @typedef {import("./project-changes.js").ChangeDefinition} ChangeDefinition */

/**
 * What a view is given.
 * @typedef {object} ViewUpdate
 * @property {Readonly<Session>} session
 * @property {Readonly<InventoryState>} project
 * @property {Readonly<Results>} results
 * @property {import("../frame/language.js").Language} lang
 * @property {boolean} full whether the page is being rebuilt, not only its figures refreshed
 */

/** @typedef {(update: ViewUpdate) => void} View */

/**
 * @typedef {object} Confirmation
 * @property {(project: Readonly<InventoryState>) => unknown} context what it confirmed
 * @property {(value: any) => any} clear the section's value with the confirmation withdrawn
 */

/**
 * @typedef {object} Section
 * @property {(session: Readonly<Session>) => unknown} blank
 * @property {(value: unknown, project: Readonly<InventoryState>, session: Readonly<Session>) => unknown} validate
 * @property {readonly Confirmation[]} [confirmations]
 */

/** Members of the inventory state that no section may take. */
const INVENTORY_KEYS = new Set([
  "version",
  "year",
  "org",
  "taxId",
  "registeredOffice",
  "kad",
  "boundary",
  "revenue",
  "employees",
  "scenario",
  "items",
]);

/**
 * @param {unknown} value
 * @returns {string | undefined}
 */
const contextText = (value) => JSON.stringify(value);

/**
 * Makes a store. The page has one (`store` below); tests make their own.
 * @param {{steps?: readonly string[]}} [options] the render steps in their fixed order
 */
export function createStore({ steps = RENDER_STEPS } = {}) {
  /** @type {Readonly<Session> | null} */
  let session = null;
  /** @type {Readonly<InventoryState> | null} */
  let project = null;
  /** @type {Readonly<Results> | null} */
  let current = null;
  let drawing = false;
  /** @type {Map<string, View>} */
  const views = new Map();
  /** @type {Map<string, Section>} */
  const sections = new Map();
  /** @type {Map<string, ChangeDefinition>} */
  const changes = new Map(Object.entries(PROJECT_CHANGES));

  changes.set("setSection", {
    run(pair, { name, value }) {
      const section = sections.get(name);
      requireRule(section, "section");
      const checked = section.validate(value, pair.project, pair.session);
      return { session: pair.session, project: { ...pair.project, [name]: checked } };
    },
    redraw: "results",
  });

  /** @param {Readonly<Session>} of */
  function blank(of) {
    /** @type {Record<string, unknown>} */
    const forms = {};
    for (const [name, section] of sections) forms[name] = section.blank(of);
    return blankProject(of, forms);
  }

  function started() {
    if (!session || !project || !current) throw new Error("The store has not been started");
    return { session, project, current };
  }

  /**
   * @param {boolean} full
   * @param {{announce?: boolean, newProject?: boolean}} [events]
   */
  function notify(full, events = {}) {
    const pair = started();
    /** @type {ViewUpdate} */
    const update = Object.freeze({
      session: pair.session,
      project: pair.project,
      results: pair.current,
      lang,
      full,
    });
    drawing = true;
    try {
      for (const step of steps) views.get(step)?.(update);
    } finally {
      drawing = false;
    }
    if (full || events.announce) dispatchOrganisationChanged();
    if (events.newProject) dispatchNewProject();
  }

  /**
   * The sections of a candidate project: validated when a whole project came in, otherwise
   * with the confirmations whose context changed withdrawn.
   * @param {Readonly<InventoryState>} before
   * @param {InventoryState} after
   * @param {Readonly<Session>} of
   * @param {boolean} whole
   * @returns {InventoryState}
   */
  function settleSections(before, after, of, whole) {
    let next = after;
    for (const [name, section] of sections) {
      const key = /** @type {keyof InventoryState} */ (name);
      if (whole) {
        next = { ...next, [name]: section.validate(next[key], next, of) };
        continue;
      }
      for (const confirmation of section.confirmations ?? []) {
        if (contextText(confirmation.context(before)) !== contextText(confirmation.context(next))) {
          next = { ...next, [name]: confirmation.clear(next[key]) };
        }
      }
    }
    return next;
  }

  const store = {
    /** The open session. */
    get session() {
      return started().session;
    },
    /** The open project. */
    get project() {
      return started().project;
    },
    /** The results of the open pair. */
    get current() {
      return started().current;
    },

    /**
     * Opens the first pair: the session and a blank project for it. Nothing is drawn yet.
     * @param {Readonly<Session>} first
     */
    start(first) {
      if (session) throw new Error("The store has already been started");
      const opened = deepFreeze(blank(first));
      const results = recalculate(first, opened);
      session = first;
      project = opened;
      current = results;
    },

    /**
     * Applies one named change; returns the new results. Throws, with nothing changed, when the
     * change fails its checks or the recalculation fails.
     * @param {{type: string, [key: string]: any}} change
     * @returns {Readonly<Results>}
     */
    apply(change) {
      if (drawing) throw new Error("A view cannot change the store while the page is drawn");
      const live = started();
      const definition = changes.get(change?.type);
      if (!definition) throw new ChangeFailure("change");
      const pair = definition.run({ session: live.session, project: live.project }, change, blank);
      const whole = Boolean(definition.checkSections);
      const candidate = deepFreeze(settleSections(live.project, pair.project, pair.session, whole));
      const results = recalculate(pair.session, candidate);
      session = pair.session;
      project = candidate;
      current = results;
      const redraw =
        typeof definition.redraw === "function" ? definition.redraw(change) : definition.redraw;
      const announce =
        typeof definition.announce === "function"
          ? definition.announce(change)
          : Boolean(definition.announce);
      notify(redraw === "page", { announce, newProject: definition.newProject });
      return results;
    },

    /**
     * Subscribes the view of one render step. Each step has exactly one owner.
     * @param {string} step
     * @param {View} view
     */
    subscribe(step, view) {
      if (!steps.includes(step)) throw new Error(`Unknown render step: ${step}`);
      if (typeof view !== "function") throw new Error(`Render step ${step} needs a function`);
      if (views.has(step)) throw new Error(`Render step ${step} is already registered`);
      views.set(step, view);
    },

    /**
     * A section joins the project. Registered after the start, it joins the open project with
     * its blank form.
     * @param {string} name
     * @param {Section} section
     */
    registerSection(name, section) {
      if (INVENTORY_KEYS.has(name) || sections.has(name)) {
        throw new Error(`Project section ${name} is taken`);
      }
      if (typeof section?.blank !== "function" || typeof section.validate !== "function") {
        throw new Error(`Project section ${name} needs a blank form and a validator`);
      }
      sections.set(name, section);
      if (session && project) {
        project = deepFreeze({ ...project, [name]: section.blank(session) });
      }
    },

    /**
     * Adds a named change.
     * @param {string} type
     * @param {ChangeDefinition} definition
     */
    defineChange(type, definition) {
      if (changes.has(type)) throw new Error(`Change ${type} is already defined`);
      if (typeof definition?.run !== "function") throw new Error(`Change ${type} needs a run`);
      changes.set(type, definition);
    },

    /** A blank project for a session, with the blank form of every section. */
    blank,

    /**
     * The single recalculation entry point: recalculates the open pair, refreshes every view's
     * figures and returns the results summary `r`.
     */
    results() {
      if (drawing) throw new Error("A view cannot recalculate while the page is drawn");
      const live = started();
      current = recalculate(live.session, live.project);
      notify(false);
      return current.r;
    },

    /**
     * The full re-render: every view in the fixed order, then `carbon:organisation-changed`.
     * Failures propagate: during start-up they stop the start-up.
     */
    render() {
      if (drawing) throw new Error("A view cannot redraw the page while it is drawn");
      notify(true);
    },
  };
  return Object.freeze(store);
}

/** @typedef {ReturnType<typeof createStore>} Store */

/** The page's one store. */
export const store = createStore();

/** The full re-render of the page: at start-up and on every language switch. */
export function render() {
  store.render();
}

/**
 * The single recalculation entry point of the page: every view's figures refreshed.
 * @returns {import("./inventory.js").ResultsSummary}
 */
export function results() {
  return store.results();
}
