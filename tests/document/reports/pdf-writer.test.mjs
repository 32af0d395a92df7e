// The image-PDF writer over a stand-in canvas: recorded lines, the exact text-layer commands,
// font switching past 100 characters, the ToUnicode maps, wrapping and justification with a
// fixed-width measurer, and real files checked by qpdf, pdftotext and pdffonts.
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { test } from "node:test";
import { assembleImagePdf, makeImagePdf } from "../../../document/reports/image-pdf.js";
import { createPdfPage, recordReportText } from "../../../document/reports/pdf-page.js";
import { reportTextLayer } from "../../../document/reports/text-layer.js";
import { justifyLine, wrapText } from "../../../document/reports/text-wrap.js";

/** A 16 × 16 RGB JPEG. */
const JPEG = Buffer.from(
  "/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDAAMCAgMCAgMDAwMEAwMEBQgFBQQEBQoHBwYIDAoMDAsKCwsNDhIQDQ4RDgsLEBYQERMUFRUVDA8XGBYUGBIUFRT/2wBDAQMEBAUEBQkFBQkUDQsNFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBT/wAARCAAQABADAREAAhEBAxEB/8QAFQABAQAAAAAAAAAAAAAAAAAAAAj/xAAUEAEAAAAAAAAAAAAAAAAAAAAA/8QAFgEBAQEAAAAAAAAAAAAAAAAAAAUG/8QAFBEBAAAAAAAAAAAAAAAAAAAAAP/aAAwDAQACEQMRAD8AgRpUoAAB/9k=",
  "base64",
);

/**
 * A canvas that measures 0.5 × size per character and encodes to the fixture JPEG (or to the
 * given bytes), remembering what was painted.
 * @param {{encoded?: Uint8Array | null, log?: string[]}} [options]
 */
function standInCanvas(options = {}) {
  const log = options.log ?? [];
  const ctx = {
    fillStyle: "",
    strokeStyle: "",
    lineWidth: 1,
    font: "10px Arial, sans-serif",
    textBaseline: "alphabetic",
    fillRect: (/** @type {number[]} */ ...a) => log.push(`rect ${a.join(" ")}`),
    fillText: (/** @type {string} */ text, /** @type {number} */ x, /** @type {number} */ y) =>
      log.push(`text ${text} ${x} ${y}`),
    measureText: (/** @type {string} */ text) => ({
      width: [...text].length * 0.5 * Number(/(\d+(?:\.\d+)?)px/.exec(ctx.font)?.[1] ?? 10),
    }),
    setTransform: (/** @type {number[]} */ ...a) => log.push(`transform ${a.join(" ")}`),
    beginPath() {},
    arc() {},
    stroke() {},
  };
  const encoded = options.encoded === undefined ? JPEG : options.encoded;
  return {
    width: 300,
    height: 150,
    getContext: () => ctx,
    /** @param {(blob: Blob | null) => void} done */
    toBlob: (done) => done(encoded ? new Blob([encoded]) : null),
  };
}

test("a page is 1488 × 2105, painted white before scaling, texts recorded with their width", () => {
  const log = /** @type {string[]} */ ([]);
  const page = createPdfPage(() => standInCanvas({ log }));
  assert.equal(page.canvas.width, 1488);
  assert.equal(page.canvas.height, 2105);
  assert.deepEqual(log.slice(0, 3), [
    "transform 1 0 0 1 0 0",
    "rect 0 0 1488 2105",
    "transform 2.5 0 0 2.5 0 0",
  ]);
  assert.equal(page.ctx.textBaseline, "top");
  page.ctx.font = "bold 10px Arial, sans-serif";
  recordReportText(page.ctx, "Scope 1", 39, 109, 10);
  recordReportText(page.ctx, "   ", 39, 130, 10);
  recordReportText(page.ctx, "", 39, 140, 10);
  assert.deepEqual(page.lines, [{ text: "Scope 1", x: 39, y: 109, size: 10, width: 35 }]);
  assert.equal(log.filter((entry) => entry.startsWith("text")).length, 1);
});

