// The report's drawing rules over a fixed-width measurer: justified and left-aligned lines,
// page breaks that keep the section title, a table whose header repeats on continuation
// pages, metric boxes that grow and shrink their values, bars, blank texts, and footers that
// count all pages; then painting a laid-out page records exactly the texts it draws.
import assert from "node:assert/strict";
import { test } from "node:test";
import { makeImagePdf } from "../../../document/reports/image-pdf.js";
import { createPdfPage } from "../../../document/reports/pdf-page.js";
import {
  CONTENT_END,
  MARGIN,
  paintedPages,
  paintPage,
  ReportLayout,
} from "../../../document/reports/report-layout.js";

/** Every character is 0.5 × the font size wide. */
function measuringContext() {
  const ctx = {
    font: "10px Arial, sans-serif",
    measureText: (/** @type {string} */ text) => ({
      width: [...text].length * 0.5 * Number(/(\d+(?:\.\d+)?)px/.exec(ctx.font)?.[1]),
    }),
  };
  return /** @type {any} */ (ctx);
}

/** @param {ReportLayout} layout @param {string} title */
function header(layout, title) {
  layout.text(title, MARGIN, 38, 19, true, "#fff");
  layout.y = 109;
}

/** @param {import("../../../document/reports/report-layout.js").DrawOp[]} ops */
const texts = (ops) =>
  ops.flatMap((op) => (op.kind === "text" ? [{ text: op.text, x: op.x, y: op.y }] : []));

test("paragraphs: justified inner lines, left-aligned last and over-spread lines", () => {
  const L = new ReportLayout(measuringContext(), header);
  L.newPage("Title");
  // size 10: 5 per character; width 80 holds 16 characters
  L.paragraph("aaaa bbbb cccc dddd eeee ffff", { width: 80 });
  const drawn = texts(L.page).slice(1);
  // "aaaa bbbb cccc" (words 60 wide) spread over 80: gaps of 10; the last line stays left
  assert.deepEqual(drawn, [
    { text: "aaaa", x: 39, y: 109 },
    { text: "bbbb", x: 69, y: 109 },
    { text: "cccc", x: 99, y: 109 },
    { text: "dddd eeee ffff", x: 39, y: 123.5 },
  ]);
  assert.equal(L.y, 109 + 2 * 14.5 + 7);

  // two short words before a broken long word: the spread would exceed 2 × size
  const M = new ReportLayout(measuringContext(), header);
  M.newPage("Title");
  M.paragraph(`ab cd ${"x".repeat(30)}`, { width: 100 });
  assert.deepEqual(
    texts(M.page)
      .slice(1)
      .map((t) => t.text),
    ["ab cd", "x".repeat(20), "x".repeat(10)],
  );

  // an empty paragraph gives vertical space and nothing to draw
  const E = new ReportLayout(measuringContext(), header);
  E.newPage("Title");
  E.paragraph("one\n\nthree");
  assert.deepEqual(
    texts(E.page)
      .slice(1)
      .map((t) => [t.text, t.y]),
    [
      ["one", 109],
      ["three", 138],
    ],
  );
});

test("a block that does not fit starts a new page with the same title", () => {
  const L = new ReportLayout(measuringContext(), header);
  L.newPage("Methodology");
  L.y = CONTENT_END - 10;
  L.heading("Calculation methods");
  assert.equal(L.pages.length, 2);
  assert.deepEqual(texts(L.pages[1]).slice(0, 2), [
    { text: "Methodology", x: 39, y: 38 },
    { text: "Calculation methods", x: 39, y: 115 },
  ]);
});

test("a table continues under a repeated header; zebra rows count across pages", () => {
  const L = new ReportLayout(measuringContext(), header);
  L.newPage("Activity data");
  const rows = Array.from({ length: 60 }, (_, i) => [`Row ${i}`, "N/A", "—", "—"]);
  L.table(["Source / scope", "Status", "Quantity", "t CO₂e"], [0.42, 0.2, 0.18, 0.2], rows, 3);
  assert.ok(L.pages.length >= 2);
  for (const page of L.pages) {
    const drawn = texts(page).map((t) => t.text);
    assert.equal(drawn[0], "Activity data");
    assert.equal(drawn[1], "Source / scope");
    const last = page.filter((op) => op.kind === "rect").at(-1);
    assert.ok(last && last.y + last.h <= CONTENT_END + 0.7);
  }
  // row 0 and every even row are shaded, whatever page they land on
  const shaded = L.pages.flat().filter((op) => op.kind === "rect" && op.colour === "#f4f6f9");
  assert.equal(shaded.length, 30);
  // a long cell wraps and makes its row taller: 13 per line + 10
  const W = new ReportLayout(measuringContext(), header);
  W.newPage("T");
  W.table(["A", "B"], [0.5, 0.5], [["word ".repeat(40), "x"]], 1);
  const zebra = W.page.find((op) => op.kind === "rect" && op.colour === "#f4f6f9");
  assert.ok(zebra && zebra.kind === "rect");
  const lines = texts(W.page).filter((t) => t.text.startsWith("word")).length;
  assert.equal(zebra.h, 13 * lines + 10);
});

