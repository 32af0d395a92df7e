// The climate-law workspace on the page: one render redraws the whole section from the
// workspace model (ekn-workspace.js) whenever a refreshing choice, a button, the interface
// language or the organisation details change; plain typing only updates the model. The model
// decides everything; the step modules draw it.

import { html } from "../common/html.js";
import { createKeyedRedraw } from "../frame/keyed-redraw.js";
import { ORGANISATION_CHANGED } from "../frame/events.js";
import { lang, t } from "../frame/language.js";
import { followRootLanguage } from "../frame/lang-watch.js";
import { isCodeFailure } from "./code-failure.js";
import { eknNumber, isoFromDisplayDate, displayDate } from "./display-number.js";
import { createEknWorkspace } from "./ekn-workspace.js";
import { eknGuidance } from "./guidance.js";
import { platformGuidance } from "./platform-texts.js";
import { button, NO_REDRAW, warning } from "./screen-controls.js";
import { drawPermitPanel, PERMIT_OPS } from "./permit-panel.js";
import { drawIdentityStep, IDENTITY_OPS } from "./step-identity.js";
import { drawInstallationsStep, INSTALLATION_OPS } from "./step-installations.js";
import { drawSourcesStep, SOURCE_OPS } from "./step-sources.js";
import { drawTargetsStep, TARGET_OPS } from "./step-targets.js";
import { drawUncertaintyStep, UNCERTAINTY_OPS } from "./step-uncertainty.js";
import { drawResultsStep, RESULT_OPS } from "./step-results.js";
import { drawExcelStep, EXCEL_OPS } from "./step-excel.js";

/** @typedef {import("../common/html.js").Markup} Markup */
/** @typedef {ReturnType<typeof createEknWorkspace>} Workspace */
/** @typedef {Readonly<{ en: string, el: string }>} Message */

/**
 * What the page gives the workspace.
 * @typedef {object} ScreenCollaborators
 * @property {Record<string, any>} libraryPack
 * @property {(name: string, data: any, type: string, options?: Record<string, unknown>) => Promise<boolean>} download
 * @property {(message: string, action: string) => Promise<boolean>} confirmProject
 * @property {() => unknown} generalIdentity
 * @property {() => boolean} generalBlank
 * @property {(identity: any) => boolean} adoptIdentity
 * @property {() => { boundary: unknown, rows: unknown[] }} generalActivities
 * @property {(title: string, subtitle: string, sections: Array<{ title: string, lines: string[] }>) => Promise<Blob>} reportMaker
 * @property {() => void} [saveProject] "Save whole project"
 * @property {(view: string) => void} [openView] opens a view of the side navigation
 * @property {(article: 19 | 20, template: Uint8Array, snapshot: Record<string, any>) => Promise<Uint8Array>} [patch]
 * @property {import("./export-run.js").ExportTimer} [timer]
 *
 * The screens' own state, which the model does not keep: what is being typed, selections and
 * the outputs of the last button presses.
 * @typedef {object} ScreenState
 * @property {Map<string, string>} typedDates
 * @property {Set<string>} selection
 * @property {Map<string, string>} shownFingerprints transfer candidates as drawn
 * @property {{ open: boolean, ticked: boolean, siteId: string, ets: string, evidence: string, boundaryEvidence: string }} common
 * @property {{ candidateId: string, siteId: string, amount: string, evidence: string }} allocation
 * @property {boolean} legacyOpen
 * @property {Set<string>} collapsed source cards closed by the user
 * @property {boolean} comparable the targets step's comparability box
 * @property {Markup | null} progressOutput
 * @property {boolean} reportComparable
 * @property {boolean} reportBusy
 * @property {Message | null} reportStatus
 * @property {Map<string, string>} exportFingerprints export input keys as drawn
 * @property {WeakMap<object, File>} files the chosen workbook per draft
 * @property {boolean} exportBusy
 * @property {Message | string | null} status the screen's own status line, over the model's
 *
 * @typedef {object} ScreenContext
 * @property {Workspace} model
 * @property {ScreenState} ui
 * @property {ScreenCollaborators} collaborators
 * @property {(value: unknown) => string} n a number for display
 * @property {(code: unknown) => string} guidance
 * @property {() => void} redraw
 * @property {(status: Message | string | null) => void} say
 *
 * @typedef {(ctx: ScreenContext, el: HTMLElement, event: Event) => unknown} Op
 */

