// The sections of the EKN draft report: titles and labelled lines of text, in the interface
// language chosen by `translate`. A labelled line is the label, ": " and the value, with "—"
// for a missing value. Pure: the drawing is preview-pdf.js.

import { fail } from "./code-failure.js";
import { CATEGORIES, SPECIAL_CATEGORIES } from "./categories.js";
import { CATEGORY_NAMES } from "./category-names.js";
import { draftProgress } from "./draft-progress.js";
import { SPECIAL_METHODS, specialFields } from "./special-fields.js";
import { readUncertainty } from "./uncertainty-assessment.js";
import { unitLabel } from "./unit-labels.js";

/**
 * @typedef {{ title: string, lines: string[] }} ReportSection
 * @typedef {(en: string, el: string) => string} Translate
 *
 * @typedef {object} ReportInput
 * @property {import("./draft-forms.js").Draft} draft
 * @property {import("./owner-identity.js").Identity} owner
 * @property {import("./draft-forms.js").Installation[]} sites
 * @property {import("./draft-calculation.js").DraftCalculation} calculation
 * @property {import("./factor-lookups.js").FactorLookups} lookups
 * @property {boolean} comparable the report's comparability box
 * @property {Translate} translate
 * @property {(value: unknown) => string} number
 * @property {(code: unknown) => string} guidance
 */

export const YPEN_CLIMATE_LAW_PAGE =
  "https://ypen.gov.gr/perivallon/klimatiki-allagi/ethnikos-klimatikos-nomos/efarmogi-ethnikou-klimatikou-nomou/";

const T_CO2E = " t CO₂e";

/**
 * @param {ReportInput} input
 * @returns {ReportSection[]}
 */
