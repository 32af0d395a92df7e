// Synthetic stand-ins for the official Article 20 v2.2 and Article 19 v1.3 workbooks: sheets 1–12
// with exactly the input cells that the workbook mappings target, each in the form the official
// file has (blank self-closing number, percent, date or text cells; constants; shared strings at
// their indices), beside formula cells, merged ranges and sheet protection. The layouts are
// transcribed from the workbook descriptions, independently of the mapping code, so a mapping
// that aims at a wrong cell fails against them.
import { buildXlsm, noiseBytes, worksheetXml } from "./xlsm-fixture.mjs";

const MAIN_NS = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const REL_NS = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const XML_HEAD = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n';
const SHARED_STRING_COUNT = 633;

/** Style indices of the fixture's style sheet. */
const STYLE = { general: 0, percent: 2, date: 3, input: 4 };

export const SHEET_NAMES = Object.freeze([
  "S01_Intro",
  "S02_Identification",
  "S03_Info",
  "S04_Parameters",
  "S05_Stationary",
  "S06_Mobile",
  "S07_Process",
  "S08_Fugitive",
  "S09_LandUse",
  "S10_Electricity",
  "S11_OtherEnergy",
  "S12_Summary",
]);

/**
 * A cell of a layout: "n" blank number or text input, "p" blank percent, "d" blank date,
 * { constant } a plain number constant, { shared } a shared-string constant, { formula }.
 * @typedef {"n" | "p" | "d" | { constant: string } | { shared: number } | { formula: string }} CellForm
 * @typedef {Map<number, Map<string, CellForm>>} SheetLayout row → column → form
 * @typedef {Map<number, SheetLayout>} WorkbookLayout sheet number → layout
 */

/** @param {WorkbookLayout} layout @param {number} sheet @param {string} reference @param {CellForm} form */
function put(layout, sheet, reference, form) {
  const [, column, row] = /** @type {RegExpExecArray} */ (/^([A-Z]+)(\d+)$/.exec(reference));
  let rows = layout.get(sheet);
  if (!rows) layout.set(sheet, (rows = new Map()));
  let cells = rows.get(Number(row));
  if (!cells) rows.set(Number(row), (cells = new Map()));
  cells.set(column, form);
}

/**
 * @param {WorkbookLayout} layout
 * @param {number} sheet
 * @param {number[]} rows
 * @param {Record<string, CellForm | ((row: number) => CellForm)>} columns
 */
function table(layout, sheet, rows, columns) {
  for (const row of rows)
    for (const [column, form] of Object.entries(columns))
      put(layout, sheet, `${column}${row}`, typeof form === "function" ? form(row) : form);
}

/** @param {number} from @param {number} count */
const range = (from, count = 5) => Array.from({ length: count }, (_, i) => from + i);

/** Column letters → index and back. */
const columnIndex = (/** @type {string} */ column) =>
  [...column].reduce((sum, letter) => sum * 26 + letter.charCodeAt(0) - 64, 0);

const PARAMETERS = "'S04_Parameters'";

/**
 * Fuel parameter rows: row, old shared-string indices of F, I, L, O, old constant of D.
 * @type {[number, number[], string][]}
 */
const A20_FUEL_ROWS = [
  [30, [132, 132, 132, 132], "1"],
  [31, [133, 133, 132, 132], "0"],
  [32, [133, 133, 132, 132], "0"],
  [33, [133, 133, 132, 132], "0"],
  [34, [133, 133, 132, 132], "0"],
  [35, [134, 133, 132, 132], "0"],
  [46, [133, 133, 133, 133], "0"],
  [47, [133, 133, 133, 133], "0"],
  [48, [133, 133, 133, 133], "0"],
  [49, [132, 133, 133, 133], "0"],
  [58, [133, 133, 132, 132], "0"],
  [59, [133, 133, 132, 132], "0"],
  [60, [133, 133, 132, 132], "0"],
  [61, [132, 133, 132, 132], "0"],
  [71, [133, 133, 132, 132], "0"],
  [72, [133, 133, 132, 132], "0"],
  [73, [133, 133, 132, 132], "0"],
];

