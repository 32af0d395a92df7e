// The pure helpers of the climate-law screens: numbers and typed dates for display, the
// platform's save texts, and the layout of the structured preview PDF (title lines, page breaks
// and the footers that count every page), measured with a fixed-width stand-in.
import assert from "node:assert/strict";
import { test } from "node:test";
import {
  displayDate,
  eknNumber,
  isoFromDisplayDate,
} from "../../../document/ekn/display-number.js";
import { platformGuidance, platformTexts } from "../../../document/ekn/platform-texts.js";
import { eknGuidance } from "../../../document/ekn/guidance.js";
import { TITLE_TOO_LONG, layoutPreview } from "../../../document/ekn/preview-pdf.js";

test("numbers follow the language, with scientific form for tiny magnitudes and a dash for none", () => {
  const cases = [
    [1234.56789, "en", "1,234.5679"],
    [1234.56789, "el", "1.234,5679"],
    [0, "en", "0"],
    [0.00001234567, "en", "1.2346E-5"],
    [-0.00005, "el", "-5e-5"],
    [Number.NaN, "en", "—"],
    [Infinity, "el", "—"],
    [null, "en", "—"],
    ["12", "en", "—"],
  ];
  for (const [value, language, expected] of cases) {
    assert.equal(eknNumber(value, /** @type {"en" | "el"} */ (language)), expected, String(value));
  }
});

test("typed dates store an ISO date only when they are calendar dates", () => {
  const cases = [
    ["28/02/2025", "2025-02-28"],
    ["31/02/2025", ""],
    ["29/02/2024", "2024-02-29"],
    ["29/02/1900", ""],
    ["29/02/2000", "2000-02-29"],
    ["1/3/2025", "2025-03-01"],
    ["01/01/0000", ""],
    ["32/01/2025", ""],
    ["01/13/2025", ""],
    ["2025-02-28", ""],
    ["", ""],
  ];
  for (const [typed, iso] of cases) assert.equal(isoFromDisplayDate(typed), iso, typed);
  assert.equal(displayDate("2025-02-28"), "28/02/2025");
});

test("save texts name Windows only where the host says it runs there", () => {
  const windows = { __TALLYFERN__: { platform: "windows" } };
  const linux = { __TALLYFERN__: { platform: "linux" } };
  assert.equal(platformTexts(windows).saveStage.en, "Windows save");
  assert.equal(platformTexts(linux).saveStage.en, "System save");
  assert.equal(platformTexts({}).saveStage.el, "Αποθήκευση συστήματος");
  const en = (/** @type {string} */ english) => english;
  assert.match(
    platformGuidance(new Error("Invalid export format"), en, eknGuidance, windows),
    /^Windows rejected/u,
  );
  assert.match(
    platformGuidance(new Error("Invalid export format"), en, eknGuidance, linux),
    /^The system rejected/u,
  );
  assert.equal(
    platformGuidance("draft-changed", en, eknGuidance, linux),
    eknGuidance("draft-changed", en),
  );
});

/** A measurer whose every character is half the font size wide. */
function fixedMeasurer() {
  let size = 10;
  return {
    get font() {
      return `${size}px`;
    },
    set font(value) {
      size = Number(/(\d+(?:\.\d+)?)px/u.exec(value)?.[1]);
    },
    measureText: (/** @type {string} */ text) => ({ width: [...text].length * size * 0.5 }),
  };
}

test("the preview is laid out over pages that all carry the band, the title and n / N", () => {
  const sections = Array.from({ length: 60 }, (_, n) => ({
    title: `Source ${n + 1}`,
    lines: Array.from({ length: 12 }, (__, k) => `Line ${k} of source ${n + 1}`),
  }));
  const pages = layoutPreview(
    "Climate Law · Article 20",
    "WORKING DRAFT · 2025",
    sections,
    "2.1.0",
    fixedMeasurer(),
  );
  assert.ok(pages.length > 20);
  pages.forEach((page, at) => {
    assert.deepEqual(page.rects[0], { x: 0, y: 0, w: 595, h: 90, colour: "#16233b" });
    assert.ok(page.texts.some((text) => text.text === "Climate Law · Article 20" && text.y === 34));
    const footer = page.texts.at(-1);
    assert.equal(footer?.text, `${at + 1} / ${pages.length}`);
    assert.equal(footer?.align, "right");
    for (const text of page.texts.slice(2, -2)) {
      assert.ok(text.y >= 101 && text.y + 1.45 * text.size <= 786, `${text.text} at ${text.y}`);
    }
  });
  // A section title never ends a page: fewer than 46 points left start a new one.
  for (const page of pages) {
    const titles = page.texts.filter((text) => text.size === 12);
    for (const title of titles) assert.ok(title.y <= 786 - 46 + 1e-9 || title.y === 101);
  }
});

test("a title of two lines fits, one of three is refused; empty sections are skipped", () => {
  const measurer = fixedMeasurer();
  const two = "A ".repeat(60).trim();
  assert.equal(
    layoutPreview(two, "", [], "v", measurer)[0].texts.filter((t) => t.size === 16).length,
    2,
  );
  assert.throws(
    () => layoutPreview("A ".repeat(100).trim(), "", [], "v", measurer),
    new Error(TITLE_TOO_LONG),
  );
  const [page] = layoutPreview("T", "S", [{ title: "Empty", lines: [] }], "v", measurer);
  assert.ok(!page.texts.some((text) => text.text === "Empty"));
});
