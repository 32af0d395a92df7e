// Each category and 1.4 method as a small 2025 draft, calculated by the real recorded-source
// calculation, mapped, patched into the synthetic official workbook and read back by openpyxl
// (every written cell with its value and type, every other cell as in the template) and by
// LibreOffice, which must show the written values and recalculate the workbook's formulas to
// the workspace's results.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { a19InventoryPreviewData } from "../../../document/ekn/a19-workbook.js";
import { a20InventoryPreviewData } from "../../../document/ekn/a20-workbook.js";
import { patchPinnedTemplate } from "../../../document/ekn/xlsm-patcher.js";
import { sha256Hex } from "../../../document/ekn/xlsm-platform.js";
import { buildA19Workbook, buildA20Workbook, SHEET_NAMES } from "../../support/ekn-workbooks.mjs";
import { a19Input, a20Input, SOURCES } from "./export-drafts.mjs";

const WARNING =
  "ΔΟΚΙΜΑΣΤΙΚΗ ΜΕΡΙΚΗ ΕΞΑΓΩΓΗ – ΜΗ ΥΠΟΒΛΗΤΕΟ. Απαιτείται έλεγχος και επανυπολογισμός στο Excel.";
const FACTOR_SOURCE = "ΥΠΕΝ, Εθνικοί συντελεστές 2025";
const YPEN = "Έγγραφο ΥΠΕΝ";

/** @typedef {[number, string, string | number, "n" | "s" | "d"]} Expected sheet, cell, value, type */
/** @typedef {[number, string, (results: Record<string, any>[]) => number]} Recalculated */

/** Cells every Article 20 export writes. */
const A20_FIXED = /** @type {Expected[]} */ ([
  [2, "I9", 2025, "n"],
  [2, "H31", "Δοκιμαστική Α.Ε.", "s"],
  [2, "H32", "099999999", "s"],
  [2, "H33", "ΕΚΝ Άρθρο 20", "s"],
  [2, "H24", WARNING, "s"],
  [2, "H35", "35.11", "s"],
  [2, "H40", "Λεωφ. Συγγρού 1, Αθήνα", "s"],
  [4, "D23", 2025, "n"],
]);

/**
 * The factor cells of one fuel parameter row.
 * @param {number} row @param {[number, number, number, number, number]} values biogenic, NCV, CO2, CH4, N2O
 * @param {string} ncvSource
 * @returns {Expected[]}
 */
function fuelRow(row, [biogenic, ncv, co2, ch4, n2o], ncvSource = YPEN) {
  /** @type {[string, string | number][]} */
  const cells = [
    ["D", biogenic],
    ["E", ncv],
    ["F", ncvSource],
    ["G", 2025],
    ["H", co2],
    ["I", YPEN],
    ["J", 2025],
    ["K", ch4],
    ["L", YPEN],
    ["M", 2025],
    ["N", n2o],
    ["O", YPEN],
    ["P", 2025],
  ];
  return cells.map(([column, value]) => [
    4,
    `${column}${row}`,
    value,
    typeof value === "number" ? "n" : "s",
  ]);
}

/** @param {number} sheet @param {number} row @param {[string, string | number][]} cells @returns {Expected[]} */
const rowCells = (sheet, row, cells) =>
  cells.map(([column, value]) => [
    sheet,
    `${column}${row}`,
    value,
    typeof value === "number" ? "n" : "s",
  ]);

/** @param {number} from @returns {Expected[]} the electricity factor rows of sheet 4 */
const electricityRows = (from) => [
  ...rowCells(4, from, [
    ["D", 274.21],
    ["E", "Υπολειπόμενο Ενεργειακό Μείγμα, ΔΑΠΕΕΠ"],
    ["F", 2025],
  ]),
  ...rowCells(4, from + 1, [
    ["D", 0.0052525],
    ["E", YPEN],
    ["F", 2025],
  ]),
  ...rowCells(4, from + 2, [
    ["D", 0.0015249],
    ["E", YPEN],
    ["F", 2025],
  ]),
];

