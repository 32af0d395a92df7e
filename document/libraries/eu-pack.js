// The built-in Scope 3 rows from Annex Part B of Commission Delegated Regulation (EU) 2023/1185:
// upstream supply of fuels per kWh NCV and the standard intensity of chemical inputs per kg. Each
// reference keeps the published figure and its conversion; the tests recompute the value from it.
// The Official Journal citation lives in the pack notes so that the references keep their fixed form.

/** @typedef {import("./library-pack.js").LibraryPack} LibraryPack */

// id suffix, English name, Greek name, upstream g CO2e/MJ NCV, kg CO2e/kWh NCV
/** @type {[string, string, string, string, number][]} */
const FUELS = [
  ["gas", "Natural gas, upstream supply", "Φυσικό αέριο, ανάντη εφοδιασμός", "9.7", 0.03492],
  ["diesel", "Diesel, upstream supply", "Diesel, ανάντη εφοδιασμός", "21.9", 0.07884],
  ["petrol", "Petrol, upstream supply", "Βενζίνη, ανάντη εφοδιασμός", "19.9", 0.07164],
  ["hfo", "Heavy fuel oil, upstream supply", "Μαζούτ, ανάντη εφοδιασμός", "13.6", 0.04896],
  ["methanol", "Methanol, upstream supply", "Μεθανόλη, ανάντη εφοδιασμός", "28.2", 0.10152],
  ["coal", "Hard coal, upstream supply", "Λιθάνθρακας, ανάντη εφοδιασμός", "16.2", 0.05832],
  ["lignite", "Lignite, upstream supply", "Λιγνίτης, ανάντη εφοδιασμός", "1.7", 0.00612],
];

// id suffix, English name, Greek name, g CO2e/kg, kg CO2e/kg
/** @type {[string, string, string, string, number][]} */
const CHEMICALS = [
  ["ammonia", "Ammonia", "Αμμωνία", "2351.3", 2.3513],
  ["cacl2", "Calcium chloride (CaCl2)", "Χλωριούχο ασβέστιο (CaCl2)", "38.8", 0.0388],
  ["cyclohexane", "Cyclohexane", "Κυκλοεξάνιο", "723.0", 0.723],
  ["hcl", "Hydrochloric acid (HCl)", "Υδροχλωρικό οξύ (HCl)", "1061.1", 1.0611],
  ["lubricants", "Lubricants", "Λιπαντικά", "947.0", 0.947],
  ["mgso4", "Magnesium sulphate (MgSO4)", "Θειικό μαγνήσιο (MgSO4)", "191.8", 0.1918],
  ["nitrogen", "Nitrogen", "Άζωτο", "56.4", 0.0564],
  ["h3po4", "Phosphoric acid (H3PO4)", "Φωσφορικό οξύ (H3PO4)", "3124.7", 3.1247],
  ["koh", "Potassium hydroxide (KOH)", "Υδροξείδιο του καλίου (KOH)", "419.1", 0.4191],
  [
    "cao",
    "Pure calcium oxide (CaO) for processes",
    "Καθαρό οξείδιο του ασβεστίου (CaO) για διεργασίες",
    "1193.2",
    1.1932,
  ],
  ["na2co3", "Sodium carbonate (Na2CO3)", "Ανθρακικό νάτριο (Na2CO3)", "1245.1", 1.2451],
  ["nacl", "Sodium chloride (NaCl)", "Χλωριούχο νάτριο (NaCl)", "13.3", 0.0133],
  ["naoh", "Sodium hydroxide (NaOH)", "Υδροξείδιο του νατρίου (NaOH)", "529.7", 0.5297],
  ["naoch3", "Sodium methoxide (Na(CH3O))", "Μεθοξείδιο του νατρίου (Na(CH3O))", "2425.5", 2.4255],
  ["so2", "Sulphur dioxide (SO2)", "Διοξείδιο του θείου (SO2)", "53.3", 0.0533],
  ["h2so4", "Sulphuric acid (H2SO4)", "Θειικό οξύ (H2SO4)", "217.5", 0.2175],
  ["urea", "Urea", "Ουρία", "1846.6", 1.8466],
];

/** @type {LibraryPack} */
export const EU_PACK = {
  schemaVersion: 1,
  metadata: {
    id: "eu-2023",
    name: "EU Regulation 2023/1185 Annex B",
    geography: "EU",
    year: 2023,
    notes:
      "2023 is the source publication year, not a verified activity-data reference year for " +
      "every factor. Values read from a third-party transcription of the EUR-Lex English text of " +
      "the Annex (OJ L 157, 20.6.2023, p. 20–33); to be checked against the Official Journal PDF.",
  },
  sources: {
    eu: {
      name: "Commission Delegated Regulation (EU) 2023/1185",
      url: "https://eur-lex.europa.eu/legal-content/EN/TXT/HTML/?uri=CELEX:32023R1185",
    },
  },
  factors: [
    ...FUELS.map(([key, name, nameEl, upstream, value]) => ({
      id: `eu-wtt-${key}`,
      name,
      nameEl,
      value,
      unit: "kg CO2e/kWh NCV",
      source: "eu",
      scope: /** @type {const} */ (3),
      categories: [3],
      gas: "CO2e",
      reference: `Annex B; upstream ${upstream} g CO2e/MJ NCV × 3.6 / 1000`,
    })),
    ...CHEMICALS.map(([key, name, nameEl, intensity, value]) => ({
      id: `eu-chem-${key}`,
      name,
      nameEl,
      value,
      unit: "kg CO2e/kg",
      source: "eu",
      scope: /** @type {const} */ (3),
      categories: [1],
      gas: "CO2e",
      reference: `Annex B; ${intensity} g CO2e/kg ÷ 1000; standard input intensity`,
    })),
  ],
};
