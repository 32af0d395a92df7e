// The sources step: transfer from the general inventory, documented allocations, the emission
// source cards with their special panels, and the category coverage.

import { html, keyedList } from "../common/html.js";
import { t } from "../frame/language.js";
import { CATEGORIES, SPECIAL_CATEGORIES } from "./categories.js";
import { CATEGORY_NAMES } from "./category-names.js";
import { linkedBudget } from "./linked-budget.js";
import { SPECIAL_METHODS, specialFields } from "./special-fields.js";
import { allocationState } from "./transfer-state.js";
import { linkPermit } from "./draft-calculation.js";
import { LIMITS } from "./workspace-limits.js";
import { countryChoices } from "./step-installations.js";
import {
  NO_REDRAW,
  block,
  button,
  checkField,
  choiceField,
  note,
  numberField,
  textField,
  warning,
} from "./screen-controls.js";

/** @typedef {import("./workspace-screen.js").ScreenContext} ScreenContext */
/** @typedef {import("./workspace-screen.js").Op} Op */
/** @typedef {import("./draft-forms.js").SourceForm} SourceForm */
/** @typedef {import("./transfer-options.js").TransferOption} TransferOption */

/** @param {string} category */
export const categoryName = (category) => {
  const name = CATEGORY_NAMES[category];
  return name ? t(name.en, name.el) : category;
};

const FUEL_UNITS = ["kWh NCV", "MWh NCV", "TJ NCV", "kg", "t", "L"];
const ENERGY_UNITS = ["kWh", "MWh"];

/** @returns {Array<[string, string]>} */
const energyTypes = () => [
  ["heat", t("Heat", "Θερμότητα")],
  ["steam", t("Steam", "Ατμός")],
  ["cooling", t("Cooling", "Ψύξη")],
  ["compressed-air", t("Compressed air", "Πεπιεσμένος αέρας")],
];

/**
 * @param {ScreenContext} ctx
 */
function peers(ctx) {
  const { state } = ctx.model;
  return state.active === 19 ? [state.drafts[19], ...state.otherPermits] : [state.drafts[20]];
}

/**
 * @param {ScreenContext} ctx
 * @param {TransferOption} option
 */
function optionNote(ctx, option) {
  switch (option.status) {
    case "blocked":
      return ctx.guidance(option.reason ?? "special-category");
    case "overlap":
      return t(
        "Existing manual source: reconcile before transfer",
        "Υπάρχει χειροκίνητη πηγή: απαιτείται έλεγχος πριν από τη μεταφορά",
      );
    case "current":
      return t("Already transferred", "Έχει ήδη μεταφερθεί");
    case "stale":
      return t(
        "Update available; confirmations will be cleared",
        "Διαθέσιμη ενημέρωση· οι επιβεβαιώσεις θα διαγραφούν",
      );
    case "used":
      return t(
        "Activity already used in this article; use allocation or reconcile first",
        "Η δραστηριότητα χρησιμοποιείται ήδη στο άρθρο· απαιτείται επιμερισμός ή συμφωνία ποσοτήτων",
      );
    default:
      return "";
  }
}

/**
 * @param {ScreenContext} ctx
 */
