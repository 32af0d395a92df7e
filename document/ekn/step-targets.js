// The targets step: removals, storage and other adjustments with their review, and the base
// year with the reduction progress.

import { html } from "../common/html.js";
import { t } from "../frame/language.js";
import { isCodeFailure } from "./code-failure.js";
import { unitLabel } from "./unit-labels.js";
import { LIMITS } from "./workspace-limits.js";
import {
  block,
  button,
  checkField,
  choiceField,
  metric,
  note,
  numberField,
  readOnlyValue,
  textField,
  warning,
} from "./screen-controls.js";

/** @typedef {import("./workspace-screen.js").ScreenContext} ScreenContext */
/** @typedef {import("./workspace-screen.js").Op} Op */
/** @typedef {import("../common/html.js").Markup} Markup */

/** @param {string} kind */
export function adjustmentKindName(kind) {
  switch (kind) {
    case "removal":
      return t("Additional removals", "Πρόσθετες απορροφήσεις");
    case "storage":
      return t("Storage", "Αποθήκευση");
    case "carbon-credit":
      return t("Carbon credits", "Πιστώσεις άνθρακα");
    case "energy-certificate":
      return t("Contractual energy instruments", "Συμβατικά εργαλεία ενέργειας");
    default:
      return kind;
  }
}

const UNIT = "t CO₂e";

/**
 * @param {ScreenContext} ctx
 */
function calculation(ctx) {
  try {
    return ctx.model.calculate();
  } catch (failure) {
    if (!isCodeFailure(failure)) throw failure;
    return null;
  }
}

/**
 * @param {ScreenContext} ctx
 */
function drawAdjustments(ctx) {
  const { model } = ctx;
  const { state } = model;
  const draft = state.drafts[state.active];
  const kinds = model.adjustmentKinds();
  const year = state.owner?.year;
  const notes = [
    note(
      t(
        "Review again after loading a draft or changing source data or boundaries.",
        "Απαιτείται νέος έλεγχος μετά τη φόρτωση προσχεδίου ή την αλλαγή δεδομένων πηγών ή ορίων.",
      ),
    ),
    note(
      t(
        "Do not repeat land-use removals from category 1.5 or energy instruments already reflected in the electricity factor.",
        "Οι απορροφήσεις της κατηγορίας 1.5 και τα συμβατικά εργαλεία που έχουν ήδη ληφθεί υπόψη στον συντελεστή ηλεκτρισμού δεν προσμετρώνται δεύτερη φορά.",
      ),
    ),
  ];
  if (draft.article === 19) {
    notes.push(
      note(
        t(
          "Additional removals and storage are shown separately; their treatment remains under review. Offset arithmetic is provisional.",
          "Οι πρόσθετες απορροφήσεις και η αποθήκευση εμφανίζονται χωριστά και ο χειρισμός τους εκκρεμεί. Ο υπολογισμός αντισταθμίσεων είναι προσωρινός.",
        ),
      ),
    );
  } else {
    notes.push(
      note(
        t(
          "Carbon credits and contractual energy instruments are not deducted in this Article 20 calculation.",
          "Οι πιστώσεις άνθρακα και τα συμβατικά εργαλεία ενέργειας δεν αφαιρούνται στον παρόντα υπολογισμό του άρθρου 20.",
        ),
      ),
    );
    if (year === "2022")
      notes.push(
        note(
          t(
            "Additional removals for 2022 are excluded by the current draft rule.",
            "Για το 2022 οι πρόσθετες απορροφήσεις εξαιρούνται βάσει του υφιστάμενου δοκιμαστικού κανόνα.",
          ),
        ),
      );
  }
  const cards = draft.adjustmentRecords.map((adjustment, at) => {
    const target = (/** @type {string} */ key) => ({
      op: "adjustmentField",
      id: adjustment.id,
      key,
    });
    const offered = kinds.includes(adjustment.kind) ? kinds : [adjustment.kind, ...kinds];
    return html`<div class="ekn-card"><h4>${t(`Adjustment ${at + 1}`, `Προσαρμογή ${at + 1}`)}</h4><div class="form-grid">${choiceField(
      t("Type", "Τύπος"),
      adjustment.kind,
      offered.map((kind) => [kind, adjustmentKindName(kind)]),
      target("kind"),
      { refresh: true },
    )}${textField(t("Unique claim / document reference", "Μοναδικός κωδικός απαίτησης / παραστατικού"), adjustment.claimId, target("claimId"))}${numberField(adjustment.kind === "energy-certificate" ? t("Quantity (MWh)", "Ποσότητα (MWh)") : t("Quantity (t CO₂e)", "Ποσότητα (t CO₂e)"), adjustment.amount, target("amount"))}${textField(t("Evidence and eligibility", "Τεκμηρίωση και επιλεξιμότητα"), adjustment.evidence, target("evidence"), { wide: true })}</div>${checkField(t("Evidence and eligibility checked", "Ελέγχθηκαν η τεκμηρίωση και η επιλεξιμότητα"), adjustment.confirmed, target("confirmed"))}${checkField(t("No double counting confirmed", "Επιβεβαιώνεται η αποφυγή διπλής μέτρησης"), adjustment.noDoubleCount, target("noDoubleCount"))}<div class="actions">${button(t("Remove adjustment", "Διαγραφή προσαρμογής"), { op: "removeAdjustment", id: adjustment.id })}</div></div>`;
  });
  return block(
    t("Removals, storage and adjustments", "Απορροφήσεις, αποθήκευση και προσαρμογές"),
    html`${notes}<div class="actions">${button(t("Add adjustment", "Προσθήκη προσαρμογής"), { op: "addAdjustment" }, { disabled: draft.adjustmentRecords.length >= LIMITS.adjustments })}</div>
${checkField(t("All applicable adjustments reviewed (including none)", "Ελέγχθηκαν όλες οι εφαρμοστέες προσαρμογές (ή δεν υπάρχουν)"), draft.adjustmentsConfirmed, { op: "adjustmentReview" }, {})}${cards}`,
  );
}

