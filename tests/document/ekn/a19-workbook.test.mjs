// The Article 19 mapping with rules from the real article rules: which installations the
// template admits, the boundary, the move of every category cell to its Article 19 row, the
// identification, base-year and comparison cells, and the notes.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { CodeFailure } from "../../../document/ekn/code-failure.js";
import { A19Cells, moveToA19Layout } from "../../../document/ekn/a19-layout-move.js";
import { a19InventoryPreviewData } from "../../../document/ekn/a19-workbook.js";
import { article19Rules } from "../../../document/ekn/article19-rules.js";
import { a19Input, PERMIT_ID, SOURCES, TAX_ID } from "./export-drafts.mjs";

/** @param {string} code */
const failsWith = (code) => (/** @type {unknown} */ error) =>
  error instanceof CodeFailure && error.code === code;

/** @param {Map<string, Map<string, unknown>>} map @param {number} sheet */
const sheetCells = (map, sheet) => map.get(`xl/worksheets/sheet${sheet}.xml`) ?? new Map();

const PROFILE = Object.freeze({
  article: 19,
  year: 2025,
  taxId: TAX_ID,
  scopeStatus: "confirmed",
  scopeEvidence: "ΑΕΠΟ και απόφαση υπαγωγής",
  permitId: PERMIT_ID,
  permitClass: "A1",
  group: 9,
  activityCode: "24",
  etsStatus: "not-excluded",
  operationBasis: "approval-or-notification",
  operationDate: "2018-05-01",
  electricityOnly: false,
});

/** @param {Record<string, unknown>} [changes] rules of the profile with `changes` */
const rules = (changes) => article19Rules({ ...PROFILE, ...changes });

const BASE_ONLY_WARNING =
  "ΜΟΝΟ ΕΤΟΣ ΒΑΣΗΣ – ΝΕΟΕΙΣΕΡΧΟΜΕΝΗ ΕΓΚΑΤΑΣΤΑΣΗ. ΦΕΚ Β΄ 6661/11.12.2025, άρθρο 2 παρ. 3. Ο αρχικός τύπος H24 και οι ενδείξεις στόχου/μεταβολής του υποδείγματος δεν εφαρμόζονται. Μη υποβλητέο προσχέδιο.";

const BASE_ONLY_PROGRESS = Object.freeze({
  baseOnly: true,
  currentQuantity: 2500,
  currentEvidence: "Παραγωγή 2025",
  templateWarningAccepted: true,
});

const COMPARISON = Object.freeze({
  baselineNet: 800,
  baselineQuantity: 2000,
  currentQuantity: 2200,
  baselineEvidence: "Απογραφή 2019",
  currentEvidence: "Απογραφή 2025",
  comparable: true,
  recalculated: true,
});

/** A new entrant that commenced in 2024, reporting its base year 2025. */
const entrant = (/** @type {(input: Record<string, any>) => void} */ change = () => {}) =>
  a19Input([SOURCES.gas(), SOURCES.landUse()], (input) => {
    input.rules = rules({ operationDate: "2024-03-01" });
    input.progress = { ...BASE_ONLY_PROGRESS };
    change(input);
  });

