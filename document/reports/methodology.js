// The methodology section: the one source of its paragraphs and links, which the page draws
// and the report PDF prints on its last page. Values come from the active library in their
// shortest decimal form; for a user library the library manager supplies its own texts for
// some paragraphs and the first four links.

import { t } from "../frame/language.js";

/** @typedef {import("../libraries/library-adapter.js").CalculationInterface} CalculationInterface */

/**
 * One paragraph of the methodology section: a bold heading followed by its text, or a link.
 * @typedef {{heading?: string, text?: string, link?: {text: string, href: string}}} MethodParagraph
 */

/**
 * Texts that replace the built-in ones for a user library, as the library manager's method
 * texts give them: paragraph bodies by position (0-4, 6 and 8) and the first four links.
 * @typedef {{paragraphs?: ReadonlyMap<number, string>, links?: readonly {text: string, url: string}[]}} MethodTexts
 */

/** The method's DOI; none exists yet, and its footer link is shown only when set. */
export const METHOD_DOI = "";

const GHG_SCOPE3_URL = "https://ghgprotocol.org/scope-3-calculation-guidance-2";

/** @param {number} value */
const shortest = (value) => String(value);

/**
 * The paragraphs of the methodology section in the interface language, paragraph 14 ("Sources")
 * followed by one entry per link.
 * @param {CalculationInterface} library the active library
 * @param {MethodTexts} [replacements] a user library's texts
 * @returns {MethodParagraph[]}
 */
