// Builds small synthetic XLSM packages for the workbook patcher's tests: deflated entries, the
// pinned calculation settings, blank styled input cells, formulas, shared strings, a merged
// range and sheet protection. Every ZIP detail the patcher checks can be switched per entry.
// Run directly to write the default package: node tests/support/xlsm-fixture.mjs out.xlsm
import { writeFileSync } from "node:fs";
import { pathToFileURL } from "node:url";
import { deflateRawSync } from "node:zlib";
import { concatBytes } from "../../document/common/bytes.js";
import { crc32 } from "../../document/ekn/xlsm-crc32.js";

/**
 * @typedef {object} EntryOptions
 * @property {number} [method] compression method; 8 deflate (default) or 0 stored
 * @property {number} [flags] general purpose flags of both headers
 * @property {number} [level] deflate level
 * @property {boolean} [dataDescriptor] sizes and CRC after the data (sets flag bit 3)
 * @property {Uint8Array} [localExtra] extra field of the local header
 * @property {Uint8Array} [centralExtra] extra field of the central header
 * @property {string} [comment] entry comment in the central header
 * @typedef {{ name: string, data: Uint8Array | string } & EntryOptions} ZipEntry
 */

const MAIN_NS = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const REL_NS = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const XML_HEAD = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n';

export const SHEET_INPUTS = "xl/worksheets/sheet1.xml";
export const SHEET_PARAMETERS = "xl/worksheets/sheet2.xml";
export const SHEET_SUMMARY = "xl/worksheets/sheet3.xml";
export const SHARED_STRINGS = ["Label", "Quantity", "Έγγραφο ΥΠΕΝ", "Άλλο"];

/** @param {number} seed @param {number} length deterministic incompressible bytes */
export function noiseBytes(seed, length) {
  const out = new Uint8Array(length);
  let x = seed >>> 0 || 1;
  for (let i = 0; i < length; i++) {
    x ^= x << 13;
    x ^= x >>> 17;
    x ^= x << 5;
    out[i] = x & 0xff;
  }
  return out;
}

/** @param {string} rows @param {string} [after] elements after sheetData */
export function worksheetXml(rows, after = "") {
  return `${XML_HEAD}<worksheet xmlns="${MAIN_NS}" xmlns:r="${REL_NS}"><sheetData>${rows}</sheetData>${after}</worksheet>`;
}

// Inputs: blank styled targets (B1 number, C1 text, B2 percent, D2 date, D1 beside D10), a
// formula (C2), a shared formula (B5:B6), constants (A3 number, C3 number, B3 shared string),
// a merged range over blank cells (A4:C4) and sheet protection.
export const INPUTS_XML = worksheetXml(
  '<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" s="1"/><c r="C1" s="4"/><c r="D1" s="4"/></row>' +
    '<row r="2"><c r="A2" t="s"><v>1</v></c><c r="B2" s="2"/><c r="C2" s="1"><f>B1*2</f><v>0</v></c><c r="D2" s="3"/></row>' +
    '<row r="3"><c r="A3" s="1"><v>0</v></c><c r="B3" t="s"><v>2</v></c><c r="C3" s="4"><v>5</v></c></row>' +
    '<row r="4"><c r="A4" s="4"/><c r="B4" s="4"/><c r="C4" s="4"/></row>' +
    '<row r="5"><c r="B5" s="1"><f t="shared" ref="B5:B6" si="0">B1+1</f><v>1</v></c></row>' +
    '<row r="6"><c r="B6" s="1"><f t="shared" si="0"/><v>1</v></c></row>' +
    '<row r="10"><c r="D10" s="4"/></row>',
  '<sheetProtection sheet="1" objects="1" scenarios="1"/><mergeCells count="1"><mergeCell ref="A4:C4"/></mergeCells>',
);

export const PARAMETERS_XML = worksheetXml(
  '<row r="30"><c r="D30" s="1"><v>1</v></c><c r="E30" s="1"/><c r="F30" t="s"><v>3</v></c><c r="G30" s="1"/></row>',
  '<sheetProtection sheet="1" objects="1" scenarios="1"/>',
);

export const SUMMARY_XML = worksheetXml(
  '<row r="1"><c r="A1" s="1"><f>Inputs!B1+Parameters!E30</f><v>0</v></c></row>',
);