function drawTransfer(ctx) {
  const { model, ui } = ctx;
  const { state } = model;
  const draft = state.drafts[state.active];
  const options = model.transferList();
  const intro = html`${note(t("Select complete activity quantities belonging to this article. Transferred quantities are read-only here; evidence, boundary and applicable factors must be checked separately.", "Επιλέξτε ολόκληρες ποσότητες δραστηριότητας που αφορούν το άρθρο. Οι μεταφερόμενες ποσότητες τροποποιούνται στη γενική απογραφή. Η τεκμηρίωση, τα όρια και οι συντελεστές ελέγχονται χωριστά."))}${note(t("For shared quantities use the documented allocation form below. A full transfer and an allocation cannot coexist within one article.", "Για κοινές ποσότητες χρησιμοποιήστε τη φόρμα τεκμηριωμένου επιμερισμού παρακάτω. Η πλήρης μεταφορά και ο επιμερισμός δεν συνδυάζονται στο ίδιο άρθρο."))}`;
  const title = t("Transfer from general inventory", "Μεταφορά από τη γενική απογραφή");
  if (options.length === 0) {
    return block(
      title,
      html`${intro}${note(t("No entered Scope 1 or 2 activities in the general inventory.", "Δεν υπάρχουν καταχωρισμένες δραστηριότητες Scope 1 ή 2 στη γενική απογραφή."))}`,
    );
  }
  // A selection survives only while its line stays selectable and unchanged.
  ui.shownFingerprints = new Map();
  for (const option of options) {
    if (option.selectable && option.candidate)
      ui.shownFingerprints.set(option.id, option.candidate.fingerprint);
    else ui.selection.delete(option.id);
  }
  const lines = options.map((option) => {
    const amount =
      option.candidate &&
      html` <span class="ekn-amount">${option.candidate.amount} ${option.candidate.unit}</span>`;
    const explanation = optionNote(ctx, option);
    return html`<li class="ekn-transfer-line"><label class="form-check"><input type="checkbox" data-op="selectActivity" data-id="${option.id}" data-refresh${ui.selection.has(option.id) ? html` checked` : ""}${option.selectable ? "" : html` disabled`} /> <span>${option.label}</span>${amount}</label>${explanation && html`<span class="field-note">${explanation}</span>`}</li>`;
  });
  const anySelectable = options.some((option) => option.selectable);
  const sites = state.sites.filter((site) => site.country === "GR");
  const common = ui.common;
  const commonBlock = html`<details class="ekn-common" data-op="commonToggle"${common.open ? html` open` : ""}><summary>${t("Common evidence and boundaries (optional)", "Κοινή τεκμηρίωση και όρια (προαιρετικά)")}</summary>
${note(t("Use only if all selected quantities have the same documented source boundary, evidence and ETS status. For different installations or evidence, leave unchecked and review separately.", "Χρησιμοποιήστε το μόνο εφόσον όλες οι επιλεγμένες ποσότητες έχουν κοινά τεκμηριωμένα όρια, τεκμηρίωση και κατάσταση ΣΕΔΕ. Για διαφορετικές εγκαταστάσεις ή δικαιολογητικά, ελέγξτε τις πηγές χωριστά."))}
${checkField(t("Confirm that all selected quantities belong to this article/permit in Greece", "Επιβεβαιώνω ότι όλες οι επιλεγμένες ποσότητες υπάγονται στο συγκεκριμένο άρθρο/ΑΕΠΟ στην Ελλάδα"), common.ticked, { op: "common", key: "ticked" })}
<div class="form-grid">${
    state.sites.length > 0 &&
    choiceField(
      t("Common installation", "Κοινή εγκατάσταση"),
      common.siteId,
      sites.map((site) => [site.id, `${site.name} · ${site.address}`]),
      { op: "common", key: "siteId" },
      { select: true },
    )
  }${choiceField(
    t("Common ETS status", "Κοινή κατάσταση ΣΕΔΕ"),
    common.ets,
    [
      ["non-ets", t("Outside ETS", "Εκτός ΣΕΔΕ")],
      ...(draft.article === 20
        ? [/** @type {[string, string]} */ (["ets", t("ETS", "ΣΕΔΕ")])]
        : []),
    ],
    { op: "common", key: "ets" },
    { select: true },
  )}${textField(t("Common activity evidence", "Κοινή τεκμηρίωση δραστηριοτήτων"), common.evidence, { op: "common", key: "evidence" })}${textField(t("Common boundary evidence", "Κοινή τεκμηρίωση ορίων"), common.boundaryEvidence, { op: "common", key: "boundaryEvidence" })}</div></details>`;
  const permitMissing = draft.article === 19 && draft.permitId.trim() === "";
  return block(
    title,
    html`${intro}${permitMissing && warning(t("Enter the environmental permit before transferring activities.", "Καταχωρίστε πρώτα την ΑΕΠΟ πριν από τη μεταφορά δραστηριοτήτων."))}<ul class="ekn-transfer-list">${lines}</ul>
<div class="actions">${button(t("Select all available", "Επιλογή όλων των διαθέσιμων"), { op: "selectAll" }, { disabled: !anySelectable })}${button(t("Clear selection", "Κατάργηση επιλογής"), { op: "clearSelection" })}${button(t("Edit general activities", "Επεξεργασία γενικής απογραφής"), { op: "editActivities" })}</div>
<p class="field-note" data-selected-count>${t("Selected activities: ", "Επιλεγμένες δραστηριότητες: ")}${ui.selection.size}</p>
${commonBlock}
<div class="actions">${button(t("Transfer selected activities", "Μεταφορά επιλεγμένων δραστηριοτήτων"), { op: "transfer" }, { primary: true })}</div>
${drawAllocation(ctx, options)}`,
  );
}