test("the text layer: exact commands, code points numbered, a new font from the 101st", () => {
  const first = reportTextLayer(
    [{ lines: [{ text: "Scope 1", x: 39, y: 109, size: 10, width: 35 }] }],
    842,
    () => {},
  );
  assert.deepEqual(first.commands, [
    "BT 3 Tr 50.00000 Tz 39 724.500 Td /T0 10 Tf <01020304050607> Tj ET\n",
  ]);
  assert.equal(first.fonts, "/T0 7 0 R");

  // 100 distinct characters, then a line whose new character is the 101st
  const hundred = Array.from({ length: 100 }, (_, i) => String.fromCodePoint(0x100 + i)).join("");
  /** @type {Map<number, string>} */
  const objects = new Map();
  const layer = reportTextLayer(
    [
      { lines: [{ text: hundred, x: 39, y: 100, size: 9, width: 450 }] },
      { lines: [{ text: "Āx𝔸ā", x: 50.25, y: 200, size: 8, width: 16 }] },
    ],
    842,
    (number, body) => objects.set(number, body),
  );
  assert.equal(
    layer.commands[1],
    "BT 3 Tr 50.00000 Tz 50.25 635.200 Td /T0 8 Tf <01> Tj /T1 8 Tf <0102> Tj /T0 8 Tf <02> Tj ET\n",
  );
  assert.equal(layer.fonts, "/T0 10 0 R /T1 12 0 R");
  layer.writeFonts();
  assert.deepEqual([...objects.keys()], [9, 10, 11, 12, 13]);
  assert.match(/** @type {string} */ (objects.get(9)), /stream\n1000 0 d0\nendstream$/);
  const font1 = /** @type {string} */ (objects.get(12));
  assert.match(font1, /\/FirstChar 1 \/LastChar 2\b/);
  assert.match(font1, /\/Differences \[1 \/g0 \/g1\]/);
  assert.match(font1, /\/CharProcs << \/g0 9 0 R \/g1 9 0 R >>/);
  assert.match(font1, /\/Widths \[1000 1000\]/);
  assert.match(font1, /\/ToUnicode 13 0 R/);
  const map1 = /** @type {string} */ (objects.get(13));
  assert.match(map1, /2 beginbfchar\n<01> <0078>\n<02> <d835dd38>\nendbfchar/);
  assert.match(map1, /\/CMapName \/Report1 def/);
  assert.match(/** @type {string} */ (objects.get(11)), /100 beginbfchar\n<01> <0100>\n/);
  assert.match(/** @type {string} */ (objects.get(11)), /<64> <0163>\nendbfchar/);
});

test("wrapping with a fixed-width measurer", () => {
  const measure = (/** @type {string} */ text) => [...text].length;
  const cases = [
    { text: "alpha beta gamma", width: 10, lines: ["alpha beta", "gamma"] },
    { text: "one\n\ntwo", width: 10, lines: ["one", "", "two"] },
    { text: "", width: 10, lines: [""] },
    { text: "  spaced   out  ", width: 20, lines: ["spaced out"] },
    { text: "ab " + "x".repeat(25), width: 10, lines: ["ab", "xxxxxxxxxx", "xxxxxxxxxx", "xxxxx"] },
    { text: "x".repeat(12) + " tail", width: 10, lines: ["xxxxxxxxxx", "xx tail"] },
    { text: "a\r\nb", width: 10, lines: ["a", "b"] },
    { text: "𝔸𝔸𝔸", width: 2, lines: ["𝔸𝔸", "𝔸"] },
  ];
  for (const { text, width, lines } of cases) {
    assert.deepEqual(wrapText(text, width, measure), lines, JSON.stringify(text));
  }
  const long = wrapText("w".repeat(300), 40, measure);
  assert.equal(long.length, 8);
  assert.ok(long.every((line) => line.length <= 40));
  assert.equal(long.join(""), "w".repeat(300));
});

test("justification spreads words only within 0 to 2 × size", () => {
  const measure = (/** @type {string} */ text) => [...text].length * 5;
  const cases = [
    // 3 words of 20 over 100: two gaps of 20
    { line: "aaaa bbbb cccc", last: false, size: 10, out: [0, 40, 80] },
    { line: "aaaa bbbb cccc", last: true, size: 10, out: null },
    { line: "aaaaaaaaaaaaaaaaaaaa", last: false, size: 10, out: null },
    // two words of 10 over 100: one gap of 80 > 2 × 10
    { line: "aa bb", last: false, size: 10, out: null },
    // the same gap with size 40 fits
    { line: "aa bb", last: false, size: 40, out: [0, 90] },
    // too wide already: negative space
    { line: "aaaaaaaaaaaa bbbbbbbbbb", last: false, size: 10, out: null },
  ];
  for (const { line, last, size, out } of cases) {
    const placed = justifyLine(line, last, 0, 100, size, measure);
    assert.deepEqual(placed && placed.map((word) => word.x), out, line);
  }
});

/** @param {Uint8Array} bytes */
function writeTemp(bytes) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "tallyfern-pdf-"));
  const file = path.join(folder, "test.pdf");
  fs.writeFileSync(file, bytes);
  return file;
}

