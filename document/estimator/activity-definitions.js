// The Scope 1 and 2 sources of the estimator, in the fixed order of the screen table, of the
// inventory rows and of every export. They carry no factors: the library adapter attaches them.

/**
 * @typedef {object} ActivityDefinition
 * @property {string} id
 * @property {string} en English display name
 * @property {string} el Greek display name
 * @property {1 | 2} scope
 * @property {readonly string[]} units allowed entry units; the first is the default
 * @property {string} ref section of the national factor publication
 * @property {"gwp" | "direct" | "energy"} [custom] calculation that needs a user-supplied figure
 * @property {boolean} [biogenic] the fuel's CO2 is biogenic
 */

/** Rows of the oldest project files: the first nine definitions. */
export const OLD_BASE_COUNT = 9;

const STATIONARY = ["kg", "t"];
const LIQUID = ["L", "kg"];
const MACHINE_LIQUID = ["L", "kg", "t"];
const POWER = ["kWh", "MWh"];
const EMISSIONS = ["t CO₂e", "kg CO₂e"];

/**
 * @param {string} id
 * @param {string} en
 * @param {string} el
 * @param {1 | 2} scope
 * @param {string[]} units
 * @param {string} ref
 * @param {{custom?: "gwp" | "direct" | "energy", biogenic?: boolean}} [extra]
 * @returns {Readonly<ActivityDefinition>}
 */
function define(id, en, el, scope, units, ref, extra = {}) {
  return Object.freeze({ id, en, el, scope, units: Object.freeze([...units]), ref, ...extra });
}

/** @type {readonly Readonly<ActivityDefinition>[]} */
export const ACTIVITY_DEFINITIONS = Object.freeze([
  define(
    "gas",
    "Natural gas (stationary)",
    "Φυσικό αέριο (σταθερές πηγές)",
    1,
    ["kWh GCV", "kWh NCV", "MWh GCV", "MWh NCV"],
    "B",
  ),
  define(
    "oil",
    "Heating oil / stationary diesel",
    "Πετρέλαιο θέρμανσης (σταθερές πηγές)",
    1,
    LIQUID,
    "B",
  ),
  define("lpg", "LPG (stationary)", "Υγραέριο (σταθερές πηγές)", 1, ["kg"], "B"),
  define(
    "carpetrol",
    "Petrol (passenger vehicles)",
    "Βενζίνη (επιβατικά οχήματα)",
    1,
    LIQUID,
    "Γ.1 / Δ",
  ),
  define(
    "cardiesel",
    "Diesel (passenger vehicles)",
    "Πετρέλαιο κίνησης (επιβατικά)",
    1,
    LIQUID,
    "Γ.1 / Δ",
  ),
  define(
    "vanpetrol",
    "Petrol (commercial vehicles)",
    "Βενζίνη (επαγγελματικά οχήματα)",
    1,
    LIQUID,
    "Γ.2 / Δ",
  ),
  define(
    "vandiesel",
    "Diesel (commercial vehicles)",
    "Πετρέλαιο κίνησης (επαγγελματικά)",
    1,
    LIQUID,
    "Γ.2 / Δ",
  ),
  define("vehiclelpg", "LPG (vehicles)", "Υγραέριο (οχήματα)", 1, ["kg"], "Γ.1 / Γ.2"),
  define("electric", "Purchased electricity", "Αγοραζόμενη ηλεκτρική ενέργεια", 2, POWER, "E"),
  define(
    "hfo",
    "Low-sulphur heavy fuel oil (stationary)",
    "Μαζούτ χαμηλού θείου (σταθερές πηγές)",
    1,
    STATIONARY,
    "B",
  ),
  define(
    "petcoke",
    "Petroleum coke (stationary)",
    "Πετρελαϊκό κωκ (σταθερές πηγές)",
    1,
    STATIONARY,
    "B",
  ),
  define(
    "biomass",
    "Biomass (stationary, generic)",
    "Βιομάζα (σταθερές πηγές, γενική περίπτωση)",
    1,
    STATIONARY,
    "B",
    { biogenic: true },
  ),
  define(
    "vehiclecng",
    "Natural gas (passenger/commercial vehicles)",
    "Φυσικό αέριο κίνησης (επιβατικά / επαγγελματικά)",
    1,
    STATIONARY,
    "Γ.1 / Γ.2",
  ),
  define(
    "machpetrol",
    "Petrol (mobile machinery)",
    "Βενζίνη (μηχανήματα έργου)",
    1,
    MACHINE_LIQUID,
    "Γ.3 / Δ",
  ),
  define(
    "machdiesel",
    "Diesel (mobile machinery)",
    "Πετρέλαιο (μηχανήματα έργου)",
    1,
    MACHINE_LIQUID,
    "Γ.3 / Δ",
  ),
  define("machlpg", "LPG (mobile machinery)", "Υγραέριο (μηχανήματα έργου)", 1, STATIONARY, "Γ.3"),
  define("shiphfo", "Heavy fuel oil (ships)", "Μαζούτ (πλοία)", 1, STATIONARY, "Γ.4"),
  define("shipdiesel", "Diesel (ships)", "Πετρέλαιο diesel (πλοία)", 1, STATIONARY, "Γ.4"),
  define("shippetrol", "Petrol (ships)", "Βενζίνη (πλοία)", 1, STATIONARY, "Γ.4"),
  define("sf6", "SF₆ leakage", "Διαρροές SF₆", 1, STATIONARY, "A"),
  define("nf3", "NF₃ leakage", "Διαρροές NF₃", 1, STATIONARY, "A"),
  define(
    "refrigerants",
    "Refrigerant and other gas leakage",
    "Διαρροές ψυκτικών μέσων και λοιπών αερίων",
    1,
    STATIONARY,
    "A / 1.4",
    { custom: "gwp" },
  ),
  define(
    "process",
    "Industrial process emissions",
    "Εκπομπές βιομηχανικών διεργασιών",
    1,
    EMISSIONS,
    "1.3",
    { custom: "direct" },
  ),
  define(
    "otherdirect",
    "Other direct emissions (e.g. waste, agriculture)",
    "Λοιπές άμεσες εκπομπές (π.χ. απόβλητα, γεωργία)",
    1,
    EMISSIONS,
    "1.4 / 1.5",
    { custom: "direct" },
  ),
  define("heat", "Purchased heat", "Αγοραζόμενη θερμότητα", 2, POWER, "2.2", { custom: "energy" }),
  define("steam", "Purchased steam", "Αγοραζόμενος ατμός", 2, POWER, "2.2", { custom: "energy" }),
  define("cooling", "Purchased cooling", "Αγοραζόμενη ψύξη", 2, POWER, "2.2", { custom: "energy" }),
]);