/**
 * @param {ScreenContext} ctx
 * @param {TransferOption[]} options
 */
function drawAllocation(ctx, options) {
  const { state } = ctx.model;
  if (state.sites.length === 0) {
    return note(
      t(
        "Register installations to allocate shared activities.",
        "Καταχωρίστε εγκαταστάσεις για επιμερισμό κοινών δραστηριοτήτων.",
      ),
    );
  }
  const form = ctx.ui.allocation;
  const usable = options.filter((option) => option.candidate !== null);
  const chosen = usable.find((option) => option.id === form.candidateId);
  const budget = chosen ? linkedBudget(chosen.id, chosen.candidate, peers(ctx)) : null;
  const balance =
    budget && budget.status === "current"
      ? t("Unallocated balance: ", "Αδιάθετο υπόλοιπο: ") +
        ctx.n(budget.remaining) +
        " " +
        chosen?.candidate?.unit
      : t(
          "Select an activity with a valid quantity budget.",
          "Επιλέξτε δραστηριότητα με διαθέσιμο και έγκυρο υπόλοιπο.",
        );
  return html`<div class="ekn-card"><h4>${t("Allocate activity quantity", "Επιμερισμός ποσότητας δραστηριότητας")}</h4><div class="form-grid">${choiceField(
    t("General activity", "Γενική δραστηριότητα"),
    form.candidateId,
    usable.map((option) => [
      option.id,
      `${option.label} · ${option.candidate?.amount} ${option.candidate?.unit}`,
    ]),
    { op: "allocation", key: "candidateId" },
    { select: true, refresh: true },
  )}${choiceField(
    t("Installation", "Εγκατάσταση"),
    form.siteId,
    state.sites.map((site) => [site.id, site.name || site.id]),
    { op: "allocation", key: "siteId" },
    { select: true },
  )}${numberField(t("Allocated quantity in original unit", "Επιμερισμένη ποσότητα στην αρχική μονάδα"), form.amount, { op: "allocation", key: "amount" })}${textField(t("Allocation method / evidence", "Μέθοδος / τεκμηρίωση επιμερισμού"), form.evidence, { op: "allocation", key: "evidence" })}</div>
<p class="field-note">${balance}</p><div class="actions">${button(t("Add allocation", "Προσθήκη επιμερισμού"), { op: "addAllocation" })}</div>
${note(t("If an allocated general activity changes, remove its old allocations across the article and enter new documented amounts. No automatic proportional rescaling.", "Αν αλλάξει η γενική δραστηριότητα, αφαιρέστε τους παλιούς επιμερισμούς του άρθρου και εισαγάγετε νέες τεκμηριωμένες ποσότητες. Δεν γίνεται αυτόματη αναλογική αναπροσαρμογή."))}</div>`;
}

/**
 * @param {ScreenContext} ctx
 * @param {SourceForm} source
 */
