// The Excel export run: read the user's blank workbook, map and patch it from a snapshot of the
// draft, and hand the bytes to the save routine. Every stage ends in one status; nothing is saved
// when anything fails, and a draft that changed during local work is never exported. The patch
// function and the timer are parameters so that the run can be driven without a page.

import { CodeFailure, fail, isCodeFailure } from "./code-failure.js";

/** @typedef {Readonly<{ en: string, el: string }>} Message */

/** The limit on reading and preparing; it never covers the save dialog. */
export const LOCAL_EXPORT_LIMIT_MS = 20_000;
export const MAX_TEMPLATE_BYTES = 2_000_000;
export const XLSM_TYPE = "application/vnd.ms-excel.sheet.macroEnabled.12";

/** @param {19 | 20} article */
export const workbookFileName = (article) =>
  `carbon-footprint-ekn-a${article}-preview-not-for-submission.xlsm`;

/** @param {19 | 20} article */
export const templateName = (article) => (article === 19 ? "A19 v1.3" : "A20 v2.2");

/**
 * @param {string} en
 * @param {string} el
 * @returns {Message}
 */
const message = (en, el) => Object.freeze({ en, el });

export const EXPORT_STAGES = Object.freeze({
  read: message("File reading", "Ανάγνωση αρχείου"),
  prepare: message("Workbook preparation", "Προετοιμασία Excel"),
});

export const EXPORT_STATUS = Object.freeze({
  reading: message("Reading the original workbook…", "Ανάγνωση του αρχικού Excel…"),
  preparing: message(
    "Checking template and preparing Excel…",
    "Έλεγχος υποδείγματος και προετοιμασία Excel…",
  ),
  saved: message(
    "Draft saved. Open it in Excel, recalculate (Ctrl + Alt + F9) and review before submission.",
    "Το προσχέδιο αποθηκεύτηκε. Ανοίξτε το στο Excel, εκτελέστε Ctrl + Alt + F9 και ελέγξτε το πριν από την υποβολή.",
  ),
  cancelled: message("Save cancelled.", "Η αποθήκευση ακυρώθηκε."),
  rejected: message("Export rejected: ", "Η εξαγωγή απορρίφθηκε: "),
});

/**
 * The explanation of an export failure code, in both languages, when the run has its own.
 * @param {string} code
 * @param {19 | 20} article
 * @returns {Message | null}
 */
export function exportExplanation(code, article) {
  const template = templateName(article);
  switch (code) {
    case "incomplete-inventory":
      return message(
        "Complete category coverage and review all adjustments in Results before export.",
        "Ολοκληρώστε την κάλυψη κατηγοριών και τον έλεγχο προσαρμογών πριν την εξαγωγή. Δείτε τα Αποτελέσματα.",
      );
    case "template-hash-mismatch":
      return message(
        `Select the exact original blank ${template} workbook.`,
        `Επιλέξτε το ακριβές αρχικό κενό ${template}.`,
      );
    case "meter-quantity-mismatch":
      return message(
        "Meter difference does not match the recorded consumption.",
        "Η διαφορά ενδείξεων δεν συμφωνεί με την καταγεγραμμένη κατανάλωση.",
      );
    case "local-zip-api-unavailable":
      return message(
        "The local runtime does not support the required ZIP APIs.",
        "Το τοπικό περιβάλλον δεν υποστηρίζει τις απαιτούμενες λειτουργίες ZIP.",
      );
    case "select-original-template":
      return message(
        "Select the original XLSM file, up to 2 MB.",
        "Επιλέξτε το αρχικό XLSM έως 2 MB.",
      );
    case "local-export-timeout":
      return message(
        "Local preparation did not complete within 20 seconds.",
        "Η τοπική προετοιμασία δεν ολοκληρώθηκε εντός 20 δευτερολέπτων.",
      );
    case "draft-changed":
      return message(
        "Draft or selected file changed; review and try again.",
        "Το προσχέδιο ή το επιλεγμένο αρχείο άλλαξε. Ελέγξτε και δοκιμάστε ξανά.",
      );
    default:
      return null;
  }
}