/** Stationary fuel labels in the parameter rows' column C, for the synthetic lookups. */
const STATIONARY_LABELS = [
  "ΒΙΟΜΑΖΑ",
  "ΜΑΖΟΥΤ",
  "ΠΕΤΚΟΚ",
  "ΠΕΤΡΕΛΑΙΟ DIESEL",
  "ΥΓΡΑΕΡΙΟ",
  "ΦΥΣΙΚΟ ΑΕΡΙΟ",
];
const LABEL_INDEX = 140;

/**
 * The parameter sheet: GWP cells, fuel rows with their constants, electricity rows.
 * @param {WorkbookLayout} layout
 * @param {{ gwp: [string, string], gwpYear: string, fuelShift: number, indexShift: number, electricity: number }} at
 */
function parameterSheet(layout, { gwp, gwpYear, fuelShift, indexShift, electricity }) {
  for (const reference of gwp) put(layout, 4, reference, "n");
  put(layout, 4, gwpYear, { constant: "2024" });
  for (const [a20Row, [f, i, l, o], biogenic] of A20_FUEL_ROWS) {
    const row = a20Row - fuelShift;
    /** @type {Record<string, CellForm>} */
    const cells = {
      D: { constant: biogenic },
      E: "n",
      F: { shared: f - indexShift },
      G: "n",
      H: "n",
      I: { shared: i - indexShift },
      J: "n",
      K: "n",
      L: { shared: l - indexShift },
      M: "n",
      N: "n",
      O: { shared: o - indexShift },
      P: "n",
    };
    table(layout, 4, [row], cells);
  }
  range(30 - fuelShift, 6).forEach((row, index) =>
    put(layout, 4, `C${row}`, { shared: LABEL_INDEX + index }),
  );
  table(layout, 4, range(electricity, 3), { D: "n", E: "n", F: "n" });
}

/**
 * @param {number} first first stationary parameter row
 * @returns {(row: number) => CellForm} CO2 of the stock balance: consumption × NCV × CO2 × fossil share
 */
const stationaryCo2 = (first) => (row) => {
  const lookup = `${PARAMETERS}!$C$${first}:$P$${first + 5}`;
  const find = (/** @type {number} */ column) => `VLOOKUP(E${row},${lookup},${column},FALSE)`;
  return {
    formula: `IF(E${row}="","",(G${row}+H${row}-I${row}-J${row})*${find(3)}*${find(6)}*(1-${find(2)}))`,
  };
};

/** @param {number} electricityRow @returns {(row: number) => CellForm} t CO2 of a meter period */
const meterCo2 = (electricityRow) => (row) => ({
  formula: `IF(I${row}="","",(I${row}-G${row})*${PARAMETERS}!$D$${electricityRow}/1000000)`,
});

/** @type {(column: string) => (row: number) => CellForm} refrigerant CO2e: kg × GWP / 1000 */
const refrigerantCo2e = (gwpColumn) => (row) => ({ formula: `F${row}*${gwpColumn}${row}/1000` });

/** @type {(row: number) => CellForm} */
const landUseCo2 = (row) => ({ formula: `-44/12*E${row}` });

/**
 * Category sheets 5–11 with the row offsets of one workbook.
 * @param {WorkbookLayout} layout
 * @param {Record<string, any>} at
 */
