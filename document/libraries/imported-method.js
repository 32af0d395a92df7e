// The method texts shown while a user library is active: the electricity note of the activity
// table and the methodology paragraphs whose figures depend on the library. A pure function of
// the active factor set, so every view that shows them draws the same words.

/** @typedef {import("./library-pack.js").LibraryPack} LibraryPack */
/** @typedef {import("./library-adapter.js").CalculationInterface} CalculationInterface */
/** @typedef {(en: string, el: string) => string} Translate */

/**
 * @typedef {object} ImportedMethod
 * @property {Map<number, string>} paragraphs body texts by methodology paragraph position
 * @property {{text: string, url: string}[]} links the first four methodology links: ypen,
 *   dapeep, ipcc and foen
 */

/** Source keys of the first four methodology links, in their order. */
export const METHOD_LINK_SOURCES = Object.freeze(["ypen", "dapeep", "ipcc", "foen"]);

/**
 * @param {Translate} pick
 * @returns {string}
 */
export function importedElectricityNote(pick) {
  return pick(
    "Electricity: use a documented supplier residual factor or enter a product-specific or consumption-weighted factor. See the active library for sources.",
    "Ηλεκτρική ενέργεια: χρησιμοποιήστε τεκμηριωμένο συντελεστή υπολειπόμενου μείγματος προμηθευτή ή ειδικό συντελεστή προϊόντος ή σταθμισμένο συντελεστή. Οι πηγές εμφανίζονται στην ενεργή βιβλιοθήκη.",
  );
}

/**
 * @param {LibraryPack} pack the active library
 * @param {CalculationInterface["greece"]} greece its adapted Greek factor set
 * @param {Translate} pick
 * @returns {ImportedMethod}
 */