const METER_ROW = /** @type {Expected[]} */ ([
  [10, "D11", "ΠΑΡ-001", "s"],
  [10, "E11", "Πηγή meter-1", "s"],
  [10, "F11", "2025-01-01T00:00:00", "d"],
  [10, "G11", 0, "n"],
  [10, "H11", "2025-12-31T00:00:00", "d"],
  [10, "I11", 1000, "n"],
  [
    10,
    "E20",
    "CO2: ΣΕ προμηθευτή: 274.21 g/kWh.\nΠΑΡ-001 | 2025-01-01–2025-12-31 | ΔΕΗ | 1000 kWh | 274.21 g CO2/kWh",
    "s",
  ],
]);

/** @param {number} row first refrigerant row @returns {Expected[]} */
const refrigerantRows = (row) => [
  ...rowCells(8, row, [
    ["D", "Πηγή chillers"],
    ["E", "R-410A"],
    ["F", 10],
    ["G", 2088],
    ["I", 0],
    ["K", 0],
    ["M", 0],
  ]),
  ...rowCells(8, row + 1, [
    ["D", "Πηγή chillers"],
    ["E", "SF6"],
    ["F", 0.5],
    ["G", 0],
    ["I", 0],
    ["K", 23500],
    ["M", 0],
  ]),
];

/** @param {number} row @returns {Expected[]} */
const landfillRow = (row) =>
  rowCells(8, row, [
    ["D", "Πηγή landfill"],
    ["E", "ΧΥΤΑ/ ΧΥΤΥ"],
    ["F", 20],
    ["G", 5],
    ["H", 40],
    ["I", 15],
    ["J", 10],
    ["K", 10],
    ["L", 100],
    ["M", 2],
  ]);

/** @param {number} row @returns {Expected[]} */
const livestockRow = (row) =>
  rowCells(8, row, [
    ["D", "Πηγή herd"],
    ["E", 50],
    ["F", 100],
    ["G", FACTOR_SOURCE],
    ["I", 1.5],
    ["J", FACTOR_SOURCE],
  ]);

/** @param {number} row @returns {Expected[]} */
const gasRow = (row) =>
  rowCells(5, row, [
    ["D", "Πηγή boiler-gas"],
    ["E", "ΦΥΣΙΚΟ ΑΕΡΙΟ"],
    ["G", 1000],
    ["H", 100000],
    ["I", 0],
    ["J", 1000],
  ]);

const GAS_NOTE = "Πηγή boiler-gas: NCV (TJ/Nm³) Πιστοποιητικό ΔΕΣΦΑ 2025";
const LOW = { mode: "qualitative", level: "low", evidence: "Τεκμηρίωση φορέα", confirmed: true };

/**
 * @typedef {object} Draft
 * @property {string} name
 * @property {19 | 20} article
 * @property {() => Record<string, any>} input
 * @property {Expected[]} expected
 * @property {Recalculated[]} recalculated formula cells and the result they must reach
 */

