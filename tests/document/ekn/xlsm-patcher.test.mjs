import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { crc32 as zlibCrc32, inflateRawSync } from "node:zlib";
import { CodeFailure } from "../../../document/ekn/code-failure.js";
import { A19_TEMPLATE_HASH, A20_TEMPLATE_HASH } from "../../../document/ekn/template-hashes.js";
import { crc32, crc32Combine } from "../../../document/ekn/xlsm-crc32.js";
import { numberText } from "../../../document/ekn/xlsm-cells.js";
import { excelDateSerial } from "../../../document/ekn/xlsm-date-serial.js";
import {
  exportA19MappedPreview,
  exportA20MappedPreview,
  patchPinnedTemplate,
} from "../../../document/ekn/xlsm-patcher.js";
import { sha256Hex } from "../../../document/ekn/xlsm-platform.js";
import { patchZipPackage } from "../../../document/ekn/xlsm-zip.js";
import {
  buildXlsm,
  buildZip,
  defaultParts,
  INPUTS_XML,
  readZipIndex,
  SHEET_INPUTS,
  SHEET_PARAMETERS,
  SHEET_SUMMARY,
  worksheetXml,
} from "../../support/xlsm-fixture.mjs";

/** @param {DataView} view @param {number} local length of the local header at `local` */
const localLength = (view, local) =>
  30 + view.getUint16(local + 26, true) + view.getUint16(local + 28, true);

/** @param {string} code */
const code = (code) => (/** @type {unknown} */ error) =>
  error instanceof CodeFailure && error.code === code;

/** @param {Uint8Array} bytes @param {string} name the inflated text of one entry */
function partText(bytes, name) {
  const entry = readZipIndex(bytes).find((e) => e.name === name);
  assert.ok(entry, name);
  const view = new DataView(entry.localRecord.buffer, entry.localRecord.byteOffset);
  const headerLength = 30 + view.getUint16(26, true) + view.getUint16(28, true);
  return inflateRawSync(entry.localRecord.subarray(headerLength)).toString("utf8");
}

/** @param {Uint8Array} bytes @param {string} name @param {(view: DataView, central: number, local: number) => void} change */
function corrupt(bytes, name, change) {
  const copy = bytes.slice();
  const entry = readZipIndex(copy).find((e) => e.name === name);
  assert.ok(entry, name);
  change(new DataView(copy.buffer), entry.central, entry.local);
  return copy;
}

const MAP = () =>
  new Map([
    [
      SHEET_INPUTS,
      new Map([
        ["B1", 12.5],
        ["C1", "a <b> & c"],
        ["B2", 0.12],
        ["D1", "D1 only"],
        ["A3", { value: 7, old: "0" }],
        ["B3", { value: "Άλλο", old: "2", oldType: "s" }],
      ]),
    ],
    [SHEET_PARAMETERS, new Map([["E30", 1e-7]])],
  ]);