export function importedMethodTexts(pack, greece, pick) {
  // shortest round-trip decimal, with the interface language's decimal mark
  const mark = pick(".", ",");
  /** @param {number} value */
  const num = (value) => String(value).replace(".", mark);
  const { gwp } = greece;
  const name = pack.metadata.name;
  const ratio = num(greece.assumptions.gasGcvToNcv);
  const density = num(greece.assumptions.heatingOilDensityKgPerL);
  const grid = num(greece.electricity.gridProductionCO2gPerKWh);
  const paragraphs = new Map([
    [
      0,
      pick(
        `Active user-supplied library: ${name}. Reporting year and factor vintage may differ. The estimate covers documented entered sources only and remains preliminary and unverified.`,
        `Ενεργή βιβλιοθήκη χρήστη: ${name}. Το έτος αναφοράς μπορεί να διαφέρει από το έτος συντελεστών. Η εκτίμηση καλύπτει μόνο τις τεκμηριωμένες καταχωρισμένες πηγές και παραμένει προκαταρκτική και μη επαληθευμένη.`,
      ),
    ],
    [
      1,
      pick(
        `Fuel energy (TJ) = mass (t) × NCV (TJ/t), or net kWh × 0.0000036. Emissions = energy × [CO₂ factor + CH₄ factor × GWP/1000 + N₂O factor × GWP/1000]. Active GWP: CO₂=${num(gwp.CO2)}, CH₄=${num(gwp.CH4)}, N₂O=${num(gwp.N2O)}.`,
        `Ενέργεια (TJ) = μάζα (t) × NCV (TJ/t), ή καθαρές kWh × 0,0000036. Εκπομπές = ενέργεια × [συντελεστής CO₂ + συντελεστής CH₄ × GWP/1000 + συντελεστής N₂O × GWP/1000]. Ενεργά GWP: CO₂=${num(gwp.CO2)}, CH₄=${num(gwp.CH4)}, N₂O=${num(gwp.N2O)}.`,
      ),
    ],
    [
      2,
      pick(
        `Natural gas GCV-to-NCV ratio: ${ratio}. Default heating oil density: ${density} kg/L. Vehicle fuel densities and NCVs are taken from the active library. Documented actual heating oil density takes precedence. Fossil-only calculations do not automatically adjust biofuel blends.`,
        `Λόγος GCV προς NCV φυσικού αερίου: ${ratio}. Προεπιλεγμένη πυκνότητα πετρελαίου θέρμανσης: ${density} kg/L. Οι πυκνότητες και NCV των καυσίμων λαμβάνονται από την ενεργή βιβλιοθήκη. Η τεκμηριωμένη πραγματική πυκνότητα θέρμανσης υπερισχύει. Τα μείγματα βιοκαυσίμων δεν προσαρμόζονται αυτόματα.`,
      ),
    ],
    [
      3,
      pick(
        "Electricity emissions (t CO₂e) = kWh × [supplier/product CO₂ factor + CH₄ factor × GWP + N₂O factor × GWP] / 1,000,000. The active library provides CH₄ and N₂O values, supplier residual mix and source references. Product-specific and weighted factors require documentation.",
        "Εκπομπές ηλεκτρισμού (t CO₂e) = kWh × [συντελεστής CO₂ προμηθευτή/προϊόντος + συντελεστής CH₄ × GWP + συντελεστής N₂O × GWP] / 1.000.000. Η ενεργή βιβλιοθήκη περιέχει τις τιμές CH₄ και N₂O, το υπολειπόμενο μείγμα και τις πηγές. Οι ειδικοί και σταθμισμένοι συντελεστές απαιτούν τεκμηρίωση.",
      ),
    ],
    [
      4,
      pick(
        `Biomass CO₂ is reported separately; CH₄ and N₂O enter Scope 1. Fugitive gas emissions = mass (kg) × GWP / 1000; active SF₆ GWP=${num(gwp.SF6)}, NF₃ GWP=${num(gwp.NF3)}. Other gases use documented GWP. Process emissions and removals are separately documented; avoid double counting.`,
        `Το CO₂ βιομάζας παρουσιάζεται χωριστά και τα CH₄ και N₂O περιλαμβάνονται στο Scope 1. Εκπομπές διαρροής = μάζα (kg) × GWP / 1000. Ενεργά GWP SF₆=${num(gwp.SF6)}, NF₃=${num(gwp.NF3)}. Για λοιπά αέρια χρησιμοποιείται τεκμηριωμένο GWP. Εκπομπές διεργασιών και απορροφήσεις τεκμηριώνονται χωριστά, χωρίς διπλομέτρηση.`,
      ),
    ],
    [
      6,
      pick(
        `The active Greek production-mix proxy is ${grid} g CO₂/kWh, with CH₄ and N₂O factors from the active library. This separate estimate is not a full consumption-based location factor.`,
        `Η ενεργή προσέγγιση του ελληνικού μείγματος παραγωγής είναι ${grid} g CO₂/kWh, με συντελεστές CH₄ και N₂O της ενεργής βιβλιοθήκης. Η χωριστή εκτίμηση δεν αποτελεί πλήρη συντελεστή βάσει κατανάλωσης.`,
      ),
    ],
    [
      8,
      pick(
        "Greek Scope 3 fuel factors are derived from active combustion factors and exclude upstream supply. EU Annex B factors remain unchanged and indicative, subject to compatible geography, year and system boundaries.",
        "Οι ελληνικοί συντελεστές Scope 3 προκύπτουν από τους ενεργούς συντελεστές καύσης, χωρίς τον ανάντη εφοδιασμό. Οι συντελεστές του Παραρτήματος Β της ΕΕ παραμένουν αμετάβλητοι και ενδεικτικοί, υπό την προϋπόθεση συμβατότητας γεωγραφίας, έτους και ορίων.",
      ),
    ],
  ]);
  const links = METHOD_LINK_SOURCES.map((key) => {
    const source = pack.sources[key];
    return { text: `${source.name} · ${source.url}`, url: source.url };
  });
  return { paragraphs, links };
}
