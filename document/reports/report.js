// The report in the page: the methodology section in the full render, the print-only blocks
// after every recalculation, and the PDF export on the report button.

import { registerRenderStep } from "../frame/render.js";
import { t } from "../frame/language.js";
import { evaluateInventory } from "../estimator/evaluation.js";
import { setEstimatorHook } from "../estimator/hooks.js";
import { derive, state } from "../estimator/state.js";
import { download } from "./download.js";
import { drawMethodology } from "./methodology-section.js";
import { updateReport } from "./report-details.js";
import { reportPdf } from "./report-pdf.js";

/** @param {string} text */
function status(text) {
  const line = document.getElementById("msg");
  if (line) line.textContent = text;
}

let running = false;

/**
 * Draws the report PDF from a fresh recalculation and saves it. A second press while one runs
 * does nothing.
 * @returns {Promise<boolean>} saved
 */
export async function exportReportPdf() {
  if (running) return false;
  running = true;
  const button = /** @type {HTMLButtonElement | null} */ (document.getElementById("print"));
  if (button) button.disabled = true;
  status(t("Preparing the PDF report…", "Προετοιμασία της έκθεσης PDF…"));
  try {
    /** @type {Blob} */
    let pdf;
    try {
      const r = evaluateInventory();
      pdf = await reportPdf(r, derive(r));
    } catch (failure) {
      console.error(failure);
      status(t("Could not generate PDF.", "Αδυναμία δημιουργίας PDF."));
      return false;
    }
    const saved = await download(`carbon-footprint-${state.year}.pdf`, pdf, "application/pdf");
    if (saved) status(t("PDF report saved.", "Η έκθεση PDF αποθηκεύτηκε."));
    return saved;
  } finally {
    running = false;
    if (button) button.disabled = false;
  }
}

/** Puts the report into the page. */
export function installReport() {
  registerRenderStep("methodology", drawMethodology);
  setEstimatorHook(
    "updateReport",
    /** @type {(r: object, d: object) => void} */ (/** @type {unknown} */ (updateReport)),
  );
  document.getElementById("print")?.addEventListener("click", () => {
    void exportReportPdf();
  });
}
