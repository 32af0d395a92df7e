// The library panel: the active Greek annual library, the session's libraries to switch to, the
// CSV and JSON exchange, and the factors and sources of the active library. The panel draws what
// the manager and the session hold; every action goes through the manager, and a rejected action
// leaves the library, the session list and the project as they were.

import { displayNumber } from "../estimator/numbers.js";
import { html, setMarkup } from "../common/html.js";
import { lang, t } from "../frame/language.js";
import { confirmProject } from "../reports/confirm-project.js";
import { download } from "../reports/download.js";
import { setUserMethodTexts } from "../reports/methodology-section.js";
import { BUILT_IN_GREEK_PACK } from "./annual-library.js";
import { importedMethodTexts } from "./imported-method.js";
import { libraryCsvExport, libraryJsonExport } from "./library-export.js";
import { requireFactor } from "./library-failure.js";
import { MAX_LIBRARY_FILE_BYTES, readLibraryFile } from "./library-file.js";
import { libraryGuidance } from "./library-guidance.js";
import { createLibraryManager } from "./library-manager.js";

/** @typedef {import("./library-pack.js").LibraryPack} LibraryPack */
/** @typedef {import("./library-adapter.js").CalculationInterface} CalculationInterface */
/** @typedef {import("./library-manager.js").LibraryManager} LibraryManager */

/**
 * What the panel needs of the page: the active library as the session holds it, the ways to
 * install another one, and its place in the full render.
 * @typedef {object} LibraryPage
 * @property {() => LibraryPack} activePack
 * @property {() => CalculationInterface["greece"]} greece the active Greek factor set
 * @property {() => number} presetCount length of the Scope 3 preset list
 * @property {(pack: LibraryPack, adapted: CalculationInterface, project?: unknown) => void} install
 * @property {(pack: LibraryPack, adapted: CalculationInterface) => void} switchProject
 * @property {() => boolean} projectIsBlank
 * @property {(draw: () => void) => void} onRender registers the panel's render step
 */

/** @typedef {{en: string, el: string, rejected: boolean}} Status */

const english = (/** @type {string} */ en) => en;
const greek = (/** @type {string} */ _en, /** @type {string} */ el) => el;

/** @type {LibraryPage} */
let page;
/** @type {LibraryManager} */
let manager;
/** @type {Status} */
let status = { en: "", el: "", rejected: false };
/** Whether an action is under way; others wait for it to end. */
let busy = false;
/** What the factor table was last built for, so an unchanged table is not rebuilt. */
let tableBuiltFor = { pack: /** @type {LibraryPack | null} */ (null), lang: "" };

/** @param {string} id */
const byId = (id) => document.getElementById(id);

/**
 * The manager of the page, for the other panels that install libraries (opening a project, the
 * catalogue intake).
 * @returns {LibraryManager}
 */
export function libraryManager() {
  return manager;
}

/**
 * Puts the panel into the page.
 * @param {LibraryPage} binding
 */
export function installLibraryPanel(binding) {
  page = binding;
  manager = createLibraryManager({
    activePack: () => page.activePack(),
    install: (pack, adapted, project) => page.install(pack, adapted, project),
    switchProject: (pack, adapted) => page.switchProject(pack, adapted),
    projectIsBlank: () => page.projectIsBlank(),
    confirm: (message, action) =>
      confirmProject(t(message.en, message.el), t(action.en, action.el)),
    redrawPanel: renderLibraryPanel,
    report: (en, el) => showStatus({ en, el, rejected: false }),
  });
  page.onRender(renderLibraryPanel);
  // The methodology section, drawn before this panel, takes a user library's texts from here.
  setUserMethodTexts(renderImportedMethod);
  wirePanel();
}

/** @param {Status} next */
function showStatus(next) {
  status = next;
  const line = byId("libraryStatus");
  if (!line) return;
  line.textContent = t(status.en, status.el);
  line.classList.toggle("status-error", status.rejected);
}

/** @param {unknown} failure */
function reject(failure) {
  showStatus({
    en: "Library rejected: " + libraryGuidance(failure, english),
    el: "Η βιβλιοθήκη απορρίφθηκε: " + libraryGuidance(failure, greek),
    rejected: true,
  });
  renderLibraryPanel();
}

/**
 * Runs one panel action; a failure anywhere in it is shown as a rejection.
 * @param {() => Promise<unknown> | unknown} action
 */
async function act(action) {
  if (busy) {
    // the selector goes back to the active library while another action runs
    renderLibraryPanel();
    return;
  }
  busy = true;
  try {
    await action();
  } catch (failure) {
    reject(failure);
  } finally {
    busy = false;
  }
}

/** @param {File} file */
async function importFile(file) {
  requireFactor(file.size <= MAX_LIBRARY_FILE_BYTES, "File too large");
  const bytes = new Uint8Array(await file.arrayBuffer());
  const pack = readLibraryFile(file.name, bytes, manager.activeGreekLibrary());
  await manager.selectAnnualLibrary(pack);
}

function wirePanel() {
  const select = /** @type {HTMLSelectElement | null} */ (byId("librarySelect"));
  const chooser = /** @type {HTMLInputElement | null} */ (byId("libraryFile"));
  const details = byId("libraryDetails");
  select?.addEventListener("change", () => {
    const chosen = manager.sessionLibraries()[Number(select.value)];
    void act(() => manager.selectAnnualLibrary(chosen));
  });
  byId("libraryImport")?.addEventListener("click", () => {
    if (!busy) chooser?.click();
  });
  chooser?.addEventListener("change", () => {
    const file = chooser.files?.[0];
    if (!file) return;
    void act(() => importFile(file)).finally(() => {
      // so that the same file can be chosen again
      chooser.value = "";
    });
  });
  byId("libraryRestore")?.addEventListener("click", () => {
    void act(() => manager.selectAnnualLibrary(BUILT_IN_GREEK_PACK));
  });
  byId("libraryExportCsv")?.addEventListener("click", () => {
    const file = libraryCsvExport(page.activePack(), lang === "el");
    void download(file.name, file.text, file.type);
  });
  byId("libraryExportJson")?.addEventListener("click", () => {
    const file = libraryJsonExport(page.activePack());
    void download(file.name, file.text, file.type);
  });
  details?.addEventListener("toggle", drawFactorTable);
}