/**
 * @param {ScreenContext} ctx
 */
function drawProgressBlock(ctx) {
  const { model, ui } = ctx;
  const { state } = model;
  const draft = state.drafts[state.active];
  const found = calculation(ctx);
  const rules = found?.summary.rules ?? null;
  const field = (/** @type {string} */ key, /** @type {string} */ label, numeric = false) =>
    (numeric ? numberField : textField)(label, draft.progress[key], { op: "progress", key });
  const parts = [];
  if (draft.article === 19) {
    const target =
      rules && rules.targetPct !== null
        ? `${ctx.n(rules.targetPct)}% · ${rules.targetYear ?? "—"}`
        : "—";
    parts.push(
      html`<div class="form-grid">${readOnlyValue(t("Base year", "Έτος βάσης"), rules?.baseYear == null ? "—" : String(rules.baseYear))}${readOnlyValue(t("Characteristic unit", "Μονάδα αναγωγής"), unitLabel(rules?.unit))}${readOnlyValue(t("Reduction target", "Στόχος μείωσης"), target)}${field("currentQuantity", t("Reporting-year characteristic quantity", "Χαρακτηριστικό μέγεθος έτους αναφοράς"), true)}</div>`,
    );
  } else {
    parts.push(
      note(
        t(
          "Article 20 target is voluntary in this draft calculation.",
          "Ο στόχος του άρθρου 20 είναι εθελοντικός στον παρόντα δοκιμαστικό υπολογισμό.",
        ),
      ),
    );
    parts.push(
      html`<div class="form-grid">${field("baselineYear", t("Comparison base year", "Έτος βάσης σύγκρισης"), true)}</div>`,
    );
  }
  parts.push(
    html`<div class="form-grid">${field("currentEvidence", t("Reporting-year boundary / quantity evidence", "Τεκμηρίωση ορίων / ποσότητας έτους αναφοράς"))}</div>`,
  );
  const baseYearReport = rules !== null && rules.baseYear === found?.summary.year;
  if (!baseYearReport) {
    parts.push(
      note(
        t(
          "Excel comparisons require positive baseline emissions. Percentage change is unavailable for zero or negative baselines.",
          "Η σύγκριση στο Excel απαιτεί θετικές εκπομπές βάσης. Δεν υπολογίζεται ποσοστό μεταβολής για μηδενική ή αρνητική βάση.",
        ),
      ),
    );
    parts.push(
      html`<div class="form-grid">${field("baselineNet", t("Documented base-year net emissions (t CO₂e)", "Τεκμηριωμένες καθαρές εκπομπές βάσης (t CO₂e)"), true)}${draft.article === 19 && field("baselineQuantity", t("Base-year characteristic quantity", "Χαρακτηριστικό μέγεθος έτους βάσης"), true)}${field("baselineEvidence", t("Base-year report and evidence", "Έκθεση και τεκμηρίωση έτους βάσης"))}</div>`,
    );
  }
  if (draft.article === 20) {
    parts.push(
      html`<div class="form-grid">${field("targetPct", t("Voluntary reduction (%)", "Εθελοντική μείωση (%)"), true)}${field("targetYear", t("Target year", "Έτος στόχου"), true)}${field("targetEvidence", t("Target evidence", "Τεκμηρίωση στόχου"))}</div>`,
    );
  }
  parts.push(
    note(
      t(
        "Base-year figures come from a separately documented inventory using its own reporting-year factors. No automatic baseline reconstruction.",
        "Τα στοιχεία βάσης προέρχονται από χωριστή τεκμηριωμένη απογραφή με τους συντελεστές του αντίστοιχου έτους. Δεν γίνεται αυτόματη ανακατασκευή βάσης.",
      ),
    ),
  );
  parts.push(
    checkField(
      t(
        "Comparable boundaries and methods confirmed",
        "Επιβεβαιώνεται η συγκρισιμότητα ορίων και μεθόδων",
      ),
      ui.comparable,
      { op: "comparable" },
    ),
  );
  parts.push(
    html`<div class="actions">${button(t("Calculate progress", "Υπολογισμός προόδου"), { op: "calculateProgress" }, { primary: true })}</div><div class="ekn-progress-output" aria-live="polite">${ui.progressOutput}</div>`,
  );
  return block(t("Base year and reduction progress", "Έτος βάσης και πρόοδος μείωσης"), parts);
}