export const STEPS = Object.freeze([
  ["identity", "Identification", "Ταυτοποίηση"],
  ["boundaries", "Installations", "Εγκαταστάσεις"],
  ["sources", "Sources and coverage", "Πηγές και κάλυψη"],
  ["targets", "Targets and adjustments", "Στόχοι και προσαρμογές"],
  ["uncertainty", "Uncertainty", "Αβεβαιότητα"],
  ["overview", "Results", "Αποτελέσματα"],
  ["excel", "Excel export", "Εξαγωγή Excel"],
]);

/** @type {Record<string, (ctx: ScreenContext) => Markup>} */
const STEP_DRAWINGS = {
  identity: drawIdentityStep,
  boundaries: drawInstallationsStep,
  sources: drawSourcesStep,
  targets: drawTargetsStep,
  uncertainty: drawUncertaintyStep,
  overview: drawResultsStep,
  excel: drawExcelStep,
};

/** @param {HTMLElement} el */
const data = (el) => /** @type {Record<string, string>} */ (el.dataset);

/** @param {HTMLElement} el */
function valueOf(el) {
  if (el instanceof HTMLInputElement && el.type === "checkbox") return el.checked;
  return /** @type {HTMLInputElement} */ (el).value;
}

/** The field operations shared by every step: one model call each. @type {Record<string, Op>} */
const FIELD_OPS = {
  draftField: (ctx, el) => ctx.model.setDraftField(data(el).key, String(valueOf(el))),
  coverage: (ctx, el) =>
    ctx.model.setCoverage(data(el).id, /** @type {any} */ (data(el).key), String(valueOf(el))),
  sourceField: (ctx, el) =>
    ctx.model.setSourceField(data(el).id, data(el).key, String(valueOf(el))),
  specialField: (ctx, el) => ctx.model.setSpecialField(data(el).id, data(el).key, valueOf(el)),
  gasField: (ctx, el) =>
    ctx.model.setGasField(data(el).id, Number(data(el).index), data(el).key, String(valueOf(el))),
  siteField: (ctx, el) =>
    ctx.model.setInstallationField(
      data(el).id,
      /** @type {any} */ (data(el).key),
      String(valueOf(el)),
    ),
};

/** @type {Record<string, Op>} */
const OPS = {
  ...FIELD_OPS,
  ...PERMIT_OPS,
  ...IDENTITY_OPS,
  ...INSTALLATION_OPS,
  ...SOURCE_OPS,
  ...TARGET_OPS,
  ...UNCERTAINTY_OPS,
  ...RESULT_OPS,
  ...EXCEL_OPS,
  article: (ctx, el) => ctx.model.chooseArticle(Number(data(el).id) === 20 ? 20 : 19),
  step: (ctx, el) => ctx.model.chooseStep(data(el).id),
  saveProject: (ctx) => ctx.collaborators.saveProject?.(),
  editOrganisation: (ctx) => ctx.collaborators.openView?.("organisation"),
  editActivities: (ctx) => ctx.collaborators.openView?.("activity"),
  legacyToggle: (ctx, el) => {
    ctx.ui.legacyOpen = /** @type {HTMLDetailsElement} */ (el).open;
    return NO_REDRAW;
  },
  saveDraftFile: (ctx) => ctx.model.saveDraftFile(),
  loadDraftFile: (ctx, el) => {
    const input = /** @type {HTMLElement | null} */ (
      el.parentElement?.querySelector("input[type=file]")
    );
    input?.click();
    return NO_REDRAW;
  },
  loadDraftChosen: async (ctx, el) => {
    const input = /** @type {HTMLInputElement} */ (el);
    const file = input.files?.[0];
    input.value = "";
    if (file) await ctx.model.loadDraftFile(file);
  },
  newDraftFile: (ctx) => ctx.model.newDraftFile(),
};