function categorySheets(layout, at) {
  const fuelInputs = { D: "n", E: "n", G: "n", H: "n", I: "n", J: "n", V: "p", W: "n" };
  for (const start of at.stationary)
    table(layout, 5, range(start), { ...fuelInputs, K: stationaryCo2(at.fuelFirst) });
  for (const reference of at.stationaryNotes) put(layout, 5, reference, "n");

  for (const start of [15, 32, 49])
    table(layout, 6, range(start), {
      D: "n",
      E: "n",
      F: "n",
      H: "n",
      I: "n",
      J: "n",
      V: "p",
      W: "n",
    });

  /** @type {Record<string, CellForm>} */
  const processInputs = { AA: "p", AB: "n" };
  for (const column of "DEFGHIJLNPRTVX") processInputs[column] = "n";
  for (const start of at.process) table(layout, 7, range(start), processInputs);
  for (const reference of at.processNotes) put(layout, 7, reference, "n");

  table(layout, 8, range(at.refrigerant), {
    D: "n",
    E: "n",
    F: "n",
    G: "n",
    I: "n",
    K: "n",
    M: "n",
    P: "p",
    Q: "n",
    H: refrigerantCo2e("G"),
    J: refrigerantCo2e("I"),
    L: refrigerantCo2e("K"),
    N: refrigerantCo2e("M"),
  });
  table(layout, 8, range(30), {
    D: "n",
    E: "n",
    F: "n",
    H: "n",
    I: "n",
    L: "n",
    M: "n",
    R: "p",
    S: "n",
  });
  /** @type {Record<string, CellForm>} */
  const industrial = { T: "p", U: "n" };
  for (const column of "DEFGHIJKNO") industrial[column] = "n";
  table(layout, 8, range(46), industrial);
  /** @type {Record<string, CellForm>} */
  const landfill = { P: "p", Q: "n" };
  for (const column of "DEFGHIJKLM") landfill[column] = "n";
  table(layout, 8, range(at.landfill), landfill);
  table(layout, 8, range(at.biological), {
    D: "n",
    E: "n",
    F: "n",
    G: "n",
    H: "n",
    M: "p",
    N: "n",
  });
  table(layout, 8, range(at.livestock), {
    D: "n",
    E: "n",
    F: "n",
    G: "n",
    I: "n",
    J: "n",
    M: "p",
    N: "n",
  });

  table(layout, 9, range(12), { D: "n", E: "n", G: "p", H: "n", F: landUseCo2 });
  table(layout, 10, range(11), {
    D: "n",
    E: "n",
    F: "d",
    G: "n",
    H: "d",
    I: "n",
    J: meterCo2(at.electricity),
  });
  put(layout, 10, "E20", "n");
  table(layout, 11, range(11), { D: "n", E: "n", F: "n", G: "n", I: "n", K: "n" });
  put(layout, 11, "E20", "n");
}

/**
 * Summary rows of adjustments: note, gas columns, uncertainty, and a formula total beside them.
 * @param {WorkbookLayout} layout
 * @param {number} row
 * @param {string[]} gasColumns
 * @param {[string, string]} uncertainty
 * @param {CellForm} qualitative
 */
function adjustmentRow(layout, row, gasColumns, [numeric, level], qualitative) {
  put(layout, 12, `E${row}`, "n");
  for (const column of gasColumns) put(layout, 12, `${column}${row}`, "n");
  put(layout, 12, `${numeric}${row}`, "p");
  put(layout, 12, `${level}${row}`, qualitative);
  put(layout, 12, `R${row}`, { formula: `SUM(G${row}:${gasColumns.at(-1)}${row})` });
}

/** @returns {WorkbookLayout} the Article 20 v2.2 input cells */
export function a20Layout() {
  /** @type {WorkbookLayout} */
  const layout = new Map();
  for (const reference of ["I9", "H31", "H32", "H33", "H24", "H35", "H40", "I15", "H17"])
    put(layout, 2, reference, "n");
  put(layout, 2, "H18", "p");
  parameterSheet(layout, {
    gwp: ["D17", "D18"],
    gwpYear: "D23",
    fuelShift: 0,
    indexShift: 0,
    electricity: 135,
  });
  categorySheets(layout, {
    fuelFirst: 30,
    stationary: [13, 30],
    stationaryNotes: ["E22", "E40"],
    process: [12, 26],
    processNotes: ["E21", "E35"],
    refrigerant: 11,
    landfill: 64,
    biological: 81,
    livestock: 97,
    electricity: 135,
  });
  put(layout, 12, "E33", "n");
  put(layout, 12, "E34", "n");
  const gases = ["G", "H", "I", "J", "K", "L", "M"];
  adjustmentRow(layout, 37, gases, ["N", "O"], "n");
  adjustmentRow(layout, 40, gases, ["N", "O"], { shared: 426 });
  return layout;
}

/** @returns {WorkbookLayout} the Article 19 v1.3 input cells */
export function a19Layout() {
  /** @type {WorkbookLayout} */
  const layout = new Map();
  for (const reference of ["I8", "H36", "H37", "K38", "H39", "H45", "B75", "H21", "H22"])
    put(layout, 2, reference, "n");
  put(layout, 2, "H38", { shared: 535 });
  put(layout, 2, "J22", { shared: 632 });
  put(layout, 2, "I20", { shared: 556 });
  put(layout, 2, "I15", { constant: "2019" });
  parameterSheet(layout, {
    gwp: ["D15", "D16"],
    gwpYear: "D21",
    fuelShift: 1,
    indexShift: 22,
    electricity: 132,
  });
  categorySheets(layout, {
    fuelFirst: 29,
    stationary: [15],
    stationaryNotes: ["E25"],
    process: [12],
    processNotes: ["E21"],
    refrigerant: 12,
    landfill: 63,
    biological: 79,
    livestock: 95,
    electricity: 132,
  });
  for (const reference of ["I16", "E38", "E34", "E35"]) put(layout, 12, reference, "n");
  const gases = ["G", "I", "J", "K", "L", "M", "N"];
  adjustmentRow(layout, 41, gases, ["O", "P"], "n");
  adjustmentRow(layout, 44, gases, ["O", "P"], { shared: 370 });
  for (const row of [47, 48]) {
    put(layout, 12, `E${row}`, "n");
    put(layout, 12, `G${row}`, "n");
  }
  return layout;
}

