// The results step: the recorded figures, the category table, the gross by installation, the
// unresolved checks, and the draft report.

import { html } from "../common/html.js";
import { t } from "../frame/language.js";
import { isCodeFailure } from "./code-failure.js";
import { CATEGORIES } from "./categories.js";
import { unitLabel } from "./unit-labels.js";
import { categoryName } from "./step-sources.js";
import { block, button, checkField, metric, note, warning } from "./screen-controls.js";
import { runDraftReport } from "./draft-report.js";

/** @typedef {import("./workspace-screen.js").ScreenContext} ScreenContext */
/** @typedef {import("./workspace-screen.js").Op} Op */

const UNIT = "t CO₂e";

/** @param {string | undefined} status */
export function rulesStatusName(status) {
  switch (status) {
    case "existing":
      return t("Existing installation", "Υφιστάμενη εγκατάσταση");
    case "new-entrant-base-only":
      return t("Base-year report only", "Μόνο έκθεση έτους βάσης");
    case "exempt":
      return t("Annex II exemption", "Εξαίρεση Παραρτήματος ΙΙ");
    case "out-of-scope":
      return t("Outside scope", "Εκτός πεδίου");
    default:
      return t("Review required", "Προς έλεγχο");
  }
}

/**
 * The unresolved checks of a calculation as lines of text.
 * @param {ScreenContext} ctx
 * @param {import("./draft-calculation.js").DraftCalculation} calculation
 */
export function issueLines(ctx, calculation) {
  const { state } = ctx.model;
  const draft = state.drafts[state.active];
  const labelOf = (/** @type {string | null | undefined} */ id) => {
    if (!id) return "";
    const form = draft.rows.find((source) => source.id === id);
    return `${form && form.label.trim() !== "" ? form.label : id}: `;
  };
  const rules = calculation.summary.rules;
  return [
    ...calculation.invalid.map((entry) => labelOf(entry.id) + ctx.guidance(entry.code)),
    ...calculation.summary.issues.map((issue) => {
      const code =
        issue.code === "article19-applicability-review" && rules?.reason
          ? rules.reason
          : issue.code;
      return labelOf(issue.id) + ctx.guidance(code);
    }),
  ];
}

/**
 * @param {ScreenContext} ctx
 */
export function drawResultsStep(ctx) {
  const { model, ui } = ctx;
  const { state } = model;
  const draft = state.drafts[state.active];
  const title = t("Recorded results", "Καταγεγραμμένα αποτελέσματα");
  let figures;
  try {
    figures = model.resultFigures();
  } catch (failure) {
    if (!isCodeFailure(failure)) throw failure;
    return block(
      title,
      warning(
        t(
          "Complete identification before calculating the report.",
          "Συμπληρώστε τα στοιχεία ταυτοποίησης πριν από τον υπολογισμό.",
        ) +
          " " +
          ctx.guidance(failure),
      ),
    );
  }
  const { calculation, byInstallation } = figures;
  const s = calculation.summary;
  const metrics = html`<div class="metric-row">${metric(t("Recorded gross", "Καταγεγραμμένες ακαθάριστες"), ctx.n(s.grossCo2e), UNIT)}${metric(t("Land-use removals", "Απορροφήσεις χρήσεων γης"), ctx.n(s.landUseRemovalCo2e), UNIT)}${metric(t("Workbook net subtotal", "Καθαρό υποσύνολο υποδείγματος"), ctx.n(s.netBeforeOtherAdjustmentsCo2e), UNIT)}</div>`;
  const rules = s.rules;
  const rulesLine =
    draft.article === 19 &&
    html`<p class="field-note">${rulesStatusName(rules?.status)} · ${t("Baseline: ", "Βάση: ")}${rules?.baseYear ?? "—"} · ${t("Target: ", "Στόχος: ")}${rules?.targetPct == null ? "—" : `${ctx.n(rules.targetPct)}%`} · ${unitLabel(rules?.unit)}</p>`;
  const gases = [
    "co2Tonnes",
    "ch4Co2e",
    "n2oCo2e",
    "hfcCo2e",
    "pfcCo2e",
    "sf6Co2e",
    "nf3Co2e",
    "totalCo2e",
  ];
  const table = html`<div class="table-wrap"><table class="ekn-table"><thead><tr><th>${t("Category", "Κατηγορία")}</th><th>CO₂</th><th>CH₄ CO₂e</th><th>N₂O CO₂e</th><th>HFC CO₂e</th><th>PFC CO₂e</th><th>SF₆ CO₂e</th><th>NF₃ CO₂e</th><th>t CO₂e</th></tr></thead><tbody>${CATEGORIES.map(
    (category) => {
      const sub = s.calculated.byCategory[category];
      const has = s.calculated.results.some((result) => result.category === category);
      return html`<tr data-category="${category}"><td>${category} ${categoryName(category)}</td>${gases.map((key) => html`<td class="num">${has && sub ? ctx.n(sub[key]) : "—"}</td>`)}</tr>`;
    },
  )}</tbody></table></div>`;
  const sites =
    byInstallation.length > 0 &&
    html`<h4>${t("Recorded gross by installation", "Καταγεγραμμένες ακαθάριστες εκπομπές ανά εγκατάσταση")}</h4><ul>${byInstallation.map(
      (entry) =>
        html`<li>${entry.site.name || entry.site.id} · ${ctx.n(entry.gross)} ${UNIT} · ${entry.count} ${t("sources", "πηγές")}</li>`,
    )}</ul>`;
  const issues = issueLines(ctx, calculation);
  const checks = html`<p class="field-note">${t("Valid sources: ", "Έγκυρες πηγές: ")}${s.calculated.results.length} · ${t("Unresolved checks: ", "Εκκρεμείς έλεγχοι: ")}${issues.length}</p>${issues.length > 0 && html`<ul class="ekn-issues">${issues.map((line) => html`<li>${line}</li>`)}</ul>`}`;
  const reportStatus = ui.reportStatus && t(ui.reportStatus.en, ui.reportStatus.el);
  const report = html`<div class="ekn-report">${checkField(t("Confirm comparable baseline and reporting-year boundaries for PDF", "Επιβεβαίωση συγκρισιμότητας βάσης και αναφοράς για το PDF"), ui.reportComparable, { op: "reportComparable" })}<div class="actions">${button(t("Export EKN draft report (PDF)", "Εξαγωγή προσχεδίου έκθεσης ΕΚΝ (PDF)"), { op: "draftReport" }, { primary: true, disabled: ui.reportBusy })}</div><p class="status-line" role="status" data-report-status>${reportStatus || ""}</p></div>`;
  return block(
    title,
    html`${metrics}${rulesLine}${table}${sites}${checks}${report}${note(t("Development subtotal only. No official report, verification or compliance conclusion.", "Δοκιμαστικό υποσύνολο. Δεν αποτελεί επίσημη έκθεση, επαλήθευση ή διαπίστωση συμμόρφωσης."))}`,
  );
}

/** @type {Record<string, Op>} */
export const RESULT_OPS = {
  reportComparable(ctx, el) {
    ctx.ui.reportComparable = /** @type {HTMLInputElement} */ (el).checked;
  },
  async draftReport(ctx) {
    if (ctx.ui.reportBusy) return;
    ctx.ui.reportBusy = true;
    ctx.redraw();
    try {
      ctx.ui.reportStatus = await runDraftReport(ctx);
    } finally {
      ctx.ui.reportBusy = false;
    }
  },
};
