// The voluntary-standard screens: the B3/C3 input form, the results panel with its energy table
// and the two blocks, and the section's methodology paragraphs. They draw what
// voluntary-standard.js computes.

import { html, setMarkup } from "../common/html.js";
import { t } from "../frame/language.js";
import { name } from "../estimator/activity-name.js";
import { fmt, numericInputValue } from "../estimator/numbers.js";
import {
  blockMarkup,
  choiceField,
  fieldGroup,
  headRow,
  textArea,
  textField,
} from "./section-form.js";
import { NONE } from "./section-reading.js";
import {
  OTHER_ENERGY,
  renewableSplit,
  VS_CHOICES,
  VS_FIELD_LIMIT,
  VS_NUMERIC_FIELDS,
  vsBlocks,
  vsData,
  vsMethodParagraphs,
} from "./voluntary-standard.js";

/** @typedef {import("./voluntary-standard.js").VoluntaryStandard} VoluntaryStandard */
/** @typedef {import("./voluntary-standard.js").EnergyGroup} EnergyGroup */
/** @typedef {import("./section-reading.js").InventoryReading} InventoryReading */

/** @param {string} key */
const fieldId = (key) => `vs-${key}`;

/** @returns {[string, string][]} */
const yesNoOptions = () => [
  ["unknown", t("Unknown / not assessed", "Άγνωστο / μη αξιολογημένο")],
  ["yes", t("Yes", "Ναι")],
  ["no", t("No", "Όχι")],
];

/**
 * Draws the input form. Fields that a choice hides are not drawn, but keep their values.
 * @param {HTMLElement} panel
 * @param {VoluntaryStandard} v
 * @param {InventoryReading} inventory
 */