/** @param {number} index @returns {string} the shared string at `index` */
function sharedString(index, article) {
  const sources = article === 19 ? 110 : 132;
  if (index === sources) return "—";
  if (index === sources + 1) return "Έγγραφο ΥΠΕΝ";
  if (index === sources + 2) return "Άλλο";
  if (index >= LABEL_INDEX && index < LABEL_INDEX + STATIONARY_LABELS.length)
    return STATIONARY_LABELS[index - LABEL_INDEX];
  const placeholders = {
    370: "Επιλογή",
    426: "Επιλογή",
    535: "Επιλέξτε ομάδα",
    556: "ΟΧΙ",
    632: "Επιλέξτε μονάδα",
  };
  return placeholders[/** @type {keyof typeof placeholders} */ (index)] ?? `Κείμενο ${index}`;
}

/** @param {CellForm} form @param {string} reference */
function cellXml(form, reference) {
  if (form === "n") return `<c r="${reference}" s="${STYLE.input}"/>`;
  if (form === "p") return `<c r="${reference}" s="${STYLE.percent}"/>`;
  if (form === "d") return `<c r="${reference}" s="${STYLE.date}"/>`;
  if ("constant" in form)
    return `<c r="${reference}" s="${STYLE.input}"><v>${form.constant}</v></c>`;
  if ("shared" in form)
    return `<c r="${reference}" s="${STYLE.input}" t="s"><v>${form.shared}</v></c>`;
  const formula = form.formula.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
  return `<c r="${reference}" s="${STYLE.general}"><f>${formula}</f><v>0</v></c>`;
}

/**
 * One worksheet: a title in A1, the layout's cells, optional extra rows after them, a merged
 * range over the title and sheet protection.
 * @param {SheetLayout | undefined} rows
 * @param {number} sheet
 * @param {string} [extraRows]
 */
function sheetXml(rows, sheet, extraRows = "") {
  const all = new Map(rows ?? []);
  const title = new Map(all.get(1) ?? []);
  title.set("A", { shared: sheet });
  all.set(1, title);
  const body = [...all.keys()]
    .sort((a, b) => a - b)
    .map((row) => {
      const cells = /** @type {Map<string, CellForm>} */ (all.get(row));
      const xml = [...cells.keys()]
        .sort((a, b) => columnIndex(a) - columnIndex(b))
        .map((column) => cellXml(/** @type {CellForm} */ (cells.get(column)), `${column}${row}`))
        .join("");
      return `<row r="${row}">${xml}</row>`;
    })
    .join("");
  return worksheetXml(
    body + extraRows,
    '<sheetProtection sheet="1" objects="1" scenarios="1"/><mergeCells count="1"><mergeCell ref="A1:C1"/></mergeCells>',
  );
}

