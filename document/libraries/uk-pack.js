// The UK conversion factors kept for older projects only: never offered as presets, they let a
// project that used them be read back and cite their source. Only rows whose values are
// documented are carried.

/** @typedef {import("./library-pack.js").LibraryPack} LibraryPack */

// id, English name, Greek name, activity unit, kg CO2e per unit, categories, path in the UK tables
/** @type {[string, string, string, string, number, number[], string][]} */
const ROWS = [
  [
    "water",
    "Water supply",
    "Παροχή νερού",
    "m³",
    0.1913,
    [1],
    "Water supply / Water supply / cubic metres",
  ],
  [
    "paper",
    "Paper and board: paper, primary material",
    "Χαρτί, πρωτογενές υλικό",
    "t",
    1345.08,
    [1],
    "Material use / Paper / Paper and board: paper / Primary material production",
  ],
  [
    "hgv",
    "HGV (all diesel), average laden",
    "Βαρύ φορτηγό (diesel), μέση φόρτωση",
    "tonne-km",
    0.10163,
    [4, 9],
    "Freighting goods / HGV (all diesel) / All HGVs / Average laden",
  ],
  [
    "w-paper-land",
    "Paper and board waste, landfill",
    "Απόβλητα χαρτιού, υγειονομική ταφή",
    "t",
    1164.49,
    [5, 12],
    "Waste disposal / Paper / Paper and board: paper / Landfill",
  ],
  [
    "car",
    "Average car, unknown fuel",
    "Μέσο επιβατικό αυτοκίνητο, άγνωστο καύσιμο",
    "km",
    0.16725,
    [6, 7],
    "Passenger vehicles / Cars (by size) / Average car / Unknown",
  ],
  [
    "flight-uk",
    "Domestic flight, average passenger",
    "Πτήση εσωτερικού, μέσος επιβάτης",
    "passenger-km",
    0.22928,
    [6],
    "Business travel - air / Flights / Domestic, to/from UK / Average passenger",
  ],
  [
    "uk-td",
    "UK electricity transmission and distribution losses",
    "Απώλειες μεταφοράς και διανομής ηλεκτρικής ενέργειας (ΗΒ)",
    "kWh",
    0.01853,
    [3],
    "Transmission and distribution / T&D - UK electricity / Electricity: UK",
  ],
];

/** @type {LibraryPack} */
export const UK_PACK = {
  schemaVersion: 1,
  metadata: {
    id: "desnz-2025-legacy",
    name: "DESNZ 2025 historical import factors",
    geography: "GB",
    year: 2025,
    notes:
      "Legacy import compatibility only; not part of the current active Scope 3 menu. Only 7 of " +
      "the 25 legacy rows are included; the other 18 (paper-recycled, board, plastics, " +
      "plastics-recycled, film, rigid, hdpe, pet, hgv-rigid, hgv-artic, bulk, w-water, " +
      "w-paper-recycle, w-plastic-land, w-plastic-recycle, w-glass-land, w-glass-recycle, " +
      "w-wood-land) are left out until their values are read from the official workbook.",
  },
  sources: {
    desnz: {
      name: "UK greenhouse gas reporting conversion factors 2025",
      url: "https://www.gov.uk/government/publications/greenhouse-gas-reporting-conversion-factors-2025",
      licence:
        "Contains public sector information licensed under the Open Government Licence v3.0.",
    },
  },
  factors: ROWS.map(([id, name, nameEl, unit, value, categories, reference]) => ({
    id,
    name,
    nameEl,
    value,
    unit: `kg CO2e/${unit}`,
    source: "desnz",
    scope: /** @type {const} */ (3),
    categories,
    gas: "CO2e",
    reference,
    ...(id === "water"
      ? {
          notes:
            "A secondary source reports 0.17088 kg CO2e/m³ for 2025; the value kept here is the " +
            "one earlier projects carry and is to be checked against the official workbook.",
        }
      : {}),
  })),
};