/** @type {Draft[]} */
const DRAFTS = [
  {
    name: "stationary",
    article: 20,
    input: () => a20Input([SOURCES.gas(), SOURCES.oil()]),
    expected: [
      ...gasRow(30),
      ...rowCells(5, 31, [
        ["D", "Πηγή boiler-oil"],
        ["E", "ΠΕΤΡΕΛΑΙΟ DIESEL"],
        ["G", 2],
        ["H", 10],
        ["I", 1],
        ["J", 3],
      ]),
      [5, "E40", GAS_NOTE, "s"],
      ...fuelRow(35, [0, 0.0000343, 56.1, 1, 0.1], "Άλλο"),
      ...fuelRow(33, [0, 0.0428, 74.1, 3, 0.6]),
    ],
    recalculated: [
      [5, "K30", (results) => results[0].co2Tonnes],
      [5, "K31", (results) => results[1].co2Tonnes],
    ],
  },
  {
    name: "mobile",
    article: 20,
    input: () => a20Input([SOURCES.car()]),
    expected: [
      ...rowCells(6, 15, [
        ["D", "ΙΚΧ ΥΖΒ-1234"],
        ["E", "Επιβατικό"],
        ["F", "ΠΕΤΡΕΛΑΙΟ KΙΝΗΣΗΣ"],
        ["H", 0.84],
        ["I", 10000],
        ["J", 25000],
      ]),
      ...fuelRow(47, [0, 0.043, 74.1, 3.9, 3.9]),
    ],
    recalculated: [],
  },
  {
    name: "process",
    article: 20,
    input: () => a20Input([SOURCES.process()]),
    expected: [
      ...rowCells(7, 26, [
        ["D", "Πηγή kiln"],
        ["E", "Παραγωγή κλίνκερ"],
        ["F", "ΠΑΡΑΓΩΓΗ"],
        ["G", 10],
        ["H", 5],
        ["I", 100],
        ["J", 15],
        ["L", 0.5],
        ["N", 2],
        ["P", 1],
        ["R", 0.002],
        ["T", 0],
        ["V", 0.01],
        ["X", 0],
      ]),
      [7, "E35", `Πηγή kiln: ${FACTOR_SOURCE}`, "s"],
      [4, "D17", 14800, "n"],
    ],
    recalculated: [],
  },
  {
    name: "refrigerant",
    article: 20,
    input: () => a20Input([SOURCES.refrigerant()]),
    expected: refrigerantRows(11),
    recalculated: [
      [8, "H11", (results) => results[0].hfcCo2e],
      [8, "L12", (results) => results[0].sf6Co2e],
    ],
  },
  {
    name: "municipal-wastewater",
    article: 20,
    input: () => a20Input([SOURCES.municipal()]),
    expected: rowCells(8, 30, [
      ["D", "Πηγή town-plant"],
      ["E", "Μονάδα Eνεργού Iλύος"],
      ["F", 100],
      ["H", 10],
      ["I", 0],
      ["L", 10],
      ["M", 4],
    ]),
    recalculated: [],
  },
  {
    name: "industrial-wastewater",
    article: 20,
    input: () => a20Input([SOURCES.industrial()]),
    expected: rowCells(8, 46, [
      ["D", "Πηγή dairy-plant"],
      ["E", "Αναερόβιος Αντιδραστήρας"],
      ["F", "Γαλακτοκομικά προϊόντα"],
      ["G", 1200.5],
      ["H", 50],
      ["J", 10],
      ["K", 1],
      ["I", 100000],
    ]),
    recalculated: [],
  },
  {
    name: "landfill",
    article: 20,
    input: () => a20Input([SOURCES.landfill()]),
    expected: landfillRow(64),
    recalculated: [],
  },
  {
    name: "biological-treatment",
    article: 20,
    input: () => a20Input([SOURCES.biological()]),
    expected: rowCells(8, 81, [
      ["D", "Πηγή compost"],
      ["E", "Κομποστοποίηση"],
      ["F", 200],
      ["G", 0.3],
      ["H", 4],
    ]),
    recalculated: [],
  },
  {
    name: "livestock",
    article: 20,
    input: () => a20Input([SOURCES.livestock()]),
    expected: livestockRow(97),
    recalculated: [],
  },
  {
    name: "land-use",
    article: 20,
    input: () => a20Input([SOURCES.landUse()]),
    expected: rowCells(9, 12, [
      ["D", "Πηγή grove"],
      ["E", 3],
    ]),
    recalculated: [[9, "F12", (results) => results[0].signedLandUseCo2Tonnes]],
  },
  {
    name: "electricity",
    article: 20,
    input: () => a20Input([SOURCES.electricity()]),
    expected: [...METER_ROW, ...electricityRows(135)],
    recalculated: [[10, "J11", (results) => results[0].co2Tonnes]],
  },
  {
    name: "other-energy",
    article: 20,
    input: () => a20Input([SOURCES.steam()]),
    expected: [
      ...rowCells(11, 11, [
        ["D", "Πηγή steam"],
        ["E", "Ατμός"],
        ["F", 2000],
        ["G", 200],
        ["I", 0.01],
        ["K", 0.001],
      ]),
      [11, "E20", `Πηγή steam: ${FACTOR_SOURCE}`, "s"],
    ],
    recalculated: [],
  },
  {
    name: "summary-and-progress",
    article: 20,
    input: () =>
      a20Input(
        [
          {
            ...SOURCES.electricity(),
            uncertainty: {
              mode: "quantitative",
              pct: 12.5,
              evidence: "Ακρίβεια μετρητή",
              confirmed: true,
            },
          },
        ],
        (input) => {
          input.adjustments = [
            {
              id: "adj-1",
              claimId: "CCS-2025-01",
              kind: "storage",
              amount: 0.1,
              unit: "t CO2e",
              year: 2025,
              evidence: "Πιστοποιητικό αποθήκευσης",
              confirmed: true,
              noDoubleCount: true,
              gas: "co2",
              uncertainty: {
                mode: "qualitative",
                level: "medium",
                evidence: "Εκτίμηση φορέα",
                confirmed: true,
              },
            },
            {
              id: "adj-2",
              claimId: "REM-7",
              kind: "removal",
              amount: 0.05,
              unit: "t CO2e",
              year: 2025,
              evidence: "Δάσωση",
              confirmed: true,
              noDoubleCount: true,
              gas: "ch4",
              uncertainty: null,
            },
          ];
          input.progress = {
            baselineYear: 2022,
            baselineNet: 1.5,
            baselineEvidence: "Απογραφή 2022",
            currentEvidence: "Απογραφή 2025",
            target: { pct: 40, year: 2030, evidence: "Απόφαση ΔΣ" },
            comparable: true,
          };
        },
      ),
    expected: [
      ...METER_ROW,
      ...electricityRows(135),
      [
        12,
        "E33",
        "Αβεβαιότητα καταγεγραμμένων πηγών: 12,5% (σταθμισμένος δείκτης)· τεκμηρίωση ανά πηγή: Πηγή meter-1: Ακρίβεια μετρητή . Τα πεδία αβεβαιότητας του αρχικού υποδείγματος παραμένουν ανέπαφα.",
        "s",
      ],
      [12, "H37", 0.05, "n"],
      [12, "E37", "REM-7 | 0.05 t CO2e | ch4 | Δάσωση", "s"],
      [12, "G40", 0.1, "n"],
      [12, "O40", "Μέτρια", "s"],
      [
        12,
        "E40",
        "CCS-2025-01 | 0.1 t CO2e | co2 | Πιστοποιητικό αποθήκευσης | Αβεβαιότητα: Εκτίμηση φορέα",
        "s",
      ],
      [2, "I15", 2022, "n"],
      [2, "H17", 1.5, "n"],
      [2, "H18", 0.4, "n"],
      [
        2,
        "H24",
        `${WARNING}\nΒάση 2022: Απογραφή 2022 | Αναφορά: Απογραφή 2025 | Εθελοντικός στόχος 40% έως 2030: Απόφαση ΔΣ`,
        "s",
      ],
    ],
    recalculated: [[12, "R40", () => 0.1]],
  },
  {
    name: "article-19",
    article: 19,
    input: () =>
      a19Input(
        [
          SOURCES.gas(),
          { ...SOURCES.refrigerant(), uncertainty: LOW },
          { ...SOURCES.landfill(), uncertainty: LOW },
          { ...SOURCES.livestock(), uncertainty: LOW },
          SOURCES.landUse(),
          SOURCES.electricity(),
        ],
        (input) => {
          input.progress = {
            baselineNet: 500,
            baselineQuantity: 1000,
            currentQuantity: 1100,
            baselineEvidence: "Απογραφή 2019",
            currentEvidence: "Απογραφή 2025",
            comparable: true,
            recalculated: false,
          };
          const adjustment = {
            year: 2025,
            confirmed: true,
            noDoubleCount: true,
            uncertainty: null,
          };
          input.adjustments = [
            {
              ...adjustment,
              id: "cr",
              claimId: "CR-1",
              kind: "carbon-credit",
              amount: 1,
              unit: "t CO2e",
              gas: "co2",
              evidence: "Μητρώο",
            },
            {
              ...adjustment,
              id: "go",
              claimId: "GO-1",
              kind: "energy-certificate",
              amount: 0.5,
              unit: "MWh",
              evidence: "Εγγυήσεις προέλευσης",
            },
          ];
        },
      ),
    expected: [
      [2, "I8", 2025, "n"],
      [2, "H36", "Δοκιμαστική Α.Ε.", "s"],
      [2, "H37", "099999999", "s"],
      [2, "H38", "9η Ομάδα: Βιομηχανικές δραστηριότητες και συναφείς εγκαταστάσεις", "s"],
      [2, "K38", "24", "s"],
      [2, "H39", "35.11", "s"],
      [2, "H45", "Λεωφ. Συγγρού 1, Αθήνα", "s"],
      [2, "J22", "Τόνοι (tn) παραγόμενων προϊόντων", "s"],
      [2, "I20", "ΟΧΙ", "s"],
      [2, "H21", 500, "n"],
      [2, "H22", 1000, "n"],
      [
        2,
        "B75",
        [
          WARNING,
          "ΑΕΠΟ (αναγνωριστικό καταχώρισης): ΑΕΠΟ 1234/2020",
          "Τεκμηρίωση υπαγωγής: ΑΕΠΟ και απόφαση υπαγωγής",
          "Τεκμηρίωση βάσης 2019: Απογραφή 2019",
          "Τεκμηρίωση έτους αναφοράς: Απογραφή 2025",
          "Οι προσαρμογές, εφόσον καταχωρίστηκαν, εμφανίζονται στη σύνοψη. Εκκρεμούν διαδικασίες, στοιχεία επαληθευτή και πλήρη στοιχεία ταυτοποίησης.",
        ].join("\n"),
        "s",
      ],
      [4, "D21", 2025, "n"],
      ...fuelRow(34, [0, 0.0000343, 56.1, 1, 0.1], "Άλλο"),
      ...electricityRows(132),
      ...gasRow(15),
      [5, "E25", GAS_NOTE, "s"],
      ...refrigerantRows(12),
      [8, "Q12", "Χαμηλή", "s"],
      [8, "Q13", "Χαμηλή", "s"],
      ...landfillRow(63),
      [8, "Q63", "Χαμηλή", "s"],
      ...livestockRow(95),
      [8, "N95", "Χαμηλή", "s"],
      ...rowCells(9, 12, [
        ["D", "Πηγή grove"],
        ["E", 3],
      ]),
      ...METER_ROW,
      [12, "I16", 1100, "n"],
      [12, "G47", 1, "n"],
      [12, "E47", "CR-1 | 1 t CO2e | co2 | Μητρώο", "s"],
      [12, "G48", 0.5, "n"],
      [12, "E48", "GO-1 | 0.5 MWh | Εγγυήσεις προέλευσης", "s"],
    ],
    recalculated: [
      [5, "K15", (results) => results[0].co2Tonnes],
      [8, "H12", (results) => results[1].hfcCo2e],
      [8, "L13", (results) => results[1].sf6Co2e],
      [9, "F12", (results) => results[4].signedLandUseCo2Tonnes],
      [10, "J11", (results) => results[5].co2Tonnes],
    ],
  },
];

