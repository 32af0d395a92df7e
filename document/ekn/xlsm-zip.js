// Rewrites the workbook part and the mapped worksheet parts of an XLSM package (a ZIP file)
// and copies every other entry byte for byte. Only the plain single-disk layout that the
// official workbooks use is accepted: no archive comment, no data descriptors, no encryption,
// deflate for every entry.
import { concatBytes } from "../common/bytes.js";
import { fail } from "./code-failure.js";
import { crc32, crc32Combine } from "./xlsm-crc32.js";
import { cellEdits } from "./xlsm-cells.js";
import { deflateRaw, inflateRaw, zipApisAvailable } from "./xlsm-platform.js";

/** @typedef {import("./xlsm-cells.js").CellValue} CellValue */
/** @typedef {import("./xlsm-cells.js").TextEdit} TextEdit */
/**
 * Part path → (cell reference → value), in the order the mapping added them.
 * @typedef {Map<string, Map<string, CellValue>> | Record<string, Record<string, CellValue>>} CellMap
 */

export const MIN_TEMPLATE_BYTES = 22;
export const MAX_TEMPLATE_BYTES = 2_000_000;
export const WORKBOOK_PART = "xl/workbook.xml";
// Declared sizes are checked before any inflating: a small package may claim, and deflate can
// produce, far more than any real workbook part holds.
export const MAX_PART_BYTES = 64 * 1024 * 1024;
export const MAX_REWRITTEN_BYTES = 128 * 1024 * 1024;
const WORKSHEET_PART = /^xl\/worksheets\/sheet[1-9][0-9]*\.xml$/;
const CALC_SETTINGS = '<calcPr calcId="191028"/>';
const FULL_RECALCULATION =
  '<calcPr calcId="191028" calcMode="auto" fullCalcOnLoad="1" forceFullCalc="1"/>';

const END_SIGNATURE = 0x06054b50;
const CENTRAL_SIGNATURE = 0x02014b50;
const LOCAL_SIGNATURE = 0x04034b50;
const END_LENGTH = 22;
const CENTRAL_LENGTH = 46;
const LOCAL_LENGTH = 30;
const FLAG_ENCRYPTED = 1;
const FLAG_DATA_DESCRIPTOR = 8;
const FLAG_COMPRESSION_OPTION = 6;
const METHOD_DEFLATE = 8;

const strictUtf8 = new TextDecoder("utf-8", { fatal: true, ignoreBOM: true });
const utf8 = new TextEncoder();

/**
 * @param {unknown} template
 * @returns {asserts template is Uint8Array}
 */
export function checkTemplateSize(template) {
  if (
    !(template instanceof Uint8Array) ||
    template.length < MIN_TEMPLATE_BYTES ||
    template.length > MAX_TEMPLATE_BYTES
  ) {
    fail("invalid-template-size");
  }
}

/**
 * @param {Uint8Array} a
 * @param {Uint8Array} b
 */
function sameBytes(a, b) {
  if (a.length !== b.length) return false;
  for (let i = 0; i < a.length; i++) if (a[i] !== b[i]) return false;
  return true;
}

/**
 * @param {CellMap} cellMap
 * @returns {Map<string, [string, CellValue][]>}
 */
function cellMapParts(cellMap) {
  /** @param {unknown} value */
  const entries = (value) =>
    value instanceof Map
      ? [...value.entries()]
      : Object.entries(/** @type {object} */ (value ?? {}));
  /** @type {Map<string, [string, CellValue][]>} */
  const parts = new Map();
  for (const [part, cells] of entries(cellMap)) parts.set(part, entries(cells));
  return parts;
}

/**
 * Inflates and checks one part, patches its text and deflates it again.
 * @param {string} name
 * @param {Uint8Array} data compressed data
 * @param {number} uncompressedSize central uncompressed size
 * @param {number} crc central CRC-32
 * @param {Map<string, [string, CellValue][]>} parts
 * @returns {Promise<{ data: Uint8Array, crc: number, size: number }>}
 */
async function rewritePart(name, data, uncompressedSize, crc, parts) {
  const inflated = await inflateRaw(data, uncompressedSize);
  if (inflated === null || inflated.length !== uncompressedSize) fail("zip-crc-mismatch");
  /** @type {TextEdit[]} */
  let edits;
  try {
    edits = partEdits(name, strictUtf8.decode(inflated), parts);
  } catch (error) {
    // A damaged part is reported as damaged, whatever its text then looks like.
    if (crc32(inflated) !== crc) fail("zip-crc-mismatch");
    throw error;
  }
  const patched = patchedBytes(inflated, edits);
  if (patched.oldCrc !== crc) fail("zip-crc-mismatch");
  return { data: await deflateRaw(patched.text), crc: patched.crc, size: patched.text.length };
}

