// The uncertainty step: one assessment card per valid source result (and per removal or
// storage adjustment once evaluated), and the indicators per category.

import { html } from "../common/html.js";
import { t } from "../frame/language.js";
import { isCodeFailure } from "./code-failure.js";
import { categoryName } from "./step-sources.js";
import {
  block,
  button,
  choiceField,
  note,
  numberField,
  textField,
  warning,
} from "./screen-controls.js";

/** @typedef {import("./workspace-screen.js").ScreenContext} ScreenContext */
/** @typedef {import("./workspace-screen.js").Op} Op */

/** @param {string | null} level */
export const levelName = (level) =>
  level === "low"
    ? t("Low", "Χαμηλή")
    : level === "medium"
      ? t("Medium", "Μέτρια")
      : level === "high"
        ? t("High", "Υψηλή")
        : "—";

/** @param {string} category */
function groupName(category) {
  if (category === "removal") return t("Additional removal", "Πρόσθετη απορρόφηση");
  if (category === "storage") return t("Storage", "Αποθήκευση");
  return `${category} ${categoryName(category)}`;
}

/**
 * @param {ScreenContext} ctx
 */
export function drawUncertaintyStep(ctx) {
  const intro = html`${note(t("Choose quantitative or qualitative uncertainty and document its basis for each recorded source. No default percentage is assumed.", "Επιλέξτε ποσοτική ή ποιοτική αβεβαιότητα και τεκμηριώστε τη βάση της για κάθε καταγεγραμμένη πηγή. Δεν χρησιμοποιείται προεπιλεγμένο ποσοστό."))}${note(t("The weighted indicator is a draft reporting measure, not a statistical confidence interval. Mixed assessments retain the qualitative maximum and the quantitative subset separately.", "Ο σταθμισμένος δείκτης είναι δοκιμαστικός δείκτης αναφοράς. Δεν αποτελεί στατιστικό διάστημα εμπιστοσύνης. Σε μικτή αξιολόγηση παρουσιάζονται χωριστά ο ποσοτικός μέσος των διαθέσιμων τιμών και ο υψηλότερος ποιοτικός χαρακτηρισμός."))}`;
  const title = t("Uncertainty assessment", "Αξιολόγηση αβεβαιότητας");
  let figures;
  try {
    figures = ctx.model.uncertaintyFigures();
  } catch (failure) {
    if (!isCodeFailure(failure)) throw failure;
    return block(
      title,
      html`${intro}${warning(t("Complete identification first.", "Συμπληρώστε πρώτα τα στοιχεία ταυτοποίησης.") + " " + ctx.guidance(failure))}`,
    );
  }
  const { calculation, cards, indicators } = figures;
  const unresolved =
    calculation.invalid.length > 0 ||
    calculation.summary.issues.some((issue) => issue.code !== "adjustment-coverage-unconfirmed");
  const drawn = cards.map((card) => {
    const record = card.record;
    const target = (/** @type {string} */ key) => ({ op: "uncertaintyField", id: card.id, key });
    const mode = record?.mode ?? "";
    const heading =
      card.kind === "source"
        ? `${card.category} · ${card.label || card.id.slice("source:".length)}`
        : `${groupName(card.kind)} · ${card.label}`;
    const value =
      mode === "quantitative"
        ? numberField(t("Uncertainty (%)", "Αβεβαιότητα (%)"), record?.pct ?? "", target("pct"))
        : mode === "qualitative"
          ? choiceField(
              t("Qualitative level", "Ποιοτική αβεβαιότητα"),
              record?.level ?? "",
              [
                ["low", t("Low", "Χαμηλή")],
                ["medium", t("Medium", "Μέτρια")],
                ["high", t("High", "Υψηλή")],
              ],
              target("level"),
              { select: true },
            )
          : "";
    return html`<div class="ekn-card" data-assessment="${card.id}"><h4>${heading} <span class="field-note">${ctx.n(card.weight)} t CO₂e</span></h4><div class="form-grid">${choiceField(
      t("Assessment method", "Μέθοδος αξιολόγησης"),
      mode,
      [
        ["", t("Not assessed", "Δεν αξιολογήθηκε")],
        ["quantitative", t("Quantitative", "Ποσοτική")],
        ["qualitative", t("Qualitative", "Ποιοτική")],
      ],
      target("mode"),
      { refresh: true },
    )}${value}${textField(t("Evidence / calculation basis", "Τεκμηρίωση / βάση υπολογισμού"), record?.evidence ?? "", target("evidence"), { wide: true })}</div><div class="actions">${button(t("Confirm assessment", "Επιβεβαίωση αξιολόγησης"), { op: "confirmUncertainty", id: card.id })}</div><p class="field-note" data-assessment-state>${card.confirmed ? t("Assessment recorded.", "Η αξιολόγηση καταγράφηκε.") : t("Assessment missing or requires confirmation.", "Εκκρεμεί αξιολόγηση ή επανεπιβεβαίωση.")}</p></div>`;
  });
  const pct = (/** @type {number | null} */ value) => ctx.n(value);
  const table = html`<div class="table-wrap"><table class="ekn-table"><thead><tr><th>${t("Category", "Κατηγορία")}</th><th>${t("Assessed / recorded", "Αξιολογημένες / καταγεγραμμένες")}</th><th>${t("Weighted quantitative (%)", "Σταθμισμένη ποσοτική (%)")}</th><th>${t("Quantitative subset (%)", "Ποσοτικό υποσύνολο (%)")}</th><th>${t("Quantitative weight coverage (%)", "Κάλυψη βαρών ποσοτικής (%)")}</th><th>${t("Highest qualitative", "Μέγιστη ποιοτική")}</th></tr></thead><tbody>${indicators.map(
    ({ category, indicators: figure }) =>
      html`<tr><td>${groupName(category)}</td><td>${figure.count - figure.missingCount} / ${figure.count}</td><td>${pct(figure.weightedPct)}</td><td>${pct(figure.quantitativeSubsetPct)}</td><td>${pct(figure.quantitativeWeightPct)}</td><td>${levelName(figure.highestQualitative)}</td></tr>`,
  )}</tbody></table></div>${note(t("A dash means unavailable. Zero-weight categories have no weighted percentage. No overall statutory uncertainty is asserted.", "Η παύλα δηλώνει μη διαθέσιμη τιμή. Κατηγορίες μηδενικού βάρους δεν έχουν σταθμισμένο ποσοστό. Δεν υπολογίζεται συνολική νομοθετική αβεβαιότητα."))}`;
  return block(
    title,
    html`${intro}${unresolved && warning(t("Source and coverage checks may be unresolved; indicators describe recorded valid sources only.", "Ενδέχεται να εκκρεμούν έλεγχοι πηγών και κάλυψης. Οι δείκτες αφορούν μόνο τις έγκυρες καταγεγραμμένες πηγές."))}${drawn}${table}`,
  );
}

/** @type {Record<string, Op>} */
export const UNCERTAINTY_OPS = {
  uncertaintyField(ctx, el) {
    const id = /** @type {string} */ (el.dataset.id);
    ctx.model.setUncertaintyField(
      id,
      /** @type {any} */ (el.dataset.key),
      /** @type {HTMLInputElement} */ (el).value,
    );
    const state = document.querySelector(
      `[data-assessment="${CSS.escape(id)}"] [data-assessment-state]`,
    );
    if (state)
      state.textContent = t(
        "Assessment missing or requires confirmation.",
        "Εκκρεμεί αξιολόγηση ή επανεπιβεβαίωση.",
      );
  },
  confirmUncertainty: (ctx, el) =>
    ctx.model.confirmUncertainty(/** @type {string} */ (el.dataset.id)),
};
