// The report in the page: the methodology section in the full render, the print-only blocks
// after every recalculation, and the PDF export on the report button.

import { download } from "./download.js";
import { drawMethodology } from "./methodology-section.js";
import { updateReport } from "./report-details.js";
import { reportPdf } from "./report-pdf.js";
import { drawStatus, showStatus } from "./status-line.js";

/** @typedef {import("../estimator/store.js").Store} Store */

/**
 * @param {string} en
 * @param {string} el
 */
const status = (en, el) => showStatus({ en, el });

/** @type {Store | null} */
let pageStore = null;
let running = false;

/**
 * Draws the report PDF of the open project and saves it. A second press while one runs does
 * nothing.
 * @returns {Promise<boolean>} saved
 */
export async function exportReportPdf() {
  if (running || !pageStore) return false;
  running = true;
  const button = /** @type {HTMLButtonElement | null} */ (document.getElementById("print"));
  if (button) button.disabled = true;
  status("Preparing the PDF report…", "Προετοιμασία της έκθεσης PDF…");
  try {
    const { session, project, current: results } = pageStore;
    /** @type {Blob} */
    let pdf;
    try {
      pdf = await reportPdf({ session, project, results });
    } catch (failure) {
      console.error(failure);
      status("Could not generate PDF.", "Αδυναμία δημιουργίας PDF.");
      return false;
    }
    const saved = await download(`carbon-footprint-${project.year}.pdf`, pdf, "application/pdf");
    if (saved) status("PDF report saved.", "Η έκθεση PDF αποθηκεύτηκε.");
    return saved;
  } finally {
    running = false;
    if (button) button.disabled = false;
  }
}

/**
 * Puts the report into the page.
 * @param {Store} store the page's store
 */
export function installReport(store) {
  pageStore = store;
  store.subscribe("methodology", drawMethodology);
  store.subscribe("report", (update) => {
    updateReport(update);
    if (update.full) drawStatus();
  });
  document.getElementById("print")?.addEventListener("click", () => {
    void exportReportPdf();
  });
}
