// The financing summary without its drawing: the fingerprint its energy confirmation is bound
// to, and the sections of the short PDF for a financing institution, built from the general
// inventory and the voluntary-standard energy figures only. Values follow the interface
// language; a missing value is "—" and a source without data is never shown as zero.

import { fail } from "../common/code-failure.js";
import { BASE_COUNT } from "../estimator/activity-table.js";
import { name } from "../estimator/activity-name.js";
import { factorDetails } from "../estimator/inventory.js";
import { fmt } from "../estimator/numbers.js";
import { categoryDetail, qtyText } from "../estimator/scope3-texts.js";
import { t } from "../frame/language.js";
import { chosenSupplier } from "./report-texts.js";
import { filled, inventoryReading, NONE } from "./section-reading.js";
import { renewableSplit, vsData } from "./voluntary-standard.js";

/** @typedef {import("../estimator/session.js").Session} Session */
/** @typedef {import("../estimator/inventory.js").InventoryState} InventoryState */
/** @typedef {import("../estimator/recalculate.js").Results} Results */
/** @typedef {import("./voluntary-standard.js").EnergyGroup} EnergyGroup */
/** @typedef {{title: string, lines: string[]}} SummarySection */

export const FINANCING_TITLE = () =>
  t(
    "Emissions and energy for financing institutions",
    "Σύνοψη εκπομπών και ενέργειας για χρηματοπιστωτικούς φορείς",
  );
export const FINANCING_SUBTITLE = () =>
  t("SUPPORTING DOCUMENT / NOT VERIFIED", "ΥΠΟΣΤΗΡΙΚΤΙΚΟ ΕΓΓΡΑΦΟ / ΜΗ ΕΠΑΛΗΘΕΥΜΕΝΟ");

/** @param {{year: number}} project */
export const financingFileName = (project) =>
  `carbon-footprint-financing-${project.year}-draft.pdf`;

/**
 * What the energy confirmation confirms: the identity, the boundary, the activity rows, the
 * voluntary-standard data and the active Greek library.
 * @param {Readonly<Session>} session
 * @param {Readonly<InventoryState>} project
 */
export function financingFingerprint(session, project) {
  const pack = /** @type {{metadata?: {id?: unknown}}} */ (session.packs[0]);
  return JSON.stringify([
    project.org,
    project.taxId,
    project.registeredOffice,
    project.kad,
    project.year,
    project.boundary,
    project.items,
    project.vs,
    pack.metadata?.id ?? "",
  ]);
}

/** @param {number} value @param {string} unit */
const shown = (value, unit) => `${fmt(value)} ${unit}`;

/** @param {EnergyGroup} g */
function groupLine(g) {
  if (g.known === 0) return t("Not assessed", "Δεν αξιολογήθηκε");
  return shown(g.sum, "MWh") + (g.missing > 0 ? t(" (partial)", " (μερικό)") : "");
}

/** @param {EnergyGroup} g @param {number | null} share */
function splitLine(g, share) {
  const split = renewableSplit(g, share);
  if (!split) return t("Not documented", "Δεν τεκμηριώθηκε");
  return `${shown(split[0], "MWh")} / ${shown(split[1], "MWh")}`;
}

/**
 * The source of one activity in the detail: the category detail, the supplier or own source of
 * electricity, the factor details of custom and GWP-based activities, else the YPEN section.
 * @param {Readonly<Session>} session
 * @param {Readonly<InventoryState>} project
 * @param {Readonly<Results>} results
 * @param {number} i
 */
function sourceText(session, project, results, i) {
  const f = session.F[i];
  const row = project.items[i];
  if (f.scope === 3) {
    if (row.status !== "entered") return NONE;
    return categoryDetail(session, row, results.entries[i] ?? []).replaceAll("\n", "; ");
  }
  if (f.id === "electric") {
    const supplier = chosenSupplier(session, row);
    return supplier ? supplier[1] : filled(row.source) ? row.source : NONE;
  }
  if (f.custom || (f.gwp !== undefined && f.gwp !== null)) {
    const details = factorDetails(f, row);
    return filled(details) ? details : NONE;
  }
  let text = t("YPEN section ", "ΥΠΕΝ ενότητα ") + (f.ref ?? "");
  if (f.id === "gas" && row.unit.includes("GCV")) {
    text += ` · NCV/GCV ${session.context.gasRatio}`;
  }
  return text;
}

/**
 * The sections of the summary, or the failure "missing-financing-identity" or
 * "missing-financing-data".
 * @param {{session: Readonly<Session>, project: Readonly<InventoryState>,
 *   results: Readonly<Results>}} pair
 * @param {boolean} confirmed whether the energy confirmation counts
 * @returns {SummarySection[]}
 */