describe("ZIP structure", () => {
  const template = buildXlsm();
  const endAt = template.length - 22;
  /** @type {[string, () => unknown, string][]} */
  const cases = [
    ["archive comment", () => buildXlsm({ comment: "note" }), "unsupported-zip"],
    [
      "data descriptor",
      () => buildXlsm({ entries: { "xl/styles.xml": { dataDescriptor: true } } }),
      "unsupported-zip-entry",
    ],
    [
      "encrypted entry",
      () => buildXlsm({ entries: { "xl/styles.xml": { flags: 1 } } }),
      "unsupported-zip-entry",
    ],
    [
      "stored entry",
      () => buildXlsm({ entries: { "xl/embeddings/blob.bin": { method: 0 } } }),
      "unsupported-zip-entry",
    ],
    [
      "data descriptor announced only by the local header",
      () => corrupt(template, "xl/styles.xml", (v, _c, l) => v.setUint16(l + 6, 8, true)),
      "unsupported-zip-entry",
    ],
    [
      "second disk",
      () => corrupt(template, "xl/styles.xml", (v) => v.setUint16(endAt + 4, 1, true)),
      "unsupported-zip",
    ],
    [
      "entries on disk differ from total",
      () => corrupt(template, "xl/styles.xml", (v) => v.setUint16(endAt + 8, 9, true)),
      "invalid-zip-index",
    ],
    [
      "central directory not ending at the end record",
      () =>
        corrupt(template, "xl/styles.xml", (v) =>
          v.setUint32(endAt + 12, v.getUint32(endAt + 12, true) - 1, true),
        ),
      "invalid-zip-index",
    ],
    [
      "fewer entries counted than headers present",
      () =>
        corrupt(template, "xl/styles.xml", (v) => {
          v.setUint16(endAt + 8, 9, true);
          v.setUint16(endAt + 10, 9, true);
        }),
      "missing-template-part",
    ],
    [
      "more entries counted than headers present",
      () =>
        corrupt(template, "xl/styles.xml", (v) => {
          v.setUint16(endAt + 8, 11, true);
          v.setUint16(endAt + 10, 11, true);
        }),
      "invalid-zip-entry",
    ],
    [
      "last central header running into the end record",
      () => corrupt(template, "xl/embeddings/blob.bin", (v, c) => v.setUint16(c + 32, 1, true)),
      "invalid-zip-entry",
    ],
    [
      "stored method announced only by the local header",
      () => corrupt(template, "xl/styles.xml", (v, _c, l) => v.setUint16(l + 8, 0, true)),
      "unsupported-zip-entry",
    ],
    [
      "local header offset beyond the entries",
      () => corrupt(template, "xl/styles.xml", (v, c) => v.setUint32(c + 42, endAt, true)),
      "unsupported-zip-entry",
    ],
    [
      "corrupt deflate data of a mapped sheet",
      () => corrupt(template, SHEET_INPUTS, (v, _c, l) => v.setUint8(l + localLength(v, l), 0xff)),
      "zip-crc-mismatch",
    ],
    [
      "central signature",
      () => corrupt(template, "xl/styles.xml", (v, c) => v.setUint8(c, 0)),
      "invalid-zip-entry",
    ],
    [
      "local signature",
      () => corrupt(template, "xl/styles.xml", (v, _c, l) => v.setUint8(l, 0)),
      "unsupported-zip-entry",
    ],
    [
      "compressed data beyond the central directory",
      () =>
        corrupt(template, "xl/embeddings/blob.bin", (v, c) => v.setUint32(c + 20, 1_000_000, true)),
      "invalid-zip-entry",
    ],
    [
      "CRC of a mapped sheet",
      () => corrupt(template, SHEET_INPUTS, (v, c) => v.setUint32(c + 16, 1, true)),
      "zip-crc-mismatch",
    ],
    [
      "uncompressed size of the workbook part",
      () =>
        corrupt(template, "xl/workbook.xml", (v, c) =>
          v.setUint32(c + 24, v.getUint32(c + 24, true) - 1, true),
        ),
      "zip-crc-mismatch",
    ],
    ["21 bytes", () => new Uint8Array(21), "invalid-template-size"],
    ["2,000,001 bytes", () => new Uint8Array(2_000_001), "invalid-template-size"],
    ["not a byte array", () => [...template], "invalid-template-size"],
    [
      "calculation settings absent",
      () => buildXlsm({ parts: { "xl/workbook.xml": "<workbook><calcPr/></workbook>" } }),
      "unexpected-calc-settings",
    ],
    [
      "calculation settings twice",
      () =>
        buildXlsm({
          parts: { "xl/workbook.xml": '<calcPr calcId="191028"/><calcPr calcId="191028"/>' },
        }),
      "unexpected-calc-settings",
    ],
    [
      "mapped sheet absent",
      () => buildXlsm({ parts: { [SHEET_PARAMETERS]: null } }),
      "missing-template-part",
    ],
    [
      "workbook part absent",
      () => buildXlsm({ parts: { "xl/workbook.xml": null } }),
      "missing-template-part",
    ],
  ];
  for (const [name, make, expected] of cases) {
    test(`${name}: ${expected}`, async () => {
      await assert.rejects(
        patchZipPackage(/** @type {Uint8Array} */ (make()), MAP()),
        code(expected),
      );
    });
  }

  test("a mapped part that is not a worksheet is never rewritten and counts as missing", async () => {
    for (const part of ["xl/workbook.xml", "xl/styles.xml", "xl/worksheets/../styles.xml"]) {
      const map = new Map([[part, new Map([["A1", 1]])]]);
      await assert.rejects(patchZipPackage(template, map), code("missing-template-part"), part);
    }
    // Counted as missing after the walk, so structural failures are still reported first.
    const comment = buildXlsm({ comment: "note" });
    const map = new Map([["xl/styles.xml", new Map([["A1", 1]])]]);
    await assert.rejects(patchZipPackage(comment, map), code("unsupported-zip"));
  });

  test("a duplicated entry is refused when met, so it cannot stand in for a missing part", async () => {
    const parts = defaultParts();
    /** @param {string} drop @param {string} twice */
    const withDuplicate = (drop, twice) =>
      buildZip(
        [...parts]
          .filter(([name]) => name !== drop)
          .concat([[twice, /** @type {string} */ (parts.get(twice))]])
          .map(([name, data]) => ({ name, data })),
      );
    for (const [drop, twice] of [
      [SHEET_PARAMETERS, "xl/workbook.xml"],
      ["xl/workbook.xml", SHEET_INPUTS],
    ]) {
      await assert.rejects(
        patchZipPackage(withDuplicate(drop, twice), MAP()),
        code("invalid-zip-entry"),
        `${drop} absent, ${twice} twice`,
      );
    }
  });

  test("invalid UTF-8 in a mapped part is not a coded failure", async () => {
    const broken = buildXlsm({
      parts: { [SHEET_PARAMETERS]: Uint8Array.of(0x3c, 0xc3, 0x28, 0x3e) },
    });
    await assert.rejects(patchZipPackage(broken, MAP()), (e) => e instanceof TypeError);
  });

  test("missing SHA-256 or deflate streams: local-zip-api-unavailable", async () => {
    const saved = globalThis.DecompressionStream;
    // @ts-ignore removed for the duration of this test only
    delete globalThis.DecompressionStream;
    try {
      await assert.rejects(patchZipPackage(template, MAP()), code("local-zip-api-unavailable"));
      await assert.rejects(
        patchPinnedTemplate(template, MAP(), "0".repeat(64)),
        code("local-zip-api-unavailable"),
      );
    } finally {
      globalThis.DecompressionStream = saved;
    }
  });
});

