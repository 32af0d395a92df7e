// The voluntary-standard disclosures B3 (energy and emissions) and C3 (reduction targets and
// climate transition). Energy in MWh, a documented renewable split and a location-based Scope 2
// estimate are computed from the evaluated inventory and kept apart from its supplier-based
// totals; targets and transition plans are recorded as supplied.

import { t } from "../frame/language.js";
import { BASE_COUNT } from "../estimator/activity-table.js";
import { scope3Line } from "../estimator/results-notes.js";
import { name } from "../estimator/activity-name.js";
import { fmt, n } from "../estimator/numbers.js";
import { isRecord } from "../common/records.js";
import { ChangeFailure } from "../estimator/project-rules.js";
import { csvNumber, figure, filled, NONE, textOrNone, yearOf } from "./section-reading.js";

/** @typedef {import("./section-reading.js").InventoryReading} InventoryReading */
/** @typedef {import("./section-reading.js").Block} Block */
/** @typedef {import("../estimator/activity-table.js").Activity} Activity */

/** The official publication of Commission Delegated Regulation (EU) 2026/1560. */
export const REGULATION_ADDRESS = "http://data.europa.eu/eli/reg_del/2026/1560/oj";

/** Every text field of the section, in the order of the blank form. */
const TEXT_FIELDS = Object.freeze([
  "selfEnergy",
  "selfEnergySource",
  "electricRenew",
  "fuelRenew",
  "mixSource",
  "gridFactor",
  "gridSource",
  "heatFactor",
  "heatSource",
  "steamFactor",
  "steamSource",
  "coolingFactor",
  "coolingSource",
  "scope3Basis",
  "targetStatus",
  "baseYear",
  "targetYear",
  "targetBasis",
  "s1base",
  "s1target",
  "s1share",
  "s2base",
  "s2target",
  "s2share",
  "s3base",
  "s3target",
  "s3share",
  "s3categories",
  "actions",
  "highImpact",
  "planStatus",
  "planDetails",
  "planWhen",
]);

/** The numeric fields, read with the quantity parser and shown in display form. */
export const VS_NUMERIC_FIELDS = Object.freeze([
  "selfEnergy",
  "electricRenew",
  "fuelRenew",
  "gridFactor",
  "heatFactor",
  "steamFactor",
  "coolingFactor",
  "s1base",
  "s1target",
  "s1share",
  "s2base",
  "s2target",
  "s2share",
  "s3base",
  "s3target",
  "s3share",
]);

/** Choice fields and their choices; the first is the blank value. */
export const VS_CHOICES = Object.freeze({
  targetStatus: Object.freeze(["unknown", "yes", "no"]),
  highImpact: Object.freeze(["unknown", "yes", "no"]),
  planStatus: Object.freeze(["unknown", "adopted", "planned", "none"]),
});

/** Longest text a field of a project file may hold. */
export const VS_FIELD_LIMIT = 1500;

/** Purchased heat, steam and cooling: the activity id and the prefix of its two VS fields. */
export const OTHER_ENERGY = Object.freeze(["heat", "steam", "cooling"]);

const T = " t CO₂e";
const MWH = " MWh";
/** TJ per MWh. */
const TJ_PER_MWH = 0.0036;

/** @typedef {Record<string, string>} VoluntaryStandard */

/** @returns {VoluntaryStandard} */
export function blankVS() {
  /** @type {VoluntaryStandard} */
  const out = {};
  for (const key of TEXT_FIELDS) out[key] = "";
  for (const [key, choices] of Object.entries(VS_CHOICES)) out[key] = choices[0];
  return out;
}

/**
 * The voluntary-standard data of a project file, normalised into a new object in the blank
 * form's key order. Absent gives a blank form; unknown keys are dropped.
 * @param {unknown} x the `vs` member of the file
 * @returns {VoluntaryStandard}
 * @throws {ChangeFailure} "VS", "VS field" or "VS choice"
 */