/**
 * The output of "Calculate progress".
 * @param {ScreenContext} ctx
 * @returns {Markup}
 */
function progressOutput(ctx) {
  const { model, ui } = ctx;
  const { state } = model;
  const draft = state.drafts[state.active];
  const closing = note(
    t(
      "Draft arithmetic only; no verification or compliance conclusion.",
      "Δοκιμαστικός υπολογισμός χωρίς επαλήθευση ή διαπίστωση συμμόρφωσης.",
    ),
  );
  try {
    const figures = model.progressFigures(ui.comparable);
    const m = figures.metrics;
    const metrics = [
      metric(t("Gross emissions", "Ακαθάριστες εκπομπές"), ctx.n(m.grossCo2e), UNIT),
      metric(t("Land-use removals", "Απορροφήσεις χρήσεων γης"), ctx.n(m.landUseRemovalCo2e), UNIT),
    ];
    if ("removal" in m) {
      metrics.push(
        metric(t("Additional removals", "Πρόσθετες απορροφήσεις"), ctx.n(m.removal), UNIT),
      );
      metrics.push(metric(t("Storage", "Αποθήκευση"), ctx.n(m.storage), UNIT));
    }
    if ("carbonCredit" in m) {
      metrics.push(metric(t("Carbon credits", "Πιστώσεις άνθρακα"), ctx.n(m.carbonCredit), UNIT));
      metrics.push(
        metric(
          t("Energy instrument adjustment", "Προσαρμογή συμβατικών εργαλείων"),
          ctx.n(m.certificateCo2e),
          UNIT,
        ),
      );
    }
    metrics.push(
      metric(t("Workbook net", "Καθαρές εκπομπές υποδείγματος"), ctx.n(m.workbookNetCo2e), UNIT),
    );
    if (draft.article === 19) {
      metrics.push(
        metric(t("After offsets", "Μετά τις αντισταθμίσεις"), ctx.n(m.offsetAdjustedCo2e), UNIT),
      );
    }
    const head = html`<div class="metric-row">${metrics}</div>`;
    const rules = figures.calculation.summary.rules;
    const unit = `kg CO₂e / ${unitLabel(rules?.unit)}`;
    /** @type {Markup | false} */
    let more = false;
    const p = /** @type {Record<string, any>} */ (figures.progress ?? {});
    switch (figures.status) {
      case "unresolved":
        more = warning(
          t(
            "Progress unavailable: resolve the source, coverage and adjustment checks in Results.",
            "Η πρόοδος δεν υπολογίζεται: επιλύστε τους εκκρεμείς ελέγχους πηγών, κάλυψης και προσαρμογών στα Αποτελέσματα.",
          ),
        );
        break;
      case "base-year":
        more = html`<div class="metric-row">${metric(t("Base-year recorded intensity", "Καταγεγραμμένη ένταση έτους βάσης"), ctx.n(figures.baseYearIntensityKg), unit)}</div>${note(t("This is the base-year inventory. A later comparable report is required for progress.", "Πρόκειται για την απογραφή του έτους βάσης. Για την πρόοδο απαιτείται μεταγενέστερη συγκρίσιμη απογραφή."))}`;
        break;
      case "comparability":
        more = warning(
          t(
            "Confirm comparability before calculating progress.",
            "Επιβεβαιώστε τη συγκρισιμότητα πριν υπολογίσετε την πρόοδο.",
          ),
        );
        break;
      case "unavailable":
        more = warning(
          t(
            "Progress unavailable for this profile.",
            "Η πρόοδος δεν υπολογίζεται για τη συγκεκριμένη περίπτωση.",
          ),
        );
        break;
      default:
        more =
          draft.article === 19
            ? html`<div class="metric-row">${[
                metric(t("Base-year intensity", "Ένταση βάσης"), ctx.n(p.baseIntensityKg), unit),
                metric(
                  t("Current intensity", "Τρέχουσα ένταση"),
                  ctx.n(p.currentIntensityKg),
                  unit,
                ),
                metric(
                  t("Intensity after offsets", "Ένταση μετά τις αντισταθμίσεις"),
                  ctx.n(p.adjustedIntensityKg),
                  unit,
                ),
                metric(
                  t("Reduction before offsets", "Μείωση πριν τις αντισταθμίσεις"),
                  ctx.n(p.reductionPct),
                  "%",
                ),
                metric(
                  t("Reduction after offsets", "Μείωση μετά τις αντισταθμίσεις"),
                  ctx.n(p.adjustedReductionPct),
                  "%",
                ),
                metric(
                  t("2030 target intensity", "Ένταση στόχου 2030"),
                  ctx.n(p.targetIntensityKg),
                  unit,
                ),
                metric(
                  t(
                    "Equivalent target at current quantity",
                    "Ισοδύναμος στόχος στην τρέχουσα ποσότητα",
                  ),
                  ctx.n(p.emissionsAtTargetCo2e),
                  UNIT,
                ),
              ]}</div>${note(t("The equivalent target is illustrative at the current quantity, not an annual statutory limit.", "Ο ισοδύναμος στόχος στην τρέχουσα ποσότητα είναι ενδεικτικός, χωρίς να αποτελεί ετήσιο νομοθετικό όριο."))}`
            : html`<div class="metric-row">${metric(t("Reduction from base", "Μείωση από τη βάση"), ctx.n(p.reductionPct), "%")}${p.targetCo2e !== null && metric(t("Voluntary target emissions", "Εκπομπές εθελοντικού στόχου"), ctx.n(p.targetCo2e), UNIT)}</div>`;
    }
    return html`${head}${more}${closing}`;
  } catch (failure) {
    if (!isCodeFailure(failure)) throw failure;
    return html`${warning(t("Incomplete or invalid data: ", "Ελλιπή ή μη έγκυρα στοιχεία: ") + ctx.guidance(failure))}${closing}`;
  }
}

