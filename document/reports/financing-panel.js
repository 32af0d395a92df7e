// The financing summary's panel after the results title: the energy confirmation, bound to the
// fingerprint of what it confirmed, the export of the summary PDF, its status line, and the
// row of report shortcuts (general PDF, voluntary standard, the two climate-law articles).

import { ORGANISATION_CHANGED } from "../frame/events.js";
import { followRootLanguage } from "../frame/lang-watch.js";
import { t } from "../frame/language.js";
import { eknGuidance } from "../ekn/guidance.js";
import {
  FINANCING_SUBTITLE,
  FINANCING_TITLE,
  financingFileName,
  financingFingerprint,
  financingSections,
} from "./financing-summary.js";

/** @typedef {import("../estimator/store.js").Store} Store */
/** @typedef {{en: string, el: string}} Message */

/**
 * @typedef {object} FinancingCollaborators
 * @property {Store} store
 * @property {(title: string, subtitle: string, sections: {title: string, lines: string[]}[]) => Promise<Uint8Array | Blob>} makePdf
 *   the structured preview report
 * @property {(name: string, data: Uint8Array | Blob, type: string, options?: Record<string, unknown>) => Promise<boolean>} download
 * @property {() => unknown} generalPdf runs the report export
 * @property {(view: string) => void} openView selects a view of the side navigation
 * @property {((article: 19 | 20, step: string) => void) | null} showArticle opens the workspace
 *   on an article's step, when the workspace is mounted
 */

/** The step of an article that its shortcut opens: its results overview. */
const ARTICLE_STEP = "overview";

/**
 * Mounts the panel after the results title.
 * @param {FinancingCollaborators} c
 */
export function mountFinancingPanel(c) {
  const heading = document.getElementById("resultTitle");
  if (!heading) return null;
  const panel = document.createElement("div");
  panel.id = "financingPanel";
  panel.className = "financing-panel no-print";
  const title = document.createElement("h3");
  const note = document.createElement("p");
  note.className = "field-note";
  const check = document.createElement("label");
  check.className = "form-check";
  const box = document.createElement("input");
  box.type = "checkbox";
  box.id = "financingConfirm";
  const boxText = document.createElement("span");
  check.append(box, boxText);
  const button = document.createElement("button");
  button.type = "button";
  button.id = "financingExport";
  button.className = "primary";
  const status = document.createElement("p");
  status.id = "financingStatus";
  status.className = "status-line";
  status.setAttribute("role", "status");
  status.setAttribute("aria-live", "polite");
  const actions = document.createElement("div");
  actions.className = "actions";
  actions.append(button);
  panel.append(title, note, check, actions, status);

  const shortcuts = document.createElement("div");
  shortcuts.id = "reportShortcuts";
  shortcuts.className = "actions report-shortcuts no-print";
  shortcuts.setAttribute("role", "group");
  /** @param {19 | 20} article @returns {Message} */
  const articleLabel = (article) => ({
    en: `Climate Law · Article ${article}`,
    el: `ΕΚΝ · Άρθρο ${article}`,
  });
  /** @type {[string, Message, () => unknown][]} */
  const shortcutSpecs = [
    ["shortcutGeneralPdf", { en: "General PDF", el: "Γενική έκθεση PDF" }, c.generalPdf],
    ["shortcutVs", { en: "Voluntary standard", el: "Εθελοντικό πρότυπο" }, () => c.openView("vs")],
    ["shortcutA19", articleLabel(19), () => openArticle(19)],
    ["shortcutA20", articleLabel(20), () => openArticle(20)],
  ];
  const shortcutButtons = shortcutSpecs.map(([id, , run]) => {
    const b = document.createElement("button");
    b.type = "button";
    b.id = id;
    b.addEventListener("click", () => void run());
    shortcuts.append(b);
    return b;
  });
  heading.after(panel, shortcuts);

  /** @param {19 | 20} article */
  function openArticle(article) {
    c.openView("ekn");
    c.showArticle?.(article, ARTICLE_STEP);
  }

  /** @type {string | null} */
  let fingerprint = null;
  /** @type {Message | null} */
  let message = null;
  let busy = false;

  const current = () => financingFingerprint(c.store.session, c.store.project);
  const counts = () => box.checked && fingerprint !== null && fingerprint === current();

  /** Unticks the box when what it confirmed has changed. */
  function recheck() {
    if (fingerprint !== null && fingerprint !== current()) {
      fingerprint = null;
      box.checked = false;
    }
  }

  function localise() {
    title.textContent = t("Financing institution summary", "Σύνοψη για χρηματοπιστωτικούς φορείς");
    note.textContent = t(
      "Use the general inventory and the energy inputs in the voluntary-standard section. The subtotal covers recorded energy only. Confirm all energy carriers, boundaries, and that self-generated energy excludes energy already counted in fuel or purchased electricity.",
      "Χρησιμοποιούνται η γενική απογραφή και τα ενεργειακά στοιχεία του εθελοντικού προτύπου. Το υποσύνολο αφορά τις καταγεγραμμένες πηγές. Επιβεβαιώστε όλα τα είδη ενέργειας, τα όρια και ότι η αυτοπαραγόμενη ενέργεια δεν έχει ήδη προσμετρηθεί στα καύσιμα ή στον αγοραζόμενο ηλεκτρισμό.",
    );
    boxText.textContent = t(
      "Energy coverage and no double counting confirmed",
      "Επιβεβαιώνεται η ενεργειακή κάλυψη και η αποφυγή διπλής μέτρησης",
    );
    button.textContent = t("Export financing summary (PDF)", "Εξαγωγή τραπεζικής σύνοψης (PDF)");
    shortcutButtons.forEach((b, i) => {
      const label = shortcutSpecs[i][1];
      b.textContent = t(label.en, label.el);
    });
    status.textContent = message ? t(message.en, message.el) : "";
  }

  /** @param {Message} text */
  function show(text) {
    message = text;
    status.textContent = t(text.en, text.el);
  }

  box.addEventListener("change", () => {
    fingerprint = box.checked ? current() : null;
  });
  // Capture, so that no handler of the page can keep the box from hearing an edit; the check
  // runs once the edit's own handlers have changed the project.
  document.addEventListener(
    "input",
    (event) => {
      if (event.target !== box) setTimeout(recheck, 0);
    },
    true,
  );
  document.addEventListener(ORGANISATION_CHANGED, () => {
    recheck();
    localise();
  });
  followRootLanguage(localise);

  async function exportSummary() {
    if (busy) return false;
    busy = true;
    button.disabled = true;
    try {
      recheck();
      const { session, project, current: results } = c.store;
      const sections = financingSections({ session, project, results }, counts());
      const pdf = await c.makePdf(FINANCING_TITLE(), FINANCING_SUBTITLE(), sections);
      const saved = await c.download(financingFileName(project), pdf, "application/pdf", {
        reportError: true,
      });
      show(
        saved
          ? { en: "PDF saved.", el: "Το PDF αποθηκεύτηκε." }
          : { en: "Save cancelled.", el: "Η αποθήκευση ακυρώθηκε." },
      );
      return saved;
    } catch (failure) {
      const guidance = {
        en: eknGuidance(failure, (en) => en),
        el: eknGuidance(failure, (_en, el) => el),
      };
      show({
        en: `PDF unavailable: ${guidance.en}`,
        el: `Το PDF δεν δημιουργήθηκε: ${guidance.el}`,
      });
      return false;
    } finally {
      busy = false;
      button.disabled = false;
    }
  }
  button.addEventListener("click", () => void exportSummary());
  localise();
  return { exportSummary, counts };
}