/**
 * The draft's cells over the fixed cells of its workbook, keyed by sheet and reference.
 * @param {Draft} draft
 * @returns {Map<string, Expected>}
 */
function expectedCells(draft) {
  const own = new Map(draft.expected.map((cell) => [`${cell[0]}!${cell[1]}`, cell]));
  assert.equal(own.size, draft.expected.length, `${draft.name}: expected cells are unique`);
  const fixed = draft.article === 20 ? A20_FIXED : [];
  return new Map([...fixed.map((cell) => [`${cell[0]}!${cell[1]}`, cell]), ...own]);
}

/** @param {unknown} a @param {unknown} b the close rule of the export */
const close = (a, b) =>
  typeof a === "number" &&
  typeof b === "number" &&
  Math.abs(a - b) <= 1e-8 * Math.max(1, Math.abs(a), Math.abs(b));

/** @type {string} */
let dir;
/** @type {Map<string, Record<string, any>[]>} results of each draft */
const results = new Map();

before(async () => {
  dir = mkdtempSync(path.join(tmpdir(), "ekn-readers-"));
  writeFileSync(path.join(dir, "template-20.xlsm"), buildA20Workbook());
  writeFileSync(path.join(dir, "template-19.xlsm"), buildA19Workbook());
  for (const draft of DRAFTS) {
    const input = draft.input();
    results.set(
      draft.name,
      input.rows.map((/** @type {any} */ item) => item.result),
    );
    const template = draft.article === 19 ? buildA19Workbook() : buildA20Workbook();
    const map =
      draft.article === 19 ? a19InventoryPreviewData(input) : a20InventoryPreviewData(input);
    const out = await patchPinnedTemplate(template, map, await sha256Hex(template));
    writeFileSync(path.join(dir, `${draft.name}.xlsm`), out);
  }
});