export const WORKBOOK_XML =
  `${XML_HEAD}<workbook xmlns="${MAIN_NS}" xmlns:r="${REL_NS}"><workbookPr/><bookViews><workbookView/></bookViews><sheets>` +
  '<sheet name="Inputs" sheetId="1" r:id="rId1"/><sheet name="Parameters" sheetId="2" r:id="rId2"/>' +
  '<sheet name="Summary" sheetId="3" r:id="rId3"/></sheets>' +
  '<definedNames><definedName name="InputTotal">Inputs!$B$1</definedName></definedNames>' +
  '<calcPr calcId="191028"/></workbook>';

const STYLES_XML =
  `${XML_HEAD}<styleSheet xmlns="${MAIN_NS}"><fonts count="1"><font><sz val="11"/><name val="Calibri"/></font></fonts>` +
  '<fills count="2"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill></fills>' +
  '<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>' +
  '<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>' +
  '<cellXfs count="5"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>' +
  '<xf numFmtId="2" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>' +
  '<xf numFmtId="10" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>' +
  '<xf numFmtId="14" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>' +
  '<xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0" applyProtection="1"><protection locked="0"/></xf></cellXfs>' +
  '<cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles></styleSheet>';

const SHARED_STRINGS_XML =
  `${XML_HEAD}<sst xmlns="${MAIN_NS}" count="${SHARED_STRINGS.length}" uniqueCount="${SHARED_STRINGS.length}">` +
  SHARED_STRINGS.map((text) => `<si><t>${text}</t></si>`).join("") +
  "</sst>";

const CONTENT_TYPES_XML =
  `${XML_HEAD}<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">` +
  '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>' +
  '<Default Extension="xml" ContentType="application/xml"/>' +
  '<Default Extension="bin" ContentType="application/octet-stream"/>' +
  '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.ms-excel.sheet.macroEnabled.main+xml"/>' +
  [1, 2, 3]
    .map(
      (n) =>
        `<Override PartName="/xl/worksheets/sheet${n}.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>`,
    )
    .join("") +
  '<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>' +
  '<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>' +
  "</Types>";

const ROOT_RELS_XML =
  `${XML_HEAD}<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">` +
  '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>' +
  "</Relationships>";

const WORKBOOK_RELS_XML =
  `${XML_HEAD}<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">` +
  [1, 2, 3]
    .map(
      (n) =>
        `<Relationship Id="rId${n}" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet${n}.xml"/>`,
    )
    .join("") +
  '<Relationship Id="rId4" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>' +
  '<Relationship Id="rId5" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>' +
  "</Relationships>";

/**
 * The parts of the default synthetic workbook, in package order.
 * @returns {Map<string, Uint8Array | string>}
 */
export function defaultParts() {
  return new Map([
    ["[Content_Types].xml", CONTENT_TYPES_XML],
    ["_rels/.rels", ROOT_RELS_XML],
    ["xl/workbook.xml", WORKBOOK_XML],
    ["xl/_rels/workbook.xml.rels", WORKBOOK_RELS_XML],
    ["xl/styles.xml", STYLES_XML],
    ["xl/sharedStrings.xml", SHARED_STRINGS_XML],
    [SHEET_INPUTS, INPUTS_XML],
    [SHEET_PARAMETERS, PARAMETERS_XML],
    [SHEET_SUMMARY, SUMMARY_XML],
    ["xl/embeddings/blob.bin", noiseBytes(7, 600)],
  ]);
}

// Defaults that exercise header handling: option bits on the workbook part (cleared when it
// is rewritten) and on an untouched sheet (kept), differing local and central extra fields
// and an entry comment on a mapped sheet.
/** @type {Record<string, EntryOptions>} */
const DEFAULT_ENTRY_OPTIONS = {
  "xl/workbook.xml": { flags: 2, level: 9 },
  [SHEET_SUMMARY]: { flags: 4, level: 1 },
  [SHEET_INPUTS]: {
    localExtra: Uint8Array.of(0xfe, 0xca, 4, 0, 1, 2, 3, 4),
    centralExtra: Uint8Array.of(0xfe, 0xca, 0, 0),
    comment: "input sheet",
  },
};

/**
 * A ZIP package of `entries` in the given order.
 * @param {ZipEntry[]} entries
 * @param {{ comment?: string }} [options] archive comment
 * @returns {Uint8Array}
 */
