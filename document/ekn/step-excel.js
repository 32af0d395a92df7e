// The Excel export step: the export inputs each source needs beyond its recorded data, the
// progress confirmations, the chosen blank workbook and the export run.

import { html } from "../common/html.js";
import { t } from "../frame/language.js";
import { isCodeFailure } from "./code-failure.js";
import { itemFingerprint } from "./export-fingerprint.js";
import { exportOutcomeStatus, pageTimer, runExcelExport, templateName } from "./export-run.js";
import { eknGuidance } from "./guidance.js";
import { platformGuidance, platformTexts } from "./platform-texts.js";
import { INDUSTRIES } from "./workbook-template.js";
import {
  block,
  checkField,
  choiceField,
  dateField,
  note,
  numberField,
  textField,
  warning,
  yesNo,
  button,
  NO_REDRAW,
} from "./screen-controls.js";

/** @typedef {import("./workspace-screen.js").ScreenContext} ScreenContext */
/** @typedef {import("./workspace-screen.js").Op} Op */
/** @typedef {import("../common/html.js").Markup} Markup */

/**
 * @param {ScreenContext} ctx
 * @param {string} key export key: the source ID, or "adjustment:" + ID
 * @param {string} fingerprint
 */
function inputs(ctx, key, fingerprint) {
  ctx.ui.exportFingerprints.set(key, fingerprint);
  const values = ctx.model.exportInputsFor(key, fingerprint);
  /** @param {string} name @param {string} label */
  const text = (name, label, numeric = false) =>
    (numeric ? numberField : textField)(label, values[name] ?? "", {
      op: "exportInput",
      id: key,
      key: name,
    });
  /** @param {string} name @param {string} label @param {Array<[string, string]>} options */
  const choice = (name, label, options) =>
    choiceField(
      label,
      values[name] ?? "",
      options,
      { op: "exportInput", id: key, key: name },
      { select: true },
    );
  /** @param {string} name @param {string} label */
  const date = (name, label) => {
    const typed = ctx.ui.typedDates.get(`exportInput|${key}|${name}`);
    const stored = values[name] ?? "";
    return dateField(
      label,
      stored,
      typed,
      { op: "exportInput", id: key, key: name },
      typed === undefined || typed.trim() === "" || stored !== "",
    );
  };
  return { values, text, choice, date };
}

/**
 * The inputs of one source card.
 * @param {ScreenContext} ctx
 * @param {Record<string, any>} item
 * @returns {Markup}
 */