describe("pinned template check", () => {
  const template = buildXlsm();

  test("one extra byte fails with template-hash-mismatch before the structure is read", async () => {
    const digest = await sha256Hex(template);
    const longer = new Uint8Array(template.length + 1);
    longer.set(template);
    await assert.rejects(
      patchPinnedTemplate(longer, MAP(), digest),
      code("template-hash-mismatch"),
    );
    // Without the digest check the same bytes are a structural failure; with it, the digest
    // decides first, even for bytes that are no ZIP package at all.
    await assert.rejects(patchZipPackage(longer, MAP()), code("unsupported-zip"));
    await assert.rejects(
      patchPinnedTemplate(new Uint8Array(100), MAP(), digest),
      code("template-hash-mismatch"),
    );
  });

  test("the expected digest admits the exact file", async () => {
    const out = await patchPinnedTemplate(template, MAP(), await sha256Hex(template));
    assert.deepEqual(out, await patchZipPackage(template, MAP()));
  });

  test("the digest checked is the digest of the bytes patched", async () => {
    const bytes = template.slice();
    const running = patchPinnedTemplate(bytes, MAP(), await sha256Hex(template));
    bytes.fill(0);
    assert.deepEqual(await running, await patchZipPackage(template, MAP()));
  });

  test("the pinned digests are hex digests or not yet pinned, and refuse the synthetic workbook", async () => {
    for (const hash of [A19_TEMPLATE_HASH, A20_TEMPLATE_HASH]) {
      assert.ok(/^[0-9a-f]{64}$/.test(hash) || hash.startsWith("unpinned:"), hash);
      assert.notEqual(hash, await sha256Hex(template));
    }
    assert.notEqual(A19_TEMPLATE_HASH, A20_TEMPLATE_HASH);
    for (const exportPreview of [exportA19MappedPreview, exportA20MappedPreview]) {
      await assert.rejects(exportPreview(template, MAP()), code("template-hash-mismatch"));
      await assert.rejects(exportPreview(new Uint8Array(5), MAP()), code("invalid-template-size"));
    }
  });
});