export function buildZip(entries, { comment = "" } = {}) {
  const enc = new TextEncoder();
  /** @type {Uint8Array[]} */
  const locals = [];
  /** @type {Uint8Array[]} */
  const centrals = [];
  let offset = 0;
  for (const entry of entries) {
    const raw = typeof entry.data === "string" ? enc.encode(entry.data) : entry.data;
    const method = entry.method ?? 8;
    const data =
      method === 8 ? new Uint8Array(deflateRawSync(raw, { level: entry.level ?? 6 })) : raw;
    const flags = (entry.flags ?? 0) | (entry.dataDescriptor ? 8 : 0);
    const crc = crc32(raw);
    const name = enc.encode(entry.name);
    const localExtra = entry.localExtra ?? new Uint8Array(0);
    const centralExtra = entry.centralExtra ?? localExtra;
    const entryComment = enc.encode(entry.comment ?? "");

    const local = new Uint8Array(30 + name.length + localExtra.length);
    const lv = new DataView(local.buffer);
    lv.setUint32(0, 0x04034b50, true);
    lv.setUint16(4, 20, true);
    lv.setUint16(6, flags, true);
    lv.setUint16(8, method, true);
    lv.setUint16(10, 0x6000, true);
    lv.setUint16(12, 0x5a21, true);
    if (!entry.dataDescriptor) {
      lv.setUint32(14, crc, true);
      lv.setUint32(18, data.length, true);
      lv.setUint32(22, raw.length, true);
    }
    lv.setUint16(26, name.length, true);
    lv.setUint16(28, localExtra.length, true);
    local.set(name, 30);
    local.set(localExtra, 30 + name.length);
    let descriptor = new Uint8Array(0);
    if (entry.dataDescriptor) {
      descriptor = new Uint8Array(16);
      const dv = new DataView(descriptor.buffer);
      dv.setUint32(0, 0x08074b50, true);
      dv.setUint32(4, crc, true);
      dv.setUint32(8, data.length, true);
      dv.setUint32(12, raw.length, true);
    }
    locals.push(local, data, descriptor);

    const central = new Uint8Array(46 + name.length + centralExtra.length + entryComment.length);
    const cv = new DataView(central.buffer);
    cv.setUint32(0, 0x02014b50, true);
    cv.setUint16(4, 20, true);
    cv.setUint16(6, 20, true);
    cv.setUint16(8, flags, true);
    cv.setUint16(10, method, true);
    cv.setUint16(12, 0x6000, true);
    cv.setUint16(14, 0x5a21, true);
    cv.setUint32(16, crc, true);
    cv.setUint32(20, data.length, true);
    cv.setUint32(24, raw.length, true);
    cv.setUint16(28, name.length, true);
    cv.setUint16(30, centralExtra.length, true);
    cv.setUint16(32, entryComment.length, true);
    cv.setUint32(42, offset, true);
    central.set(name, 46);
    central.set(centralExtra, 46 + name.length);
    central.set(entryComment, 46 + name.length + centralExtra.length);
    centrals.push(central);
    offset += local.length + data.length + descriptor.length;
  }
  const centralSize = centrals.reduce((sum, c) => sum + c.length, 0);
  const archiveComment = enc.encode(comment);
  const end = new Uint8Array(22 + archiveComment.length);
  const ev = new DataView(end.buffer);
  ev.setUint32(0, 0x06054b50, true);
  ev.setUint16(8, entries.length, true);
  ev.setUint16(10, entries.length, true);
  ev.setUint32(12, centralSize, true);
  ev.setUint32(16, offset, true);
  ev.setUint16(20, archiveComment.length, true);
  end.set(archiveComment, 22);
  return concatBytes([...locals, ...centrals, end]);
}

/**
 * The synthetic workbook package.
 * @param {object} [options]
 * @param {Record<string, Uint8Array | string | null>} [options.parts] replaced parts (null drops one)
 * @param {Record<string, EntryOptions>} [options.entries] per-entry ZIP options, over the defaults
 * @param {string} [options.comment] archive comment
 * @returns {Uint8Array}
 */
export function buildXlsm({ parts = {}, entries = {}, comment } = {}) {
  const all = defaultParts();
  for (const [name, data] of Object.entries(parts)) {
    if (data === null) all.delete(name);
    else all.set(name, data);
  }
  /** @type {ZipEntry[]} */
  const list = [...all].map(([name, data]) => ({
    name,
    data,
    ...DEFAULT_ENTRY_OPTIONS[name],
    ...entries[name],
  }));
  return buildZip(list, { comment });
}

/**
 * A synthetic workbook of exactly `targetBytes` bytes whose mapped sheets are large formula
 * tables, with a cell map of `cellCount` input cells spread over them (numbers, texts and
 * existing constants); incompressible padding makes up the size, as embedded parts would.
 * @param {number} targetBytes
 * @param {number} cellCount
 * @param {{ sheets?: number, rows?: number }} [shape] mapped sheets and rows per sheet
 * @returns {{ template: Uint8Array, cellMap: Map<string, Map<string, number | string | { value: number, old: string }>> }}
 */