function drawFactorFields(ctx, source) {
  const { model } = ctx;
  const year = Number(model.state.owner?.year);
  const linked = source.linkedId !== "";
  const field = (/** @type {string} */ key, /** @type {string} */ label, options = {}) =>
    textField(
      label,
      source[key],
      { op: "sourceField", id: source.id, key },
      { readOnly: linked && ["amount"].includes(key), ...options },
    );
  const choice = (
    /** @type {string} */ key,
    /** @type {string} */ label,
    /** @type {Array<[string, string]>} */ options,
    settings = {},
  ) =>
    choiceField(
      label,
      source[key],
      options,
      { op: "sourceField", id: source.id, key },
      { disabled: linked, ...settings },
    );
  const parts = [];
  let factorSource = "";
  let needsDensity = false;
  if (source.category === "1.1" || source.category === "1.2") {
    const fuels = model.lookups.fuels(year, source.category);
    parts.push(
      choice(
        "fuel",
        t("Fuel", "Καύσιμο"),
        fuels.map((fuel) => [fuel.id, t(fuel.en, fuel.el)]),
        { select: true, refresh: true },
      ),
    );
    parts.push(
      field("bio", t("Biogenic fraction (0–1)", "Βιογενές κλάσμα (0–1)"), { inputmode: "decimal" }),
    );
    parts.push(
      field("bioEvidence", t("Fuel composition evidence", "Τεκμηρίωση σύστασης καυσίμου")),
    );
    if (source.fuel !== "") {
      try {
        const factors = model.lookups.fuelFactors(year, source.fuel);
        factorSource = String(factors.factors.source ?? "");
        needsDensity = source.unit === "L" && factors.density === null;
      } catch {
        factorSource = "";
      }
    }
  } else if (source.category === "2.1") {
    const suppliers = model.lookups.suppliers(year);
    parts.push(
      choice(
        "supplier",
        t("Supplier / factor", "Προμηθευτής / συντελεστής"),
        suppliers.map((supplier) => [supplier.id, t(supplier.en, supplier.el)]),
        { select: true, refresh: true },
      ),
    );
    if (source.supplier !== "") {
      try {
        factorSource = String(model.lookups.electricity(year, source.supplier).source ?? "");
      } catch {
        factorSource = "";
      }
    }
  } else if (source.category === "2.2") {
    parts.push(choice("energyType", t("Energy type", "Είδος ενέργειας"), energyTypes()));
    for (const gas of ["co2", "ch4", "n2o"])
      parts.push(field(gas, `${gas.toUpperCase()} (g/kWh)`, { inputmode: "decimal" }));
    parts.push(field("factorEvidence", t("Factor source and year", "Πηγή συντελεστή και έτος")));
  }
  const units = source.category.startsWith("2.") ? ENERGY_UNITS : FUEL_UNITS;
  parts.push(
    choice(
      "unit",
      t("Unit", "Μονάδα"),
      units.map((unit) => [unit, unit]),
      { refresh: true },
    ),
  );
  parts.push(field("amount", t("Quantity", "Ποσότητα"), { inputmode: "decimal" }));
  if (needsDensity) {
    parts.push(field("density", t("Density kg/L", "Πυκνότητα kg/L"), { inputmode: "decimal" }));
    parts.push(field("densityEvidence", t("Density source", "Πηγή πυκνότητας")));
  }
  return html`<div class="form-grid">${parts}</div>${factorSource && html`<p class="field-note">${t("Factor source: ", "Πηγή συντελεστή: ")}${factorSource}</p>`}`;
}

/**
 * @param {SourceForm} source
 */