/**
 * The part's new bytes: the stretches between edits copied from `bytes`, the edits' texts
 * encoded; with the checksums of the old and the new bytes, each stretch read once for both.
 * @param {Uint8Array} bytes the part, valid UTF-8
 * @param {TextEdit[]} edits in text order, cut next to ASCII characters only
 * @returns {{ text: Uint8Array, crc: number, oldCrc: number }}
 */
function patchedBytes(bytes, edits) {
  /** @type {Uint8Array[]} */
  const pieces = [];
  let oldCrc = 0;
  let crc = 0;
  let unit = 0;
  let at = 0;
  /** Byte offset of the text position `target`, counting on from the current one. */
  const advance = (/** @type {number} */ target) => {
    while (unit < target) {
      const lead = bytes[at];
      at += lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
      unit += lead < 0xf0 ? 1 : 2;
    }
    return at;
  };
  /** @param {Uint8Array} kept */
  const keep = (kept) => {
    const keptCrc = crc32(kept);
    oldCrc = crc32Combine(oldCrc, keptCrc, kept.length);
    crc = crc32Combine(crc, keptCrc, kept.length);
    pieces.push(kept);
  };
  for (const edit of edits) {
    const keptFrom = at;
    keep(bytes.subarray(keptFrom, advance(edit.start)));
    const oldFrom = at;
    const old = bytes.subarray(oldFrom, advance(edit.end));
    const text = utf8.encode(edit.text);
    oldCrc = crc32Combine(oldCrc, crc32(old), old.length);
    crc = crc32Combine(crc, crc32(text), text.length);
    pieces.push(text);
  }
  keep(bytes.subarray(at));
  return { text: concatBytes(pieces), crc, oldCrc };
}

/**
 * The edits of a rewritten part.
 * @param {string} name
 * @param {string} xml
 * @param {Map<string, [string, CellValue][]>} parts
 * @returns {TextEdit[]}
 */
function partEdits(name, xml, parts) {
  if (name === WORKBOOK_PART) {
    const first = xml.indexOf(CALC_SETTINGS);
    if (first < 0 || xml.indexOf(CALC_SETTINGS, first + 1) >= 0) fail("unexpected-calc-settings");
    return [{ start: first, end: first + CALC_SETTINGS.length, text: FULL_RECALCULATION }];
  }
  return cellEdits(xml, /** @type {[string, CellValue][]} */ (parts.get(name)));
}

/**
 * Waits for the parts started so far, in package order, so that the first failure in that
 * order is the one reported, as if the entries had been processed one after the other.
 * @param {{ job: Promise<unknown> }[]} started
 */
async function settleInOrder(started) {
  for (const { job } of started) await job;
}

/**
 * The ZIP patcher itself: the mapped cells written into a copy of `template`. It checks no
 * digest; user files go through the pinned entry points only.
 * @param {Uint8Array} template
 * @param {CellMap} cellMap
 * @returns {Promise<Uint8Array>} the new package; `template` is never changed
 */