export function reportSections(input) {
  const { draft, owner, sites, calculation, lookups, translate: t, number: n, guidance } = input;
  const summary = calculation.summary;
  if (summary.calculated.results.length === 0) fail("missing-recorded-sources");
  const year = Number(owner.year);
  /** @param {string} label @param {unknown} value */
  const line = (label, value) =>
    `${label}: ${value === null || value === undefined || value === "" ? "—" : String(value)}`;
  const forms = new Map(draft.rows.map((source) => [source.id, source]));
  const siteName = (/** @type {string} */ id) => {
    const site = sites.find((entry) => entry.id === id);
    return site ? `${site.name} · ${site.address}` : "";
  };
  const categoryName = (/** @type {string} */ category) => {
    const name = CATEGORY_NAMES[category];
    return name ? t(name.en, name.el) : category;
  };
  /** @param {string} id */
  const assessment = (id) => {
    const record = draft.uncertainty.find((entry) => entry.id === id);
    const read = record && record.snapshot !== "" ? readUncertainty(record) : null;
    if (!record || !read) return t("Not confirmed", "Δεν επιβεβαιώθηκε");
    const value =
      read.mode === "quantitative"
        ? `${n(read.pct)}%`
        : read.level === "low"
          ? t("Low", "Χαμηλή")
          : read.level === "medium"
            ? t("Medium", "Μέτρια")
            : t("High", "Υψηλή");
    return `${value} · ${record.evidence}`;
  };

  /** @type {ReportSection[]} */
  const sections = [];

  // 1. Identification and scope.
  const identification = [
    line(t("Organisation", "Οργανισμός"), owner.org),
    line(t("Tax ID", "ΑΦΜ"), owner.taxId),
    line(t("Year", "Έτος"), owner.year),
    line(t("Registered office", "Έδρα"), owner.registeredOffice),
    line(t("Activity code", "ΚΑΔ"), owner.kad),
  ];
  if (draft.article === 19) {
    identification.push(line(t("Environmental permit", "ΑΕΠΟ"), draft.permitId));
    identification.push(
      line(
        t("Classification", "Περιβαλλοντική κατάταξη"),
        `${draft.permitClass || "—"} / ${draft.group || "—"} / ${draft.activityCode || "—"}`,
      ),
    );
  }
  identification.push(
    line(t("Applicability evidence", "Τεκμηρίωση υπαγωγής"), draft.scopeEvidence),
  );
  const usedSites = new Set(draft.rows.map((source) => source.siteId).filter((id) => id !== ""));
  for (const id of usedSites)
    identification.push(line(t("Installation", "Εγκατάσταση"), siteName(id)));
  identification.push(
    t(
      "Recorded data only. Verification status: not verified by this software.",
      "Μόνο καταγεγραμμένα δεδομένα. Η εφαρμογή δεν πιστοποιεί την επαλήθευση.",
    ),
  );
  sections.push({
    title: t("Identification and scope", "Ταυτοποίηση και όρια"),
    lines: identification,
  });

  // 2. Recorded emissions and energy.
  const recorded = [
    line(t("Gross emissions", "Ακαθάριστες εκπομπές"), n(summary.grossCo2e) + T_CO2E),
    line(
      t("Land-use removals", "Απορροφήσεις χρήσεων γης"),
      n(summary.landUseRemovalCo2e) + T_CO2E,
    ),
    line(
      t("Recorded energy", "Καταγεγραμμένη ενέργεια"),
      `${n(summary.calculated.recordedSubtotal.energyTJ)} TJ`,
    ),
    line(
      t("Workbook net", "Καθαρό σύνολο υποδείγματος"),
      summary.recordedWorkbookNetCo2e === null ? null : n(summary.recordedWorkbookNetCo2e) + T_CO2E,
    ),
  ];
  if (draft.article === 19) {
    recorded.push(
      line(
        t("After offsets", "Μετά τις αντισταθμίσεις"),
        summary.recordedOffsetAdjustedCo2e === null
          ? null
          : n(summary.recordedOffsetAdjustedCo2e) + T_CO2E,
      ),
    );
  }
  for (const category of CATEGORIES) {
    const has = summary.calculated.results.some((result) => result.category === category);
    const sub = summary.calculated.byCategory[category];
    recorded.push(
      `${category} ${categoryName(category)}: ${has && sub ? n(sub.netAfterLandUseCo2e) + T_CO2E : t("No recorded estimate", "Χωρίς καταγεγραμμένη εκτίμηση")}`,
    );
  }
  sections.push({
    title: t("Recorded emissions and energy", "Καταγεγραμμένες εκπομπές και ενέργεια"),
    lines: recorded,
  });

  // 3. Adjustments.
  const adjustments = [
    line(
      t("Adjustments reviewed", "Έλεγχος προσαρμογών"),
      draft.adjustmentsConfirmed
        ? t("Recorded", "Καταγεγραμμένες")
        : t("Unconfirmed", "Μη επιβεβαιωμένες"),
    ),
  ];
  const evaluated = summary.adjustments;
  if (evaluated) {
    adjustments.push(
      line(t("Additional removals", "Πρόσθετες απορροφήσεις"), n(evaluated.removal) + T_CO2E),
    );
    adjustments.push(line(t("Storage", "Αποθήκευση"), n(evaluated.storage) + T_CO2E));
    if (draft.article === 19) {
      adjustments.push(
        line(t("Carbon credits", "Πιστώσεις άνθρακα"), n(evaluated["carbon-credit"]) + T_CO2E),
      );
      adjustments.push(
        line(
          t("Energy instruments", "Συμβατικά εργαλεία ενέργειας"),
          `${n(evaluated.electricityMWh)} MWh · ${n(evaluated.certificateCo2e)}${T_CO2E}`,
        ),
      );
      adjustments.push(
        t(
          "Additional removals and storage are shown separately in the A19 workbook. Their treatment requires verifier review.",
          "Οι πρόσθετες απορροφήσεις και η αποθήκευση εμφανίζονται χωριστά στο Α19. Ο χειρισμός τους απαιτεί έλεγχο επαληθευτή.",
        ),
      );
    }
  }
  for (const adjustment of draft.adjustmentRecords) {
    const kind =
      adjustment.kind === "removal"
        ? t("Removal", "Απορρόφηση")
        : adjustment.kind === "storage"
          ? t("Storage", "Αποθήκευση")
          : adjustment.kind === "carbon-credit"
            ? t("Carbon credit", "Πίστωση άνθρακα")
            : adjustment.kind === "energy-certificate"
              ? t("Energy certificate", "Ενεργειακό πιστοποιητικό")
              : t("Unknown", "Άγνωστο");
    adjustments.push(
      `${kind} · ${adjustment.claimId || "—"} · ${adjustment.amount || "—"} · ${adjustment.evidence || "—"} · ${t("Uncertainty", "Αβεβαιότητα")}: ${assessment(`adjustment:${adjustment.id}`)}`,
    );
  }
  sections.push({ title: t("Adjustments", "Προσαρμογές"), lines: adjustments });

  // 4. Base year and progress.
  const progressLines = [];
  const rules = summary.rules;
  const unit = `kg CO₂e / ${unitLabel(rules?.unit)}`;
  if (rules) {
    progressLines.push(line(t("Base year", "Έτος βάσης"), rules.baseYear));
    progressLines.push(line(t("Characteristic unit", "Μονάδα αναγωγής"), unitLabel(rules.unit)));
    const target =
      rules.status === "exempt"
        ? t("Annex II exemption (0%)", "Εξαίρεση Παραρτήματος ΙΙ (0%)")
        : rules.targetPct === null
          ? t("Not applicable / review", "Δεν εφαρμόζεται / προς έλεγχο")
          : `${n(rules.targetPct)}% · ${rules.targetYear ?? "—"}`;
    progressLines.push(line(t("Statutory target", "Νομοθετικός στόχος"), target));
    if (rules.status === "new-entrant-base-only") {
      progressLines.push(
        t(
          "Base-year report only under the current rules (FEK B 6661/11.12.2025, Article 2). The original Excel proportional target formula is not used.",
          "Μόνο έκθεση έτους βάσης σύμφωνα με τους κανόνες του ΦΕΚ Β΄ 6661/11.12.2025, άρθρο 2. Δεν χρησιμοποιείται ο αναλογικός τύπος στόχου του αρχικού Excel.",
        ),
      );
    }
  }
  const p = draft.progress;
  const notCompared = t(
    "Comparison not confirmed or data checks unresolved.",
    "Η σύγκριση δεν επιβεβαιώθηκε ή εκκρεμούν έλεγχοι δεδομένων.",
  );
  try {
    const figures = draftProgress(draft, calculation, input.comparable);
    const progress = /** @type {Record<string, any>} */ (figures.progress ?? {});
    if (figures.status === "base-year") {
      progressLines.push(
        line(
          t("Base-year intensity", "Ένταση έτους βάσης"),
          `${n(figures.baseYearIntensityKg)} ${unit}`,
        ),
      );
      progressLines.push(
        line(t("Current evidence", "Τεκμηρίωση έτους αναφοράς"), p.currentEvidence),
      );
    } else if (figures.status === "calculated" && draft.article === 19) {
      progressLines.push(
        line(t("Base-year intensity", "Ένταση βάσης"), `${n(progress.baseIntensityKg)} ${unit}`),
      );
      progressLines.push(
        line(
          t("Current intensity", "Ένταση αναφοράς"),
          `${n(progress.currentIntensityKg)} ${unit}`,
        ),
      );
      progressLines.push(
        line(
          t("Reduction after offsets", "Μείωση μετά τις αντισταθμίσεις"),
          `${n(progress.adjustedReductionPct)}%`,
        ),
      );
      progressLines.push(
        line(
          t("2030 target intensity", "Ένταση στόχου 2030"),
          progress.targetIntensityKg === null ? null : `${n(progress.targetIntensityKg)} ${unit}`,
        ),
      );
      progressLines.push(line(t("Baseline evidence", "Τεκμηρίωση βάσης"), p.baselineEvidence));
      progressLines.push(
        line(t("Current evidence", "Τεκμηρίωση έτους αναφοράς"), p.currentEvidence),
      );
    } else if (figures.status === "calculated") {
      progressLines.push(
        line(t("Reduction from baseline", "Μείωση από τη βάση"), `${n(progress.reductionPct)}%`),
      );
      if (progress.targetCo2e !== null) {
        progressLines.push(
          line(
            t("Voluntary target emissions", "Εκπομπές εθελοντικού στόχου"),
            n(progress.targetCo2e) + T_CO2E,
          ),
        );
      }
      progressLines.push(line(t("Baseline evidence", "Τεκμηρίωση βάσης"), p.baselineEvidence));
      progressLines.push(
        line(t("Current evidence", "Τεκμηρίωση έτους αναφοράς"), p.currentEvidence),
      );
    } else {
      progressLines.push(notCompared);
    }
  } catch (failure) {
    progressLines.push(notCompared);
    progressLines.push(
      t("Progress not calculated: ", "Η πρόοδος δεν υπολογίστηκε: ") + guidance(failure),
    );
  }
  sections.push({
    title: t("Base year and progress", "Έτος βάσης και πρόοδος"),
    lines: progressLines,
  });

  // 5. Coverage and unresolved checks.
  const coverage = CATEGORIES.map((category) => {
    const entry = draft.coverage[category];
    const status =
      entry.status === "recorded"
        ? t("Recorded", "Καταγράφηκε")
        : entry.status === "na"
          ? t("Not applicable", "Δεν εφαρμόζεται")
          : t("Unresolved", "Εκκρεμεί");
    return `${category} ${categoryName(category)}: ${status} · ${entry.evidence || "—"}`;
  });
  coverage.push(
    line(
      t("Recorded valid sources", "Έγκυρες καταγεγραμμένες πηγές"),
      summary.calculated.results.length,
    ),
  );
  coverage.push(
    line(
      t("Excluded source IDs", "Κωδικοί εξαιρούμενων πηγών"),
      summary.excludedSourceIds.join(", "),
    ),
  );
  const labelOf = (/** @type {string | null | undefined} */ id) => {
    if (!id) return "";
    const form = forms.get(id);
    return `${form && form.label.trim() !== "" ? form.label : id}: `;
  };
  for (const entry of calculation.invalid) coverage.push(labelOf(entry.id) + guidance(entry.code));
  for (const issue of summary.issues) {
    const code =
      issue.code === "article19-applicability-review" && rules?.reason ? rules.reason : issue.code;
    coverage.push(labelOf(issue.id) + guidance(code));
  }
  sections.push({
    title: t("Coverage and unresolved checks", "Κάλυψη και εκκρεμείς έλεγχοι"),
    lines: coverage,
  });

  // 6. One section per valid result.
  const gwp = lookups.gwp(year);
  for (const [at, result] of summary.calculated.results.entries()) {
    const form = forms.get(result.id);
    if (!form) continue;
    const record = calculation.records[at] ?? {};
    const lines = [
      line(t("Activity evidence", "Τεκμηρίωση δραστηριότητας"), form.evidence),
      line(t("Boundary evidence", "Τεκμηρίωση ορίων"), form.boundaryEvidence),
    ];
    if (form.siteId) lines.push(line(t("Installation", "Εγκατάσταση"), siteName(form.siteId)));
    if (SPECIAL_CATEGORIES.includes(form.category) && form.special) {
      const special = form.special;
      if (form.category === "1.3") {
        const mode =
          special.processMode === "direct"
            ? t("Direct quantity", "Άμεση ποσότητα")
            : special.processMode === "production-balance"
              ? t("Production balance", "Ισοζύγιο παραγωγής")
              : t("Consumption balance", "Ισοζύγιο κατανάλωσης");
        lines.push(line(t("Method", "Μέθοδος"), mode));
      } else if (form.category === "1.4") {
        const method = SPECIAL_METHODS.find((entry) => entry.key === special.method);
        lines.push(line(t("Method", "Μέθοδος"), method ? t(method.en, method.el) : special.method));
      }
      for (const field of specialFields(form.category, special))
        lines.push(line(t(field.en, field.el), special[field.key]));
      for (const gas of special.gases) {
        const name =
          gas.group === "hfc" || gas.group === "pfc" ? gas.name : gas.group.toUpperCase();
        const amount = form.category === "1.3" ? " kg/t" : " kg";
        const fixedGwp =
          gas.group === "sf6"
            ? (gwp.sf6 ?? gwp.SF6)
            : gas.group === "nf3"
              ? (gwp.nf3 ?? gwp.NF3)
              : gas.gwp;
        lines.push(
          `${name} · ${gas.amount}${amount} · GWP ${fixedGwp ?? "—"} · ${gas.source || "—"}`,
        );
      }
    } else {
      lines.push(line(t("Quantity", "Ποσότητα"), `${form.amount} ${form.unit}`));
      const factors = /** @type {Record<string, any>} */ (record.factors ?? {});
      if (form.category === "1.1" || form.category === "1.2") {
        const fuel = lookups.fuels(year, form.category).find((entry) => entry.id === form.fuel);
        lines.push(line(t("Fuel", "Καύσιμο"), fuel ? t(fuel.en, fuel.el) : form.fuel));
        lines.push(
          line(
            t("Biogenic fraction", "Βιογενές κλάσμα"),
            `${form.bio || "—"} · ${form.bioEvidence || "—"}`,
          ),
        );
        const quantity = /** @type {Record<string, any>} */ (record.quantity ?? {});
        if (["kg", "t", "L"].includes(form.unit) && quantity.ncv)
          lines.push(`NCV ${quantity.ncv.value ?? quantity.ncv} TJ/t`);
        if (form.unit === "L" && quantity.density)
          lines.push(
            line(
              t("Density", "Πυκνότητα"),
              `${quantity.density.value ?? quantity.density} kg/L · ${quantity.density.source ?? ""}`,
            ),
          );
        lines.push(
          `CO₂ ${factors.co2 ?? "—"} t/TJ · CH₄ ${factors.ch4 ?? "—"} kg/TJ · N₂O ${factors.n2o ?? "—"} kg/TJ`,
        );
      } else {
        if (form.category === "2.1") {
          const supplier = lookups.suppliers(year).find((entry) => entry.id === form.supplier);
          lines.push(
            line(
              t("Supplier", "Προμηθευτής"),
              supplier ? t(supplier.en, supplier.el) : form.supplier,
            ),
          );
        }
        if (form.category === "2.2") lines.push(line(t("Energy", "Ενέργεια"), form.energyType));
        lines.push(
          `CO₂ ${factors.co2 ?? "—"} g/kWh · CH₄ ${factors.ch4 ?? "—"} g/kWh · N₂O ${factors.n2o ?? "—"} g/kWh`,
        );
      }
      if (factors.source) lines.push(line(t("Factor source", "Πηγή συντελεστών"), factors.source));
    }
    lines.push(line(t("GWP source", "Πηγή GWP"), gwp.source));
    lines.push(`GWP · CH₄ ${gwp.ch4 ?? gwp.CH4 ?? "—"} · N₂O ${gwp.n2o ?? gwp.N2O ?? "—"}`);
    lines.push(`CO₂ ${n(result.co2Tonnes)} · CH₄ ${n(result.ch4Co2e)} · N₂O ${n(result.n2oCo2e)}`);
    for (const group of ["hfc", "pfc", "sf6", "nf3"]) {
      if (result[`${group}Tonnes`] > 0)
        lines.push(
          `${group.toUpperCase()} ${n(result[`${group}Tonnes`])} t · ${n(result[`${group}Co2e`])}${T_CO2E}`,
        );
    }
    if (result.biogenicCo2Tonnes > 0)
      lines.push(line(t("Biogenic CO₂", "Βιογενές CO₂"), `${n(result.biogenicCo2Tonnes)} t CO₂`));
    lines.push(line(t("Recorded energy", "Ενέργεια"), `${n(result.energyTJ)} TJ`));
    lines.push(line(t("Emissions", "Εκπομπές"), n(result.netAfterLandUseCo2e) + T_CO2E));
    lines.push(line(t("Uncertainty", "Αβεβαιότητα"), assessment(`source:${result.id}`)));
    sections.push({
      title: `${t("Source ", "Πηγή ")}${form.category} · ${form.label || form.id}`,
      lines,
    });
  }

  // 7. The 2019 factor scope.
  if (year === 2019) {
    sections.push({
      title: t("2019 factor scope", "Πεδίο συντελεστών 2019"),
      lines: [
        t(
          "The YPEN document refers to Article 16. Verify suitability for Article 19.",
          "Το έγγραφο ΥΠΕΝ αφορά το άρθρο 16. Ελέγξτε την καταλληλότητα για το άρθρο 19.",
        ),
      ],
    });
  }

  // 8. Methodology and limitations.
  sections.push({
    title: t("Methodology and limitations", "Μεθοδολογία και περιορισμοί"),
    lines: [
      t(
        "National Climate Law 4936/2022; Article 19 implementing decision FEK B 6661/11.12.2025; official YPEN templates A19 v1.3 and A20 v2.2. Annual factors are selected by reporting year.",
        "Ν. 4936/2022, ΥΑ εφαρμογής άρθρου 19 (ΦΕΚ Β΄ 6661/11.12.2025), επίσημα υποδείγματα ΥΠΕΝ Α19 v1.3 και Α20 v2.2. Επιλογή ετήσιων συντελεστών με βάση το έτος αναφοράς.",
      ),
      t(
        "Gross emissions and removals are separate; offsets are not Scope 1/2 reductions. Uncertainty indicators are reporting indicators, not confidence intervals.",
        "Οι ακαθάριστες εκπομπές και οι απορροφήσεις παρουσιάζονται χωριστά. Οι αντισταθμίσεις δεν αποτελούν μειώσεις Scope 1/2. Οι δείκτες αβεβαιότητας είναι δείκτες αναφοράς και όχι διαστήματα εμπιστοσύνης.",
      ),
      t(
        "Working report for review. Procedures, full identification, formal verification and applicable legal review are still required.",
        "Έκθεση εργασίας προς έλεγχο. Απαιτούνται διαδικασίες, πλήρης ταυτοποίηση, τυπική επαλήθευση και έλεγχος εφαρμοστέων διατάξεων.",
      ),
      YPEN_CLIMATE_LAW_PAGE,
    ],
  });

  return sections.filter((section) => section.lines.length > 0);
}