describe("cell replacement", () => {
  const template = buildXlsm();
  const doubled = buildXlsm({
    parts: {
      [SHEET_INPUTS]: worksheetXml(
        '<row r="1"><c r="B1" s="1"/></row><row r="2"><c r="B1" s="1"/></row>',
      ),
    },
  });
  // Another attribute ending in r is not the reference: B7 must not be found in B8's tag.
  const prefixed = buildXlsm({
    parts: { [SHEET_INPUTS]: worksheetXml('<row r="8"><c x:r="B7" r="B8" s="1"/></row>') },
  });
  /** @type {[string, unknown, string, Uint8Array?][]} */
  const failures = [
    ["Z99", 1, "unexpected-cell-Z99"],
    ["B1", 1, "unexpected-cell-B1", doubled],
    ["B7", 1, "unexpected-cell-B7", prefixed],
    ["A4:C4", "merged", "unexpected-cell-A4:C4"],
    ["C2", 3, "unexpected-blank-cell-C2"],
    ["B6", 3, "unexpected-blank-cell-B6"],
    ["C3", 3, "unexpected-blank-cell-C3"],
    ["B6", { value: 3, old: "1" }, "unexpected-existing-value-B6"],
    ["C2", { value: 3, old: "0" }, "unexpected-existing-value-C2"],
    ["A3", { value: 3, old: "1" }, "unexpected-existing-value-A3"],
    // Would otherwise match across the following cell and delete it.
    ["A3", { value: 3, old: '0</v></c><c r="B3" t="s"><v>2' }, "unexpected-existing-value-A3"],
    ["B3", { value: "x", old: "1", oldType: "s" }, "unexpected-existing-value-B3"],
    ["B3", { value: "x", old: "2" }, "unexpected-existing-type-B3"],
    ["B1", { value: 3, old: "" }, "unexpected-existing-cell-B1"],
    ["C1", "bell \u0007", "invalid-cell-value-C1"],
    ["C1", "x".repeat(2001), "invalid-cell-value-C1"],
    ["C1", "\uFFFE", "invalid-cell-value-C1"],
    ["C1", "half \uD800 pair", "invalid-cell-value-C1"],
    ["B1", Number.NaN, "invalid-cell-value-B1"],
    ["B1", Infinity, "invalid-cell-value-B1"],
    ["B1", null, "invalid-cell-value-B1"],
    ["B1", true, "invalid-cell-value-B1"],
    ["A3", { value: Infinity, old: "0" }, "invalid-cell-value-A3"],
  ];
  for (const [reference, value, expected, bytes] of failures) {
    test(`${reference} ← ${JSON.stringify(value)?.slice(0, 40)}: ${expected}`, async () => {
      const map = new Map([[SHEET_INPUTS, new Map([[reference, value]])]]);
      await assert.rejects(
        patchZipPackage(bytes ?? template, /** @type {any} */ (map)),
        code(expected),
      );
    });
  }

  test("cells are checked in map order and a failure returns no package", async () => {
    const map = new Map([
      [
        SHEET_INPUTS,
        new Map([
          ["B1", 1],
          ["C2", 2],
          ["Z1", 3],
        ]),
      ],
      [SHEET_PARAMETERS, new Map([["E30", 1]])],
    ]);
    await assert.rejects(
      patchZipPackage(template, /** @type {any} */ (map)),
      code("unexpected-blank-cell-C2"),
    );
  });

  test("parts are rewritten together, but the first failure in package order is reported", async () => {
    const map = new Map([
      [SHEET_INPUTS, new Map([["Z1", 1]])],
      [SHEET_PARAMETERS, new Map([["Z2", 1]])],
    ]);
    await assert.rejects(patchZipPackage(template, map), code("unexpected-cell-Z1"));
    const reversed = new Map([...map].reverse());
    await assert.rejects(patchZipPackage(template, reversed), code("unexpected-cell-Z1"));
    const brokenLater = corrupt(template, "xl/embeddings/blob.bin", (v, c) => v.setUint8(c, 0));
    await assert.rejects(patchZipPackage(brokenLater, map), code("unexpected-cell-Z1"));
    const brokenEarlier = corrupt(template, "xl/styles.xml", (v, c) => v.setUint8(c, 0));
    await assert.rejects(patchZipPackage(brokenEarlier, map), code("invalid-zip-entry"));
  });

  test("written cells keep their attributes; nothing else in the sheet changes", async () => {
    const out = await patchZipPackage(template, MAP());
    const expected = INPUTS_XML.replace('<c r="B1" s="1"/>', '<c r="B1" s="1"><v>12.5</v></c>')
      .replace(
        '<c r="C1" s="4"/>',
        '<c r="C1" s="4" t="inlineStr"><is><t xml:space="preserve">a &lt;b&gt; &amp; c</t></is></c>',
      )
      .replace('<c r="B2" s="2"/>', '<c r="B2" s="2"><v>0.12</v></c>')
      .replace(
        '<c r="D1" s="4"/>',
        '<c r="D1" s="4" t="inlineStr"><is><t xml:space="preserve">D1 only</t></is></c>',
      )
      .replace('<c r="A3" s="1"><v>0</v></c>', '<c r="A3" s="1"><v>7</v></c>')
      .replace(
        '<c r="B3" t="s"><v>2</v></c>',
        '<c r="B3" t="inlineStr"><is><t xml:space="preserve">Άλλο</t></is></c>',
      );
    assert.equal(partText(out, SHEET_INPUTS), expected);
    assert.match(expected, /<c r="D10" s="4"\/>/);
    assert.match(partText(out, SHEET_PARAMETERS), /<c r="E30" s="1"><v>1e-7<\/v><\/c>/);
  });

  test("tab and line feed are written as they are, at up to 2000 characters", async () => {
    const text = "a\tb\nc" + "x".repeat(1995);
    const map = new Map([[SHEET_INPUTS, new Map([["C1", text]])]]);
    const out = await patchZipPackage(template, map);
    assert.ok(partText(out, SHEET_INPUTS).includes(`<t xml:space="preserve">${text}</t>`));
  });

  test("a byte order mark at the start of a rewritten part is kept", async () => {
    const withMark = buildXlsm({ parts: { [SHEET_INPUTS]: `\uFEFF${INPUTS_XML}` } });
    const map = new Map([[SHEET_INPUTS, new Map([["B1", 1]])]]);
    const text = partText(await patchZipPackage(withMark, map), SHEET_INPUTS);
    assert.equal(
      text,
      `\uFEFF${INPUTS_XML.replace('<c r="B1" s="1"/>', '<c r="B1" s="1"><v>1</v></c>')}`,
    );
  });

  test("text of two, three and four bytes around the written cells keeps its bytes and checksum", async () => {
    /** @param {string} ref @param {string} text */
    const inline = (ref, text) => `<c r="${ref}" t="inlineStr"><is><t>${text}</t></is></c>`;
    for (const [what, head, middle, tail] of [
      ["before", inline("A1", "Ω€😀"), "", ""],
      ["between", "", inline("A2", "😀😀 Άλλο €"), ""],
      ["after", "", "", inline("A9", "€Ω😀")],
      [
        "everywhere, with a byte order mark",
        `\uFEFF${inline("A1", "😀")}`,
        inline("A2", "Ω"),
        inline("A9", "€"),
      ],
    ]) {
      const [mark, first] = head.startsWith("\uFEFF") ? ["\uFEFF", head.slice(1)] : ["", head];
      const xml = (/** @type {string} */ b1, /** @type {string} */ c2) =>
        mark +
        worksheetXml(
          `<row r="1">${first}${b1}</row><row r="2">${middle}${c2}</row><row r="9">${tail}</row>`,
        );
      const sheet = buildXlsm({
        parts: { [SHEET_INPUTS]: xml('<c r="B1" s="1"/>', '<c r="C2" s="4"/>') },
      });
      const map = new Map([
        [
          SHEET_INPUTS,
          new Map([
            ["C2", "Ω😀"],
            ["B1", 3],
          ]),
        ],
      ]);
      const out = await patchZipPackage(sheet, map);
      const expected = xml(
        '<c r="B1" s="1"><v>3</v></c>',
        '<c r="C2" s="4" t="inlineStr"><is><t xml:space="preserve">Ω😀</t></is></c>',
      );
      assert.equal(partText(out, SHEET_INPUTS), expected, what);
      const entry = readZipIndex(out).find((e) => e.name === SHEET_INPUTS);
      const view = new DataView(out.buffer, out.byteOffset);
      const bytes = new TextEncoder().encode(expected);
      assert.equal(
        view.getUint32(/** @type {any} */ (entry).central + 16, true),
        zlibCrc32(bytes),
        what,
      );
      assert.equal(
        view.getUint32(/** @type {any} */ (entry).central + 24, true),
        bytes.length,
        what,
      );
    }
  });

  test("a plain object map is read like a Map, in insertion order", async () => {
    const object = Object.fromEntries(
      [...MAP()].map(([part, cells]) => [part, Object.fromEntries(cells)]),
    );
    assert.deepEqual(
      await patchZipPackage(template, object),
      await patchZipPackage(template, MAP()),
    );
  });
});