function sourceInputs(ctx, item) {
  const row = item.row;
  const { text, choice, date } = inputs(ctx, row.id, itemFingerprint(/** @type {any} */ (item)));
  const category = row.category;
  if (category === "2.1") {
    const kwh = item.result.energyTJ / 0.0000036;
    return html`${note(t("For different suppliers enter separately documented periods and quantities. Excel uses a consumption-weighted CO₂ factor; the category total reconciles, not the individual Excel row emissions.", "Για διαφορετικούς προμηθευτές καταχωρίστε χωριστές τεκμηριωμένες περιόδους και ποσότητες. Το Excel χρησιμοποιεί σταθμισμένο συντελεστή CO₂ βάσει κατανάλωσης. Συμφωνεί το σύνολο της κατηγορίας, όχι οι εκπομπές κάθε επιμέρους γραμμής Excel."))}<p class="field-note">${t("Recorded consumption: ", "Καταγεγραμμένη κατανάλωση: ")}${ctx.n(kwh)} kWh</p><div class="form-grid">${text("code", t("Actual meter / supply ID", "Πραγματικός κωδικός παροχής"))}${date("startDate", t("Start date", "Ημερομηνία έναρξης"))}${text("startReading", t("Start reading (kWh)", "Αρχική ένδειξη (kWh)"), true)}${date("endDate", t("End date", "Ημερομηνία λήξης"))}${text("endReading", t("End reading (kWh)", "Τελική ένδειξη (kWh)"), true)}</div>`;
  }
  if (category === "1.1") {
    const gas = item.fuel === "gas";
    const unit = gas ? "Nm³" : "t";
    return html`<p class="field-note">${t("Recorded energy: ", "Καταγεγραμμένη ενέργεια: ")}${ctx.n(item.result.energyTJ)} TJ</p><div class="form-grid">${text("opening", `${t("Opening stock", "Αρχικό απόθεμα")} (${unit})`, true)}${text("purchases", `${t("Purchases", "Αγορές")} (${unit})`, true)}${text("sales", `${t("Sales", "Πωλήσεις")} (${unit})`, true)}${text("closing", `${t("Closing stock", "Τελικό απόθεμα")} (${unit})`, true)}${gas && text("ncv", t("Documented NCV (TJ/Nm³)", "Τεκμηριωμένη NCV (TJ/Nm³)"), true)}${gas && text("ncvEvidence", t("NCV evidence", "Τεκμηρίωση NCV"))}</div>`;
  }
  if (category === "1.2") {
    const grouped = item.fuel === "vehiclelpg" || item.fuel === "vehiclecng";
    return html`<div class="form-grid">${text("vehicleId", t("Vehicle / fleet identifier", "Κωδικός οχήματος / στόλου"))}${text("vehicleType", t("Vehicle type", "Είδος οχήματος"))}${
      grouped &&
      choice("vehicleGroup", t("Vehicle group", "Κατηγορία οχήματος"), [
        ["passenger", t("Passenger", "Επιβατικά")],
        ["commercial", t("Commercial", "Επαγγελματικά")],
      ])
    }${text("startOdometer", t("Start odometer (if available)", "Αρχικά χιλιόμετρα (εφόσον υπάρχουν)"), true)}${text("endOdometer", t("End odometer (if available)", "Τελικά χιλιόμετρα (εφόσον υπάρχουν)"), true)}</div>`;
  }
  if (category === "1.3") {
    const direct = row.quantity?.mode === "direct";
    return html`<div class="form-grid">${text("flow", t("Source flow", "Ροή πηγής"))}${
      direct &&
      choice("balanceMode", t("Actual balance form", "Πραγματική μορφή ισοζυγίου"), [
        ["production-balance", t("Production", "Παραγωγή")],
        ["consumption-balance", t("Consumption", "Κατανάλωση")],
      ])
    }${direct && html`${text("opening", `${t("Opening stock", "Αρχικό απόθεμα")} (t)`, true)}${text("purchases", `${t("Purchases", "Αγορές")} (t)`, true)}${text("sales", `${t("Sales", "Πωλήσεις")} (t)`, true)}${text("closing", `${t("Closing stock", "Τελικό απόθεμα")} (t)`, true)}`}</div>`;
  }
  if (category === "1.4") {
    const method = row.method;
    if (method === "biological-waste-treatment") {
      return html`<div class="form-grid">${choice(
        "treatment",
        t("Treatment", "Μέθοδος επεξεργασίας"),
        [
          ["compost", t("Composting", "Κομποστοποίηση")],
          ["digestion", t("Anaerobic digestion", "Αναερόβια Χώνευση")],
        ],
      )}</div>`;
    }
    if (method === "municipal-wastewater" || method === "industrial-wastewater") {
      const municipal = method === "municipal-wastewater";
      /** @type {Array<[string, string]>} */
      const plants = [
        ["activated", t("Activated sludge", "Ενεργός ιλύς")],
        ["anaerobic", t("Anaerobic reactor", "Αναερόβιος αντιδραστήρας")],
      ];
      if (municipal) plants.push(["septic", t("Septic tank", "Σηπτική δεξαμενή")]);
      return html`<div class="form-grid">${choice("plantType", t("Actual treatment method", "Πραγματική μέθοδος επεξεργασίας"), plants)}${
        municipal
          ? text(
              "drySludgeTonnes",
              t(
                "Actual removed dry sludge (t DS)",
                "Πραγματική απομακρυνόμενη ιλύς (t ξηρών στερεών)",
              ),
              true,
            )
          : html`${choice(
              "industry",
              t("Industry", "Βιομηχανία"),
              INDUSTRIES.map((name) => [name, name]),
            )}${text("productionTonnes", t("Actual annual production (t)", "Πραγματική ετήσια παραγωγή (t)"), true)}`
      }</div>${note(t("The original template uses fixed treatment factors. The export checks their agreement with the documented factors and loads.", "Το υπόδειγμα χρησιμοποιεί σταθερούς συντελεστές επεξεργασίας. Η εξαγωγή ελέγχει τη συμφωνία με τους τεκμηριωμένους συντελεστές και φορτία."))}`;
    }
    if (method === "landfill") {
      return html`<div class="form-grid">${choice(
        "disposal",
        t("Disposal site type", "Τύπος χώρου διάθεσης"),
        [
          ["managed", t("Managed landfill", "ΧΥΤΑ / ΧΥΤΥ")],
          ["unmanaged", t("Unmanaged disposal", "ΧΑΔΑ")],
        ],
      )}</div>${ctx.model.state.active === 19 && note(t("A19 v1.3 treats zero composition values as missing; such inventories are blocked from this XLSM export.", "Το Α19 v1.3 θεωρεί τις μηδενικές τιμές σύνθεσης ελλιπείς. Η εξαγωγή XLSM αποκλείεται σε αυτές τις περιπτώσεις."))}`;
    }
  }
  return html``;
}