export function validateVS(x) {
  if (x === undefined) return blankVS();
  if (!isRecord(x)) throw new ChangeFailure("VS");
  const out = blankVS();
  for (const key of TEXT_FIELDS) {
    if (!Object.hasOwn(x, key)) continue;
    const value = x[key];
    if (typeof value !== "string" || value.length > VS_FIELD_LIMIT)
      throw new ChangeFailure("VS field");
    out[key] = value;
  }
  for (const [key, choices] of Object.entries(VS_CHOICES)) {
    if (!choices.includes(out[key])) throw new ChangeFailure("VS choice");
  }
  return out;
}

/**
 * @typedef {object} EnergyGroup
 * @property {number} sum MWh
 * @property {number} known sources with a value (or not applicable)
 * @property {number} missing sources without a value
 */

/**
 * @typedef {object} VsFigures
 * @property {EnergyGroup} electricity
 * @property {EnergyGroup} fuels
 * @property {EnergyGroup} other heat, steam and cooling
 * @property {EnergyGroup} self additional self-generated energy
 * @property {EnergyGroup} location the location-based Scope 2 estimate, t CO₂e
 * @property {number | null} total recorded energy, MWh, when any group is known
 * @property {number} unresolved missing energy sources of the four groups
 * @property {number | null} electricShare documented renewable share of electricity, %
 * @property {number | null} fuelShare documented renewable share of fuels, %
 * @property {boolean} scope1Unresolved
 * @property {number | null} scope1 the Scope 1 total as shown
 * @property {number} gridValue the active library's electricity factor, g CO₂e/kWh
 */

/** @returns {EnergyGroup} */
const group = () => ({ sum: 0, known: 0, missing: 0 });

/**
 * The active library's location-based electricity factor: grid production CO₂ with the
 * electricity CH₄ and N₂O factors at their GWPs, g CO₂e/kWh.
 * @param {Pick<InventoryReading, "activities" | "library">} inventory
 */
export function libraryGridFactor({ activities, library }) {
  // The adapter gives the electricity activity its CH₄ and N₂O factors, as the kernel needs them.
  const electric = /** @type {{ch4: number, n2o: number}} */ (
    /** @type {unknown} */ (activities.find((f) => f.id === "electric"))
  );
  const greece = library.greece;
  return (
    greece.electricity.gridProductionCO2gPerKWh +
    electric.ch4 * greece.gwp.CH4 +
    electric.n2o * greece.gwp.N2O
  );
}

/**
 * A location-based factor typed by the user, t CO₂e per MWh (the same number as kg CO₂e/kWh),
 * or null without a readable value and a documented source.
 * @param {string} value
 * @param {string} source
 */
function documentedFactor(value, source) {
  const read = n(value);
  return read !== null && filled(source) ? read : null;
}

/**
 * @param {VoluntaryStandard} v
 * @param {Pick<InventoryReading, "r" | "activities" | "items" | "library">} inventory
 * @returns {VsFigures}
 */