describe("output package", () => {
  const template = buildXlsm();
  const original = template.slice();

  test("untouched entries are byte-identical; changed ones are rewritten consistently", async () => {
    const out = await patchZipPackage(template, MAP());
    assert.deepEqual(template, original, "the caller's bytes are unchanged");
    const before = readZipIndex(template);
    const after = readZipIndex(out);
    assert.deepEqual(
      after.map((e) => e.name),
      before.map((e) => e.name),
    );
    const changed = new Set(["xl/workbook.xml", SHEET_INPUTS, SHEET_PARAMETERS]);
    let offset = 0;
    for (const [i, entry] of after.entries()) {
      const old = before[i];
      assert.equal(entry.local, offset, `${entry.name} packed without gaps`);
      offset += entry.localRecord.length;
      const central = new DataView(entry.centralHeader.buffer, entry.centralHeader.byteOffset);
      const local = new DataView(entry.localRecord.buffer, entry.localRecord.byteOffset);
      const withoutOffset = (/** @type {Uint8Array} */ h) => [
        ...h.subarray(0, 42),
        ...h.subarray(46),
      ];
      if (!changed.has(entry.name)) {
        assert.deepEqual(entry.localRecord, old.localRecord, entry.name);
        assert.deepEqual(
          withoutOffset(entry.centralHeader),
          withoutOffset(old.centralHeader),
          entry.name,
        );
        continue;
      }
      const text = Buffer.from(partText(out, entry.name), "utf8");
      for (const [view, flagsAt, crcAt] of [
        [central, 8, 16],
        [local, 6, 14],
      ]) {
        assert.equal(view.getUint16(flagsAt, true) & 6, 0, `${entry.name} option bits cleared`);
        assert.equal(view.getUint32(crcAt, true), crc32(text));
        assert.equal(view.getUint32(crcAt + 8, true), text.length);
      }
      const oldCentral = new DataView(old.centralHeader.buffer, old.centralHeader.byteOffset);
      assert.equal(
        central.getUint16(32, true),
        oldCentral.getUint16(32, true),
        "entry comment kept",
      );
      assert.deepEqual(
        entry.localRecord.subarray(26, 30 + local.getUint16(26, true) + local.getUint16(28, true)),
        old.localRecord.subarray(26, 30 + local.getUint16(26, true) + local.getUint16(28, true)),
        "local name and extra field kept",
      );
    }
    const summary = after.find((e) => e.name === SHEET_SUMMARY);
    assert.equal(
      new DataView(summary.centralHeader.buffer, summary.centralHeader.byteOffset).getUint16(
        8,
        true,
      ),
      4,
    );
    assert.ok(
      partText(out, "xl/workbook.xml").includes(
        '<calcPr calcId="191028" calcMode="auto" fullCalcOnLoad="1" forceFullCalc="1"/></workbook>',
      ),
    );
  });

  test("a Node Buffer passed in is copied, not shared", async () => {
    const buffer = Buffer.from(template);
    await patchPinnedTemplate(buffer, MAP(), await sha256Hex(template));
    assert.deepEqual(new Uint8Array(buffer), original);
  });

  test("a failure leaves the caller's bytes unchanged", async () => {
    const map = new Map([
      [SHEET_INPUTS, new Map([["B1", 1]])],
      [SHEET_PARAMETERS, new Map([["Z1", 1]])],
    ]);
    await assert.rejects(patchZipPackage(template, map), code("unexpected-cell-Z1"));
    assert.deepEqual(template, original);
  });
});

