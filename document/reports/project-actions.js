// The project action bar: save and open the project file, start a new project, load the example,
// and the results CSV export of the results section. Opening is all or nothing: the file is
// checked whole (library, project and EKN part) before the one question is asked, and only an
// accepted file replaces the session, the project and the workspace.

import { canonicalJson } from "../libraries/canonical-form.js";
import { isCodeFailure } from "../ekn/code-failure.js";
import { t } from "../frame/language.js";
import { exampleProject } from "./example-project.js";
import { bundleText, MAX_PROJECT_BYTES, projectBundle, projectFileName } from "./project-bundle.js";
import { prepareProjectImport } from "./project-import.js";
import { resultsCsv, resultsFileName } from "./results-csv.js";
import { showStatus } from "./status-line.js";

/** @typedef {import("../estimator/store.js").Store} Store */
/** @typedef {import("./status-line.js").StatusMessage} StatusMessage */
/** @typedef {import("../libraries/library-pack.js").LibraryPack} LibraryPack */

/**
 * The EKN workspace's operations that the project file uses.
 * @typedef {object} ProjectWorkspace
 * @property {() => unknown} snapshot
 * @property {(saved: unknown, identity: unknown) => unknown} prepare
 * @property {(prepared: any) => void} install
 * @property {() => void} reset
 * @property {() => boolean} hasWork
 */

/**
 * @typedef {object} ProjectCollaborators
 * @property {Store} store
 * @property {() => ProjectWorkspace | null} workspace the mounted EKN workspace, if any
 * @property {(pack: LibraryPack) => unknown} rememberLibrary lists an opened project's library
 * @property {(name: string, data: string, type: string, options?: Record<string, unknown>) => Promise<boolean>} download
 * @property {(message: string, action: string) => Promise<boolean>} confirmProject
 * @property {(message: StatusMessage, failed?: boolean) => void} status the status line, the
 *   message in both languages; a failure is also brought to the user's attention wherever the
 *   page is scrolled
 */

/** @type {StatusMessage} */
const CLEARED = { en: "", el: "" };

/** @type {StatusMessage} */
const INVALID = {
  en: "project exceeds the file limit or is invalid.",
  el: "το έργο υπερβαίνει το όριο μεγέθους ή δεν είναι έγκυρο.",
};

/**
 * @param {StatusMessage} reason
 * @returns {StatusMessage}
 */
const cannotSave = (reason) => ({
  en: "Cannot save project: " + reason.en,
  el: "Αδυναμία αποθήκευσης έργου: " + reason.el,
});

/** The EKN code of a saved workspace built with other factors. */
const FACTOR_MISMATCH = "factor-snapshot-mismatch";

/**
 * @param {ProjectCollaborators} c
 */