export function vsData(v, inventory) {
  const { r, activities, items } = inventory;
  const electricity = group();
  const fuels = group();
  const other = group();
  const self = group();
  const location = group();

  // A blank figure gives the self-generated group no source at all: without self-generation the
  // total must not read as partial.
  if (filled(v.selfEnergy)) {
    const value = n(v.selfEnergy);
    if (value !== null && filled(v.selfEnergySource)) {
      self.sum = value;
      self.known = 1;
    } else {
      self.missing = 1;
    }
  }

  const gridValue = libraryGridFactor(inventory);
  const electricFactor = filled(v.gridFactor)
    ? (() => {
        const own = documentedFactor(v.gridFactor, v.gridSource);
        return own === null ? null : own / 1000;
      })()
    : gridValue / 1000;

  for (let i = 0; i < Math.min(BASE_COUNT, activities.length); i += 1) {
    const f = /** @type {Activity & {custom?: string, ncv?: number}} */ (activities[i]);
    const row = items[i];
    const result = r.a[i];
    /** @type {EnergyGroup} */
    let target;
    if (f.id === "electric") target = electricity;
    else if (f.custom === "energy") target = other;
    else if (f.ncv !== undefined || f.id === "gas") target = fuels;
    else continue;
    const scope2 = f.scope === 2;

    if (row.status === "na") {
      target.known += 1;
      if (scope2) location.known += 1;
      continue;
    }
    /** @type {number | null} */
    let energy = null;
    if (row.status === "entered") {
      if (target === fuels) {
        if (result.status === "included" && typeof result.energy === "number") {
          energy = result.energy / TJ_PER_MWH;
        }
      } else {
        const quantity = n(row.amount);
        if (quantity !== null) energy = quantity * (row.unit === "MWh" ? 1 : 0.001);
      }
    }
    if (energy === null) {
      target.missing += 1;
      if (scope2) location.missing += 1;
      continue;
    }
    target.sum += energy;
    target.known += 1;
    if (!scope2) continue;

    /** @type {number | null} */
    let factor;
    if (energy === 0) factor = 0;
    else if (f.id === "electric") factor = electricFactor;
    else factor = documentedFactor(v[`${f.id}Factor`] ?? "", v[`${f.id}Source`] ?? "");
    if (factor === null) {
      location.missing += 1;
    } else {
      location.sum += energy * factor;
      location.known += 1;
    }
  }

  const energyGroups = [electricity, fuels, other, self];
  const anyKnown = energyGroups.some((g) => g.known > 0);
  const total = anyKnown
    ? electricity.sum + fuels.sum + other.sum + self.sum
    : /** @type {number | null} */ (null);
  const unresolved = energyGroups.reduce((count, g) => count + g.missing, 0);

  let scope1Unresolved = false;
  activities.forEach((f, i) => {
    const status = r.a[i].status;
    if (f.scope === 1 && status !== "included" && status !== "na") scope1Unresolved = true;
  });
  const scope1 = r.counts[1] > 0 || !scope1Unresolved ? r.totals[1] : null;

  return {
    electricity,
    fuels,
    other,
    self,
    location,
    total,
    unresolved,
    electricShare: renewableShare(electricity, v.electricRenew, v.mixSource),
    fuelShare: renewableShare(fuels, v.fuelRenew, v.mixSource),
    scope1Unresolved,
    scope1,
    gridValue,
  };
}

/**
 * @param {EnergyGroup} g
 * @param {string} percent
 * @param {string} documentation
 * @returns {number | null}
 */
function renewableShare(g, percent, documentation) {
  if (g.missing > 0) return null;
  if (g.sum === 0) return 0;
  const value = n(percent);
  return value !== null && value <= 100 && filled(documentation) ? value : null;
}

/** The partial suffix of a figure with missing sources. */
export function partialSuffix() {
  return t(" (partial / unresolved sources)", " (μερικό / εκκρεμείς πηγές)");
}

/**
 * A group's figure: its sum when it has a known source, marked partial when it misses some.
 * @param {EnergyGroup} g
 * @param {string} unit
 */
export function groupFigure(g, unit) {
  if (g.known === 0) return NONE;
  return fmt(g.sum) + unit + (g.missing > 0 ? partialSuffix() : "");
}

/**
 * The renewable and non-renewable parts of a group, MWh, or null without a share.
 * @param {EnergyGroup} g
 * @param {number | null} share %
 * @returns {[number, number] | null}
 */
export function renewableSplit(g, share) {
  if (share === null) return null;
  return [(g.sum * share) / 100, g.sum * (1 - share / 100)];
}

/** @param {string} choice of targetStatus or highImpact */
function yesNoText(choice) {
  if (choice === "yes") return t("Yes", "Ναι");
  if (choice === "no") return t("No", "Όχι");
  return t("Unknown / not assessed", "Άγνωστο / μη αξιολογημένο");
}