export function financingSections({ session, project, results }, confirmed) {
  const { r } = results;
  const reading = inventoryReading({ session, project, results });
  const energy = vsData(/** @type {any} */ (project.vs), reading);
  if (!filled(project.org) || !filled(project.boundary)) fail("missing-financing-identity");
  const groups = [energy.electricity, energy.fuels, energy.other, energy.self];
  const anyKnown = groups.some((g) => g.known > 0);
  if (r.included === 0 && !anyKnown) fail("missing-financing-data");

  const scope = (/** @type {number} */ s) =>
    r.counts[s] > 0 ? shown(r.totals[s], "t CO₂e") : t("Not assessed", "Δεν αξιολογήθηκε");
  const scope3Done = r.a.slice(BASE_COUNT).filter((x) => x.status === "included").length;

  let total;
  if (energy.self.sum > 0 && !confirmed) {
    total = t(
      "Not aggregated until overlap is confirmed",
      "Δεν αθροίζεται πριν επιβεβαιωθεί η αποφυγή διπλής μέτρησης",
    );
  } else total = energy.total !== null ? shown(energy.total, "MWh") : NONE;
  total +=
    anyKnown && energy.unresolved === 0 && confirmed
      ? t(" (user-confirmed coverage)", " (επιβεβαιωμένη κάλυψη από χρήστη)")
      : t(
          " (partial / coverage or overlap not confirmed)",
          " (μερική / μη επιβεβαιωμένη κάλυψη ή επικάλυψη)",
        );

  const pack = /** @type {{metadata: {id: string}}} */ (session.packs[0]);
  const v = /** @type {Record<string, string>} */ (project.vs);

  /** @type {string[]} */
  const detail = [];
  session.F.forEach((f, i) => {
    const result = r.a[i];
    if (result.status === "na") return;
    const value =
      result.status === "included"
        ? shown(/** @type {number} */ (result.value), "t CO₂e") +
          ((result.missing ?? 0) > 0 ? " *" : "")
        : t("Unresolved", "Εκκρεμεί");
    detail.push(
      `${name(f)} · ${qtyText(f, project.items[i])} · ${value} · ${sourceText(session, project, results, i)}`,
    );
  });

  return [
    {
      title: t("Organisation and period", "Οργανισμός και περίοδος"),
      lines: [
        `${project.org} · ${t("Year ", "Έτος ")}${project.year}`,
        `${t("Tax ID: ", "ΑΦΜ: ")}${filled(project.taxId) ? project.taxId : NONE} · ${t("Activity code: ", "ΚΑΔ: ")}${filled(project.kad) ? project.kad : NONE}`,
        t("Boundaries / facilities / vehicles: ", "Όρια / εγκαταστάσεις / οχήματα: ") +
          project.boundary,
      ],
    },
    {
      title: t("Recorded greenhouse gas emissions", "Καταγεγραμμένες εκπομπές αερίων θερμοκηπίου"),
      lines: [
        `Scope 1: ${scope(1)}`,
        t(
          "Scope 2 (supplier-based calculation; purchased energy): ",
          "Scope 2 (υπολογισμός βάσει προμηθευτή και λοιπής αγοραζόμενης ενέργειας): ",
        ) + scope(2),
        t("Scope 3 (recorded categories only): ", "Scope 3 (μόνο καταγεγραμμένες κατηγορίες): ") +
          scope(3),
        `${t("Unresolved or partial sources: ", "Εκκρεμείς ή μερικώς υπολογισμένες πηγές: ")}${r.unknown} · ${t("Scope 3 calculated categories: ", "Υπολογισμένες κατηγορίες Scope 3: ")}${scope3Done}/15`,
        t(
          "Verification: not verified by the software.",
          "Επαλήθευση: δεν πιστοποιείται από την εφαρμογή.",
        ),
      ],
    },
    {
      title: t(
        "Energy recorded within the organisation",
        "Καταγεγραμμένη ενέργεια εντός του οργανισμού",
      ),
      lines: [
        t("Total recorded energy: ", "Συνολική καταγεγραμμένη ενέργεια: ") + total,
        t("Purchased electricity: ", "Αγοραζόμενος ηλεκτρισμός: ") + groupLine(energy.electricity),
        t("Fuels (NCV): ", "Καύσιμα (NCV): ") + groupLine(energy.fuels),
        t("Other purchased energy: ", "Λοιπή αγοραζόμενη ενέργεια: ") + groupLine(energy.other),
        t(
          "Additional self-generated energy directly consumed: ",
          "Πρόσθετη αυτοπαραγόμενη ενέργεια που καταναλώθηκε: ",
        ) + groupLine(energy.self),
        t("Renewable / non-renewable electricity: ", "Ανανεώσιμος / μη ανανεώσιμος ηλεκτρισμός: ") +
          splitLine(energy.electricity, energy.electricShare),
        t("Renewable / non-renewable fuels: ", "Ανανεώσιμα / μη ανανεώσιμα καύσιμα: ") +
          splitLine(energy.fuels, energy.fuelShare),
      ],
    },
    {
      title: t("Evidence and limitations", "Τεκμηρίωση και περιορισμοί"),
      lines: [
        `${t("Greek factor library: ", "Ελληνική βιβλιοθήκη συντελεστών: ")}${pack.metadata.id} · ${session.library.greece.factorYear}`,
        t("Energy mix evidence: ", "Τεκμηρίωση μείγματος: ") +
          (filled(v.mixSource) ? v.mixSource : NONE),
        t("Self-generated energy evidence: ", "Τεκμηρίωση αυτοπαραγωγής: ") +
          (filled(v.selfEnergySource) ? v.selfEnergySource : NONE),
        t(
          "Fuel energy is on NCV basis; any GCV-to-NCV conversion and default density are estimates. Other sources retain their original reference year. Scope 3 energy is excluded. No automatic attribution of renewable energy.",
          "Η ενέργεια καυσίμων υπολογίζεται με NCV. Τυχόν μετατροπή GCV σε NCV και προεπιλεγμένη πυκνότητα αποτελούν εκτιμήσεις. Οι λοιπές πηγές διατηρούν το έτος αναφοράς τους. Η ενέργεια Scope 3 εξαιρείται. Δεν γίνεται αυτόματη κατανομή ανανεώσιμης ενέργειας.",
        ),
        t(
          "This supporting summary does not certify compliance with ESGr or a bank questionnaire.",
          "Η σύνοψη αποτελεί υποστηρικτικό έγγραφο και δεν πιστοποιεί συμβατότητα με το ESGr ή τραπεζικό ερωτηματολόγιο.",
        ),
      ],
    },
    { title: t("Recorded source detail and gaps", "Ανάλυση πηγών και κενών"), lines: detail },
  ];
}