/**
 * @param {ScreenContext} ctx
 * @returns {Markup}
 */
function drawLegacyBlock(ctx) {
  return html`<div class="actions ekn-file-actions">${button(t("Save whole project", "Αποθήκευση ενιαίου έργου"), { op: "saveProject" }, { primary: true })}</div>
<details class="ekn-legacy" data-op="legacyToggle"${ctx.ui.legacyOpen ? html` open` : ""}><summary>${t("Legacy EKN files (optional)", "Παλαιά αρχεία ΕΚΝ (προαιρετικά)")}</summary><div class="actions">${button(t("Save EKN draft", "Αποθήκευση ΕΚΝ"), { op: "saveDraftFile" })}${button(t("Load EKN draft", "Φόρτωση ΕΚΝ"), { op: "loadDraftFile" })}<input type="file" accept=".json,application/json" hidden data-op="loadDraftChosen" data-refresh />${button(t("New EKN draft", "Νέο προσχέδιο ΕΚΝ"), { op: "newDraftFile" })}</div></details>`;
}

/**
 * @param {ScreenContext} ctx
 * @returns {Markup}
 */
function drawStatus(ctx) {
  const status = ctx.ui.status ?? ctx.model.state.status;
  const text = status === null ? "" : typeof status === "string" ? status : t(status.en, status.el);
  return html`<p class="status-line ekn-status" role="status" aria-live="polite">${text}</p>`;
}

/**
 * @param {ScreenContext} ctx
 * @returns {Markup}
 */
function drawWorkspace(ctx) {
  const { model } = ctx;
  const usable = model.synchronise();
  const { state } = model;
  const owner = state.owner;
  const year = owner ? Number(owner.year) : NaN;
  const head = html`<div class="ekn-head"><h2 id="eknTitle">${t("National Climate Law", "Εθνικός Κλιματικός Νόμος")} <span class="scope-tag">Professional</span></h2>
<p class="panel-intro">${t("Choose an article only if you need a National Climate Law report. The main project file includes both articles and the general inventory.", "Επιλέξτε άρθρο μόνο όταν χρειάζεστε έκθεση ΕΚΝ. Το ενιαίο αρχείο έργου περιλαμβάνει και τα δύο άρθρα και τη γενική απογραφή.")}</p></div>`;
  const legacy = drawLegacyBlock(ctx);
  const note2019 =
    year === 2019 &&
    warning(
      t(
        "The 2019 YPEN factors refer to Article 16. Confirm suitability for Article 19 with your verifier.",
        "Οι συντελεστές ΥΠΕΝ 2019 αφορούν το άρθρο 16. Επιβεβαιώστε την καταλληλότητα για το άρθρο 19 με τον επαληθευτή.",
      ),
    );
  const editOrganisation = html`<div class="actions">${button(t("Edit organisation details", "Επεξεργασία στοιχείων οργανισμού"), { op: "editOrganisation" })}</div>`;
  if (!usable && state.conflict && owner) {
    const who = `${owner.org} / ${owner.taxId} / ${owner.year}`;
    return html`${head}${legacy}${note2019}${warning(
      t(
        `The existing EKN draft is linked to ${who}. Restore the matching organisation details, save the old draft, or create a new EKN draft. Calculations are blocked.`,
        `Το υπάρχον προσχέδιο ΕΚΝ αφορά ${who}. Επαναφέρετε τα αντίστοιχα στοιχεία οργανισμού, αποθηκεύστε το παλιό προσχέδιο ή δημιουργήστε νέο. Οι υπολογισμοί έχουν αποκλειστεί.`,
      ),
    )}${editOrganisation}${drawStatus(ctx)}`;
  }
  if (!usable || !model.lookups.hasLibrary(year)) {
    return html`${head}${legacy}${warning(
      usable
        ? t(
            "This reporting year has no built-in EKN factor library.",
            "Για το έτος αναφοράς δεν υπάρχει ενσωματωμένη βιβλιοθήκη ΕΚΝ.",
          )
        : t(
            "Complete the organisation details before using the National Climate Law workspace.",
            "Συμπληρώστε τα στοιχεία οργανισμού πριν από τη χρήση του Εθνικού Κλιματικού Νόμου.",
          ),
    )}${editOrganisation}${drawStatus(ctx)}`;
  }
  const articles = html`<div class="ekn-articles" role="group">${[19, 20].map(
    (article) =>
      html`<div class="ekn-article">${button(t(`Article ${article}`, `Άρθρο ${article}`), { op: "article", id: article }, { pressed: state.active === article })}<span class="field-note">${article === 19 ? t("Installation per environmental permit", "Εγκατάσταση ανά ΑΕΠΟ") : t("Annual organisation inventory", "Ετήσια απογραφή ανά επιχείρηση")}</span></div>`,
  )}</div>`;
  const steps = html`<nav class="ekn-steps" aria-label="${t("National Climate Law steps", "Βήματα Εθνικού Κλιματικού Νόμου")}">${STEPS.map(
    ([id, en, el]) => button(t(en, el), { op: "step", id }, { pressed: state.step === id }),
  )}</nav>`;
  const draw = STEP_DRAWINGS[state.step] ?? drawIdentityStep;
  return html`${head}${legacy}${note2019}${articles}${state.active === 19 && drawPermitPanel(ctx)}${steps}<div class="ekn-step" data-step="${state.step}">${draw(ctx)}</div>${drawStatus(ctx)}`;
}