/** @param {string} choice of planStatus */
function planText(choice) {
  switch (choice) {
    case "adopted":
      return t("Adopted", "Έχει υιοθετηθεί");
    case "planned":
      return t("Planned", "Προγραμματίζεται");
    case "none":
      return t("No adoption planned", "Δεν προγραμματίζεται υιοθέτηση");
    default:
      return t("Unknown / not assessed", "Άγνωστο / μη αξιολογημένο");
  }
}

/**
 * A source counts as given in the factor lines when it is not empty, white space included.
 * @param {string} source
 */
const given = (source) => typeof source === "string" && source !== "";

/**
 * @param {VoluntaryStandard} v
 * @param {InventoryReading} inventory
 * @param {VsFigures} d
 */
function electricityFactorLine(v, inventory, d) {
  const label = t("Electricity factor: ", "Συντελεστής ηλεκτρισμού: ");
  if (filled(v.gridFactor)) {
    const value = n(v.gridFactor);
    if (value === null || !given(v.gridSource)) return label + t("Unresolved", "Εκκρεμεί");
    return `${label}${fmt(value)} g CO₂e/kWh · ${v.gridSource}`;
  }
  const basis = inventory.builtIn
    ? t(
        "Greek generation mix proxy 2025 (DAPEEP); CH₄ and N₂O, YPEN 2025 factors from 2024 data",
        "Προσέγγιση ελληνικού μείγματος παραγωγής 2025 (ΔΑΠΕΕΠ)· CH₄ και N₂O, συντελεστές ΥΠΕΝ 2025 βάσει δεδομένων 2024",
      )
    : t(
        `Active Greek generation mix proxy ${inventory.library.greece.factorYear}; CH₄ and N₂O from the active library`,
        `Ενεργό ελληνικό μείγμα παραγωγής ${inventory.library.greece.factorYear}· CH₄ και N₂O από την ενεργή βιβλιοθήκη`,
      );
  return `${label}${fmt(d.gridValue)} g CO₂e/kWh · ${basis}`;
}

/**
 * The B3 lines.
 * @param {VoluntaryStandard} v
 * @param {InventoryReading} inventory
 * @param {VsFigures} d
 */
