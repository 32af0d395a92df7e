// The Article 20 mapping on small drafts: preconditions, table capacity, shared fuel rows,
// meters, the template's fixed factors, notes and summary inputs, each refused with its code.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { CodeFailure } from "../../../document/ekn/code-failure.js";
import { a20InventoryPreviewData } from "../../../document/ekn/a20-workbook.js";
import { EXPORT_INPUT_KEYS } from "../../../document/ekn/export-input-keys.js";
import { appendWorkbookSummary } from "../../../document/ekn/workbook-summary.js";
import { patchPinnedTemplate } from "../../../document/ekn/xlsm-patcher.js";
import { sha256Hex } from "../../../document/ekn/xlsm-platform.js";
import { buildA20Workbook } from "../../support/ekn-workbooks.mjs";
import { a20Input, SOURCES } from "./export-drafts.mjs";

/** @param {string} code */
const failsWith = (code) => (/** @type {unknown} */ error) =>
  error instanceof CodeFailure && error.code === code;

/** @param {Map<string, Map<string, unknown>>} map @param {number} sheet */
const sheetCells = (map, sheet) => map.get(`xl/worksheets/sheet${sheet}.xml`) ?? new Map();

/** @param {string} id @param {number} kwh @param {number} co2 @param {string} supplier */
function meter(id, kwh, co2, supplier, extra = {}) {
  const spec = SOURCES.electricity(id);
  spec.record.supplier = supplier;
  spec.record.quantity.value = kwh;
  spec.record.factors.supplier = supplier;
  spec.record.factors.co2 = co2;
  spec.supplierLabel = supplier.toUpperCase();
  spec.extra = { ...spec.extra, endReading: String(kwh), ...extra };
  return spec;
}

const adjustment = (/** @type {Record<string, unknown>} */ fields) => ({
  id: "adj",
  claimId: "claim",
  kind: "storage",
  amount: 1,
  unit: "t CO2e",
  year: 2025,
  evidence: "Πιστοποιητικό",
  confirmed: true,
  noDoubleCount: true,
  gas: "co2",
  uncertainty: null,
  ...fields,
});

/** A confirmed assessment. */
const assessed = (/** @type {Record<string, unknown>} */ fields) => ({
  evidence: "Τεκμηρίωση",
  confirmed: true,
  ...fields,
});