/** @param {19 | 20} article */
function packageParts(article) {
  const sheets = SHEET_NAMES.map(
    (name, index) => `<sheet name="${name}" sheetId="${index + 1}" r:id="rId${index + 1}"/>`,
  ).join("");
  const workbook =
    `${XML_HEAD}<workbook xmlns="${MAIN_NS}" xmlns:r="${REL_NS}"><workbookPr codeName="ThisWorkbook"/>` +
    `<bookViews><workbookView/></bookViews><sheets>${sheets}</sheets>` +
    `<definedNames><definedName name="ReportingYear">'S02_Identification'!$I$${article === 19 ? 8 : 9}</definedName></definedNames>` +
    '<calcPr calcId="191028"/></workbook>';
  const relationships =
    `${XML_HEAD}<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">` +
    SHEET_NAMES.map(
      (_, index) =>
        `<Relationship Id="rId${index + 1}" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet${index + 1}.xml"/>`,
    ).join("") +
    '<Relationship Id="rId13" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>' +
    '<Relationship Id="rId14" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>' +
    "</Relationships>";
  const contentTypes =
    `${XML_HEAD}<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">` +
    '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>' +
    '<Default Extension="xml" ContentType="application/xml"/>' +
    '<Default Extension="bin" ContentType="application/octet-stream"/>' +
    '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.ms-excel.sheet.macroEnabled.main+xml"/>' +
    SHEET_NAMES.map(
      (_, index) =>
        `<Override PartName="/xl/worksheets/sheet${index + 1}.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>`,
    ).join("") +
    '<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>' +
    '<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>' +
    "</Types>";
  const strings = Array.from({ length: SHARED_STRING_COUNT }, (_, index) =>
    sharedString(index, article),
  );
  const sharedStrings =
    `${XML_HEAD}<sst xmlns="${MAIN_NS}" count="${strings.length}" uniqueCount="${strings.length}">` +
    strings.map((text) => `<si><t>${text}</t></si>`).join("") +
    "</sst>";
  return { workbook, relationships, contentTypes, sharedStrings };
}

/** Sheets that the mappings write into, per workbook. */
export const MAPPED_SHEETS = Object.freeze([2, 4, 5, 6, 7, 8, 9, 10, 11, 12]);

/**
 * A synthetic workbook of one article.
 * @param {19 | 20} article
 * @param {{ extraRows?: (sheet: number) => string, padding?: number }} [options] formula rows
 *   appended to sheets, and incompressible padding bytes
 * @returns {Uint8Array}
 */
export function buildEknWorkbook(article, { extraRows, padding = 600 } = {}) {
  const layout = article === 19 ? a19Layout() : a20Layout();
  const { workbook, relationships, contentTypes, sharedStrings } = packageParts(article);
  /** @type {Record<string, string | Uint8Array | null>} */
  const parts = {
    "[Content_Types].xml": contentTypes,
    "xl/workbook.xml": workbook,
    "xl/_rels/workbook.xml.rels": relationships,
    "xl/sharedStrings.xml": sharedStrings,
    "xl/embeddings/blob.bin": noiseBytes(article, padding),
  };
  for (let sheet = 1; sheet <= 12; sheet++)
    parts[`xl/worksheets/sheet${sheet}.xml`] = sheetXml(
      layout.get(sheet),
      sheet,
      extraRows?.(sheet),
    );
  return buildXlsm({ parts });
}

export const buildA20Workbook = () => buildEknWorkbook(20);
export const buildA19Workbook = () => buildEknWorkbook(19);

/**
 * A workbook of exactly `targetBytes` bytes whose mapped sheets carry formula rows (about
 * `formulaBytes` of XML in all) after their input tables, as a large official file would.
 * @param {19 | 20} article
 * @param {number} targetBytes
 * @param {number} formulaBytes
 */
export function buildLargeEknWorkbook(article, targetBytes, formulaBytes) {
  const sheets = MAPPED_SHEETS.filter((sheet) => sheet !== 2);
  const rowXml = (/** @type {number} */ r) => {
    let row = `<row r="${r}">`;
    for (const column of "ABCDEFGH")
      row += `<c r="${column}${r}" s="0"><f>SUM(${column}${r - 1}:${column}${r - 1})*1.0001+ROW()</f><v>0</v></c>`;
    return `${row}</row>`;
  };
  const rowsPerSheet = Math.ceil(formulaBytes / sheets.length / rowXml(1000).length);
  /** @type {Map<number, string>} */
  const extra = new Map();
  for (const sheet of sheets) {
    let xml = "";
    for (let r = 1000; r < 1000 + rowsPerSheet; r++) xml += rowXml(r);
    extra.set(sheet, xml);
  }
  const build = (/** @type {number} */ padding) =>
    buildEknWorkbook(article, { extraRows: (sheet) => extra.get(sheet) ?? "", padding });
  const base = build(0).length;
  const padded = build(targetBytes - base);
  // Deflate output of the padding may differ by a few bytes; settle on the exact size.
  const final = build(targetBytes - base - (padded.length - targetBytes));
  if (final.length !== targetBytes) throw new Error(`built ${final.length} bytes`);
  return final;
}