function energyLines(v, inventory, d) {
  const { r, activities, items } = inventory;
  const anyMissing = d.unresolved > 0;
  /**
   * @param {EnergyGroup} g
   * @param {number | null} share
   */
  const split = (g, share) => {
    const parts = renewableSplit(g, share);
    return parts ? `${fmt(parts[0])}${MWH} / ${fmt(parts[1])}${MWH}` : NONE;
  };
  const lines = [
    t("Total recorded energy: ", "Συνολική καταγεγραμμένη ενέργεια: ") +
      (d.total === null ? NONE : fmt(d.total) + MWH + (anyMissing ? partialSuffix() : "")),
    t("Electricity: ", "Ηλεκτρική ενέργεια: ") + groupFigure(d.electricity, MWH),
    t("Fuels (NCV): ", "Καύσιμα (NCV): ") + groupFigure(d.fuels, MWH),
    t(
      "Other purchased energy (heat, steam, cooling): ",
      "Λοιπή αγοραζόμενη ενέργεια (θερμότητα, ατμός, ψύξη): ",
    ) + groupFigure(d.other, MWH),
    t(
      "Additional self-generated energy directly consumed: ",
      "Πρόσθετη αυτοπαραγόμενη ενέργεια που καταναλώθηκε απευθείας: ",
    ) + groupFigure(d.self, MWH),
    t("Self-generated energy documentation: ", "Τεκμηρίωση αυτοπαραγόμενης ενέργειας: ") +
      textOrNone(v.selfEnergySource),
    t(
      "Renewable / non-renewable electricity: ",
      "Ανανεώσιμη / μη ανανεώσιμη ηλεκτρική ενέργεια: ",
    ) + split(d.electricity, d.electricShare),
    t("Renewable / non-renewable fuels: ", "Ανανεώσιμα / μη ανανεώσιμα καύσιμα: ") +
      split(d.fuels, d.fuelShare),
    t("Energy mix documentation: ", "Τεκμηρίωση ενεργειακού μείγματος: ") + textOrNone(v.mixSource),
    t("Gross Scope 1: ", "Ακαθάριστες εκπομπές Scope 1: ") +
      (d.scope1 === null ? NONE : fmt(d.scope1) + T + (d.scope1Unresolved ? partialSuffix() : "")),
    t(
      "Gross location-based Scope 2 (separate estimate): ",
      "Ακαθάριστες εκπομπές Scope 2 location-based (χωριστή εκτίμηση): ",
    ) + groupFigure(d.location, T),
    electricityFactorLine(v, inventory, d),
  ];
  activities.forEach((f, i) => {
    if (!OTHER_ENERGY.includes(f.id) || items[i].status !== "entered") return;
    const value = n(v[`${f.id}Factor`] ?? "");
    const source = v[`${f.id}Source`] ?? "";
    lines.push(
      `${name(f)}: ` +
        (value !== null && given(source) ? `${fmt(value)} kg CO₂e/kWh · ${source}` : NONE),
    );
  });
  lines.push(
    t(
      "Supplier-based Scope 2 (existing calculation; not added to location-based emissions): ",
      "Scope 2 βάσει προμηθευτή (υφιστάμενος υπολογισμός, χωρίς άθροιση με location-based): ",
    ) + (r.counts[2] > 0 ? fmt(r.totals[2]) + T : NONE),
    t("Scope 3 recorded subtotal: ", "Καταγεγραμμένο υποσύνολο Scope 3: ") +
      (r.counts[3] > 0 ? fmt(r.totals[3]) + T : NONE),
    scope3Line(r),
  );
  for (const [result, f] of r.ranked) {
    if (f.scope !== 3) continue;
    const partial = (result.missing ?? 0) > 0 ? partialSuffix() : "";
    lines.push(`${name(f)}: ${fmt(/** @type {number} */ (result.value))}${T}${partial}`);
  }
  lines.push(
    t("Scope 3 relevance / exclusions: ", "Σημαντικότητα / εξαιρέσεις Scope 3: ") +
      textOrNone(v.scope3Basis),
    t(
      "Energy totals cover listed sources only; unlisted energy, including any directly consumed self-generated renewable energy not captured by these inputs, must be assessed separately.",
      "Τα ενεργειακά σύνολα αφορούν τις καταγεγραμμένες πηγές. Η μη καταγεγραμμένη ενέργεια, συμπεριλαμβανομένης τυχόν αυτοπαραγόμενης ανανεώσιμης ενέργειας που καταναλώνεται απευθείας, απαιτεί χωριστή αξιολόγηση.",
    ),
  );
  return lines;
}

/**
 * The line of one scope's target values.
 * @param {VoluntaryStandard} v
 * @param {1 | 2 | 3} scope
 */
function scopeTargetLine(v, scope) {
  const base = n(v[`s${scope}base`]);
  const target = n(v[`s${scope}target`]);
  const share = n(v[`s${scope}share`]);
  const coverage = share !== null && share <= 100 ? share : null;
  const consistent = base !== null && target !== null && coverage !== null && target <= base;
  return (
    `Scope ${scope} · ` +
    t("base / target / coverage: ", "βάση / στόχος / κάλυψη: ") +
    `${figure(base, T)} / ${figure(target, T)} / ${figure(coverage, "%")}` +
    (consistent ? "" : partialSuffix())
  );
}

/**
 * The C3 lines.
 * @param {VoluntaryStandard} v
 */