/**
 * @typedef {object} ExportTimer
 * @property {(ms: number, expired: () => void) => () => void} start runs `expired` after `ms`
 *   unless the returned cancel is called first
 *
 * @typedef {object} ExportRun
 * @property {19 | 20} article
 * @property {() => boolean} stillCurrent the owner is the same, the same draft is active
 * @property {() => { name: string, size: number, bytes: () => Promise<Uint8Array>, source: unknown } | null} file
 *   the chosen workbook, read afresh at every call; `source` is the chosen file itself
 * @property {() => Record<string, any>} snapshot the export snapshot (may fail with a code)
 * @property {(template: Uint8Array, snapshot: Record<string, any>) => Promise<Uint8Array>} patch
 * @property {(name: string, data: Uint8Array, type: string, options: { reportError: boolean, beforeSave: () => void }) => Promise<boolean>} save
 * @property {ExportTimer} timer
 * @property {(status: Message | { stage: Message, failure: unknown }) => void} progress
 * @property {{ preparingSave: Message, saveOpened: Message, saveStage: Message }} platform
 *
 * @typedef {{ kind: "saved" | "cancelled" } | { kind: "failed", stage: Message, failure: unknown }} ExportOutcome
 */

/** The default timer of the page. */
export const pageTimer = Object.freeze({
  /** @type {ExportTimer["start"]} */
  start(ms, expired) {
    const handle = setTimeout(expired, ms);
    return () => clearTimeout(handle);
  },
});

/**
 * Runs `work` under the local limit: it fails with "local-export-timeout" when the limit passes
 * first.
 * @template T
 * @param {ExportTimer} timer
 * @param {() => Promise<T>} work
 * @returns {Promise<T>}
 */
function limited(timer, work) {
  return new Promise((resolve, reject) => {
    let settled = false;
    const cancel = timer.start(LOCAL_EXPORT_LIMIT_MS, () => {
      if (settled) return;
      settled = true;
      reject(new CodeFailure("local-export-timeout"));
    });
    work().then(
      (value) => {
        if (settled) return;
        settled = true;
        cancel();
        resolve(value);
      },
      (failure) => {
        if (settled) return;
        settled = true;
        cancel();
        reject(failure);
      },
    );
  });
}

/**
 * One export run, from the button to the saved file.
 * @param {ExportRun} run
 * @returns {Promise<ExportOutcome>}
 */
export async function runExcelExport(run) {
  /** @type {Message} */
  let stage = EXPORT_STAGES.read;
  try {
    run.progress(EXPORT_STATUS.reading);
    if (!run.stillCurrent()) fail("draft-changed");
    const chosen = run.file();
    if (chosen === null || chosen.size > MAX_TEMPLATE_BYTES) fail("select-original-template");
    const taken = run.snapshot();
    const remembered = JSON.stringify(taken);
    const template = await limited(run.timer, () => chosen.bytes());
    if (template.length > MAX_TEMPLATE_BYTES) fail("select-original-template");

    stage = EXPORT_STAGES.prepare;
    run.progress(EXPORT_STATUS.preparing);
    const workbook = await limited(run.timer, () => run.patch(template, JSON.parse(remembered)));
    // Anything that moved while we worked cancels the run: stale inputs are never exported.
    let current = null;
    try {
      current = run.stillCurrent() ? JSON.stringify(run.snapshot()) : null;
    } catch (failure) {
      if (!isCodeFailure(failure)) throw failure;
    }
    if (current !== remembered || run.file()?.source !== chosen.source) fail("draft-changed");

    stage = run.platform.saveStage;
    run.progress(run.platform.preparingSave);
    const saved = await run.save(workbookFileName(run.article), workbook, XLSM_TYPE, {
      reportError: true,
      beforeSave: () => run.progress(run.platform.saveOpened),
    });
    return { kind: saved ? "saved" : "cancelled" };
  } catch (failure) {
    return { kind: "failed", stage, failure };
  }
}

/**
 * The status line of an outcome.
 * @param {ExportOutcome} outcome
 * @param {19 | 20} article
 * @param {(failure: unknown) => Message} guidance the general explanation of a failure
 * @returns {Message}
 */
export function exportOutcomeStatus(outcome, article, guidance) {
  if (outcome.kind === "saved") return EXPORT_STATUS.saved;
  if (outcome.kind === "cancelled" || !("failure" in outcome)) return EXPORT_STATUS.cancelled;
  const code =
    outcome.failure instanceof Error
      ? outcome.failure.message
      : typeof outcome.failure === "string"
        ? outcome.failure
        : "";
  const explanation = exportExplanation(code, article) ?? guidance(outcome.failure);
  return message(
    `${EXPORT_STATUS.rejected.en}${outcome.stage.en} · ${explanation.en}`,
    `${EXPORT_STATUS.rejected.el}${outcome.stage.el} · ${explanation.el}`,
  );
}