export function createProjectActions(c) {
  const { store } = c;
  let saving = false;
  let opening = false;

  const generalBlank = () =>
    canonicalJson(store.project) === canonicalJson(store.blank(store.session));

  /** "Save project (JSON)". @returns {Promise<boolean>} whether the file was saved */
  async function save() {
    if (saving) return false;
    saving = true;
    try {
      let text;
      try {
        const ekn = c.workspace()?.snapshot();
        text = bundleText(projectBundle(store.session, store.project, ekn));
      } catch (failure) {
        const conflict = isCodeFailure(failure) && failure.code === "organisation-conflict";
        c.status(
          cannotSave(
            conflict
              ? {
                  en: "restore the matching EKN organisation or resolve its identity first.",
                  el: "επαναφέρετε τον οργανισμό του ΕΚΝ ή επιλύστε πρώτα τη διαφορά ταυτοποίησης.",
                }
              : INVALID,
          ),
          true,
        );
        return false;
      }
      if (text === null) {
        c.status(cannotSave(INVALID), true);
        return false;
      }
      c.status(CLEARED);
      return await c.download(projectFileName(store.project), text, "application/json");
    } finally {
      saving = false;
    }
  }

  /**
   * "Open project (JSON)" with the chosen file; the chooser is cleared in every case.
   * @param {HTMLInputElement} chooser
   * @returns {Promise<boolean>} whether a project was opened
   */
  async function open(chooser) {
    const file = chooser.files?.[0];
    if (!file || opening) {
      chooser.value = "";
      return false;
    }
    opening = true;
    try {
      if (!(file.size <= MAX_PROJECT_BYTES)) throw new Error("Project file too large");
      const saved = JSON.parse(await file.text());
      const prepared = prepareProjectImport(saved, store.session);
      const { state } = prepared;
      const workspace = c.workspace();
      const ekn = workspace?.prepare(saved.ekn, {
        org: state.org,
        year: String(state.year),
        taxId: state.taxId,
        registeredOffice: state.registeredOffice,
        kad: state.kad,
      });
      const accepted = await c.confirmProject(
        t(
          "Replace the whole project, including EKN? Older general-only files contain no EKN data.",
          "Αντικατάσταση ολόκληρου του έργου, μαζί με τον ΕΚΝ; Τα παλαιά γενικά αρχεία δεν περιέχουν δεδομένα ΕΚΝ.",
        ),
        t("Load project", "Φόρτωση έργου"),
      );
      if (!accepted) return false;
      store.apply({ type: "replaceSession", session: prepared.session, project: state });
      c.rememberLibrary(prepared.pack);
      if (workspace) workspace.install(ekn);
      c.status(CLEARED);
      return true;
    } catch (failure) {
      c.status(
        isCodeFailure(failure) && failure.code === FACTOR_MISMATCH
          ? {
              en: "Different EKN factors. Open the file in the original application version.",
              el: "Διαφορετικοί συντελεστές ΕΚΝ. Ανοίξτε το αρχείο στην αρχική έκδοση εφαρμογής.",
            }
          : {
              en: "Invalid or incompatible project file.",
              el: "Μη έγκυρο ή ασύμβατο αρχείο έργου.",
            },
        true,
      );
      return false;
    } finally {
      chooser.value = "";
      opening = false;
    }
  }

  /** "New project". @returns {Promise<boolean>} */
  async function reset() {
    const accepted = await c.confirmProject(
      t(
        "Clear the whole project, including EKN?",
        "Εκκαθάριση ολόκληρου του έργου, μαζί με τον ΕΚΝ;",
      ),
      t("Clear", "Εκκαθάριση"),
    );
    if (!accepted) return false;
    c.workspace()?.reset();
    store.apply({ type: "newProject" });
    c.status(CLEARED);
    return true;
  }

  /** "Load example". @returns {Promise<boolean>} */
  async function demo() {
    if (!generalBlank() || c.workspace()?.hasWork()) {
      const accepted = await c.confirmProject(
        t(
          "Replace all project data, including EKN, with hypothetical data?",
          "Αντικατάσταση όλων των δεδομένων έργου, μαζί με τον ΕΚΝ, με υποθετικά;",
        ),
        t("Load example", "Φόρτωση παραδείγματος"),
      );
      if (!accepted) return false;
    }
    const session = store.session;
    const project = exampleProject(
      session,
      store.blank(session),
      t("Illustrative organisation", "Ενδεικτικός οργανισμός"),
    );
    c.workspace()?.reset();
    store.apply({ type: "replaceProject", project });
    c.status(CLEARED);
    return true;
  }

  /** "Export data (CSV)". @returns {Promise<boolean>} */
  function exportCsv() {
    const text = resultsCsv(store.session, store.project, store.current);
    return c.download(resultsFileName(store.project), text, "text/csv;charset=utf-8");
  }

  return { save, open, reset, demo, exportCsv, generalBlank };
}

/**
 * Puts the actions on the page's buttons.
 * @param {Omit<ProjectCollaborators, "status">} collaborators
 */
export function installProjectActions(collaborators) {
  // The status line sits in the results view; a failure is also shown in an alert box, as the
  // save routine does, since the user may be on any other view.
  const status = (/** @type {StatusMessage} */ message, failed = false) => {
    showStatus(message);
    if (failed) globalThis.alert(t(message.en, message.el));
  };
  const actions = createProjectActions({ ...collaborators, status });
  /** @param {string} id @param {() => unknown} run */
  const on = (id, run) => document.getElementById(id)?.addEventListener("click", () => run());
  const chooser = /** @type {HTMLInputElement | null} */ (document.getElementById("upload"));
  on("save", actions.save);
  on("reset", actions.reset);
  on("demo", actions.demo);
  on("export", actions.exportCsv);
  on("load", () => chooser?.click());
  chooser?.addEventListener("change", () => actions.open(chooser));
  return actions;
}