function targetLines(v) {
  const lines = [t("Established targets: ", "Θεσπισμένοι στόχοι: ") + yesNoText(v.targetStatus)];
  if (v.targetStatus === "yes") {
    const by = yearOf(v.baseYear);
    const ty = yearOf(v.targetYear);
    lines.push(
      t("Base year / target year: ", "Έτος βάσης / έτος στόχου: ") +
        (by !== null && ty !== null && ty > by ? `${by} / ${ty}` : t("Unresolved", "Εκκρεμεί")),
      t("Boundary / basis: ", "Όρια / μέθοδος: ") + textOrNone(v.targetBasis),
      scopeTargetLine(v, 1),
      scopeTargetLine(v, 2),
    );
    const scope3Given = ["s3base", "s3target", "s3share"].some((key) => n(v[key]) !== null);
    if (scope3Given) lines.push(scopeTargetLine(v, 3));
    lines.push(
      t(
        "Significant Scope 3 categories covered: ",
        "Σημαντικές κατηγορίες Scope 3 που καλύπτονται: ",
      ) + textOrNone(v.s3categories),
      t("Main actions: ", "Βασικά μέτρα: ") + textOrNone(v.actions),
    );
  }
  lines.push(
    t("High climate impact sector: ", "Κλάδος υψηλού κλιματικού αντικτύπου: ") +
      yesNoText(v.highImpact),
  );
  if (v.highImpact === "yes") {
    lines.push(t("Transition plan: ", "Σχέδιο μετάβασης: ") + planText(v.planStatus));
    if (v.planStatus === "adopted") {
      lines.push(t("Plan details: ", "Στοιχεία σχεδίου: ") + textOrNone(v.planDetails));
    } else if (v.planStatus === "planned") {
      lines.push(t("Expected adoption: ", "Προβλεπόμενη υιοθέτηση: ") + textOrNone(v.planWhen));
    }
  }
  lines.push(
    t(
      "Supporting estimate only; not a full VS sustainability report or a statement of compliance. B3 and C3 paragraphs 32, 33 and 53 are voluntary for undertakings with 10 employees or fewer.",
      "Υποστηρικτική εκτίμηση, χωρίς δήλωση πλήρους συμμόρφωσης ή πλήρη έκθεση βιωσιμότητας VS. Οι παράγραφοι 32, 33 και 53 των B3 και C3 είναι προαιρετικές για επιχειρήσεις με έως 10 εργαζομένους.",
    ),
    REGULATION_ADDRESS,
  );
  return lines;
}

/**
 * The two result blocks, B3 and C3, in the interface language.
 * @param {VoluntaryStandard} v
 * @param {InventoryReading} inventory
 * @param {VsFigures} [d] the figures, when the caller has them already
 * @returns {Block[]}
 */
export function vsBlocks(v, inventory, d = vsData(v, inventory)) {
  return [
    {
      title: t(
        "VS B3 | Energy and greenhouse gas emissions",
        "VS B3 | Ενέργεια και εκπομπές αερίων του θερμοκηπίου",
      ),
      lines: energyLines(v, inventory, d),
    },
    {
      title: t(
        "VS C3 | GHG reduction targets and climate transition",
        "VS C3 | Στόχοι μείωσης εκπομπών και κλιματική μετάβαση",
      ),
      lines: targetLines(v),
    },
  ];
}

/**
 * The section's rows of the results CSV: text cells, numbers in their shortest form.
 * @param {VoluntaryStandard} v
 * @param {InventoryReading} inventory
 * @returns {string[][]}
 */