/**
 * @param {ScreenContext} ctx
 */
export function drawExcelStep(ctx) {
  const { model, ui } = ctx;
  const { state } = model;
  const article = state.active;
  const template = templateName(article);
  const title = t("Excel export", "Εξαγωγή Excel");
  const intro = html`${note(t(`Official template ${template} · reporting year 2025. All recorded sources must be compatible with the template. Some categories require additional information.`, `Επίσημο υπόδειγμα ${template} · έτος αναφοράς 2025. Όλες οι καταγεγραμμένες πηγές πρέπει να είναι συμβατές με το υπόδειγμα. Για ορισμένες κατηγορίες απαιτούνται πρόσθετα στοιχεία.`))}${note(t("Use the exact original from YPEN. Article 20 v2.1 is incompatible.", "Χρησιμοποιήστε το ακριβές πρωτότυπο του ΥΠΕΝ. Η έκδοση 2.1 του άρθρου 20 δεν υποστηρίζεται."))}`;
  /** @type {Record<string, any>} */
  let input;
  try {
    input = model.exportInput(false);
  } catch (failure) {
    if (!isCodeFailure(failure)) throw failure;
    const explanation =
      failure.code === "excel-positive-baseline"
        ? t(
            "Excel requires positive baseline emissions for a comparison. Keep the documented value and use the PDF for this case.",
            "Το Excel απαιτεί θετικές εκπομπές βάσης για σύγκριση. Διατηρήστε την τεκμηριωμένη τιμή και χρησιμοποιήστε το PDF για αυτή την περίπτωση.",
          )
        : ctx.guidance(failure);
    return block(
      title,
      html`${intro}${warning(t("Complete the outstanding requirements before exporting to Excel.", "Για την εξαγωγή Excel, διευθετήστε πρώτα την παρακάτω εκκρεμότητα."))}<p class="field-note" data-export-requirement>${explanation}</p>`,
    );
  }
  const calculation = model.calculate();
  const ready = calculation.summary.arithmeticReady;
  const pending =
    !ready &&
    html`${warning(t("Export pending", "Εκκρεμεί η εξαγωγή"))}${note(t("You can enter data now. Resolve outstanding checks in Results before export.", "Μπορείτε να καταχωρίσετε στοιχεία. Επιλύστε τις εκκρεμότητες στα Αποτελέσματα πριν την εξαγωγή."))}`;
  const total = input.rows.reduce(
    (/** @type {number} */ sum, /** @type {any} */ item) => sum + item.result.netAfterLandUseCo2e,
    0,
  );
  const count = html`<p class="field-note">${t("Sources to export: ", "Πηγές προς εξαγωγή: ")}${input.rows.length} · ${ctx.n(total)} t CO₂e</p>`;
  /** @type {Markup | false} */
  let progress = false;
  if (input.progress) {
    model.exportProgressDrawn(input);
    const confirmation = model.exportState().confirmation;
    progress = input.progress.baseOnly
      ? html`${note(t("The original A19 target formula is not applicable to new entrants. This is a base-year working draft only. Do not use the target or submit the workbook.", "Ο αρχικός τύπος στόχου του Α19 δεν εφαρμόζεται στα νεοεισερχόμενα έργα. Το αρχείο αποτελεί μόνο προσχέδιο έτους βάσης. Μην χρησιμοποιήσετε τον στόχο και μην υποβάλετε το αρχείο."))}${checkField(t("I acknowledge the original formula limitation", "Έλαβα γνώση του περιορισμού του αρχικού τύπου"), confirmation.templateWarningAccepted, { op: "exportConfirmation", key: "templateWarningAccepted" })}`
      : html`${checkField(t("Comparable base/report boundaries and methods confirmed", "Επιβεβαιώνεται η συγκρισιμότητα βάσης και αναφοράς"), confirmation.comparable, { op: "exportConfirmation", key: "comparable" })}${article === 19 && choiceField(t("Base-year recalculation during reporting year", "Επανυπολογισμός βάσης κατά το έτος αναφοράς"), confirmation.recalculated, yesNo(), { op: "exportConfirmation", key: "recalculated" }, { select: true })}`;
  }
  const adjustments = input.adjustments
    .filter((/** @type {any} */ adjustment) => adjustment.kind !== "energy-certificate")
    .map((/** @type {any} */ adjustment) => {
      const form = state.drafts[article].adjustmentRecords.find(
        (entry) => entry.id === adjustment.id,
      );
      const key = `adjustment:${adjustment.id}`;
      const { choice } = inputs(ctx, key, model.adjustmentFingerprint(adjustment));
      const gases =
        adjustment.kind === "carbon-credit"
          ? ["co2"]
          : ["co2", "ch4", "n2o", "hfc", "pfc", "sf6", "nf3"];
      return html`<div class="ekn-card"><p>${form?.claimId ?? adjustment.id} · ${ctx.n(adjustment.amount)} t CO₂e</p>${choice(
        "gas",
        t("Documented gas allocation", "Τεκμηριωμένη κατανομή αερίου"),
        gases.map((gas) => [gas, gas.toUpperCase().replace("2", "₂").replace("4", "₄")]),
      )}</div>`;
    });
  const cards = input.rows.map(
    (/** @type {any} */ item) =>
      html`<div class="ekn-card" data-export-source="${item.row.id}"><h4>${item.row.category} · ${item.label}</h4>${sourceInputs(ctx, item)}<p class="field-note">${ctx.n(item.result.netAfterLandUseCo2e)} t CO₂e</p></div>`,
  );
  const exportState = model.exportState();
  const chosen = ui.files.get(state.drafts[article]);
  const status = exportState.status ? t(exportState.status.en, exportState.status.el) : "";
  const rejected =
    status.startsWith("Export rejected:") || status.startsWith("Η εξαγωγή απορρίφθηκε:");
  const file = html`<div class="ekn-card"><label class="field"><span class="field-label">${t("Original blank XLSM", "Αρχικό κενό XLSM")}</span><input type="file" accept=".xlsm" data-op="chooseWorkbook" /></label>${chosen && html`<p class="field-note">${t("Selected: ", "Επιλεγμένο: ")}${chosen.name}</p>`}<div class="actions">${button(t("Export XLSM draft", "Εξαγωγή προσχεδίου XLSM"), { op: "exportWorkbook" }, { primary: true, disabled: ui.exportBusy })}</div><p class="${rejected ? "ekn-warning" : "status-line"}" role="status" data-export-status>${status}</p></div>`;
  return block(
    title,
    html`${intro}${pending}${count}${progress}${adjustments}${cards}${file}${note(t("Additional export inputs are saved with the project. Select the original workbook again when exporting.", "Τα πρόσθετα στοιχεία εξαγωγής αποθηκεύονται στο έργο. Επιλέξτε ξανά το αρχικό Excel κατά την εξαγωγή."))}${warning(t("Review the exported draft before submission.", "Ελέγξτε το εξαγόμενο προσχέδιο πριν από την υποβολή."))}${note(t("Complete and verify procedures, identification, coverage and adjustments in the official workbook. The exported file is a working draft.", "Συμπληρώστε και ελέγξτε τις διαδικασίες, τα στοιχεία ταυτοποίησης, την κάλυψη και τις προσαρμογές στο επίσημο υπόδειγμα. Το εξαγόμενο αρχείο αποτελεί προσχέδιο εργασίας."))}`,
  );
}