test("metric boxes: height from the wrapped labels, values shrink until they fit", () => {
  const L = new ReportLayout(measuringContext(), header);
  L.newPage("T");
  L.metricRow([
    { label: "Estimated total", value: "34.9533", unit: "t CO₂e" },
    { label: "Scope 1", value: "1".repeat(30), unit: "t CO₂e" },
  ]);
  const boxes = L.page.filter((op) => op.kind === "rect");
  assert.equal(boxes.length, 2);
  // box width (517 − 9) ÷ 2 = 254, inner 234; the long value at 18 (9 per character, 30
  // characters) is too wide: the box grows to 12 + 58 and the value shrinks to size 15
  assert.equal(boxes[0].kind === "rect" && boxes[0].h, 70);
  const value = L.page.find((op) => op.kind === "text" && op.text.startsWith("111"));
  assert.ok(value && value.kind === "text" && value.size === 15);
  assert.equal(L.y, 109 + 70 + 9);
});

test("bars: value beside the label or on its own line, fill clamped to the track", () => {
  const L = new ReportLayout(measuringContext(), header);
  L.newPage("T");
  L.bar("Purchased electricity", "13.7381 t CO₂e  (39.304%)", 39.304, "#388c88");
  const [track, fill] = L.page.filter((op) => op.kind === "rect");
  assert.ok(track.kind === "rect" && fill.kind === "rect");
  assert.equal(track.y, 109 + 12 + 2);
  assert.ok(Math.abs(fill.w - (517 * 39.304) / 100) < 1e-9);
  const value = texts(L.page).find((t) => t.text.startsWith("13.7381"));
  assert.ok(value);
  assert.equal(value.y, 109);
  assert.ok(Math.abs(value.x + 25 * 4.5 - 556) < 1e-9, "right-aligned to 556");
  assert.equal(L.y, 109 + 12 + 15);

  const wide = "x".repeat(60);
  L.bar("Label", wide, 150, "#a87943");
  const own = texts(L.page).find((t) => t.text === wide);
  assert.equal(own?.y, 136 + 12);
  const fills = L.page.filter((op) => op.kind === "rect" && op.colour === "#a87943");
  assert.equal(fills[0].kind === "rect" && fills[0].w, 517);
});

test("footers count every page; painting records what is drawn and nothing blank", () => {
  const L = new ReportLayout(measuringContext(), header);
  L.newPage("One");
  L.text("   ", 39, 200, 10, false, "#000");
  L.newPage("Two");
  L.newPage("Three");
  L.footers((page, pages) => ({ left: "Version 2.1.0", right: `${page} / ${pages}` }));
  assert.deepEqual(
    L.pages.map((ops) => texts(ops).map((t) => t.text)),
    [
      ["One", "Version 2.1.0", "1 / 3"],
      ["Two", "Version 2.1.0", "2 / 3"],
      ["Three", "Version 2.1.0", "3 / 3"],
    ],
  );
  const counter = texts(L.pages[2]).at(-1);
  assert.equal(counter?.x, 556 - 5 * 4);

  const ctx = measuringContext();
  const calls = /** @type {string[]} */ ([]);
  const page = createPdfPage(() => ({
    width: 0,
    height: 0,
    getContext: () =>
      /** @type {any} */ ({
        ...ctx,
        set font(value) {
          ctx.font = value;
        },
        get font() {
          return ctx.font;
        },
        fillRect: () => calls.push("rect"),
        fillText: (/** @type {string} */ text) => calls.push(`text ${text}`),
        setTransform() {},
        beginPath() {},
        arc: () => calls.push("arc"),
        stroke() {},
      }),
  }));
  paintPage(L.pages[0], page.ctx);
  assert.deepEqual(
    page.lines.map((line) => [line.text, line.x, line.y, line.size]),
    [
      ["One", 39, 38, 19],
      ["Version 2.1.0", 39, 812, 8],
      ["1 / 3", 536, 812, 8],
    ],
  );
  assert.equal(page.lines[0].width, 3 * 9.5);
});

test("painting each page when the writer asks gives the bytes of painting all pages first", async () => {
  const jpeg = new Uint8Array([0xff, 0xd8, 0xff, 0xd9]);
  const factory = () => {
    const ctx = measuringContext();
    return /** @type {any} */ ({
      width: 0,
      height: 0,
      getContext: () =>
        Object.assign(ctx, {
          fillRect() {},
          fillText() {},
          setTransform() {},
          beginPath() {},
          arc() {},
          stroke() {},
        }),
      toBlob: (/** @type {(blob: Blob) => void} */ done) => done(new Blob([jpeg])),
    });
  };
  const L = new ReportLayout(measuringContext(), header);
  L.newPage("Sources");
  for (let i = 0; i < 120; i += 1) L.paragraph(`Paragraph ${i}: αβγ ${"word ".repeat(i % 17)}`);
  L.footers((page, pages) => ({ left: "Version 2.1.0", right: `${page} / ${pages}` }));
  assert.ok(L.pages.length >= 3);
  const eager = L.pages.map((ops) => {
    const page = createPdfPage(factory);
    paintPage(ops, page.ctx);
    return page;
  });
  const first = new Uint8Array(await (await makeImagePdf(eager, 595, 842)).arrayBuffer());
  const lazy = new Uint8Array(
    await (await makeImagePdf(paintedPages(L.pages, factory), 595, 842)).arrayBuffer(),
  );
  assert.deepEqual(lazy, first);
});