function drawSpecial(source) {
  const special = /** @type {import("./draft-forms.js").SpecialForm} */ (source.special);
  const target = (/** @type {string} */ key) => ({ op: "specialField", id: source.id, key });
  const parts = [];
  if (source.category === "1.3") {
    parts.push(
      choiceField(
        t("Quantity method", "Μέθοδος ποσότητας"),
        special.processMode,
        [
          ["direct", t("Direct quantity", "Άμεση ποσότητα")],
          ["production-balance", t("Production balance", "Ισοζύγιο παραγωγής")],
          ["consumption-balance", t("Consumption balance", "Ισοζύγιο κατανάλωσης")],
        ],
        target("processMode"),
        { refresh: true },
      ),
    );
  }
  if (source.category === "1.4") {
    parts.push(
      choiceField(
        t("Subcategory", "Υποκατηγορία"),
        special.method,
        SPECIAL_METHODS.map((method) => [method.key, t(method.en, method.el)]),
        target("method"),
        { refresh: true },
      ),
    );
    if (special.method === "industrial-wastewater") {
      parts.push(
        choiceField(
          t("N₂O method", "Μέθοδος N₂O"),
          special.nitrogenMethod,
          [
            ["measured-loads", t("Measured nitrogen loads", "Μετρημένα φορτία αζώτου")],
            [
              "documented-volume-factor",
              t("Documented volume factor", "Τεκμηριωμένος συντελεστής όγκου"),
            ],
          ],
          target("nitrogenMethod"),
          { refresh: true },
        ),
      );
    }
  }
  for (const field of specialFields(source.category, special)) {
    parts.push(
      textField(t(field.en, field.el), special[field.key] ?? "", target(field.key), {
        inputmode: "decimal",
      }),
    );
  }
  const refrigerants = source.category === "1.4" && special.method === "refrigerant-replenishment";
  if (source.category !== "1.5" && !refrigerants) {
    parts.push(
      textField(
        t("Factor source and year", "Πηγή συντελεστών και έτος"),
        special.factorSource,
        target("factorSource"),
      ),
    );
  }
  const notes = [];
  if (source.category === "1.5")
    notes.push(
      note(
        t(
          "Positive change means increasing carbon stock; negative change means loss.",
          "Θετική μεταβολή σημαίνει αύξηση αποθέματος άνθρακα, αρνητική σημαίνει απώλεια.",
        ),
      ),
    );
  if (source.category === "1.4" && special.method === "landfill")
    notes.push(
      note(
        t(
          "All six composition masses must sum to the total; enter explicit zeros where applicable.",
          "Οι έξι ποσότητες σύνθεσης πρέπει να αθροίζονται στο σύνολο. Καταχωρίστε ρητά μηδενικές τιμές όπου ισχύει.",
        ),
      ),
    );
  let gases = html``;
  if (source.category === "1.3" || refrigerants) {
    const cards = special.gases.map((gas, index) => {
      const gasTarget = (/** @type {string} */ key) => ({
        op: "gasField",
        id: source.id,
        index,
        key,
      });
      const named = gas.group === "hfc" || gas.group === "pfc";
      return html`<div class="ekn-gas">${choiceField(
        t("Gas group", "Ομάδα αερίου"),
        gas.group,
        [
          ["hfc", "HFC"],
          ["pfc", "PFC"],
          ["sf6", "SF6"],
          ["nf3", "NF3"],
        ],
        gasTarget("group"),
        { refresh: true },
      )}${named && textField(t("Gas / mixture name", "Αέριο / μείγμα"), gas.name, gasTarget("name"))}${named && textField("GWP (kg CO₂e/kg)", gas.gwp, gasTarget("gwp"), { inputmode: "decimal" })}${textField(source.category === "1.3" ? t("Emission factor (kg/t)", "Συντελεστής εκπομπής (kg/t)") : t("Replenished mass (kg)", "Μάζα αναπλήρωσης (kg)"), gas.amount, gasTarget("amount"), { inputmode: "decimal" })}${textField(t("Gas data and factor evidence", "Τεκμηρίωση αερίου και συντελεστή"), gas.source, gasTarget("source"))}${button(t("Remove gas", "Αφαίρεση αερίου"), { op: "removeGas", id: source.id, index })}</div>`;
    });
    gases = html`<div class="ekn-gases"><h4>${t("Fluorinated gases", "Φθοριούχα αέρια")}</h4>${source.category === "1.3" && checkField(t("No relevant fluorinated gases", "Δεν υπάρχουν σχετικά φθοριούχα αέρια"), special.noFluorinated, target("noFluorinated"))}${note(t("Enter each gas or documented mixture once. SF₆ and NF₃ use the annual GWP pack.", "Καταχωρίστε κάθε αέριο ή τεκμηριωμένο μείγμα μία φορά. Για SF₆ και NF₃ χρησιμοποιείται το GWP του έτους."))}${cards}${special.gases.length < LIMITS.gases && button(t("+ Add gas", "+ Προσθήκη αερίου"), { op: "addGas", id: source.id })}</div>`;
  }
  return html`<div class="form-grid">${parts}</div>${notes}${gases}`;
}

/**
 * @param {ScreenContext} ctx
 * @param {SourceForm} source
 * @param {number} position
 * @param {Map<string, any>} candidates the transfer candidates by general activity ID
 */