/** @type {Record<string, Op>} */
export const EXCEL_OPS = {
  exportInput(ctx, el) {
    const key = /** @type {string} */ (el.dataset.id);
    const fingerprint = ctx.ui.exportFingerprints.get(key);
    if (fingerprint === undefined) return NO_REDRAW;
    ctx.model.setExportInput(
      key,
      fingerprint,
      /** @type {string} */ (el.dataset.key),
      /** @type {HTMLInputElement} */ (el).value,
    );
  },
  exportConfirmation(ctx, el) {
    const input = /** @type {HTMLInputElement} */ (el);
    ctx.model.setExportConfirmation(
      /** @type {any} */ (el.dataset.key),
      input.type === "checkbox" ? input.checked : input.value,
    );
  },
  chooseWorkbook(ctx, el) {
    const file = /** @type {HTMLInputElement} */ (el).files?.[0];
    const { state } = ctx.model;
    if (file) ctx.ui.files.set(state.drafts[state.active], file);
    else ctx.ui.files.delete(state.drafts[state.active]);
    return true;
  },
  async exportWorkbook(ctx) {
    const { model, ui, collaborators } = ctx;
    if (ui.exportBusy) return NO_REDRAW;
    const { state } = model;
    const article = state.active;
    const draft = state.drafts[article];
    const owner = JSON.stringify(state.owner);
    const exportState = model.exportState();
    ui.exportBusy = true;
    const show = (/** @type {any} */ status) => {
      exportState.status = status;
      const line = document.querySelector("[data-export-status]");
      if (line) line.textContent = t(status.en, status.el);
      const press = /** @type {HTMLButtonElement | null} */ (
        document.querySelector('[data-op="exportWorkbook"]')
      );
      if (press) press.disabled = true;
    };
    try {
      const outcome = await runExcelExport({
        article,
        stillCurrent: () =>
          model.synchronise() &&
          model.state.drafts[model.state.active] === draft &&
          JSON.stringify(model.state.owner) === owner,
        file() {
          const chosen = ui.files.get(draft);
          if (!chosen) return null;
          return {
            name: chosen.name,
            size: chosen.size,
            bytes: async () => new Uint8Array(await chosen.arrayBuffer()),
            source: chosen,
          };
        },
        snapshot: () => model.takeExportSnapshot(),
        patch: (template, snapshot) =>
          /** @type {NonNullable<typeof collaborators.patch>} */ (collaborators.patch)(
            article,
            template,
            snapshot,
          ),
        save: (name, bytes, type, options) => collaborators.download(name, bytes, type, options),
        timer: collaborators.timer ?? pageTimer,
        progress: show,
        platform: platformTexts(),
      });
      exportState.status = exportOutcomeStatus(outcome, article, (failure) => ({
        en: platformGuidance(failure, (en) => en, eknGuidance),
        el: platformGuidance(failure, (_, el) => el, eknGuidance),
      }));
    } finally {
      ui.exportBusy = false;
    }
  },
};