describe("Article 19 mapping", () => {
  test("a new entrant of 2024 exports its base year 2025 in base-only form", () => {
    const input = entrant();
    assert.equal(input.rules.status, "new-entrant-base-only");
    const map = a19InventoryPreviewData(input);
    const identification = sheetCells(map, 2);
    assert.deepEqual(identification.get("I15"), { value: 2025, old: "2019", oldType: "n" });
    const net = input.rows[0].result.netAfterLandUseCo2e + input.rows[1].result.netAfterLandUseCo2e;
    assert.equal(identification.get("H21"), net);
    assert.equal(identification.get("H22"), 2500);
    assert.equal(identification.has("I20"), false);
    const summary = sheetCells(map, 12);
    assert.equal(summary.get("I16"), 2500);
    assert.equal(summary.get("E38"), BASE_ONLY_WARNING);
    assert.deepEqual(String(identification.get("B75")).split("\n").slice(3, 5), [
      BASE_ONLY_WARNING,
      "Τεκμηρίωση έτους βάσης: Παραγωγή 2025",
    ]);
  });

  test("a new entrant of 2023 (base year 2024) is outside what the template supports", () => {
    const input = entrant((i) => (i.rules = rules({ operationDate: "2023-03-01" })));
    assert.equal(input.rules.baseYear, 2024);
    assert.throws(() => a19InventoryPreviewData(input), failsWith("a19-template-target-review"));
    for (const status of [rules({ operationDate: "2019-01-01" }), { ...rules(), targetPct: 25 }]) {
      const other = a19Input([SOURCES.gas()], (i) => (i.rules = status));
      assert.throws(() => a19InventoryPreviewData(other), failsWith("a19-template-target-review"));
    }
  });

  test("an existing installation counting milk exports without a unit, never with progress", () => {
    const input = a19Input([SOURCES.gas()], (i) => (i.rules = rules({ activityCode: "18" })));
    assert.equal(input.rules.unit, "milk-t");
    const identification = sheetCells(a19InventoryPreviewData(input), 2);
    assert.equal(identification.has("J22"), false);
    const notes = String(identification.get("B75")).split("\n");
    assert.equal(
      notes[3],
      "Δεν μεταφέρθηκαν τεκμηριωμένα στοιχεία βάσης ή σύγκρισης. Οι ενδείξεις στόχου/προόδου του Excel δεν είναι αξιολογήσιμες.",
    );
    assert.equal(
      notes[4],
      "Η νόμιμη μονάδα αναγωγής δεν έχει επιβεβαιωμένη αντίστοιχη επιλογή στο υπόδειγμα: milk-t",
    );
    input.progress = { ...COMPARISON };
    assert.throws(() => a19InventoryPreviewData(input), failsWith("a19-template-unit-unavailable"));
  });

  test("the comparison form: recalculation answer over 556, base-year net and quantity", () => {
    const map = a19InventoryPreviewData(
      a19Input([SOURCES.gas()], (i) => (i.progress = { ...COMPARISON })),
    );
    const identification = sheetCells(map, 2);
    assert.deepEqual(identification.get("I20"), { value: "ΝΑΙ", old: "556", oldType: "s" });
    assert.deepEqual(identification.get("J22"), {
      value: "Τόνοι (tn) παραγόμενων προϊόντων",
      old: "632",
      oldType: "s",
    });
    assert.deepEqual([identification.get("H21"), identification.get("H22")], [800, 2000]);
    assert.equal(identification.has("I15"), false);
    assert.equal(sheetCells(map, 12).get("I16"), 2200);
  });

  /** @type {[string, () => Record<string, any>, string][]} */
  const refused = [
    [
      "a blank permit ID",
      () => a19Input([SOURCES.gas()], (i) => (i.permit.id = " ")),
      "a19-missing-permit",
    ],
    ["group 5", () => a19Input([SOURCES.gas()], (i) => (i.permit.group = 5)), "a19-missing-permit"],
    [
      "scope evidence of 1001 characters",
      () => a19Input([SOURCES.gas()], (i) => (i.permit.scopeEvidence = "x".repeat(1001))),
      "a19-missing-permit",
    ],
    [
      "an existing installation with the base-only form",
      () => a19Input([SOURCES.gas()], (i) => (i.progress = { ...BASE_ONLY_PROGRESS })),
      "a19-incomplete-progress",
    ],
    [
      "no recalculation answer",
      () => a19Input([SOURCES.gas()], (i) => (i.progress = { ...COMPARISON, recalculated: null })),
      "a19-incomplete-progress",
    ],
    [
      "a base-year quantity of 0",
      () => a19Input([SOURCES.gas()], (i) => (i.progress = { ...COMPARISON, baselineQuantity: 0 })),
      "a19-incomplete-progress",
    ],
    [
      "a new entrant without progress",
      () => entrant((i) => (i.progress = null)),
      "a19-base-only-review",
    ],
    [
      "the template warning not accepted",
      () => entrant((i) => (i.progress.templateWarningAccepted = false)),
      "a19-base-only-review",
    ],
    [
      "a new entrant counting milk",
      () => entrant((i) => (i.rules = rules({ operationDate: "2024-03-01", activityCode: "18" }))),
      "a19-template-unit-unavailable",
    ],
    [
      "zero textiles in a landfill",
      () => {
        const spec = SOURCES.landfill();
        Object.assign(spec.record.compositionTonnes, { textiles: 0, paper: 25 });
        return a19Input([spec]);
      },
      "a19-landfill-zero-template-review",
    ],
  ];

  test("refusals", () => {
    for (const [name, input, code] of refused)
      assert.throws(() => a19InventoryPreviewData(input()), failsWith(code), name);
  });

  test("a base-only export admits a removal of 0 t but not of 0.5 t", () => {
    const removal = (/** @type {number} */ amount) => ({
      id: "rem",
      claimId: "REM-1",
      kind: "removal",
      amount,
      unit: "t CO2e",
      year: 2025,
      evidence: "Δάσωση",
      confirmed: true,
      noDoubleCount: true,
      gas: "co2",
      uncertainty: null,
    });
    const zero = sheetCells(
      a19InventoryPreviewData(entrant((i) => (i.adjustments = [removal(0)]))),
      12,
    );
    assert.equal(zero.get("G41"), 0);
    assert.equal(
      zero.get("E41"),
      "REM-1 | 0 t CO2e | co2 | Δάσωση\nΠαρουσιάζεται χωριστά. Ο αρχικός τύπος I14 δεν αφαιρεί το ποσό. Απαιτείται επαληθευτής.",
    );
    assert.throws(
      () => a19InventoryPreviewData(entrant((i) => (i.adjustments = [removal(0.5)]))),
      failsWith("a19-base-only-adjustments-review"),
    );
  });

  test("sources outside the ETS, of this permit alone and this taxpayer, or no mapping at all", () => {
    /** @type {[string, (row: Record<string, any>) => void][]} */
    const cases = [
      ["in the ETS", (row) => (row.etsStatus = "ets")],
      ["with a second permit", (row) => row.permitIds.push("ΑΕΠΟ 99/2021")],
      ["without a permit", (row) => (row.permitIds = [])],
      ["of another permit", (row) => (row.permitIds = ["ΑΕΠΟ 99/2021"])],
      ["of another taxpayer", (row) => (row.taxId = "800000000")],
    ];
    for (const [name, change] of cases) {
      // The second source would fail the mapping and the year the Article 20 preconditions:
      // the boundary is checked before either.
      const input = a19Input([SOURCES.gas(), { ...SOURCES.oil(), fuel: "coal" }], (i) => {
        change(i.rows[0].row);
        i.year = 2024;
      });
      assert.throws(() => a19InventoryPreviewData(input), failsWith("a19-boundary-mismatch"), name);
    }
    // IDs compare trimmed, otherwise exactly.
    const spaced = a19Input([SOURCES.gas()], (i) => {
      i.rows[0].row.permitIds = [` ${PERMIT_ID} `];
      i.rows[0].row.taxId = ` ${TAX_ID}`;
    });
    assert.doesNotThrow(() => a19InventoryPreviewData(spaced));
    const cased = a19Input(
      [SOURCES.gas()],
      (i) => (i.rows[0].row.permitIds = [PERMIT_ID.toLowerCase()]),
    );
    assert.throws(() => a19InventoryPreviewData(cased), failsWith("a19-boundary-mismatch"));
  });

  test("natural gas lands in row 15 with its note in E25 and parameter row 34 at indices 112, 111, 110", () => {
    const map = a19InventoryPreviewData(a19Input([SOURCES.gas()]));
    const stationary = sheetCells(map, 5);
    assert.deepEqual([...stationary.keys()], ["D15", "E15", "G15", "H15", "I15", "J15", "E25"]);
    const parameters = sheetCells(map, 4);
    assert.deepEqual(parameters.get("D21"), { value: 2025, old: "2024", oldType: "n" });
    assert.deepEqual(
      ["F34", "I34", "L34", "O34"].map(
        (reference) => /** @type {any} */ (parameters.get(reference)).old,
      ),
      ["112", "111", "110", "110"],
    );
    assert.deepEqual(parameters.get("D34"), { value: 0, old: "0", oldType: "n" });
    assert.equal(parameters.has("E35"), false);
  });

  test("refrigerants start in row 12, a landfill in row 63, livestock in row 95", () => {
    const fugitive = sheetCells(
      a19InventoryPreviewData(
        a19Input([SOURCES.refrigerant(), SOURCES.landfill(), SOURCES.livestock()]),
      ),
      8,
    );
    assert.equal(fugitive.get("E12"), "R-410A");
    assert.equal(fugitive.get("E13"), "SF6");
    assert.equal(fugitive.get("L63"), 100);
    assert.equal(fugitive.get("E95"), 50);
    assert.equal(fugitive.has("D11") || fugitive.has("D64") || fugitive.has("D97"), false);
  });

  test("identification and summary cells of the Article 19 workbook", () => {
    const input = a19Input([SOURCES.electricity()], (i) => {
      i.adjustments = [
        {
          id: "go",
          claimId: "GO-1",
          kind: "energy-certificate",
          amount: 1,
          unit: "MWh",
          year: 2025,
          evidence: "Εγγυήσεις",
          confirmed: true,
          noDoubleCount: true,
          uncertainty: null,
        },
      ];
      i.rows[0].uncertainty = {
        mode: "qualitative",
        level: "low",
        evidence: "Μετρητής",
        confirmed: true,
      };
    });
    const map = a19InventoryPreviewData(input);
    const identification = sheetCells(map, 2);
    assert.deepEqual(
      ["I8", "H36", "H37", "K38", "H39", "H45"].map((reference) => identification.get(reference)),
      [2025, "Δοκιμαστική Α.Ε.", TAX_ID, "24", "35.11", "Λεωφ. Συγγρού 1, Αθήνα"],
    );
    assert.deepEqual(identification.get("H38"), {
      value: "9η Ομάδα: Βιομηχανικές δραστηριότητες και συναφείς εγκαταστάσεις",
      old: "535",
      oldType: "s",
    });
    assert.equal(identification.has("H31") || identification.has("I9"), false);
    const summary = sheetCells(map, 12);
    assert.equal(summary.get("G48"), 1);
    assert.match(String(summary.get("E34")), /^Αβεβαιότητα καταγεγραμμένων πηγών: Χαμηλή· /);
    assert.deepEqual(sheetCells(map, 4).get("D132"), 274.21);
    // A certificate larger than the electricity bought.
    input.adjustments[0].amount = 1.01;
    assert.throws(() => a19InventoryPreviewData(input), failsWith("invalid-export-offset-total"));
  });

  test("credits: CO2 only, within the positive net", () => {
    const credit = (/** @type {number} */ amount, gas = "co2") => ({
      id: "cr",
      claimId: "CR-1",
      kind: "carbon-credit",
      amount,
      unit: "t CO2e",
      year: 2025,
      evidence: "Μητρώο",
      confirmed: true,
      noDoubleCount: true,
      gas,
      uncertainty: null,
    });
    const net = (/** @type {Record<string, any>} */ input) =>
      input.rows[0].result.netAfterLandUseCo2e;
    const input = a19Input([SOURCES.gas()]);
    input.adjustments = [credit(net(input))];
    assert.equal(sheetCells(a19InventoryPreviewData(input), 12).get("G47"), net(input));
    input.adjustments = [credit(net(input) * 1.001)];
    assert.throws(() => a19InventoryPreviewData(input), failsWith("invalid-export-offset-total"));
    input.adjustments = [credit(1, "ch4")];
    assert.throws(
      () => a19InventoryPreviewData(input),
      failsWith("credit-co2-allocation-required"),
    );
    input.adjustments = [
      {
        ...credit(1),
        uncertainty: { mode: "qualitative", level: "low", evidence: "x", confirmed: true },
      },
    ];
    assert.throws(
      () => a19InventoryPreviewData(input),
      failsWith("offset-uncertainty-template-review"),
    );
  });

  test("storage uncertainty replaces shared string 370; gas columns skip H", () => {
    const input = a19Input([SOURCES.gas()], (i) => {
      i.adjustments = [
        {
          id: "st",
          claimId: "ST-1",
          kind: "storage",
          amount: 2,
          unit: "t CO2e",
          year: 2025,
          evidence: "Αποθήκευση",
          confirmed: true,
          noDoubleCount: true,
          gas: "ch4",
          uncertainty: {
            mode: "qualitative",
            level: "high",
            evidence: "Εκτίμηση",
            confirmed: true,
          },
        },
      ];
    });
    const summary = sheetCells(a19InventoryPreviewData(input), 12);
    assert.equal(summary.get("I44"), 2);
    assert.deepEqual(summary.get("P44"), { value: "Υψηλή", old: "370", oldType: "s" });
  });
});