export function drawVsForm(panel, v, inventory) {
  /**
   * @param {string} key
   * @param {string} label
   * @param {"lead"} [width] "lead" before the text that documents it
   */
  const line = (key, label, width = /** @type {"lead" | undefined} */ (undefined)) =>
    textField({
      id: fieldId(key),
      key,
      label,
      value: v[key],
      numeric: VS_NUMERIC_FIELDS.includes(key),
      width,
    });
  /**
   * @param {string} key
   * @param {string} label
   * @param {"rest" | "full"} [width] "rest" beside the figure it documents
   */
  const wide = (key, label, width = /** @type {"rest" | "full"} */ ("full")) =>
    textArea({ id: fieldId(key), key, label, value: v[key], limit: VS_FIELD_LIMIT, width });
  /**
   * @param {keyof typeof VS_CHOICES} key
   * @param {string} label
   * @param {[string, string][]} options
   * @param {"wide"} [width]
   */
  const choice = (key, label, options, width = /** @type {"wide" | undefined} */ (undefined)) =>
    choiceField({ id: fieldId(key), key, label, value: v[key], options, width });
  const sourceLabel = t("Geographic factor source / year", "Πηγή / έτος γεωγραφικού συντελεστή");

  const energy = [
    line(
      "selfEnergy",
      t(
        "Additional self-generated energy consumed directly (MWh)",
        "Πρόσθετη αυτοπαραγόμενη ενέργεια που καταναλώθηκε απευθείας (MWh)",
      ),
      "lead",
    ),
    wide(
      "selfEnergySource",
      t(
        "Source / basis, excluding energy already counted in fuel or electricity inputs",
        "Πηγή / τεκμηρίωση, χωρίς ενέργεια που έχει ήδη καταγραφεί στα καύσιμα ή στον ηλεκτρισμό",
      ),
      "rest",
    ),
    line("electricRenew", t("Renewable electricity (%)", "Ανανεώσιμη ηλεκτρική ενέργεια (%)")),
    line("fuelRenew", t("Renewable fuels (%)", "Ανανεώσιμα καύσιμα (%)")),
    wide(
      "mixSource",
      t("Renewable energy documentation / basis", "Τεκμηρίωση κατανομής ανανεώσιμης ενέργειας"),
    ),
    line(
      "gridFactor",
      t(
        "Alternative geographic electricity factor (g CO₂e/kWh)",
        "Εναλλακτικός γεωγραφικός συντελεστής ηλεκτρισμού (g CO₂e/kWh)",
      ),
      "lead",
    ),
    wide("gridSource", sourceLabel, "rest"),
  ];
  inventory.activities.forEach((f, i) => {
    if (!OTHER_ENERGY.includes(f.id)) return;
    const factor = `${f.id}Factor`;
    const source = `${f.id}Source`;
    const shown = inventory.items[i]?.status === "entered" || v[factor] !== "" || v[source] !== "";
    if (!shown) return;
    energy.push(
      line(factor, `${name(f)} · location-based (kg CO₂e/kWh)`, "lead"),
      wide(source, sourceLabel),
    );
  });
  energy.push(
    wide(
      "scope3Basis",
      t(
        "Scope 3 relevance and exclusions (if disclosed)",
        "Σημαντικότητα και εξαιρέσεις Scope 3 (εφόσον γνωστοποιείται)",
      ),
    ),
  );

  const targets = [
    choice(
      "targetStatus",
      t("Established GHG reduction targets", "Θεσπισμένοι στόχοι μείωσης εκπομπών"),
      yesNoOptions(),
    ),
  ];
  if (v.targetStatus === "yes") {
    targets.push(
      line("baseYear", t("Base year", "Έτος βάσης")),
      line("targetYear", t("Target year", "Έτος στόχου")),
      wide("targetBasis", t("Target boundary / calculation basis", "Όρια / μεθοδολογία στόχου")),
    );
    for (const scope of [1, 2, 3]) {
      targets.push(
        line(
          `s${scope}base`,
          `Scope ${scope} · ${t("Base value (t CO₂e)", "Τιμή βάσης (t CO₂e)")}`,
        ),
        line(
          `s${scope}target`,
          `Scope ${scope} · ${t("Target value (t CO₂e)", "Τιμή στόχου (t CO₂e)")}`,
        ),
        line(`s${scope}share`, `Scope ${scope} · ${t("Coverage (%)", "Κάλυψη (%)")}`),
      );
    }
    targets.push(
      wide(
        "s3categories",
        t(
          "Significant Scope 3 categories covered (if applicable)",
          "Σημαντικές κατηγορίες Scope 3 που καλύπτονται (εφόσον εφαρμόζεται)",
        ),
      ),
      wide(
        "actions",
        t("Main actions to achieve targets", "Βασικά μέτρα για την επίτευξη των στόχων"),
      ),
    );
  }
  targets.push(
    choice(
      "highImpact",
      t(
        "High climate impact sector (NACE sections A–H or M)",
        "Κλάδος υψηλού κλιματικού αντικτύπου (NACE A–H ή M)",
      ),
      yesNoOptions(),
      "wide",
    ),
  );
  if (v.highImpact === "yes") {
    targets.push(
      choice(
        "planStatus",
        t("Climate transition plan", "Σχέδιο κλιματικής μετάβασης"),
        [
          ["unknown", t("Unknown", "Άγνωστο")],
          ["adopted", t("Adopted", "Έχει υιοθετηθεί")],
          ["planned", t("Planned", "Προγραμματίζεται")],
          ["none", t("No adoption planned", "Δεν προγραμματίζεται υιοθέτηση")],
        ],
        "wide",
      ),
    );
    if (v.planStatus === "adopted") {
      targets.push(
        wide(
          "planDetails",
          t(
            "Plan and contribution to emissions reduction (optional)",
            "Σχέδιο και συμβολή στη μείωση εκπομπών (προαιρετικά)",
          ),
        ),
      );
    } else if (v.planStatus === "planned") {
      targets.push(
        wide(
          "planWhen",
          t("Expected adoption date / timeframe", "Χρόνος προβλεπόμενης υιοθέτησης"),
        ),
      );
    }
  }

  setMarkup(
    panel,
    html`<p class="panel-intro">${t(
      "Optional supporting disclosures under Regulation (EU) 2026/1560. Existing supplier-based results remain separate.",
      "Προαιρετική ενότητα υποστήριξης των γνωστοποιήσεων του Κανονισμού (ΕΕ) 2026/1560. Τα αποτελέσματα βάσει προμηθευτή διατηρούνται χωριστά.",
    )}</p>${fieldGroup(
      t("B3 | Energy and emissions", "B3 | Ενέργεια και εκπομπές"),
      energy,
      t(
        "Energy is calculated from the activity quantities using net calorific values for fuels. The renewable shares are entered only when documented; no supplier mix is inferred. The default electricity location-based estimate uses the active Greek generation-mix proxy. A documented geographic factor in g CO₂e/kWh can replace it. Purchased heat, steam and cooling require separate documented location-based factors in kg CO₂e/kWh.",
        "Η ενέργεια υπολογίζεται από τις ποσότητες δραστηριότητας με βάση την καθαρή θερμογόνο δύναμη των καυσίμων. Τα μερίδια ΑΠΕ καταχωρίζονται εφόσον τεκμηριώνονται. Δεν συνάγονται από το μείγμα προμηθευτή. Η προεπιλεγμένη εκτίμηση location-based για τον ηλεκτρισμό χρησιμοποιεί το ενεργό ελληνικό μείγμα παραγωγής ως προσέγγιση. Δυνατή η χρήση τεκμηριωμένου γεωγραφικού συντελεστή σε g CO₂e/kWh. Για αγοραζόμενη θερμότητα, ατμό και ψύξη απαιτούνται χωριστοί τεκμηριωμένοι συντελεστές location-based σε kg CO₂e/kWh.",
      ),
    )}${fieldGroup(
      t(
        "C3 | Reduction targets and climate transition",
        "C3 | Στόχοι μείωσης και κλιματική μετάβαση",
      ),
      targets,
      t(
        "Established targets only. These disclosures are independent of the existing progress calculator and hypothetical scenarios. Absolute values and the percentage of each scope covered by the target must refer to the same inventory boundary. Scope 3 targets apply to significant categories when established.",
        "Καταγραφή θεσπισμένων στόχων. Η γνωστοποίηση είναι ανεξάρτητη από τον υφιστάμενο υπολογισμό προόδου και τα υποθετικά σενάρια. Οι απόλυτες τιμές και το ποσοστό κάλυψης κάθε Scope αφορούν τα ίδια όρια απογραφής. Οι στόχοι Scope 3 αφορούν σημαντικές κατηγορίες, εφόσον έχουν θεσπιστεί.",
      ),
    )}`,
  );
}