export function vsCsv(v, inventory) {
  const d = vsData(v, inventory);
  /** @param {EnergyGroup} g */
  const known = (g) => (g.known > 0 ? String(g.sum) : "");
  const electricSplit = renewableSplit(d.electricity, d.electricShare);
  const fuelSplit = renewableSplit(d.fuels, d.fuelShare);
  const rows = [
    ["VS B3 / C3", "Regulation (EU) 2026/1560", REGULATION_ADDRESS],
    ["Recorded total energy MWh", csvNumber(d.total)],
    ["Unresolved energy sources", String(d.unresolved)],
    ["Electricity MWh", known(d.electricity)],
    ["Fuels MWh NCV", known(d.fuels)],
    ["Other purchased energy MWh", known(d.other)],
    ["Additional self-generated energy MWh", known(d.self)],
    ["Renewable electricity MWh", electricSplit ? String(electricSplit[0]) : ""],
    ["Non-renewable electricity MWh", electricSplit ? String(electricSplit[1]) : ""],
    ["Renewable fuels MWh", fuelSplit ? String(fuelSplit[0]) : ""],
    ["Non-renewable fuels MWh", fuelSplit ? String(fuelSplit[1]) : ""],
    ["Gross Scope 1 t CO2e", csvNumber(d.scope1)],
    ["Scope 1 unresolved", String(d.scope1Unresolved)],
    ["Location-based Scope 2 t CO2e", known(d.location)],
    ["Unresolved location-based sources", String(d.location.missing)],
  ];
  for (const block of vsBlocks(v, inventory, d)) {
    rows.push([block.title]);
    for (const line of block.lines) rows.push([line]);
  }
  return rows;
}

/**
 * One paragraph of the methodology section: a bold heading, a text, or a link.
 * @typedef {{heading?: string, text?: string, link?: {text: string, href: string}}} MethodParagraph
 */

/**
 * The methodology paragraphs of the voluntary-standard sections, in the interface language.
 * @returns {MethodParagraph[]}
 */
export function vsMethodParagraphs() {
  return [
    { heading: t("Voluntary Standard B3 and C3", "Εθελοντικό πρότυπο B3 και C3") },
    {
      text: t(
        "The optional disclosures follow Annex I of Commission Delegated Regulation (EU) 2026/1560: B3, energy and greenhouse gas emissions (paragraphs 32–33), and C3, reduction targets and climate transition (paragraphs 49–55). Recorded energy is given in MWh, with fuels on a net calorific value (NCV) basis from the calculated energy content. The location-based Scope 2 estimate is kept separate from the supplier-based inventory and is never added to it; for electricity it uses the Greek production mix of the active library as an approximate geographic factor unless a documented factor is entered. Targets and transition plans are recorded as supplied, without verification.",
        "Οι προαιρετικές γνωστοποιήσεις ακολουθούν το Παράρτημα I του κατ’ εξουσιοδότηση Κανονισμού (ΕΕ) 2026/1560: B3, ενέργεια και εκπομπές αερίων του θερμοκηπίου (παράγραφοι 32–33), και C3, στόχοι μείωσης και κλιματική μετάβαση (παράγραφοι 49–55). Η καταγεγραμμένη ενέργεια εκφράζεται σε MWh, με τα καύσιμα σε βάση κατώτερης θερμογόνου δύναμης (NCV) από το υπολογισμένο ενεργειακό περιεχόμενο. Η εκτίμηση Scope 2 location-based τηρείται χωριστά από την απογραφή βάσει προμηθευτή και δεν προστίθεται σε αυτήν· για τον ηλεκτρισμό χρησιμοποιεί το ελληνικό μείγμα παραγωγής της ενεργής βιβλιοθήκης ως προσεγγιστικό γεωγραφικό συντελεστή, εκτός αν καταχωριστεί τεκμηριωμένος συντελεστής. Οι στόχοι και τα σχέδια μετάβασης καταγράφονται όπως δηλώνονται, χωρίς επαλήθευση.",
      ),
    },
    {
      link: {
        text: t(
          "Commission Delegated Regulation (EU) 2026/1560, Annex I",
          "Κατ’ εξουσιοδότηση Κανονισμός (ΕΕ) 2026/1560, Παράρτημα I",
        ),
        href: REGULATION_ADDRESS,
      },
    },
  ];
}