describe("Article 20 mapping", () => {
  test("the export inputs are the draft's keys, in order", () => {
    assert.deepEqual(EXPORT_INPUT_KEYS, [
      "gas",
      "opening",
      "purchases",
      "sales",
      "closing",
      "code",
      "startDate",
      "startReading",
      "endDate",
      "endReading",
      "ncv",
      "ncvEvidence",
      "vehicleId",
      "vehicleType",
      "vehicleGroup",
      "startOdometer",
      "endOdometer",
      "flow",
      "balanceMode",
      "treatment",
      "plantType",
      "industry",
      "productionTonnes",
      "drySludgeTonnes",
      "disposal",
    ]);
  });

  /** @type {[string, () => Record<string, any>, string][]} */
  const refused = [
    [
      "reporting year 2024",
      () => a20Input([SOURCES.gas()], (i) => (i.year = 2024)),
      "preview-requires-2025-gwp",
    ],
    [
      "another CH4 GWP",
      () => a20Input([SOURCES.gas()], (i) => (i.gwp = { ...i.gwp, ch4: 25 })),
      "preview-requires-2025-gwp",
    ],
    [
      "blank organisation",
      () => a20Input([SOURCES.gas()], (i) => (i.identity.org = "  ")),
      "missing-organisation",
    ],
    [
      "no tax ID",
      () => a20Input([SOURCES.gas()], (i) => delete i.identity.taxId),
      "missing-organisation",
    ],
    [
      "no sources",
      () => a20Input([SOURCES.gas()], (i) => (i.rows = [])),
      "missing-recorded-sources",
    ],
    [
      "201 sources",
      () =>
        a20Input([SOURCES.gas()], (i) => (i.rows = Array.from({ length: 201 }, () => i.rows[0]))),
      "missing-recorded-sources",
    ],
    [
      "a blank-only office is not given, a tab-only code is",
      () => a20Input([SOURCES.gas()], (i) => (i.identity.kad = "\u0007")),
      "invalid-kad",
    ],
    [
      "office too long",
      () => a20Input([SOURCES.gas()], (i) => (i.identity.registeredOffice = "x".repeat(501))),
      "invalid-office",
    ],
    [
      "one of two stationary sources assessed",
      () =>
        a20Input([
          { ...SOURCES.gas(), uncertainty: assessed({ mode: "quantitative", pct: 5 }) },
          SOURCES.oil(),
        ]),
      "mixed-or-incomplete-uncertainty-1.1",
    ],
    [
      "two modes in category 1.4",
      () =>
        a20Input([
          { ...SOURCES.landfill(), uncertainty: assessed({ mode: "quantitative", pct: 5 }) },
          { ...SOURCES.biological(), uncertainty: assessed({ mode: "qualitative", level: "low" }) },
        ]),
      "mixed-or-incomplete-uncertainty-1.4",
    ],
    [
      "an assessed category 1.4 with livestock",
      () =>
        a20Input([
          { ...SOURCES.landfill(), uncertainty: assessed({ mode: "qualitative", level: "low" }) },
          { ...SOURCES.livestock(), uncertainty: assessed({ mode: "qualitative", level: "low" }) },
        ]),
      "livestock-uncertainty-template-review",
    ],
    [
      "assessed land use with gains and losses",
      () => {
        const loss = SOURCES.landUse("clearing");
        loss.record.carbonStockChangeTonnes = -1;
        const u = assessed({ mode: "quantitative", pct: 10 });
        return a20Input([
          { ...SOURCES.landUse(), uncertainty: u },
          { ...loss, uncertainty: u },
        ]);
      },
      "land-use-signed-uncertainty-review",
    ],
    [
      "an unconfirmed assessment",
      () =>
        a20Input([
          { ...SOURCES.gas(), uncertainty: { mode: "quantitative", pct: 5, evidence: "x" } },
        ]),
      "unconfirmed-uncertainty",
    ],
    [
      "a negative percentage",
      () =>
        a20Input([{ ...SOURCES.gas(), uncertainty: assessed({ mode: "quantitative", pct: -1 }) }]),
      "invalid-uncertainty",
    ],
    [
      "an assessment without evidence",
      () =>
        a20Input([
          {
            ...SOURCES.gas(),
            uncertainty: assessed({ mode: "qualitative", level: "low", evidence: " " }),
          },
        ]),
      "invalid-uncertainty",
    ],
    [
      "a duplicate source ID",
      () => a20Input([SOURCES.gas()], (i) => i.rows.push(i.rows[0])),
      "invalid-export-source",
    ],
    [
      "a source outside Greece",
      () => a20Input([SOURCES.gas()], (i) => (i.rows[0].row.country = "outside-GR")),
      "invalid-export-source",
    ],
    [
      "an excluded source",
      () => a20Input([SOURCES.gas()], (i) => (i.rows[0].row.boundaryStatus = "excluded")),
      "invalid-export-source",
    ],
    [
      "a result of another source",
      () =>
        a20Input([SOURCES.gas()], (i) => (i.rows[0].result = { ...i.rows[0].result, id: "other" })),
      "invalid-export-source",
    ],
    [
      "a negative total",
      () =>
        a20Input(
          [SOURCES.gas()],
          (i) => (i.rows[0].result = { ...i.rows[0].result, totalCo2e: -1 }),
        ),
      "invalid-export-result",
    ],
    [
      "a stationary fuel without a template row",
      () => a20Input([{ ...SOURCES.oil(), fuel: "coal" }]),
      "unsupported-stationary-fuel",
    ],
    [
      "natural gas without NCV evidence",
      () => a20Input([SOURCES.gas()], (i) => (i.rows[0].extra.ncvEvidence = "")),
      "missing-volumetric-ncv-evidence",
    ],
    [
      "a stock input with a thousands separator",
      () => a20Input([SOURCES.gas()], (i) => (i.rows[0].extra.purchases = "100.000,5")),
      "missing-stock-balance",
    ],
    [
      "a negative stock input",
      () => a20Input([SOURCES.oil()], (i) => (i.rows[0].extra.sales = "-1")),
      "missing-stock-balance",
    ],
    [
      "more sold and kept than held",
      () =>
        a20Input([SOURCES.oil()], (i) =>
          Object.assign(i.rows[0].extra, { sales: "13", closing: "0" }),
        ),
      "stock-energy-mismatch",
    ],
    [
      "a ship fuel",
      () => a20Input([{ ...SOURCES.car(), fuel: "shipdiesel" }]),
      "unsupported-mobile-fuel",
    ],
    [
      "vehicle LPG without a group",
      () => a20Input([{ ...SOURCES.car(), fuel: "vehiclelpg" }]),
      "missing-vehicle-group",
    ],
    [
      "a road source in the ETS",
      () => a20Input([SOURCES.car()], (i) => (i.rows[0].row.etsStatus = "ets")),
      "road-ets-review",
    ],
    [
      "no vehicle type",
      () => a20Input([SOURCES.car()], (i) => delete i.rows[0].extra.vehicleType),
      "missing-vehicle-identification",
    ],
    [
      "one odometer reading only",
      () => a20Input([SOURCES.car()], (i) => (i.rows[0].extra.endOdometer = "")),
      "invalid-odometer",
    ],
    [
      "an odometer running backwards",
      () => a20Input([SOURCES.car()], (i) => (i.rows[0].extra.endOdometer = "9999")),
      "invalid-odometer",
    ],
    [
      "a process without its flow",
      () => a20Input([SOURCES.process()], (i) => (i.rows[0].extra.flow = "")),
      "missing-process-flow",
    ],
    [
      "a direct process quantity without balance form",
      () => {
        const spec = SOURCES.process();
        spec.record.quantity = { mode: "direct", unit: "t", value: 100 };
        return a20Input([spec]);
      },
      "missing-process-balance-mode",
    ],
    [
      "a direct process quantity whose balance differs",
      () => {
        const spec = SOURCES.process();
        spec.record.quantity = { mode: "direct", unit: "t", value: 100 };
        spec.extra = {
          flow: "Κλίνκερ",
          balanceMode: "consumption-balance",
          opening: "0",
          purchases: "101",
          sales: "0",
          closing: "0",
        };
        return a20Input([spec]);
      },
      "process-balance-mismatch",
    ],
    [
      "process HFCs with two GWPs",
      () => {
        const other = SOURCES.process("kiln-2");
        other.record.fluorinatedGases[1].gwp.value = 12400;
        return a20Input([SOURCES.process(), other]);
      },
      "conflicting-process-gwp",
    ],
    [
      "a wastewater plant the workbook lacks",
      () => a20Input([SOURCES.industrial()], (i) => (i.rows[0].extra.plantType = "septic")),
      "wastewater-template-methane-factor",
    ],
    [
      "a methane factor unlike the template's",
      () => {
        const spec = SOURCES.municipal();
        spec.record.factors.ch4TonnesPerTonneLoad = 0.02;
        return a20Input([spec]);
      },
      "wastewater-template-methane-factor",
    ],
    [
      "recovered methane without an anaerobic reactor",
      () => {
        const spec = SOURCES.municipal();
        spec.record.recoveredMethaneTonnes = 0.1;
        return a20Input([spec]);
      },
      "wastewater-recovery-method",
    ],
    [
      "an effluent factor unlike the template's",
      () => {
        const spec = SOURCES.municipal();
        spec.record.factors.effluentN2oNPerTonneN = 0.0075;
        return a20Input([spec]);
      },
      "wastewater-template-nitrogen-factor",
    ],
    [
      "an industry outside the list",
      () => a20Input([SOURCES.industrial()], (i) => (i.rows[0].extra.industry = "Τσιμέντο")),
      "wastewater-industry-production",
    ],
    [
      "the volume method for a nitrogen industry",
      () => a20Input([SOURCES.industrial()], (i) => (i.rows[0].extra.industry = "Αλιεύματα")),
      "wastewater-volume-industry-mismatch",
    ],
    [
      "dry sludge 9 t for 1.4 t removed BOD",
      () => a20Input([SOURCES.municipal()], (i) => (i.rows[0].extra.drySludgeTonnes = "9")),
      "wastewater-dry-sludge-mismatch",
    ],
    [
      "an unmanaged site for managed factors",
      () => a20Input([SOURCES.landfill()], (i) => (i.rows[0].extra.disposal = "unmanaged")),
      "landfill-template-factors",
    ],
    [
      "a sludge DOC unlike the template's",
      () => {
        const spec = SOURCES.landfill();
        spec.record.factors.docFraction.sludge = 0.05;
        return a20Input([spec]);
      },
      "landfill-template-factors",
    ],
    [
      "digestion for the composting N2O factor",
      () => a20Input([SOURCES.biological()], (i) => (i.rows[0].extra.treatment = "digestion")),
      "biological-treatment-template-factor-mismatch",
    ],
    [
      "a national residual mix",
      () =>
        a20Input(
          [SOURCES.electricity()],
          (i) =>
            (i.rows[0].row.factors = { ...i.rows[0].row.factors, method: "documented-specific" }),
        ),
      "invalid-electricity-source",
    ],
    [
      "electricity CH4 unlike the national factor",
      () => {
        const spec = SOURCES.electricity();
        spec.record.factors.ch4 = 0.005;
        return a20Input([spec]);
      },
      "electricity-national-factor-mismatch",
    ],
    [
      "one supplier with two CO2 factors",
      () =>
        a20Input([meter("m1", 1000, 300, "dei"), meter("m2", 1000, 301, "dei", { code: "M2" })]),
      "conflicting-supplier-factor",
    ],
    [
      "a meter without a code",
      () => a20Input([SOURCES.electricity()], (i) => (i.rows[0].extra.code = " ")),
      "missing-or-duplicate-meter",
    ],
    [
      "a meter date in 2024",
      () => a20Input([SOURCES.electricity()], (i) => (i.rows[0].extra.startDate = "2024-12-31")),
      "meter-date-2025-required",
    ],
    [
      "no such day",
      () => a20Input([SOURCES.electricity()], (i) => (i.rows[0].extra.endDate = "2025-02-30")),
      "invalid-meter-date",
    ],
    [
      "a date in another form",
      () => a20Input([SOURCES.electricity()], (i) => (i.rows[0].extra.endDate = "31/12/2025")),
      "invalid-meter-date",
    ],
    [
      "an end date before the start",
      () => a20Input([SOURCES.electricity()], (i) => (i.rows[0].extra.endDate = "2025-01-01")),
      "invalid-meter-readings",
    ],
    [
      "an end reading beyond 1e12",
      () =>
        a20Input([SOURCES.electricity()], (i) =>
          Object.assign(i.rows[0].extra, {
            startReading: "999999999000",
            endReading: "1000000000000.5",
          }),
        ),
      "invalid-meter-readings",
    ],
    [
      "readings that differ from the kWh",
      () => a20Input([SOURCES.electricity()], (i) => (i.rows[0].extra.endReading = "1000.01")),
      "meter-quantity-mismatch",
    ],
    [
      "another energy type",
      () => a20Input([SOURCES.steam()], (i) => (i.rows[0].row.energyType = "hot water")),
      "invalid-other-energy-source",
    ],
    [
      "a carbon stock change that is not a number",
      () =>
        a20Input([SOURCES.landUse()], (i) => (i.rows[0].row.carbonStockChangeTonnes = Number.NaN)),
      "invalid-carbon-stock-change",
    ],
  ];

  test("refusals", () => {
    for (const [name, input, code] of refused)
      assert.throws(() => a20InventoryPreviewData(input()), failsWith(code), name);
  });

  test("a result off by 1e-6 relative gives the mismatch of its category", () => {
    /** @type {[string, () => import("./export-drafts.mjs").SourceSpec, string, string][]} */
    const cases = [
      ["gas", SOURCES.gas, "energyTJ", "stock-energy-mismatch"],
      ["electricity", SOURCES.electricity, "co2Tonnes", "electricity-result-mismatch"],
      [
        "electricity energy",
        () => meter("large", 1_000_000, 300, "dei"),
        "energyTJ",
        "invalid-electricity-source",
      ],
      ["municipal", SOURCES.municipal, "ch4Tonnes", "wastewater-result-mismatch"],
      ["industrial", SOURCES.industrial, "n2oTonnes", "wastewater-result-mismatch"],
      ["landfill", SOURCES.landfill, "ch4Tonnes", "landfill-result-mismatch"],
      ["steam", SOURCES.steam, "co2Tonnes", "invalid-other-energy-source"],
    ];
    for (const [name, spec, field, code] of cases) {
      const input = a20Input([spec()]);
      assert.doesNotThrow(() => a20InventoryPreviewData(input), name);
      const result = input.rows[0].result;
      input.rows[0].result = { ...result, [field]: result[field] * (1 + 1e-6) };
      assert.throws(() => a20InventoryPreviewData(input), failsWith(code), name);
    }
  });

  test("six non-ETS natural-gas sources exceed the table; five fill rows 30–34 and share row 35", () => {
    const gas = (/** @type {number} */ n) =>
      Array.from({ length: n }, (_, i) => SOURCES.gas(`gas-${i}`));
    assert.throws(
      () => a20InventoryPreviewData(a20Input(gas(6))),
      failsWith("template-capacity-5:30"),
    );
    const map = a20InventoryPreviewData(a20Input(gas(5)));
    const stationary = sheetCells(map, 5);
    assert.deepEqual(
      [30, 31, 32, 33, 34].map((row) => stationary.get(`D${row}`)),
      [0, 1, 2, 3, 4].map((i) => `Πηγή gas-${i}`),
    );
    assert.equal(stationary.has("D35"), false);
    const notes = /** @type {string} */ (stationary.get("E40")).split("\n");
    assert.equal(notes.length, 5);
    const parameters = [...sheetCells(map, 4).keys()];
    assert.deepEqual(
      parameters.filter((reference) => /^[A-P]\d+$/.test(reference) && reference !== "D23"),
      [..."DEFGHIJKLMNOP"].map((column) => `${column}35`),
    );
    // An ETS source starts its own table.
    const ets = a20Input(
      [...gas(5), SOURCES.gas("ets-gas")],
      (i) => (i.rows[5].row.etsStatus = "ets"),
    );
    const withEts = sheetCells(a20InventoryPreviewData(ets), 5);
    assert.equal(withEts.get("D13"), "Πηγή ets-gas");
    assert.match(String(withEts.get("E22")), /^Πηγή ets-gas: NCV/);
  });

  test("sources sharing a fuel row must bring one factor set", () => {
    const other = SOURCES.oil("boiler-oil-2");
    other.record.quantity.ncv.value = 0.043;
    other.extra = { opening: "0", purchases: "8", sales: "0", closing: "0" };
    const input = a20Input([SOURCES.oil(), other]);
    assert.throws(
      () => a20InventoryPreviewData(input),
      failsWith("conflicting-shared-fuel-factors"),
    );
    const biogenic = SOURCES.oil("boiler-oil-3");
    biogenic.record.biogenicFraction = 0.1;
    assert.throws(
      () => a20InventoryPreviewData(a20Input([SOURCES.oil(), biogenic])),
      failsWith("conflicting-shared-fuel-factors"),
    );
  });

  test("fuel rows replace their constants: biomass over 1, natural gas over index 134", () => {
    const biomass = SOURCES.oil("wood");
    biomass.fuel = "biomass";
    biomass.record.biogenicFraction = 1;
    const map = a20InventoryPreviewData(a20Input([biomass, SOURCES.gas()]));
    const parameters = sheetCells(map, 4);
    assert.deepEqual(parameters.get("D30"), { value: 1, old: "1", oldType: "n" });
    assert.deepEqual(parameters.get("F30"), { value: "Έγγραφο ΥΠΕΝ", old: "132", oldType: "s" });
    assert.deepEqual(parameters.get("F35"), { value: "Άλλο", old: "134", oldType: "s" });
    assert.deepEqual(parameters.get("O35"), { value: "Έγγραφο ΥΠΕΝ", old: "132", oldType: "s" });
    assert.deepEqual(parameters.get("D23"), { value: 2025, old: "2024", oldType: "n" });
    const cng = SOURCES.car("van");
    cng.fuel = "vehiclecng";
    cng.extra = { ...cng.extra, vehicleGroup: "commercial" };
    const vans = a20InventoryPreviewData(a20Input([cng]));
    assert.equal(sheetCells(vans, 6).get("F32"), "ΦΥΣΙΚΟ ΑΕΡΙΟ ΚΙΝΗΣΗΣ");
    assert.deepEqual(sheetCells(vans, 4).get("F61"), {
      value: "Έγγραφο ΥΠΕΝ",
      old: "132",
      oldType: "s",
    });
  });

  test("two suppliers: one kWh-weighted CO2 factor of 225 g/kWh and the weighted note", () => {
    const map = a20InventoryPreviewData(
      a20Input([
        meter("m1", 100000, 300, "alpha", { code: "M1" }),
        meter("m2", 300000, 200, "beta", { code: "M2" }),
      ]),
    );
    assert.equal(sheetCells(map, 4).get("D135"), 225);
    assert.equal(
      sheetCells(map, 10).get("E20"),
      [
        "CO2: Σταθμισμένος ΣΕ = Σ(kWh × ΣΕ)/Σ(kWh) = 225 g/kWh. Οι επιμέρους γραμμές του Excel χρησιμοποιούν τον κοινό ΣΕ· το σύνολο συμφωνεί με τον υπολογισμό ανά προμηθευτή.",
        "M1 | 2025-01-01–2025-12-31 | ALPHA | 100000 kWh | 300 g CO2/kWh",
        "M2 | 2025-01-01–2025-12-31 | BETA | 300000 kWh | 200 g CO2/kWh",
      ].join("\n"),
    );
  });

  test("periods of one meter continue; an overlap or a jump in the readings is refused", () => {
    const periods = (
      /** @type {Record<string, string>} */ first,
      /** @type {Record<string, string>} */ second,
    ) =>
      a20Input([
        meter("h1", 1000, 300, "dei", {
          code: "ΠΑΡ-9",
          startDate: "2025-01-01",
          endDate: "2025-06-30",
          startReading: "0",
          endReading: "1000",
          ...first,
        }),
        meter("h2", 1500, 300, "dei", {
          code: " παρ-9 ",
          startDate: "2025-06-30",
          endDate: "2025-12-31",
          startReading: "1000",
          endReading: "2500",
          ...second,
        }),
      ]);
    const map = a20InventoryPreviewData(periods({}, {}));
    assert.deepEqual(
      ["D11", "F11", "H11", "D12", "F12", "G12", "H12", "I12"].map((r) =>
        sheetCells(map, 10).get(r),
      ),
      ["ΠΑΡ-9", 45658, 45838, "παρ-9", 45838, 1000, 46022, 2500],
    );
    assert.throws(
      () => a20InventoryPreviewData(periods({}, { startReading: "1001", endReading: "2501" })),
      failsWith("discontinuous-meter-readings"),
    );
    assert.throws(
      () => a20InventoryPreviewData(periods({ endDate: "2025-07-15" }, {})),
      failsWith("overlapping-meter-periods"),
    );
    // A later period listed first: the earlier one must not end above the later start.
    const reversed = periods(
      {},
      { startDate: "2025-07-01", startReading: "900", endReading: "2400" },
    );
    assert.throws(
      () => a20InventoryPreviewData(reversed),
      failsWith("discontinuous-meter-readings"),
    );
    // Another meter may overlap freely.
    assert.doesNotThrow(() =>
      a20InventoryPreviewData(periods({}, { code: "ΠΑΡ-10", endDate: "2025-12-31" })),
    );
  });

  test("municipal dry sludge of 10 t matches 1.4 t removed BOD", () => {
    const map = a20InventoryPreviewData(a20Input([SOURCES.municipal()]));
    assert.equal(sheetCells(map, 8).get("H30"), 10);
  });

  test("a landfill with a zero share suits the Article 20 workbook, not the Article 19 one", () => {
    const spec = SOURCES.landfill();
    Object.assign(spec.record.compositionTonnes, { textiles: 0, paper: 25 });
    const input = a20Input([spec]);
    assert.equal(sheetCells(a20InventoryPreviewData(input), 8).get("G64"), 0);
    assert.throws(
      () => a20InventoryPreviewData({ ...input, article: 19 }),
      failsWith("a19-landfill-zero-template-review"),
    );
  });

  test("uncertainty goes into the source's row: a fraction or the level label", () => {
    const map = a20InventoryPreviewData(
      a20Input([
        { ...SOURCES.gas(), uncertainty: assessed({ mode: "quantitative", pct: 7.5 }) },
        { ...SOURCES.oil(), uncertainty: assessed({ mode: "quantitative", pct: 0 }) },
        { ...SOURCES.process(), uncertainty: assessed({ mode: "qualitative", level: "high" }) },
        { ...SOURCES.landUse(), uncertainty: assessed({ mode: "qualitative", level: "low" }) },
      ]),
    );
    assert.equal(sheetCells(map, 5).get("V30"), 0.075);
    assert.equal(sheetCells(map, 5).get("V31"), 0);
    assert.equal(sheetCells(map, 7).get("AB26"), "Υψηλή");
    assert.equal(sheetCells(map, 9).get("H12"), "Χαμηλή");
  });

  test("storage assessed medium writes Μέτρια over shared string 426", () => {
    const input = a20Input([SOURCES.gas()], (i) => {
      i.adjustments = [
        adjustment({ uncertainty: assessed({ mode: "qualitative", level: "medium" }) }),
        adjustment({
          id: "adj-2",
          claimId: "claim-2",
          amount: 2,
          gas: "n2o",
          uncertainty: assessed({ mode: "qualitative", level: "low" }),
        }),
      ];
    });
    const summary = sheetCells(a20InventoryPreviewData(input), 12);
    assert.deepEqual(summary.get("O40"), { value: "Μέτρια", old: "426", oldType: "s" });
    assert.equal(summary.get("G40"), 1);
    assert.equal(summary.get("I40"), 2);
    assert.equal(
      summary.get("E40"),
      "claim | 1 t CO2e | co2 | Πιστοποιητικό | Αβεβαιότητα: Τεκμηρίωση\nclaim-2 | 2 t CO2e | n2o | Πιστοποιητικό | Αβεβαιότητα: Τεκμηρίωση",
    );
    const quantitative = a20Input([SOURCES.gas()], (i) => {
      i.adjustments = [
        adjustment({ kind: "removal", uncertainty: assessed({ mode: "quantitative", pct: 10 }) }),
        adjustment({
          id: "b",
          claimId: "c",
          kind: "removal",
          amount: 3,
          uncertainty: assessed({ mode: "quantitative", pct: 30 }),
        }),
      ];
    });
    const removals = sheetCells(a20InventoryPreviewData(quantitative), 12);
    assert.equal(removals.get("N37"), 0.25);
    assert.equal(removals.get("G37"), 4);
  });

  /** @type {[string, (input: Record<string, any>) => void, string][]} */
  const summaryRefusals = [
    [
      "unconfirmed review",
      (i) => ((i.adjustments = [adjustment({})]), (i.adjustmentsConfirmed = false)),
      "unconfirmed-export-adjustments",
    ],
    ["not a list", (i) => (i.adjustments = null), "invalid-export-adjustments"],
    [
      "201 adjustments",
      (i) =>
        (i.adjustments = Array.from({ length: 201 }, (_, n) =>
          adjustment({ id: `a${n}`, claimId: `c${n}` }),
        )),
      "invalid-export-adjustments",
    ],
    [
      "a repeated claim",
      (i) => (i.adjustments = [adjustment({}), adjustment({ id: "other", claimId: " claim " })]),
      "invalid-export-adjustment",
    ],
    [
      "without no-double-counting",
      (i) => (i.adjustments = [adjustment({ noDoubleCount: false })]),
      "invalid-export-adjustment",
    ],
    [
      "of another year",
      (i) => (i.adjustments = [adjustment({ year: 2024 })]),
      "invalid-export-adjustment",
    ],
    [
      "a carbon credit",
      (i) => (i.adjustments = [adjustment({ kind: "carbon-credit" })]),
      "invalid-export-adjustment-kind",
    ],
    [
      "storage in MWh",
      (i) => (i.adjustments = [adjustment({ unit: "MWh" })]),
      "invalid-export-adjustment-unit",
    ],
    [
      "storage without a gas",
      (i) => (i.adjustments = [adjustment({ gas: "" })]),
      "adjustment-gas-allocation-required",
    ],
    [
      "mixed assessments",
      (i) =>
        (i.adjustments = [
          adjustment({ uncertainty: assessed({ mode: "qualitative", level: "low" }) }),
          adjustment({
            id: "b",
            claimId: "c",
            uncertainty: assessed({ mode: "quantitative", pct: 2 }),
          }),
        ]),
      "mixed-summary-uncertainty",
    ],
    [
      "one of two assessed",
      (i) =>
        (i.adjustments = [
          adjustment({ uncertainty: assessed({ mode: "qualitative", level: "low" }) }),
          adjustment({ id: "b", claimId: "c" }),
        ]),
      "incomplete-summary-uncertainty",
    ],
    [
      "zero weights",
      (i) =>
        (i.adjustments = [
          adjustment({ amount: 0, uncertainty: assessed({ mode: "quantitative", pct: 2 }) }),
        ]),
      "zero-summary-uncertainty-weight",
    ],
    [
      "progress without comparability",
      (i) =>
        (i.progress = {
          baselineYear: 2022,
          baselineNet: 1,
          baselineEvidence: "a",
          currentEvidence: "b",
          target: null,
        }),
      "a20-incomplete-progress",
    ],
    [
      "a base year of the reporting year",
      (i) =>
        (i.progress = {
          baselineYear: 2025,
          baselineNet: 1,
          baselineEvidence: "a",
          currentEvidence: "b",
          target: null,
          comparable: true,
        }),
      "a20-incomplete-progress",
    ],
    [
      "a target of 101 %",
      (i) =>
        (i.progress = {
          baselineYear: 2022,
          baselineNet: 1,
          baselineEvidence: "a",
          currentEvidence: "b",
          target: { pct: 101, year: 2030, evidence: "c" },
          comparable: true,
        }),
      "a20-invalid-target",
    ],
    [
      "a target year not after the base",
      (i) =>
        (i.progress = {
          baselineYear: 2022,
          baselineNet: 1,
          baselineEvidence: "a",
          currentEvidence: "b",
          target: { pct: 10, year: 2022, evidence: "c" },
          comparable: true,
        }),
      "a20-invalid-target",
    ],
  ];

  test("summary and progress refusals", () => {
    for (const [name, change, code] of summaryRefusals)
      assert.throws(
        () => a20InventoryPreviewData(a20Input([SOURCES.gas()], change)),
        failsWith(code),
        name,
      );
  });

  test("a summary cell is written once", () => {
    const input = a20Input([SOURCES.gas()], (i) => (i.adjustments = [adjustment({})]));
    const map = a20InventoryPreviewData(input);
    assert.throws(
      () => appendWorkbookSummary(map, input, 20),
      failsWith("duplicate-summary-cell-G40"),
    );
  });

  test("purchased-energy uncertainty: weighted by totals, in Greek number format, only in the note", () => {
    const map = a20InventoryPreviewData(
      a20Input([
        {
          ...meter("m1", 1000, 300, "dei", { code: "A" }),
          uncertainty: assessed({ mode: "quantitative", pct: 10, evidence: "Μετρητής Α" }),
        },
        {
          ...meter("m2", 3000, 300, "dei", { code: "B" }),
          uncertainty: assessed({ mode: "quantitative", pct: 20, evidence: "Μετρητής Β" }),
        },
        {
          ...SOURCES.steam(),
          uncertainty: assessed({ mode: "qualitative", level: "high", evidence: "Εκτίμηση" }),
        },
      ]),
    );
    const summary = sheetCells(map, 12);
    assert.equal(
      summary.get("E33"),
      "Αβεβαιότητα καταγεγραμμένων πηγών: 17,5% (σταθμισμένος δείκτης)· τεκμηρίωση ανά πηγή: Πηγή m1: Μετρητής Α | Πηγή m2: Μετρητής Β . Τα πεδία αβεβαιότητας του αρχικού υποδείγματος παραμένουν ανέπαφα.",
    );
    assert.match(
      String(summary.get("E34")),
      /^Αβεβαιότητα καταγεγραμμένων πηγών: Υψηλή· τεκμηρίωση ανά πηγή: Πηγή steam: Εκτίμηση \. /,
    );
    assert.deepEqual([...summary.keys()], ["E33", "E34"]);
  });

  test("progress: base year and net on sheet 2, the note after the warning; without a target the note says so", () => {
    const progress = {
      baselineYear: 2021,
      baselineNet: 1000,
      baselineEvidence: "Απογραφή 2021",
      currentEvidence: "Απογραφή 2025",
      comparable: true,
      target: null,
    };
    const identification = sheetCells(
      a20InventoryPreviewData(a20Input([SOURCES.gas()], (i) => (i.progress = progress))),
      2,
    );
    assert.equal(identification.get("I15"), 2021);
    assert.equal(identification.get("H17"), 1000);
    assert.equal(identification.has("H18"), false);
    assert.equal(
      String(identification.get("H24")).split("\n")[1],
      "Βάση 2021: Απογραφή 2021 | Αναφορά: Απογραφή 2025 | Δεν δηλώθηκε στόχος. Τυχόν μηδενική ένδειξη στόχου του Excel δεν είναι δηλωμένος στόχος.",
    );
    const none = sheetCells(a20InventoryPreviewData(a20Input([SOURCES.gas()])), 2);
    assert.equal(none.has("I15") || none.has("H17") || none.has("H18"), false);
    assert.equal(
      none.get("H24"),
      "ΔΟΚΙΜΑΣΤΙΚΗ ΜΕΡΙΚΗ ΕΞΑΓΩΓΗ – ΜΗ ΥΠΟΒΛΗΤΕΟ. Απαιτείται έλεγχος και επανυπολογισμός στο Excel.",
    );
  });

  test("a note of 2,000 characters is written, one of 2,001 is refused", () => {
    const prefix = "claim | 1 t CO2e | co2 | ";
    for (const [length, ok] of [
      [2000, true],
      [2001, false],
    ]) {
      const input = a20Input([SOURCES.gas()], (i) => {
        i.adjustments = [
          adjustment({ evidence: "ε".repeat(/** @type {number} */ (length) - prefix.length) }),
        ];
      });
      if (ok)
        assert.equal(
          String(sheetCells(a20InventoryPreviewData(input), 12).get("E40")).length,
          2000,
        );
      else
        assert.throws(() => a20InventoryPreviewData(input), failsWith("export-evidence-too-long"));
    }
    // Source notes are limited per cell as well: five natural-gas evidences of 500 characters.
    const gas = Array.from({ length: 5 }, (_, n) => {
      const spec = SOURCES.gas(`g${n}`);
      spec.extra = { ...spec.extra, ncvEvidence: "ν".repeat(500) };
      return spec;
    });
    assert.throws(
      () => a20InventoryPreviewData(a20Input(gas)),
      failsWith("export-evidence-too-long"),
    );
  });

  test("the input is never changed; the same input gives the same map and the same bytes", async () => {
    const specs = Object.values(SOURCES).map((spec) => spec());
    const input = a20Input(specs, (i) => {
      i.adjustments = [adjustment({ uncertainty: assessed({ mode: "quantitative", pct: 3 }) })];
      i.progress = {
        baselineYear: 2020,
        baselineNet: 9000,
        baselineEvidence: "a",
        currentEvidence: "b",
        comparable: true,
        target: { pct: 55, year: 2035, evidence: "c" },
      };
    });
    const copy = structuredClone(input);
    deepFreeze(input);
    const first = a20InventoryPreviewData(input);
    const second = a20InventoryPreviewData(input);
    assert.deepEqual(input, copy);
    const entries = (/** @type {Map<string, Map<string, unknown>>} */ map) =>
      [...map].map(([part, cells]) => [part, [...cells]]);
    assert.deepEqual(entries(second), entries(first));
    const template = buildA20Workbook();
    const digest = await sha256Hex(template);
    const bytes = await patchPinnedTemplate(template, first, digest);
    assert.deepEqual(await patchPinnedTemplate(template, second, digest), bytes);
  });
});

/** @param {unknown} value */
function deepFreeze(value) {
  if (value && typeof value === "object" && !Object.isFrozen(value)) {
    Object.freeze(value);
    for (const inner of Object.values(value)) deepFreeze(inner);
  }
  return value;
}