/**
 * Mounts the workspace on its section.
 * @param {HTMLElement} root
 * @param {ScreenCollaborators} collaborators
 */
export function mountEknWorkspace(root, collaborators) {
  const model = createEknWorkspace({ ...collaborators, translate: t });
  /** @type {ScreenState} */
  const ui = {
    typedDates: new Map(),
    selection: new Set(),
    shownFingerprints: new Map(),
    common: { open: false, ticked: false, siteId: "", ets: "", evidence: "", boundaryEvidence: "" },
    allocation: { candidateId: "", siteId: "", amount: "", evidence: "" },
    legacyOpen: false,
    collapsed: new Set(),
    comparable: false,
    progressOutput: null,
    reportComparable: false,
    reportBusy: false,
    reportStatus: null,
    exportFingerprints: new Map(),
    files: new WeakMap(),
    exportBusy: false,
    status: null,
  };
  /** @type {ScreenContext} */
  const ctx = {
    model,
    ui,
    collaborators,
    n: (value) => eknNumber(value, lang === "el" ? "el" : "en"),
    guidance: (code) => platformGuidance(code, t, eknGuidance),
    redraw,
    say(status) {
      ui.status = status;
      const line = root.querySelector(".ekn-status");
      if (line)
        line.textContent =
          status === null ? "" : typeof status === "string" ? status : t(status.en, status.el);
    },
  };

  // Long lists of source cards keep the cards whose markup did not change and that the user
  // has not typed in, chosen in or clicked since they were drawn.
  const keyed = createKeyedRedraw(root);
  for (const type of ["input", "change", "focusout", "click"]) {
    root.addEventListener(type, (event) => keyed.touch(event.target), true);
  }

  function redraw() {
    const focused = /** @type {HTMLElement | null} */ (document.activeElement);
    const refocus =
      focused &&
      root.contains(focused) &&
      (focused.dataset.op === "article" || focused.dataset.op === "step")
        ? `[data-op="${focused.dataset.op}"][data-id="${focused.dataset.id}"]`
        : null;
    try {
      keyed.draw(drawWorkspace(ctx));
    } catch (failure) {
      if (!isCodeFailure(failure)) throw failure;
      keyed.draw(html`${warning(ctx.guidance(failure))}`);
    }
    if (refocus) /** @type {HTMLElement | null} */ (root.querySelector(refocus))?.focus();
  }

  /**
   * @param {HTMLElement} el
   * @param {Event} event
   * @param {boolean} redrawAfter
   */
  async function run(el, event, redrawAfter) {
    const op = OPS[data(el).op];
    if (!op) return;
    if (event.type !== "click") ui.status = null;
    try {
      const answer = await op(ctx, el, event);
      if (redrawAfter && answer !== NO_REDRAW) redraw();
    } catch (failure) {
      if (!isCodeFailure(failure)) throw failure;
      ui.status = ctx.guidance(failure);
      redraw();
    }
  }

  root.addEventListener("input", (event) => {
    const el = /** @type {HTMLElement} */ (event.target);
    if (
      el instanceof HTMLSelectElement ||
      (el instanceof HTMLInputElement && (el.type === "checkbox" || el.type === "file"))
    )
      return;
    if (el.dataset.date !== undefined) return typedDate(el);
    void run(el, event, false);
  });
  root.addEventListener("change", (event) => {
    const el = /** @type {HTMLElement} */ (event.target);
    const choice =
      el instanceof HTMLSelectElement ||
      (el instanceof HTMLInputElement && (el.type === "checkbox" || el.type === "file"));
    if (!choice) return;
    void run(el, event, el.dataset.refresh !== undefined);
  });
  root.addEventListener(
    "toggle",
    (event) => {
      const el = /** @type {HTMLElement} */ (event.target);
      if (el.dataset.op) void run(el, event, false);
    },
    true,
  );
  root.addEventListener("click", (event) => {
    const el = /** @type {HTMLElement | null} */ (
      /** @type {HTMLElement} */ (event.target).closest("button[data-op]")
    );
    if (!el || !root.contains(el)) return;
    void run(el, event, true);
  });
  root.addEventListener("focusout", (event) => {
    const el = /** @type {HTMLInputElement} */ (event.target);
    if (el.dataset?.date === undefined) return;
    const key = dateKey(el);
    const iso = isoFromDisplayDate(el.value);
    if (iso !== "") {
      ui.typedDates.delete(key);
      el.value = displayDate(iso);
    }
  });

  /** @param {HTMLElement} el */
  const dateKey = (el) => `${data(el).op}|${data(el).id ?? ""}|${data(el).key}`;

  /**
   * A date being typed: the model stores the ISO date or nothing; the field keeps the text.
   * @param {HTMLElement} el
   */
  function typedDate(el) {
    const input = /** @type {HTMLInputElement} */ (el);
    ui.typedDates.set(dateKey(el), input.value);
    const iso = isoFromDisplayDate(input.value);
    const proxy = /** @type {HTMLElement} */ (
      /** @type {unknown} */ ({ dataset: el.dataset, value: iso, type: "text" })
    );
    const op = OPS[data(el).op];
    try {
      op?.(ctx, proxy, new Event("input"));
    } catch (failure) {
      if (!isCodeFailure(failure)) throw failure;
    }
    const invalid = iso === "" && input.value.trim() !== "";
    if (invalid) input.setAttribute("aria-invalid", "true");
    else input.removeAttribute("aria-invalid");
    const label = input.closest("label");
    let hint = label?.querySelector(".field-hint");
    if (invalid && label && !hint) {
      hint = document.createElement("span");
      hint.className = "field-hint";
      hint.setAttribute("role", "alert");
      hint.textContent = t(
        "Enter a valid date (DD/MM/YYYY).",
        "Εισαγάγετε έγκυρη ημερομηνία (ΗΗ/ΜΜ/ΕΕΕΕ).",
      );
      label.append(hint);
    } else if (!invalid) hint?.remove();
  }

  document.addEventListener(ORGANISATION_CHANGED, () => redraw());
  followRootLanguage(() => redraw());
  // Opening the workspace's view in the side navigation redraws it.
  new MutationObserver(() => {
    if (root.hasAttribute("data-carbon-active")) redraw();
  }).observe(root, { attributes: true, attributeFilter: ["data-carbon-active"] });
  redraw();

  return {
    snapshot: model.snapshot,
    prepare: model.prepare,
    /** @param {any} prepared */
    install(prepared) {
      model.install(prepared);
      redraw();
    },
    reset() {
      model.reset();
      redraw();
    },
    hasWork: model.hasWork,
    /**
     * Opens an article at a step (for the financing shortcuts).
     * @param {19 | 20} article
     * @param {string} step
     */
    show(article, step) {
      model.chooseArticle(article);
      model.chooseStep(step);
      redraw();
    },
    redraw,
    model,
  };
}