export async function patchZipPackage(template, cellMap) {
  checkTemplateSize(template);
  if (!zipApisAvailable()) fail("local-zip-api-unavailable");
  const parts = cellMapParts(cellMap);
  // A real copy: Buffer.prototype.slice would share the caller's memory.
  const bytes = new Uint8Array(template);
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const u16 = (/** @type {number} */ at) => view.getUint16(at, true);
  const u32 = (/** @type {number} */ at) => view.getUint32(at, true);

  const endAt = bytes.length - END_LENGTH;
  if (
    u32(endAt) !== END_SIGNATURE ||
    u16(endAt + 20) !== 0 ||
    u16(endAt + 4) !== 0 ||
    u16(endAt + 6) !== 0
  ) {
    fail("unsupported-zip");
  }
  const count = u16(endAt + 10);
  const centralSize = u32(endAt + 12);
  const centralStart = u32(endAt + 16);
  if (u16(endAt + 8) !== count || centralStart + centralSize !== endAt) fail("invalid-zip-index");

  /** @typedef {{ data: Uint8Array, crc: number, size: number }} Rewritten */
  /** @typedef {{ central: number, centralLength: number, local: number, localLength: number, data: Uint8Array, job?: Promise<Rewritten> }} Entry */
  /** @type {Entry[]} */
  const entries = [];
  /** @type {{ job: Promise<Rewritten> }[]} */
  const started = [];
  /** @type {Set<string>} */
  const rewritten = new Set();
  // Part names compare without ASCII case, as the package readers do: two entries that a
  // spreadsheet would take for the same part are refused rather than one patched.
  /** @type {Set<string>} */
  const names = new Set();
  let rewrittenBytes = 0;
  let at = centralStart;
  try {
    for (let i = 0; i < count; i++) {
      if (at + CENTRAL_LENGTH > endAt || u32(at) !== CENTRAL_SIGNATURE) fail("invalid-zip-entry");
      const nameLength = u16(at + 28);
      const centralLength = CENTRAL_LENGTH + nameLength + u16(at + 30) + u16(at + 32);
      if (at + centralLength > endAt) fail("invalid-zip-entry");
      const local = u32(at + 42);
      if (local + LOCAL_LENGTH > centralStart || u32(local) !== LOCAL_SIGNATURE)
        fail("unsupported-zip-entry");
      // The local copy of flags and method must agree too: an entry copied unchanged keeps its
      // local header, and a data descriptor announced there would follow the data we copy.
      for (const [flags, method] of [
        [u16(at + 8), u16(at + 10)],
        [u16(local + 6), u16(local + 8)],
      ]) {
        if (flags & (FLAG_ENCRYPTED | FLAG_DATA_DESCRIPTOR) || method !== METHOD_DEFLATE)
          fail("unsupported-zip-entry");
      }
      const localLength = LOCAL_LENGTH + u16(local + 26) + u16(local + 28);
      const compressedSize = u32(at + 20);
      if (local + localLength + compressedSize > centralStart) fail("invalid-zip-entry");
      const nameBytes = bytes.subarray(at + CENTRAL_LENGTH, at + CENTRAL_LENGTH + nameLength);
      // Readers that walk the local headers must see the same part as the central directory.
      if (
        u16(local + 26) !== nameLength ||
        !sameBytes(
          bytes.subarray(local + LOCAL_LENGTH, local + LOCAL_LENGTH + nameLength),
          nameBytes,
        )
      ) {
        fail("invalid-zip-entry");
      }
      const name = strictUtf8.decode(nameBytes);
      const key = name.replace(/[A-Z]+/g, (letters) => letters.toLowerCase());
      if (names.has(key)) fail("invalid-zip-entry");
      names.add(key);
      /** @type {Entry} */
      const entry = {
        central: at,
        centralLength,
        local,
        localLength,
        data: bytes.subarray(local + localLength, local + localLength + compressedSize),
      };
      // Only worksheet parts take cells: any other mapped path is never rewritten, so it
      // counts as missing below.
      if (name === WORKBOOK_PART || (WORKSHEET_PART.test(name) && parts.has(name))) {
        const declared = u32(at + 24);
        rewrittenBytes += declared;
        if (declared > MAX_PART_BYTES || rewrittenBytes > MAX_REWRITTEN_BYTES)
          fail("invalid-zip-entry");
        // Parts are rewritten concurrently: the compression streams can work in parallel.
        const job = rewritePart(name, entry.data, declared, u32(at + 16), parts);
        job.catch(() => {});
        entry.job = job;
        started.push({ job });
        rewritten.add(name);
      }
      entries.push(entry);
      at += centralLength;
    }
  } catch (error) {
    await settleInOrder(started);
    throw error;
  }
  await settleInOrder(started);
  // The headers must fill the central directory exactly, and the workbook part and every
  // mapped sheet must have been rewritten once each: a count alone would let a duplicated
  // entry stand in for a missing sheet, whose cells would then silently not be written.
  if (
    at !== endAt ||
    started.length !== parts.size + 1 ||
    rewritten.size !== started.length ||
    !rewritten.has(WORKBOOK_PART) ||
    [...parts.keys()].some((part) => !rewritten.has(part))
  ) {
    fail("missing-template-part");
  }

  let outputLength = 0;
  for (const entry of entries) {
    if (entry.job) {
      const { data, crc, size } = await entry.job;
      entry.data = data;
      /** @param {number} flagsAt @param {number} crcAt */
      const rewrite = (flagsAt, crcAt) => {
        view.setUint16(flagsAt, u16(flagsAt) & ~FLAG_COMPRESSION_OPTION, true);
        view.setUint32(crcAt, crc, true);
        view.setUint32(crcAt + 4, data.length, true);
        view.setUint32(crcAt + 8, size, true);
      };
      rewrite(entry.central + 8, entry.central + 16);
      rewrite(entry.local + 6, entry.local + 14);
    }
    view.setUint32(entry.central + 42, outputLength, true);
    outputLength += entry.localLength + entry.data.length;
  }

  const output = new Uint8Array(outputLength + centralSize + END_LENGTH);
  let out = 0;
  for (const entry of entries) {
    output.set(bytes.subarray(entry.local, entry.local + entry.localLength), out);
    output.set(entry.data, out + entry.localLength);
    out += entry.localLength + entry.data.length;
  }
  const newCentralStart = out;
  for (const entry of entries) {
    output.set(bytes.subarray(entry.central, entry.central + entry.centralLength), out);
    out += entry.centralLength;
  }
  output.set(bytes.subarray(endAt), out);
  const outView = new DataView(output.buffer);
  outView.setUint32(out + 12, out - newCentralStart, true);
  outView.setUint32(out + 16, newCentralStart, true);
  return output;
}