export function buildLargeXlsm(targetBytes, cellCount, { sheets = 5, rows = 4000 } = {}) {
  /** @type {Map<string, Map<string, number | string | { value: number, old: string }>>} */
  const cellMap = new Map();
  /** @type {Record<string, string>} */
  const parts = {};
  const perSheet = Math.ceil(cellCount / sheets);
  let left = cellCount;
  for (let sheet = 1; sheet <= sheets; sheet++) {
    const cells = new Map();
    const inputs = Math.min(perSheet, left);
    left -= inputs;
    const body = [];
    for (let r = 1; r <= rows; r++) {
      let row = `<row r="${r}">`;
      // Columns A-H: formulas over the inputs; I: blank input; J: existing constant input.
      for (const col of "ABCDEFGH")
        row += `<c r="${col}${r}" s="1"><f>I${r}*J${r}+${col}${Math.max(1, r - 1)}</f><v>0</v></c>`;
      row += `<c r="I${r}" s="1"/><c r="J${r}" s="1"><v>1</v></c></row>`;
      body.push(row);
    }
    for (let i = 0; i < inputs; i++) {
      const r = 1 + Math.floor((i * rows) / inputs);
      if (i % 10 === 9) cells.set(`J${r}`, { value: i + 0.5, old: "1" });
      else if (i % 10 >= 6) cells.set(`I${r}`, `Πηγή ${i} <${sheet}> & σημείωση`);
      else cells.set(`I${r}`, i * 1.25e-3);
    }
    const name = `xl/worksheets/sheet${sheet}.xml`;
    parts[name] = worksheetXml(body.join(""), '<sheetProtection sheet="1"/>');
    cellMap.set(name, cells);
  }
  const build = (/** @type {number} */ noise, /** @type {number} */ extra) =>
    buildXlsm({
      parts: { ...parts, "xl/embeddings/blob.bin": noiseBytes(11, noise) },
      entries: {
        "xl/embeddings/blob.bin": {
          localExtra: extra ? extraField(extra) : undefined,
          centralExtra: new Uint8Array(0),
        },
      },
    });
  const base = build(0, 0).length;
  const noise = targetBytes - base - 2000;
  if (noise < 0) throw new RangeError("sheets alone exceed the target size");
  const extra = targetBytes - build(noise, 0).length;
  const template = build(noise, extra);
  if (template.length !== targetBytes) throw new Error(`built ${template.length} bytes`);
  return { template, cellMap };
}

/** @param {number} length an extra field of exactly `length` bytes (at least 4) */
function extraField(length) {
  const field = new Uint8Array(length);
  const view = new DataView(field.buffer);
  view.setUint16(0, 0xcafe, true);
  view.setUint16(2, length - 4, true);
  return field;
}

/**
 * @typedef {object} IndexedEntry
 * @property {string} name
 * @property {number} central offset of the central header
 * @property {Uint8Array} centralHeader the whole central header (name, extra, comment)
 * @property {number} local offset of the local header
 * @property {Uint8Array} localRecord local header and compressed data
 */

/**
 * A plain reader of a package's central directory, independent of the patcher, for checking
 * its output and for locating header fields to corrupt.
 * @param {Uint8Array} bytes
 * @returns {IndexedEntry[]}
 */
export function readZipIndex(bytes) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const end = bytes.length - 22;
  const count = view.getUint16(end + 10, true);
  let at = view.getUint32(end + 16, true);
  const entries = [];
  for (let i = 0; i < count; i++) {
    const n = view.getUint16(at + 28, true);
    const length = 46 + n + view.getUint16(at + 30, true) + view.getUint16(at + 32, true);
    const local = view.getUint32(at + 42, true);
    const localLength = 30 + view.getUint16(local + 26, true) + view.getUint16(local + 28, true);
    entries.push({
      name: new TextDecoder().decode(bytes.subarray(at + 46, at + 46 + n)),
      central: at,
      centralHeader: bytes.subarray(at, at + length),
      local,
      localRecord: bytes.subarray(local, local + localLength + view.getUint32(at + 20, true)),
    });
    at += length;
  }
  return entries;
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) {
  const target = process.argv[2];
  if (!target) {
    console.error("usage: node tests/support/xlsm-fixture.mjs <out.xlsm>");
    process.exit(2);
  }
  writeFileSync(target, buildXlsm());
}