export function methodologyParagraphs(library, replacements = {}) {
  const greece = library.greece;
  const gwp = greece.gwp;
  const year = greece.factorYear;
  const ratio = shortest(greece.assumptions.gasGcvToNcv);
  const density = shortest(greece.assumptions.heatingOilDensityKgPerL);
  const grid = shortest(greece.electricity.gridProductionCO2gPerKWh);
  const vehicleDensities = greece.activities
    .filter((f) => f.density !== undefined && f.id !== "oil")
    .map((f) => `${t(f.en, f.el)} ${shortest(/** @type {number} */ (f.density))}`)
    .join("; ");

  /** @type {[string, string][]} */
  const built = [
    [
      t("Scope and reporting period.", "Πεδίο εφαρμογής και περίοδος αναφοράς."),
      t(
        `The estimate covers the organisation's Scope 1, Scope 2 and, where entered, Scope 3 emissions for one reporting year, from the activity data entered. The Greek factors are those of ${year}; where the reporting year differs, they are used as a proxy and other factors keep their own source dates. Sources without data, outside the listed activities or marked not applicable are excluded; the result is preliminary and unverified.`,
        `Η εκτίμηση καλύπτει τις εκπομπές Scope 1, Scope 2 και, όπου καταχωρίζονται, Scope 3 του οργανισμού για ένα έτος αναφοράς, από τα δεδομένα δραστηριότητας που καταχωρίστηκαν. Οι ελληνικοί συντελεστές αφορούν το ${year}· όταν το έτος αναφοράς διαφέρει, χρησιμοποιούνται προσεγγιστικά και οι λοιποί συντελεστές διατηρούν τη χρονολογία της πηγής τους. Πηγές χωρίς δεδομένα, εκτός των διαθέσιμων δραστηριοτήτων ή μη σχετικές εξαιρούνται· το αποτέλεσμα είναι προκαταρκτικό και μη επαληθευμένο.`,
      ),
    ],
    [
      t("Scope 1: direct emissions.", "Scope 1: Άμεσες εκπομπές."),
      t(
        `Fuel energy (TJ) = mass (t) × NCV (TJ/t), or net kWh × 0.0000036. Emissions = energy × [CO₂ factor + CH₄ factor × GWP/1000 + N₂O factor × GWP/1000], with the YPEN ${year} combustion factors. Active GWP: CO₂=${shortest(gwp.CO2)}, CH₄=${shortest(gwp.CH4)}, N₂O=${shortest(gwp.N2O)}.`,
        `Ενέργεια (TJ) = μάζα (t) × NCV (TJ/t), ή καθαρές kWh × 0,0000036. Εκπομπές = ενέργεια × [συντελεστής CO₂ + συντελεστής CH₄ × GWP/1000 + συντελεστής N₂O × GWP/1000], με τους συντελεστές καύσης ΥΠΕΝ ${year}. Ενεργά GWP: CO₂=${shortest(gwp.CO2)}, CH₄=${shortest(gwp.CH4)}, N₂O=${shortest(gwp.N2O)}.`,
      ),
    ],
    [
      t("Fuel conversion assumptions.", "Παραδοχές μετατροπής καυσίμων."),
      t(
        `Vehicle fuel densities (kg/L): ${vehicleDensities}. Default heating oil density: ${density} kg/L; a documented actual density takes precedence. Natural gas GCV-to-NCV ratio: ${ratio}. Calculations are fossil-only and do not adjust biofuel blends automatically.`,
        `Πυκνότητες καυσίμων οχημάτων (kg/L): ${vehicleDensities}. Προεπιλεγμένη πυκνότητα πετρελαίου θέρμανσης: ${density} kg/L· η τεκμηριωμένη πραγματική πυκνότητα υπερισχύει. Λόγος GCV προς NCV φυσικού αερίου: ${ratio}. Οι υπολογισμοί αφορούν ορυκτά καύσιμα και δεν προσαρμόζουν αυτόματα τα μείγματα βιοκαυσίμων.`,
      ),
    ],
    [
      t("Scope 2: purchased electricity.", "Scope 2: Αγοραζόμενη ηλεκτρική ενέργεια."),
      t(
        "Electricity emissions (t CO₂e) = kWh × [supplier CO₂ factor + CH₄ factor × GWP + N₂O factor × GWP] / 1,000,000. Supplier factors are the DAPEEP residual mix of each supplier; CH₄ and N₂O factors are the YPEN values. Product-specific and weighted factors require documentation.",
        "Εκπομπές ηλεκτρισμού (t CO₂e) = kWh × [συντελεστής CO₂ προμηθευτή + συντελεστής CH₄ × GWP + συντελεστής N₂O × GWP] / 1.000.000. Οι συντελεστές προμηθευτών είναι το υπολειπόμενο μείγμα ΔΑΠΕΕΠ κάθε προμηθευτή· οι συντελεστές CH₄ και N₂O είναι οι τιμές ΥΠΕΝ. Οι ειδικοί και σταθμισμένοι συντελεστές απαιτούν τεκμηρίωση.",
      ),
    ],
    [
      t("Biogenic and fugitive emissions.", "Βιογενείς και διάχυτες εκπομπές."),
      t(
        `Biomass CO₂ is reported separately, outside the scopes; its CH₄ and N₂O enter Scope 1. Fugitive gas emissions = mass (kg) × GWP / 1000; SF₆ GWP=${shortest(gwp.SF6)}, NF₃ GWP=${shortest(gwp.NF3)}. Other gases use a documented GWP. Process emissions and removals are documented separately, avoiding double counting.`,
        `Το CO₂ βιομάζας παρουσιάζεται χωριστά, εκτός των Scope· τα CH₄ και N₂O της περιλαμβάνονται στο Scope 1. Εκπομπές διαρροής = μάζα (kg) × GWP / 1000· GWP SF₆=${shortest(gwp.SF6)}, NF₃=${shortest(gwp.NF3)}. Για λοιπά αέρια χρησιμοποιείται τεκμηριωμένο GWP. Οι εκπομπές διεργασιών και οι απορροφήσεις τεκμηριώνονται χωριστά, χωρίς διπλομέτρηση.`,
      ),
    ],
    [
      t("Scope 2: other purchased energy.", "Scope 2: λοιπή αγοραζόμενη ενέργεια."),
      t(
        "Purchased heat, steam and cooling: emissions (t CO₂e) = kWh × documented factor (kg CO₂e/kWh) ÷ 1000.",
        "Αγοραζόμενη θερμότητα, ατμός και ψύξη: εκπομπές (t CO₂e) = kWh × τεκμηριωμένος συντελεστής (kg CO₂e/kWh) ÷ 1000.",
      ),
    ],
    [
      t("Alternative electricity estimate.", "Εναλλακτική εκτίμηση ηλεκτρικής ενέργειας."),
      t(
        `The grid production proxy uses the Greek domestic production mix of ${grid} g CO₂/kWh (DAPEEP) with the YPEN CH₄ and N₂O factors. It is reported separately, is not added to the subtotal and is not a full consumption-based location factor.`,
        `Η προσέγγιση δικτύου χρησιμοποιεί το ελληνικό μείγμα εγχώριας παραγωγής ${grid} g CO₂/kWh (ΔΑΠΕΕΠ) με τους συντελεστές CH₄ και N₂O του ΥΠΕΝ. Παρουσιάζεται χωριστά, δεν προστίθεται στο υποσύνολο και δεν αποτελεί πλήρη συντελεστή βάσει κατανάλωσης.`,
      ),
    ],
    [
      t("Scope 3: other indirect emissions.", "Scope 3: Λοιπές έμμεσες εκπομπές."),
      t(
        "The 15 categories of the GHG Protocol Scope 3 standard; each entry's emissions (t CO₂e) = quantity × factor (kg CO₂e per unit) ÷ 1000, or a documented direct value in t CO₂e.",
        "Οι 15 κατηγορίες του προτύπου Scope 3 του GHG Protocol· οι εκπομπές κάθε εγγραφής (t CO₂e) = ποσότητα × συντελεστής (kg CO₂e ανά μονάδα) ÷ 1000, ή τεκμηριωμένη άμεση τιμή σε t CO₂e.",
      ),
    ],
    [
      t("Scope 3 emission factors.", "Συντελεστές εκπομπών Scope 3."),
      t(
        "Greek Scope 3 fuel factors are derived from the YPEN combustion factors (combustion by third parties only, no upstream supply). EU Annex B factors are indicative proxies, subject to compatible geography, year and system boundaries.",
        "Οι ελληνικοί συντελεστές καυσίμων Scope 3 προκύπτουν από τους συντελεστές καύσης ΥΠΕΝ (μόνο καύση από τρίτους, χωρίς τον ανάντη εφοδιασμό). Οι συντελεστές του Παραρτήματος Β της ΕΕ είναι ενδεικτικές προσεγγίσεις, υπό την προϋπόθεση συμβατότητας γεωγραφίας, έτους και ορίων.",
      ),
    ],
    [
      t("ADEME screening factors.", "Συντελεστές προκαταρκτικής εκτίμησης ADEME."),
      t(
        "ADEME rows are French or European averages for screening only; spend-based rows use 2023 euros excluding VAT. They are indicative for Greek activities and should be replaced by supplier or activity-specific data where available.",
        "Οι γραμμές ADEME είναι γαλλικοί ή ευρωπαϊκοί μέσοι όροι για προκαταρκτική εκτίμηση· οι γραμμές δαπάνης αφορούν ευρώ 2023 χωρίς ΦΠΑ. Είναι ενδεικτικές για ελληνικές δραστηριότητες και αντικαθίστανται από στοιχεία προμηθευτή ή δραστηριότητας όπου υπάρχουν.",
      ),
    ],
    [
      t(
        "Emission intensity and reduction scenarios.",
        "Δείκτες έντασης και σενάρια μείωσης εκπομπών.",
      ),
      t(
        "Turnover intensity = total t CO₂e × 1,000,000 ÷ turnover (€); per employee = total ÷ employees. Scenario reduction = Σ group emissions × assumed reduction %; scenario emissions = total − reduction. Factors stay constant; the scenario is hypothetical.",
        "Ένταση κύκλου εργασιών = σύνολο t CO₂e × 1.000.000 ÷ κύκλος εργασιών (€)· ανά εργαζόμενο = σύνολο ÷ εργαζόμενοι. Μείωση σεναρίου = Σ εκπομπές ομάδας × υποθετικό ποσοστό μείωσης· εκπομπές σεναρίου = σύνολο − μείωση. Οι συντελεστές παραμένουν σταθεροί· το σενάριο είναι υποθετικό.",
      ),
    ],
    [
      t("Base year and targets.", "Έτος βάσης και στόχοι."),
      t(
        "Progress (%) = (base − current) ÷ base × 100 on gross emissions of the same scopes, only with a documented positive baseline, resolved sources and confirmed comparability. Target emissions = base × (1 − target rate ÷ 100); the remaining reduction = current − target.",
        "Πρόοδος (%) = (βάση − τρέχον) ÷ βάση × 100 επί των ακαθάριστων εκπομπών των ίδιων Scope, μόνο με τεκμηριωμένη θετική βάση, πηγές με καθορισμένη κατάσταση και επιβεβαιωμένη συγκρισιμότητα. Εκπομπές στόχου = βάση × (1 − ποσοστό στόχου ÷ 100)· υπολειπόμενη μείωση = τρέχον − στόχος.",
      ),
    ],
    [
      t("Uncertainty.", "Αβεβαιότητα."),
      t(
        "Combined absolute uncertainty = √Σ(emissions × relative uncertainty ÷ 100)², only when every source with positive emissions has a documented estimate, errors are independent and a common confidence level is stated; relative = absolute ÷ total × 100.",
        "Συνδυασμένη απόλυτη αβεβαιότητα = √Σ(εκπομπές × σχετική αβεβαιότητα ÷ 100)², μόνο όταν κάθε πηγή με θετικές εκπομπές έχει τεκμηριωμένη εκτίμηση, τα σφάλματα είναι ανεξάρτητα και δηλώνεται κοινό επίπεδο εμπιστοσύνης· σχετική = απόλυτη ÷ σύνολο × 100.",
      ),
    ],
    [
      t("Carbon removals.", "Απορροφήσεις άνθρακα."),
      t(
        "Documented removals within the organisational boundary are kept in a separate account and never deducted from gross emissions; offsets and avoided emissions are excluded.",
        "Οι τεκμηριωμένες απορροφήσεις εντός των οργανωτικών ορίων καταγράφονται χωριστά και δεν αφαιρούνται ποτέ από τις ακαθάριστες εκπομπές· εξαιρούνται οι αντισταθμίσεις και οι αποφευχθείσες εκπομπές.",
      ),
    ],
  ];

  const texts = replacements.paragraphs ?? new Map();
  /** @type {MethodParagraph[]} */
  const paragraphs = built.map(([heading, text], i) => ({ heading, text: texts.get(i) ?? text }));
  paragraphs.push({ heading: t("Sources", "Πηγές") });

  const links = [
    { name: t("YPEN emission factors", "Συντελεστές εκπομπών ΥΠΕΝ"), url: greece.sources.ypen },
    { name: t("DAPEEP energy mix", "Ενεργειακό μείγμα ΔΑΠΕΕΠ"), url: greece.sources.dapeep },
    { name: t("IPCC guidelines", "Κατευθυντήριες οδηγίες IPCC"), url: greece.sources.ipcc },
    { name: t("Swiss FOEN", "Ελβετικό FOEN"), url: greece.sources.foen },
    {
      name: t("GHG Protocol Scope 3 guidance", "Οδηγός Scope 3 του GHG Protocol"),
      url: GHG_SCOPE3_URL,
    },
    {
      name: t("Commission Delegated Regulation (EU) 2023/1185", "Κανονισμός (ΕΕ) 2023/1185"),
      url: library.scope3.sources.eu,
    },
    { name: "ADEME Base Carbone", url: library.scope3.sources.ademe },
  ].map(({ name, url }) => ({ text: `${name} · ${url}`, href: url }));
  (replacements.links ?? []).slice(0, 4).forEach((link, i) => {
    links[i] = { text: link.text, href: link.url };
  });
  for (const link of links) paragraphs.push({ link });
  return paragraphs;
}

/**
 * The text of a paragraph as printed in the report: heading and text on one line.
 * @param {MethodParagraph} p
 */
export function methodParagraphText(p) {
  if (p.link)
    return p.link.text.includes(p.link.href) ? p.link.text : `${p.link.text} · ${p.link.href}`;
  return [p.heading, p.text].filter((part) => part).join(" ");
}