function drawSourceCard(ctx, source, position, candidates) {
  const { model, ui } = ctx;
  const { state } = model;
  const draft = state.drafts[state.active];
  const title = `${source.category} · ${categoryName(source.category)} · ${source.label || t(`Source ${position}`, `Πηγή ${position}`)}`;
  const field = (/** @type {string} */ key, /** @type {string} */ label) =>
    textField(label, source[key], { op: "sourceField", id: source.id, key });
  const choice = (
    /** @type {string} */ key,
    /** @type {string} */ label,
    /** @type {Array<[string, string]>} */ options,
  ) => choiceField(label, source[key], options, { op: "sourceField", id: source.id, key });
  let link = html``;
  if (source.linkedId !== "") {
    const candidate = candidates.get(source.linkedId) ?? undefined;
    const current = allocationState(source, candidate, linkPermit(draft)) === "current";
    link = html`<p class="field-note">${t("Linked to general inventory: ", "Σύνδεση με γενική απογραφή: ")}${source.linkedId} · ${current ? t("Current snapshot", "Ενημερωμένη ποσότητα") : t("Review/update required", "Απαιτείται έλεγχος/ενημέρωση")}</p>`;
  }
  const allocation =
    source.allocated === "yes" &&
    html`<p class="field-note">${t("Allocated linked quantity: ", "Επιμερισμένη συνδεδεμένη ποσότητα: ")}${source.amount} ${source.unit} · ${source.allocationEvidence}</p>`;
  const site =
    state.sites.length > 0 &&
    choiceField(
      t("Installation", "Εγκατάσταση"),
      source.siteId,
      state.sites.map((entry) => [entry.id, entry.name || entry.id]),
      { op: "assignSite", id: source.id },
      { select: true, disabled: source.allocated === "yes", refresh: true },
    );
  const common = html`<div class="form-grid">${site}${field("label", t("Source name", "Ονομασία πηγής"))}${field("evidence", t("Activity evidence", "Τεκμηρίωση δραστηριότητας"))}${choice("country", t("Country boundary", "Γεωγραφικό όριο"), countryChoices())}${choice(
    "ets",
    t("ETS status", "Κατάσταση ΣΕΔΕ"),
    [
      ["unknown", t("Review", "Προς έλεγχο")],
      ["non-ets", t("Non-ETS", "Εκτός ΣΕΔΕ")],
      ["ets", t("ETS", "ΣΕΔΕ")],
    ],
  )}${choice("boundary", t("Source boundary", "Υπαγωγή πηγής"), [
    ["review", t("Review", "Προς έλεγχο")],
    ["included", t("Included", "Περιλαμβάνεται")],
    ["excluded", t("Excluded", "Εξαιρείται")],
  ])}${field("boundaryEvidence", t("Boundary evidence", "Τεκμηρίωση ορίων"))}</div>`;
  const body = SPECIAL_CATEGORIES.includes(source.category)
    ? drawSpecial(source)
    : drawFactorFields(ctx, source);
  const open = !ui.collapsed.has(source.id);
  return html`<details class="ekn-card ekn-source" data-op="sourceToggle" data-id="${source.id}"${open ? html` open` : ""}><summary>${title}</summary>${link}${allocation}${common}${body}<div class="actions">${button(t("Remove source", "Αφαίρεση πηγής"), { op: "removeSource", id: source.id })}</div></details>`;
}

/**
 * @param {ScreenContext} ctx
 */
function drawSources(ctx) {
  const { state } = ctx.model;
  const draft = state.drafts[state.active];
  const full = draft.rows.length >= LIMITS.sources;
  const candidates = new Map(
    draft.rows.some((source) => source.linkedId !== "")
      ? ctx.model.transferList().map((option) => [option.id, option.candidate])
      : [],
  );
  const adders = CATEGORIES.map((category) =>
    button(
      `+ ${category} ${categoryName(category)}`,
      { op: "addSource", id: category },
      { disabled: full },
    ),
  );
  const toggles =
    draft.rows.length > 0 &&
    html`${button(t("Collapse source details", "Σύμπτυξη στοιχείων πηγών"), { op: "collapseAll" })}${button(t("Expand source details", "Ανάπτυξη στοιχείων πηγών"), { op: "expandAll" })}`;
  return block(
    t("Emission sources", "Πηγές εκπομπών"),
    html`<div class="actions ekn-adders">${adders}</div>${note(t("All seven categories are editable. Special categories require documented inputs and factors.", "Διαθέσιμες φόρμες για όλες τις κατηγορίες. Οι ειδικές κατηγορίες απαιτούν τεκμηριωμένα δεδομένα και συντελεστές."))}<div class="actions">${toggles}</div>${keyedList(
      "ekn-source-list",
      draft.rows.map((source, at) => [source.id, drawSourceCard(ctx, source, at + 1, candidates)]),
    )}`,
  );
}

/**
 * @param {ScreenContext} ctx
 */