after(() => rmSync(dir, { recursive: true, force: true }));

const DUMP = String.raw`
import datetime, json, sys
import openpyxl
out = {}
for path in sys.argv[1:]:
    wb = openpyxl.load_workbook(path, keep_vba=True)
    sheets = {}
    for index, ws in enumerate(wb.worksheets, start=1):
        cells = {}
        for row in ws.iter_rows():
            for cell in row:
                value = cell.value
                if isinstance(value, datetime.datetime):
                    value = value.isoformat()
                cells[cell.coordinate] = [cell.data_type, value, cell.number_format]
        sheets[index] = {"cells": cells, "merged": [str(r) for r in ws.merged_cells.ranges], "protected": ws.protection.sheet}
    out[path] = sheets
print(json.dumps(out))
`;

describe("workbook mappings read back", () => {
  test("openpyxl: written cells hold their values and types, all other cells the template's", () => {
    const files = ["template-20", "template-19", ...DRAFTS.map((draft) => draft.name)].map((name) =>
      path.join(dir, `${name}.xlsm`),
    );
    const run = spawnSync("/usr/bin/python3", ["-c", DUMP, ...files], {
      encoding: "utf8",
      maxBuffer: 256 * 1024 * 1024,
    });
    assert.equal(run.status, 0, run.stderr);
    const dumped = JSON.parse(run.stdout);
    for (const draft of DRAFTS) {
      const template = dumped[path.join(dir, `template-${draft.article}.xlsm`)];
      const patched = dumped[path.join(dir, `${draft.name}.xlsm`)];
      assert.deepEqual(Object.keys(patched), Object.keys(template), `${draft.name}: sheets`);
      const expected = expectedCells(draft);
      for (const sheet of Object.keys(template)) {
        const before = template[sheet];
        const now = patched[sheet];
        assert.deepEqual(now.merged, before.merged, `${draft.name} sheet ${sheet}: merged`);
        assert.equal(now.protected, true, `${draft.name} sheet ${sheet}: protection`);
        assert.deepEqual(Object.keys(now.cells).sort(), Object.keys(before.cells).sort());
        for (const [reference, [type, value, format]] of Object.entries(now.cells)) {
          const where = `${draft.name} sheet ${sheet}!${reference}`;
          const cell = expected.get(`${sheet}!${reference}`);
          if (!cell) {
            assert.deepEqual([type, value, format], before.cells[reference], `${where} unchanged`);
            continue;
          }
          expected.delete(`${sheet}!${reference}`);
          assert.equal(type, cell[3], `${where} type`);
          assert.equal(format, before.cells[reference][2], `${where} keeps its format`);
          if (typeof cell[2] === "number")
            assert.ok(close(value, cell[2]), `${where}: ${value} ≠ ${cell[2]}`);
          else assert.equal(value, cell[2], where);
        }
      }
      assert.deepEqual([...expected.keys()], [], `${draft.name}: every expected cell exists`);
    }
  });

  test("LibreOffice shows the written values and recalculates the formulas to the results", () => {
    const profile = path.join(dir, "profile");
    mkdirSync(path.join(profile, "user"), { recursive: true });
    // Without this the cached formula results of the file would be shown, not recalculated ones.
    writeFileSync(
      path.join(profile, "user", "registrymodifications.xcu"),
      '<?xml version="1.0" encoding="UTF-8"?>\n<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">' +
        '<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="OOXMLRecalcMode" oor:op="fuse"><value>0</value></prop></item></oor:items>\n',
    );
    const out = path.join(dir, "csv");
    const run = spawnSync(
      "soffice",
      [
        `-env:UserInstallation=file://${profile}`,
        "--headless",
        "--convert-to",
        "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1",
        "--outdir",
        out,
        ...DRAFTS.map((draft) => path.join(dir, `${draft.name}.xlsm`)),
      ],
      { encoding: "utf8", timeout: 240_000 },
    );
    assert.equal(run.status, 0, run.stderr);
    for (const draft of DRAFTS) {
      /** @type {Map<number, string[][]>} */
      const sheets = new Map();
      const shown = (/** @type {number} */ sheet, /** @type {string} */ reference) => {
        if (!sheets.has(sheet)) {
          const file = path.join(out, `${draft.name}-${SHEET_NAMES[sheet - 1]}.csv`);
          sheets.set(sheet, parseCsv(readFileSync(file, "utf8")));
        }
        const [, column, row] = /** @type {RegExpExecArray} */ (/^([A-Z]+)(\d+)$/.exec(reference));
        const index = [...column].reduce((sum, letter) => sum * 26 + letter.charCodeAt(0) - 64, 0);
        return sheets.get(sheet)?.[Number(row) - 1]?.[index - 1] ?? "";
      };
      for (const [sheet, reference, value, type] of expectedCells(draft).values()) {
        const text = shown(sheet, reference);
        const where = `${draft.name} sheet ${sheet}!${reference}`;
        if (type === "d") {
          const [year, month, day] = String(value).slice(0, 10).split("-");
          assert.equal(text, `${month}/${day}/${year}`, where);
        } else if (type === "n") {
          const number = text.endsWith("%") ? Number(text.slice(0, -1)) / 100 : Number(text);
          assert.ok(close(number, value), `${where}: shows ${text}, expected ${value}`);
        } else {
          assert.equal(text, value, where);
        }
      }
      const draftResults = /** @type {Record<string, any>[]} */ (results.get(draft.name));
      for (const [sheet, reference, result] of draft.recalculated) {
        const text = shown(sheet, reference);
        assert.ok(
          close(Number(text), result(draftResults)),
          `${draft.name} sheet ${sheet}!${reference}: recalculated ${text}, result ${result(draftResults)}`,
        );
      }
    }
  });
});

/**
 * Rows of a CSV text: comma separated, double quotes around fields with commas, quotes or
 * line breaks, doubled quotes inside.
 * @param {string} text
 * @returns {string[][]}
 */
function parseCsv(text) {
  /** @type {string[][]} */
  const rows = [];
  let row = [];
  let field = "";
  let quoted = false;
  for (let at = 0; at < text.length; at++) {
    const char = text[at];
    if (quoted) {
      if (char === '"' && text[at + 1] === '"') {
        field += '"';
        at++;
      } else if (char === '"') {
        quoted = false;
      } else {
        field += char;
      }
    } else if (char === '"') {
      quoted = true;
    } else if (char === ",") {
      row.push(field);
      field = "";
    } else if (char === "\n") {
      row.push(field);
      rows.push(row);
      row = [];
      field = "";
    } else if (char !== "\r") {
      field += char;
    }
  }
  if (field !== "" || row.length > 0) rows.push([...row, field]);
  return rows;
}