describe("Article 19 move", () => {
  /** @param {string} part @param {[string, import("../../../document/ekn/xlsm-cells.js").CellValue][]} cells */
  const moved = (part, cells) =>
    moveToA19Layout(new Map([[`xl/worksheets/${part}.xml`, new Map(cells)]])).map;

  test("every known row moves; columns and values stay", () => {
    /** @type {[string, string, string][]} */
    const cases = [
      ["sheet4", "D18", "D16"],
      ["sheet4", "P73", "P72"],
      ["sheet4", "F137", "F134"],
      ["sheet5", "W34", "W19"],
      ["sheet6", "J53", "J53"],
      ["sheet7", "AB30", "AB16"],
      ["sheet7", "E35", "E21"],
      ["sheet8", "Q15", "Q16"],
      ["sheet8", "U50", "U50"],
      ["sheet8", "Q68", "Q67"],
      ["sheet8", "N85", "N83"],
      ["sheet8", "N101", "N99"],
      ["sheet10", "E20", "E20"],
    ];
    for (const [part, from, to] of cases) {
      const map = moved(part, [[from, 7]]);
      assert.deepEqual(
        [...(map.get(`xl/worksheets/${part}.xml`) ?? [])],
        [[to, 7]],
        `${part}!${from}`,
      );
    }
    assert.equal(moved("sheet2", [["H31", "x"]]).size, 0);
  });

  test("a cell or sheet the move does not know is refused with its code", () => {
    /** @type {[string, string, string][]} */
    const cases = [
      ["sheet4", "D99", "a19-unknown-parameter-D99"],
      ["sheet5", "D13", "a19-unknown-stationary-D13"],
      ["sheet5", "E22", "a19-unknown-stationary-E22"],
      ["sheet6", "D20", "a19-unknown-mobile-D20"],
      ["sheet7", "D12", "a19-unknown-process-D12"],
      ["sheet8", "D20", "a19-unknown-fugitive-D20"],
      ["sheet8", "d97", "a19-unknown-fugitive-d97"],
      ["sheet12", "E33", "a19-unknown-sheet"],
      ["sheet3", "A1", "a19-unknown-sheet"],
    ];
    for (const [part, reference, code] of cases)
      assert.throws(() => moved(part, [[reference, 1]]), failsWith(code), `${part}!${reference}`);
    assert.throws(
      () => moved("sheet4", [["F30", { value: "Άλλο", old: "135", oldType: "s" }]]),
      failsWith("a19-unknown-parameter-source"),
    );
    assert.deepEqual(
      moved("sheet4", [["F30", { value: "Άλλο", old: "134", oldType: "s" }]])
        .get("xl/worksheets/sheet4.xml")
        ?.get("F29"),
      { value: "Άλλο", old: "112", oldType: "s" },
    );
  });

  test("a cell is written once in the Article 19 map", () => {
    const cells = new A19Cells();
    cells.set(2, "H21", 1);
    assert.throws(() => cells.set(2, "H21", 1), failsWith("a19-duplicate-cell-2!H21"));
  });
});