describe("values", () => {
  test("number text is the shortest round trip with exponents below 1e-6 and from 1e21", () => {
    /** @type {[number, string][]} */
    const cases = [
      [0.1 + 0.2, "0.30000000000000004"],
      [0.000001, "0.000001"],
      [1e-7, "1e-7"],
      [1.5e-10, "1.5e-10"],
      [1e21, "1e+21"],
      [123456789012345680000, "123456789012345680000"],
      [-2.5, "-2.5"],
      [-0, "0"],
      [45658, "45658"],
    ];
    for (const [value, text] of cases) assert.equal(numberText(value), text);
  });

  test("Excel date serials", () => {
    assert.equal(excelDateSerial("2025-01-01"), 45658);
    assert.equal(excelDateSerial("1970-01-01"), 25569);
    assert.equal(excelDateSerial("2024-02-29"), 45351);
    assert.equal(excelDateSerial("2025-12-31"), 46022);
    for (const bad of ["2025-02-29", "2025-13-01", "2025-1-1", "20250101", ""]) {
      assert.throws(() => excelDateSerial(bad), RangeError, bad);
    }
  });

  test("CRC-32 check value, and zlib's checksum at every length around the eight-byte steps", () => {
    assert.equal(crc32(new TextEncoder().encode("123456789")), 0xcbf43926);
    // The checksum of two stretches joined, from theirs, at empty, short and long stretches.
    const joined = Uint8Array.from({ length: 70_000 }, (_, at) => (at * 31 + (at >> 7)) & 0xff);
    for (const [a, b] of [
      [0, 0],
      [0, 9],
      [9, 0],
      [1, 1],
      [7, 4096],
      [65_536, 4464],
    ]) {
      const first = joined.subarray(0, a);
      const second = joined.subarray(a, a + b);
      assert.equal(
        crc32Combine(crc32(first), crc32(second), b),
        zlibCrc32(joined.subarray(0, a + b)),
        `${a} + ${b} bytes`,
      );
    }
    assert.equal(crc32(new Uint8Array(0)), 0);
    const bytes = Uint8Array.from({ length: 4099 }, (_, at) => (at * 7919 + (at >> 3)) & 0xff);
    for (const length of [1, 7, 8, 9, 15, 16, 17, 4096, 4099]) {
      const part = bytes.subarray(length === 9 ? 3 : 0, (length === 9 ? 3 : 0) + length);
      assert.equal(crc32(part), zlibCrc32(part), `${length} bytes`);
    }
  });
});