/**
 * @param {EnergyGroup} g
 * @param {number | null} share
 * @param {string} label
 */
function energyRow(g, share, label) {
  const parts = renewableSplit(g, share);
  const total = g.known > 0 ? fmt(g.sum) + (g.missing > 0 ? " *" : "") : NONE;
  const cells = [parts ? fmt(parts[0]) : NONE, parts ? fmt(parts[1]) : NONE, total];
  return html`<tr><th scope="row">${label}</th>${cells.map((c) => html`<td>${c}</td>`)}</tr>`;
}

/**
 * Draws the results panel: the energy table, then the B3 and C3 blocks.
 * @param {HTMLElement} box
 * @param {VoluntaryStandard} v
 * @param {InventoryReading} inventory
 */
export function drawVsResults(box, v, inventory) {
  const d = vsData(v, inventory);
  const head = [
    t("Energy (MWh)", "Ενέργεια (MWh)"),
    t("Renewable", "Ανανεώσιμη"),
    t("Non-renewable", "Μη ανανεώσιμη"),
    t("Total", "Σύνολο"),
  ];
  const table = html`<div class="table-wrap"><table class="energy-table"><thead>${headRow(head)}</thead><tbody>${energyRow(
    d.electricity,
    d.electricShare,
    t("Electricity", "Ηλεκτρική ενέργεια"),
  )}${energyRow(d.fuels, d.fuelShare, t("Fuels (NCV)", "Καύσιμα (NCV)"))}</tbody></table></div>`;
  setMarkup(
    box,
    blockMarkup(vsBlocks(v, inventory, d), (_block, i) => i === 0 && table),
  );
}

/**
 * Draws the section's methodology paragraphs into their own block.
 * @param {HTMLElement} box
 */
export function drawVsMethodText(box) {
  box.replaceChildren(
    ...vsMethodParagraphs().map((paragraph) => {
      if (paragraph.heading !== undefined) {
        const heading = document.createElement("h3");
        heading.textContent = paragraph.heading;
        return heading;
      }
      const p = document.createElement("p");
      if (paragraph.link) {
        const a = document.createElement("a");
        // Set as a property: the page's markup names no outside address of its own.
        a.href = paragraph.link.href;
        a.target = "_blank";
        a.rel = "noopener noreferrer";
        a.textContent = paragraph.link.text;
        p.append(a);
      } else {
        p.textContent = paragraph.text ?? "";
      }
      return p;
    }),
  );
}

/**
 * The section after an edit of one of the form's fields, or null for an element that is not
 * one of them. A changed choice asks for the form to be redrawn, since it shows or hides fields.
 * @param {VoluntaryStandard} v
 * @param {HTMLInputElement | HTMLSelectElement | HTMLTextAreaElement} el
 * @returns {{next: VoluntaryStandard, redraw: boolean} | null}
 */
export function vsEdit(v, el) {
  const key = el.dataset.key;
  if (!key || !Object.hasOwn(v, key)) return null;
  const choices = /** @type {Record<string, readonly string[]>} */ (VS_CHOICES)[key];
  if (choices && !choices.includes(el.value)) return null;
  return {
    next: { ...v, [key]: numericInputValue(/** @type {HTMLInputElement} */ (el)) },
    redraw: choices !== undefined,
  };
}