/**
 * @param {ScreenContext} ctx
 */
export function drawTargetsStep(ctx) {
  return html`${drawAdjustments(ctx)}${drawProgressBlock(ctx)}`;
}

/**
 * Any edit in this step withdraws the comparability confirmation and the shown progress.
 * @param {ScreenContext} ctx
 */
function withdraw(ctx) {
  ctx.ui.comparable = false;
  ctx.ui.progressOutput = null;
  const root = document.querySelector(".ekn-progress-output");
  if (root) root.textContent = "";
  const box = /** @type {HTMLInputElement | null} */ (
    document.querySelector('[data-op="comparable"]')
  );
  if (box) box.checked = false;
}

/** @type {Record<string, Op>} */
export const TARGET_OPS = {
  addAdjustment(ctx) {
    withdraw(ctx);
    return ctx.model.addAdjustment();
  },
  removeAdjustment(ctx, el) {
    withdraw(ctx);
    return ctx.model.removeAdjustment(/** @type {string} */ (el.dataset.id));
  },
  adjustmentField(ctx, el) {
    withdraw(ctx);
    const input = /** @type {HTMLInputElement} */ (el);
    const value = input.type === "checkbox" ? input.checked : input.value;
    const id = /** @type {string} */ (el.dataset.id);
    ctx.model.setAdjustmentField(
      id,
      /** @type {any} */ (el.dataset.key),
      /** @type {any} */ (value),
    );
    // The model withdrew the review and, for a changed claim, both of its confirmations; the
    // boxes on the page follow without a redraw, so the typing keeps its focus.
    const draft = ctx.model.state.drafts[ctx.model.state.active];
    const adjustment = draft.adjustmentRecords.find((entry) => entry.id === id);
    for (const box of document.querySelectorAll(
      `input[type=checkbox][data-op="adjustmentField"]`,
    )) {
      const check = /** @type {HTMLInputElement} */ (box);
      if (check.dataset.id === id && adjustment)
        check.checked = Boolean(
          /** @type {any} */ (adjustment)[/** @type {string} */ (check.dataset.key)],
        );
    }
    const review = /** @type {HTMLInputElement | null} */ (
      document.querySelector('[data-op="adjustmentReview"]')
    );
    if (review) review.checked = draft.adjustmentsConfirmed;
  },
  adjustmentReview(ctx, el) {
    withdraw(ctx);
    return ctx.model.setAdjustmentReview(/** @type {HTMLInputElement} */ (el).checked);
  },
  progress(ctx, el) {
    withdraw(ctx);
    return ctx.model.setProgress(
      /** @type {string} */ (el.dataset.key),
      /** @type {HTMLInputElement} */ (el).value,
    );
  },
  comparable(ctx, el) {
    ctx.ui.comparable = /** @type {HTMLInputElement} */ (el).checked;
  },
  calculateProgress(ctx) {
    ctx.ui.progressOutput = progressOutput(ctx);
  },
};