function drawCoverage(ctx) {
  const { state } = ctx.model;
  const draft = state.drafts[state.active];
  const lines = CATEGORIES.map((category) => {
    const entry = draft.coverage[category];
    return html`<div class="ekn-coverage-line"><strong>${category} ${categoryName(category)}</strong>${choiceField(
      t("Status", "Κατάσταση"),
      entry.status,
      [
        ["unknown", t("Unresolved", "Εκκρεμεί")],
        ["recorded", t("Recorded", "Καταγράφηκε")],
        ["na", t("Not applicable", "Δεν εφαρμόζεται")],
      ],
      { op: "coverage", id: category, key: "status" },
    )}${textField(t("Reason / evidence", "Αιτιολογία / τεκμηρίωση"), entry.evidence, { op: "coverage", id: category, key: "evidence" })}</div>`;
  });
  return block(
    t("Category coverage", "Κάλυψη κατηγοριών"),
    html`${lines}<div class="actions">${button(t("Targets and adjustments", "Στόχοι και προσαρμογές"), { op: "step", id: "targets" })}</div>`,
  );
}

/**
 * @param {ScreenContext} ctx
 */
export function drawSourcesStep(ctx) {
  return html`${drawTransfer(ctx)}${drawSources(ctx)}${drawCoverage(ctx)}`;
}

/** @param {HTMLElement} el */
const data = (el) => /** @type {Record<string, string>} */ (el.dataset);

/** @type {Record<string, Op>} */
export const SOURCE_OPS = {
  selectActivity(ctx, el) {
    const id = data(el).id;
    if (/** @type {HTMLInputElement} */ (el).checked) ctx.ui.selection.add(id);
    else ctx.ui.selection.delete(id);
  },
  selectAll(ctx) {
    for (const option of ctx.model.transferList())
      if (option.selectable) ctx.ui.selection.add(option.id);
  },
  clearSelection(ctx) {
    ctx.ui.selection.clear();
  },
  commonToggle(ctx, el) {
    ctx.ui.common.open = /** @type {HTMLDetailsElement} */ (el).open;
    return NO_REDRAW;
  },
  common(ctx, el) {
    const key = data(el).key;
    const input = /** @type {HTMLInputElement} */ (el);
    if (key === "ticked") ctx.ui.common.ticked = input.checked;
    else /** @type {any} */ (ctx.ui.common)[key] = input.value;
  },
  async transfer(ctx) {
    const { ui } = ctx;
    const read = () => ({
      selected: [...ui.selection].map((id) => ({
        id,
        fingerprint: ui.shownFingerprints.get(id) ?? "",
      })),
      common: ui.common.ticked
        ? {
            siteId: ui.common.siteId,
            ets: ui.common.ets,
            evidence: ui.common.evidence,
            boundaryEvidence: ui.common.boundaryEvidence,
          }
        : null,
    });
    const done = await ctx.model.transfer(read);
    if (done) ui.selection.clear();
    else if (ui.common.ticked) ui.common.open = true;
  },
  allocation(ctx, el) {
    /** @type {any} */ (ctx.ui.allocation)[data(el).key] = /** @type {HTMLInputElement} */ (
      el
    ).value;
  },
  addAllocation(ctx) {
    if (ctx.model.addAllocation({ ...ctx.ui.allocation })) {
      ctx.ui.allocation = { candidateId: "", siteId: "", amount: "", evidence: "" };
    }
  },
  addSource: (ctx, el) => ctx.model.addSource(data(el).id),
  removeSource: (ctx, el) => ctx.model.removeSource(data(el).id),
  assignSite: (ctx, el) =>
    ctx.model.assignInstallation(data(el).id, /** @type {HTMLSelectElement} */ (el).value),
  addGas: (ctx, el) => ctx.model.addGas(data(el).id),
  removeGas: (ctx, el) => ctx.model.removeGas(data(el).id, Number(data(el).index)),
  sourceToggle(ctx, el) {
    if (/** @type {HTMLDetailsElement} */ (el).open) ctx.ui.collapsed.delete(data(el).id);
    else ctx.ui.collapsed.add(data(el).id);
    return NO_REDRAW;
  },
  collapseAll(ctx) {
    const { state } = ctx.model;
    for (const source of state.drafts[state.active].rows) ctx.ui.collapsed.add(source.id);
  },
  expandAll(ctx) {
    ctx.ui.collapsed.clear();
  },
};