/** Redraws the panel from the active library and the session list. */
export function renderLibraryPanel() {
  const root = byId("libraryPanel");
  if (!root) return;
  const pack = page.activePack();
  const greece = page.greece();
  /** @param {string} id @param {string} text */
  const text = (id, text) => {
    const el = byId(id);
    if (el) el.textContent = text;
  };

  text(
    "libraryHelp",
    t(
      "Choose or update a compatible Greek annual library. Imported libraries remain available in this session; export JSON to keep them. International reference factors remain unchanged. For CSV updates, keep IDs and units, update all year cells and verify source dates.",
      "Επιλέξτε ή επικαιροποιήστε συμβατή ελληνική βιβλιοθήκη. Οι εισαγόμενες βιβλιοθήκες παραμένουν διαθέσιμες στην τρέχουσα συνεδρία. Αποθηκεύστε τις σε JSON. Οι διεθνείς συντελεστές παραμένουν αμετάβλητοι. Στο CSV διατηρήστε τους κωδικούς και τις μονάδες, ενημερώστε όλα τα πεδία έτους και ελέγξτε τις χρονολογίες των πηγών.",
    ),
  );
  text("librarySelectLabel", t("Active library", "Ενεργή βιβλιοθήκη"));

  const select = /** @type {HTMLSelectElement | null} */ (byId("librarySelect"));
  if (select) {
    const active = manager.rememberLibrary(pack);
    const options = manager.sessionLibraries().map((listed, i) => {
      const tag = i === 0 ? t(" · Default", " · Προεπιλογή") : ` · ${i + 1}`;
      const label = `${listed.metadata.name} (${listed.metadata.year})${tag}`;
      return html`<option value="${i}" ${i === active && html`selected`}>${label}</option>`;
    });
    setMarkup(select, html`${options}`);
    select.value = String(active);
  }

  const suppliers = greece.electricity.supplierResidualFactors.length;
  const presets = page.presetCount();
  text(
    "librarySummary",
    t(
      `Greece · ${greece.factorYear} · ${suppliers} electricity suppliers · ${presets} Scope 3 presets`,
      `Ελλάδα · ${greece.factorYear} · ${suppliers} προμηθευτές ηλεκτρισμού · ${presets} επιλογές Scope 3`,
    ),
  );
  text("libraryImport", t("Import CSV / JSON", "Εισαγωγή CSV / JSON"));
  text("libraryExportCsv", t("Export CSV", "Εξαγωγή CSV"));
  text("libraryExportJson", t("Export JSON", "Εξαγωγή JSON"));
  text("libraryRestore", t("Restore default", "Επαναφορά προεπιλογής"));
  text("libraryDetailsSummary", t("View factors and sources", "Προβολή συντελεστών και πηγών"));
  drawFactorTable();
  showStatus(status);
}

/** The sources and factors of the active library, drawn only while the details are open. */
function drawFactorTable() {
  const details = /** @type {HTMLDetailsElement | null} */ (byId("libraryDetails"));
  const body = byId("libraryDetailsBody");
  if (!details || !body || !details.open) return;
  const pack = page.activePack();
  if (tableBuiltFor.pack === pack && tableBuiltFor.lang === lang) return;
  tableBuiltFor = { pack, lang };

  // Plain links: the window keeps the document, so the address is also given as the tooltip.
  const links = Object.values(pack.sources).map(
    (source) =>
      html`<li><a href="${source.url}" title="${source.url}" target="_blank" rel="noopener noreferrer">${source.name}</a>${source.licence && html` · ${source.licence}`}</li>`,
  );
  const rows = pack.factors.map((factor) => {
    const source = pack.sources[factor.source];
    const name = lang === "el" && factor.nameEl ? factor.nameEl : factor.name;
    const cite = factor.reference ? `${source.name} · ${factor.reference}` : source.name;
    const value = displayNumber(String(factor.value), false);
    return html`<tr><td class="library-id">${factor.id}</td><td>${name}</td><td class="library-value">${value}</td><td>${factor.unit}</td><td>${cite}</td></tr>`;
  });
  const head = [
    t("ID", "Κωδικός"),
    t("Name", "Ονομασία"),
    t("Value", "Τιμή"),
    t("Unit", "Μονάδα"),
    t("Source", "Πηγή"),
  ].map((label) => html`<th scope="col">${label}</th>`);
  setMarkup(
    body,
    html`<ul class="library-sources">${links}</ul><div class="table-wrap"><table class="library-table"><thead><tr>${head}</tr></thead><tbody>${rows}</tbody></table></div>`,
  );
}

/**
 * The methodology texts of a user library, in the interface language: the same words wherever
 * they are drawn, as they depend on the session's factor set alone.
 * @param {Readonly<import("../estimator/session.js").Session>} session
 * @returns {import("./imported-method.js").ImportedMethod}
 */
export function renderImportedMethod(session) {
  return importedMethodTexts(
    /** @type {LibraryPack} */ (session.packs[0]),
    session.library.greece,
    t,
  );
}
