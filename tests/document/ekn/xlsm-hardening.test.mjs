// Crafted packages that once cost the patcher gigabytes or minutes, or patched a part that a
// reader would not see: each is refused with its ZIP code, quickly and before the work it guards.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { CodeFailure } from "../../../document/ekn/code-failure.js";
import { replaceCells } from "../../../document/ekn/xlsm-cells.js";
import { MAX_PART_BYTES, patchZipPackage } from "../../../document/ekn/xlsm-zip.js";
import {
  buildXlsm,
  buildZip,
  defaultParts,
  readZipIndex,
  SHEET_INPUTS,
  worksheetXml,
} from "../../support/xlsm-fixture.mjs";

/** @param {string} code */
const code = (code) => (/** @type {unknown} */ error) =>
  error instanceof CodeFailure && error.code === code;

const MAP = () => new Map([[SHEET_INPUTS, new Map([["B1", 1]])]]);

/** @param {Uint8Array} bytes @param {string} name @param {(view: DataView, central: number, local: number) => void} change */
function corrupt(bytes, name, change) {
  const copy = bytes.slice();
  const entry = readZipIndex(copy).find((e) => e.name === name);
  assert.ok(entry, name);
  change(new DataView(copy.buffer), entry.central, entry.local);
  return copy;
}

/** @param {[string, string | Uint8Array][]} entries */
const zipOf = (entries) => buildZip(entries.map(([name, data]) => ({ name, data })));

describe("declared sizes", () => {
  test("a part declared as 0xFFFFFFFF bytes is refused before it is inflated", async () => {
    for (const name of ["xl/workbook.xml", SHEET_INPUTS]) {
      const bytes = corrupt(buildXlsm(), name, (view, central) =>
        view.setUint32(central + 24, 0xffffffff, true),
      );
      await assert.rejects(patchZipPackage(bytes, MAP()), code("invalid-zip-entry"), name);
    }
  });

  test("a truthfully declared part beyond the part limit is refused; one at the limit is read", async () => {
    const filler = (/** @type {number} */ length) =>
      `<!--${"x".repeat(length - worksheetXml("").length - 7)}-->`;
    const sheet = (/** @type {number} */ length) =>
      worksheetXml('<row r="1"><c r="B1" s="1"/></row>') + filler(length);
    const over = buildXlsm({ parts: { [SHEET_INPUTS]: sheet(MAX_PART_BYTES + 64) } });
    await assert.rejects(patchZipPackage(over, MAP()), code("invalid-zip-entry"));
    const under = buildXlsm({ parts: { [SHEET_INPUTS]: sheet(MAX_PART_BYTES - 4096) } });
    assert.ok((await patchZipPackage(under, MAP())).length > 0);
  });
});

describe("repeated names", () => {
  test("the workbook part named 64 times is refused at its second entry", async () => {
    const parts = [...defaultParts()];
    const workbook = /** @type {string} */ (defaultParts().get("xl/workbook.xml"));
    const repeated = zipOf([
      ...parts,
      ...Array.from({ length: 63 }, () => ["xl/workbook.xml", workbook]),
    ]);
    await assert.rejects(patchZipPackage(repeated, MAP()), code("invalid-zip-entry"));
  });

  test("any repeated name, also one differing only in ASCII case, is refused", async () => {
    const parts = [...defaultParts()];
    for (const twice of ["xl/styles.xml", "XL/Workbook.xml", "xl/worksheets/Sheet1.xml"]) {
      const original = parts.find(([name]) => name.toLowerCase() === twice.toLowerCase());
      assert.ok(original);
      const bytes = zipOf([...parts, [twice, original[1]]]);
      await assert.rejects(patchZipPackage(bytes, MAP()), code("invalid-zip-entry"), twice);
    }
  });
});

describe("local and central names", () => {
  test("an entry whose local name differs from its central name is refused", async () => {
    const template = buildXlsm();
    const entry = readZipIndex(template).find((e) => e.name === SHEET_INPUTS);
    assert.ok(entry);
    const renamed = corrupt(template, SHEET_INPUTS, (view, _central, local) =>
      view.setUint8(local + 30 + SHEET_INPUTS.length - 5, "2".charCodeAt(0)),
    );
    await assert.rejects(patchZipPackage(renamed, MAP()), code("invalid-zip-entry"), "same length");
    const shorter = corrupt(template, "xl/styles.xml", (view, _central, local) =>
      view.setUint16(local + 26, view.getUint16(local + 26, true) - 1, true),
    );
    await assert.rejects(patchZipPackage(shorter, MAP()), code("invalid-zip-entry"), "shorter");
  });
});

describe("cell search", () => {
  const SHEET = worksheetXml('<row r="1"><c r="A1" s="1"/><c r="B1" s="1"/></row>');

  test("unterminated cell tags are scanned in linear time", { timeout: 20_000 }, () => {
    // Appended after the worksheet: 400,000 characters of start tags that never end.
    const xml = SHEET + '<c r="x"'.repeat(50_000);
    assert.match(replaceCells(xml, [["A1", 5]]), /<c r="A1" s="1"><v>5<\/v><\/c>/);
    assert.throws(() => replaceCells(xml, [["x", 5]]), code("unexpected-cell-x"));
  });

  test("tags of other elements and tags without a reference are not cells", () => {
    const xml = worksheetXml(
      '<cols><col min="1" max="2"/></cols><row r="1"><c s="1"/><c r="A1" s="1"/><cx r="A1"/></row>',
    );
    assert.match(replaceCells(xml, [["A1", 2]]), /<c r="A1" s="1"><v>2<\/v><\/c><cx r="A1"\/>/);
    // The reference attribute must follow white space; an attribute ending in r does not count.
    const lookalike = worksheetXml('<row r="1"><c attr="A1" s="1"/><c\tr="A1" s="2"/></row>');
    assert.match(replaceCells(lookalike, [["A1", 3]]), /<c\tr="A1" s="2"><v>3<\/v><\/c>/);
    // An unterminated attribute value is no reference.
    assert.throws(() => replaceCells(`${SHEET}<c r="B2`, [["B2", 1]]), code("unexpected-cell-B2"));
  });
});