test("a real file: qpdf finds no fault, pdftotext returns the painted texts", async () => {
  const name = "( ) \\ % << >> endstream %%EOF";
  const pages = [0, 1].map(() => createPdfPage(() => standInCanvas()));
  pages[0].ctx.font = "10px Arial, sans-serif";
  recordReportText(pages[0].ctx, name, 39, 109, 10);
  recordReportText(pages[0].ctx, "Σύνοψη CO₂ — 34,9533", 39, 130, 10);
  pages[1].ctx.font = "10px Arial, sans-serif";
  recordReportText(pages[1].ctx, "𝔸 beyond the plane", 39, 109, 10);
  const canvases = pages.map((page) => page.canvas);
  const blob = await makeImagePdf(pages, 595, 842);
  assert.equal(blob.type, "application/pdf");
  assert.ok(canvases.every((canvas) => canvas.width === 0 && canvas.height === 0));
  const bytes = new Uint8Array(await blob.arrayBuffer());
  assert.equal(
    Buffer.from(bytes.subarray(0, 15)).toString("latin1"),
    "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n",
  );
  // the user's text never enters the syntax
  assert.ok(!Buffer.from(bytes).includes(Buffer.from("<< >> endstream")));

  const file = writeTemp(bytes);
  const check = spawnSync("qpdf", ["--check", file], { encoding: "utf8" });
  assert.equal(check.status, 0, check.stdout + check.stderr);
  assert.doesNotMatch(check.stdout + check.stderr, /warning/i);
  const text = execFileSync("pdftotext", [file, "-"], { encoding: "utf8" });
  assert.ok(text.includes(name), text);
  assert.ok(text.includes("Σύνοψη CO₂ — 34,9533"), text);
  assert.ok(text.includes("𝔸 beyond the plane"), text);
  const info = execFileSync("pdfinfo", [file], { encoding: "utf8" });
  assert.match(info, /Pages:\s+2/);
  assert.match(info, /595 x 842 pts \(A4\)/);
});

test("more than 100 distinct characters give several Type 3 fonts that copy back", async () => {
  const page = createPdfPage(() => standInCanvas());
  const greek = "αβγδεζηθικλμνξοπρστυφχψωΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩάέήίόύώ";
  const latin = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  const texts = [greek, latin, "₂ — € % & ( ) ; : · • ’"];
  texts.forEach((text, i) => recordReportText(page.ctx, text, 39, 100 + 20 * i, 10));
  const bytes = new Uint8Array(await (await makeImagePdf([page], 595, 842)).arrayBuffer());
  const file = writeTemp(bytes);
  const fonts = execFileSync("pdffonts", [file], { encoding: "utf8" });
  assert.equal((fonts.match(/Type 3/g) ?? []).length, 2, fonts);
  const text = execFileSync("pdftotext", [file, "-"], { encoding: "utf8" });
  // single symbols between spaces come back; the extractor decides the spacing itself
  const squeezed = text.replace(/\s+/g, "");
  for (const line of texts) assert.ok(squeezed.includes(line.replace(/\s+/g, "")), line);
  assert.ok(text.includes(greek) && text.includes(latin));
});

test("the assembly is a pure function of its inputs; a page without text has no fonts", () => {
  const input = [{ jpeg: JPEG, width: 16, height: 16, lines: [] }];
  const a = assembleImagePdf(input, 595, 842);
  const b = assembleImagePdf(input, 595, 842);
  assert.deepEqual(a, b);
  const file = writeTemp(a);
  const check = spawnSync("qpdf", ["--check", file], { encoding: "utf8" });
  assert.equal(check.status, 0, check.stdout + check.stderr);
  assert.doesNotMatch(check.stdout, /warning/i);
  const text = Buffer.from(a).toString("latin1");
  assert.match(text, /\/Font << {2}>>/);
  assert.match(text, /xref\n0 6\n0000000000 65535 f \n/);
});

test("an encoder that gives no JPEG fails with 'PDF canvas unavailable' and releases the canvas", async () => {
  const png = new Uint8Array([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  for (const encoded of [png, null]) {
    const page = createPdfPage(() => standInCanvas({ encoded }));
    await assert.rejects(makeImagePdf([page], 595, 842), { message: "PDF canvas unavailable" });
    assert.equal(page.canvas.width, 0);
  }
  await assert.rejects(
    async () => createPdfPage(() => ({ ...standInCanvas(), getContext: () => null })),
    { message: "PDF canvas unavailable" },
  );
});

test("pages may come from an async iterable: each is encoded while the next is drawn", async () => {
  /** @type {{width: number}[]} */
  const canvases = [];
  let most = 0;
  async function* pages() {
    for (let i = 0; i < 5; i += 1) {
      const page = createPdfPage(() => standInCanvas());
      canvases.push(page.canvas);
      most = Math.max(most, canvases.filter((canvas) => canvas.width > 0).length);
      recordReportText(page.ctx, `Page ${i + 1}`, 39, 109, 10);
      yield page;
    }
  }
  const bytes = new Uint8Array(await (await makeImagePdf(pages(), 595, 842)).arrayBuffer());
  assert.equal(most, 2);
  assert.ok(canvases.every((canvas) => canvas.width === 0));
  const file = writeTemp(bytes);
  const text = execFileSync("pdftotext", [file, "-"], { encoding: "utf8" });
  assert.match(text, /Page 1[\s\S]*Page 2[\s\S]*Page 5/);

  // a page that fails to encode releases its canvas and the one drawn after it
  const failing = [
    createPdfPage(() => standInCanvas({ encoded: null })),
    createPdfPage(() => standInCanvas()),
  ];
  await assert.rejects(makeImagePdf(failing, 595, 842), { message: "PDF canvas unavailable" });
  assert.ok(failing.every((page) => page.canvas.width === 0));
});
