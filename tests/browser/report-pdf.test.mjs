// The report PDF from the built page in Chromium, saved through a stand-in host: the example
// typed by hand in both languages, the file read by qpdf, pdfinfo, pdftotext and pdffonts,
// pages rendered by pdftoppm against the canvases as encoded, identical bytes for two exports,
// the failure of a canvas without JPEG, a long report with at most two page canvases alive,
// and the print-only blocks through Chromium's own printing.
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";
import { launchBrowser } from "../support/browser.mjs";
import { repoRoot } from "../support/paths.mjs";
import {
  fillHeavy,
  inOrder,
  openReportPage,
  pageTexts,
  pressReportButton,
  savedFile,
  typeExample,
} from "./report-support.mjs";

const OUTPUT = path.join(repoRoot, "tests/browser/__output__");

/** @type {Awaited<ReturnType<typeof launchBrowser>>} */
let browser;
before(async () => {
  browser = await launchBrowser();
  fs.mkdirSync(OUTPUT, { recursive: true });
});
after(async () => {
  await browser.close();
});

/** @param {string} file */
function qpdfClean(file) {
  const check = spawnSync("qpdf", ["--check", file], { encoding: "utf8" });
  assert.equal(check.status, 0, check.stdout + check.stderr);
  assert.doesNotMatch(check.stdout + check.stderr, /warning/i);
}

/**
 * Keeps, for every JPEG encoding of a page canvas (element or off-screen), a PNG copy of the
 * same pixels and the count of page canvases then holding pixels.
 */
function watchCanvases() {
  const w = /** @type {any} */ (window);
  w.encodedPages = [];
  w.pageCanvasesAlive = [];
  w.encoders = [];
  /** @type {WeakRef<HTMLCanvasElement | OffscreenCanvas>[]} */
  const canvases = [];
  const alive = () =>
    canvases.map((ref) => ref.deref()).filter((c) => c && c.width === 1488 && c.height > 0).length;
  const create = Document.prototype.createElement;
  Document.prototype.createElement = /** @type {any} */ (
    function (/** @type {string} */ tag, /** @type {any} */ options) {
      const el = create.call(this, tag, options);
      if (String(tag).toLowerCase() === "canvas") canvases.push(new WeakRef(el));
      return el;
    }
  );
  const Offscreen = OffscreenCanvas;
  w.OffscreenCanvas = class extends Offscreen {
    /** @param {number} width @param {number} height */
    constructor(width, height) {
      super(width, height);
      canvases.push(new WeakRef(this));
    }
  };
  /** @param {Blob} blob */
  const dataUrl = (blob) =>
    new Promise((resolve) => {
      const reader = new FileReader();
      reader.onload = () => resolve(reader.result);
      reader.readAsDataURL(blob);
    });
  const toBlob = HTMLCanvasElement.prototype.toBlob;
  HTMLCanvasElement.prototype.toBlob = function (done, type, quality) {
    w.encoders.push("element");
    w.pageCanvasesAlive.push(alive());
    if (w.keepPng) w.encodedPages.push(this.toDataURL("image/png"));
    return toBlob.call(this, done, type, quality);
  };
  const convertToBlob = Offscreen.prototype.convertToBlob;
  Offscreen.prototype.convertToBlob = function (options) {
    w.encoders.push("offscreen");
    w.pageCanvasesAlive.push(alive());
    if (w.keepPng)
      w.encodedPages.push(convertToBlob.call(this, { type: "image/png" }).then(dataUrl));
    return convertToBlob.call(this, options);
  };
}

test("the example in English: the saved file, its pages and texts in drawn order", async () => {
  const page = await openReportPage(browser.context, { language: "en", init: watchCanvases });
  await typeExample(page, "en", { org: "Example Ltd", boundary: "Head office and two vans" });
  // the host's answer is held back to see the button while the export runs
  await page.evaluate(() => {
    const w = /** @type {any} */ (window);
    const invoke = w.__TALLYFERN__.core.invoke;
    w.__TALLYFERN__.core.invoke = async (/** @type {string} */ name, /** @type {any} */ args) => {
      w.duringSave = {
        disabled: /** @type {HTMLButtonElement} */ (document.getElementById("print")).disabled,
        status: document.getElementById("msg")?.textContent,
      };
      return invoke(name, args);
    };
  });
  const { status, calls } = await pressReportButton(page);
  assert.equal(status, "PDF report saved.");
  assert.deepEqual(await page.evaluate(() => /** @type {any} */ (window).duringSave), {
    disabled: true,
    status: "Preparing the PDF report…",
  });
  assert.equal(calls.length, 1);
  assert.equal(calls[0].name, "save_export");
  assert.equal(calls[0].args.filename, "carbon-footprint-2025.pdf");
  assert.equal(calls[0].args.greek, false);
  const file = savedFile(calls[0]);
  fs.copyFileSync(file, path.join(OUTPUT, "report-en.pdf"));
  assert.equal(fs.readFileSync(file).subarray(0, 8).toString("latin1"), "%PDF-1.4");
  qpdfClean(file);

  const texts = pageTexts(file);
  const info = execFileSync("pdfinfo", [file], { encoding: "utf8" });
  assert.match(info, /595 x 842 pts \(A4\)/);
  assert.match(info, new RegExp(`Pages:\\s+${texts.length}\\b`));
  // The layout mode joins the single characters of the page counter, whose invisible glyphs
  // are each as wide as an average character of the line; in content order they come back.
  const raw = pageTexts(file, "-raw");
  texts.forEach((text, i) => {
    assert.ok(text.includes("2025 • PRELIMINARY ESTIMATE"), `page ${i + 1}`);
    assert.match(text, new RegExp(`Version 2\\.1\\.0 ${i + 1} ?/ ?${texts.length}$`));
    assert.ok(raw[i].endsWith(`Version 2.1.0 ${i + 1} / ${texts.length}`), raw[i].slice(-60));
  });
  const all = texts.join(" ");
  inOrder(all, [
    "Assessment overview",
    "Organisation: Example Ltd",
    "Facilities / boundary: Head office and two vans",
    "34.9533",
    "21.2152",
    "13.7381",
    "—",
    "Scope 1: 60.696%",
    "Scope 2: 39.304%",
    "Purchased electricity 13.7381 t CO₂e (39.304%)",
    "Natural gas (stationary) 3.6181 t CO₂e (10.3512%)",
    "Interpretation and scenario",
    "Largest recorded source: Purchased electricity (39.304%).",
    "Reduction scenario",
    "Progress, uncertainty and removals",
    "Source-level uncertainty",
    "Voluntary Standard B3 / C3",
    "VS B3 | Energy and greenhouse gas emissions",
    "Activity data and results",
    "Natural gas (stationary) / S1 Calculated 20,000 kWh GCV 3.6181",
    "Applied factors and assumptions",
    "PPC / ΔΕΗ: 274.21 g CO₂/kWh; CH₄ 0.0052525 g/kWh; N₂O 0.0015249 g/kWh.",
    "Methodology and sources",
    "Calculation methods",
    "Voluntary Standard B3 and C3",
  ]);
  // off-screen canvases, whose encoder leaves the page's thread, where the web view has them
  assert.deepEqual(
    await page.evaluate(() => /** @type {any} */ (window).encoders),
    texts.map(() => "offscreen"),
  );

  // a second export gives the same bytes
  const second = await pressReportButton(page);
  assert.equal(second.calls[0].args.base64, calls[0].args.base64);

  // a host that answers false leaves the save routine's own message
  await page.evaluate(() => {
    /** @type {any} */ (window).hostAnswer = false;
  });
  assert.equal((await pressReportButton(page)).status, "Save cancelled.");
  await page.close();
});

test("the example in Greek, on canvas elements: Greek texts and numbers come back", async () => {
  // a web view without off-screen canvases draws on canvas elements
  const page = await openReportPage(browser.context, {
    language: "el",
    init: () => {
      // @ts-ignore: removed to stand for a web view that has none
      delete window.OffscreenCanvas;
    },
  });
  await typeExample(page, "el", { org: "Παράδειγμα Α.Ε.", boundary: "Έδρα, Αθήνα" });
  const { status, calls } = await pressReportButton(page);
  assert.equal(status, "Η έκθεση PDF αποθηκεύτηκε.");
  assert.equal(calls[0].args.greek, true);
  const file = savedFile(calls[0]);
  fs.copyFileSync(file, path.join(OUTPUT, "report-el.pdf"));
  qpdfClean(file);
  const texts = pageTexts(file);
  pageTexts(file, "-raw").forEach((text, i) =>
    assert.ok(text.endsWith(`Έκδοση 2.1.0 ${i + 1} / ${texts.length}`), text.slice(-60)),
  );
  inOrder(texts.join(" "), [
    "Σύνοψη εκπομπών",
    "2025 • ΠΡΟΚΑΤΑΡΚΤΙΚΗ ΕΚΤΙΜΗΣΗ",
    "Οργανισμός: Παράδειγμα Α.Ε.",
    "34,9533",
    "Scope 1: 60,696%",
    "Ερμηνεία και σενάριο",
    "Δεδομένα και αποτελέσματα",
    "Φυσικό αέριο",
    "Υπολογίστηκε 20.000 kWh GCV 3,6181",
    "Μεθοδολογία και πηγές",
  ]);
  // Greek and Latin letters, digits and symbols: more than 100 characters, several fonts
  const fonts = execFileSync("pdffonts", [file], { encoding: "utf8" });
  assert.ok((fonts.match(/Type 3/g) ?? []).length >= 2, fonts);
  await page.close();
});

test("rendered pages match the canvases as encoded, and differ from their neighbours", async () => {
  const page = await openReportPage(browser.context, { language: "en", init: watchCanvases });
  await page.evaluate(() => {
    /** @type {any} */ (window).keepPng = true;
  });
  await typeExample(page, "en");
  const { calls } = await pressReportButton(page);
  const file = savedFile(calls[0]);
  const folder = path.dirname(file);
  execFileSync("pdftoppm", ["-r", "180", "-png", file, path.join(folder, "page")]);
  const rendered = fs
    .readdirSync(folder)
    .filter((name) => name.startsWith("page") && name.endsWith(".png"))
    .sort()
    .map(
      (name) =>
        `data:image/png;base64,${fs.readFileSync(path.join(folder, name)).toString("base64")}`,
    );
  const differences = await page.evaluate(async (pages) => {
    const encoded = /** @type {string[]} */ (
      await Promise.all(/** @type {any} */ (window).encodedPages)
    );
    /** @param {string} url */
    const pixels = async (url) => {
      const image = new Image();
      image.src = url;
      await image.decode();
      const canvas = document.createElement("canvas");
      canvas.width = 1488;
      canvas.height = 2105;
      const ctx = /** @type {CanvasRenderingContext2D} */ (canvas.getContext("2d"));
      ctx.drawImage(image, 0, 0, 1488, 2105);
      const data = ctx.getImageData(0, 0, 1488, 2105).data;
      canvas.width = 0;
      return data;
    };
    /** @param {Uint8ClampedArray} a @param {Uint8ClampedArray} b */
    const mean = (a, b) => {
      let sum = 0;
      for (let i = 0; i < a.length; i += 4) {
        sum +=
          Math.abs(a[i] - b[i]) + Math.abs(a[i + 1] - b[i + 1]) + Math.abs(a[i + 2] - b[i + 2]);
      }
      return sum / ((a.length / 4) * 3 * 255);
    };
    const result = [];
    for (let i = 0; i < pages.length; i += 1) {
      const own = await pixels(pages[i]);
      const canvas = await pixels(encoded[i]);
      const neighbour = await pixels(encoded[i === 0 ? 1 : i - 1]);
      result.push({ own: mean(own, canvas), neighbour: mean(own, neighbour) });
    }
    return result;
  }, rendered);
  assert.ok(differences.length >= 2);
  for (const [i, { own, neighbour }] of differences.entries()) {
    assert.ok(own < 0.03, `page ${i + 1}: ${own}`);
    assert.ok(neighbour > 0.03, `page ${i + 1} against its neighbour: ${neighbour}`);
  }
  await page.close();
});

test("a canvas that cannot give JPEG: 'Could not generate PDF.' and no save request", async () => {
  const page = await openReportPage(browser.context, {
    language: "en",
    init: () => {
      // a web view without a JPEG encoder silently gives PNG
      const toBlob = HTMLCanvasElement.prototype.toBlob;
      HTMLCanvasElement.prototype.toBlob = function (done) {
        return toBlob.call(this, done, "image/png");
      };
      const convertToBlob = OffscreenCanvas.prototype.convertToBlob;
      OffscreenCanvas.prototype.convertToBlob = function () {
        return convertToBlob.call(this, { type: "image/png" });
      };
    },
  });
  await typeExample(page, "en");
  const { status, calls } = await pressReportButton(page);
  assert.equal(status, "Could not generate PDF.");
  assert.deepEqual(calls, []);
  assert.equal(await page.isDisabled("#print"), false);
  await page.close();
});

test("a long report: at most two page canvases alive, every page counted, names beyond the BMP", async () => {
  const page = await openReportPage(browser.context, { language: "en", init: watchCanvases });
  await fillHeavy(page, 4, { org: "𝔸lpha 𝔹eta Holdings", boundary: "All sites" });
  const { status, calls } = await pressReportButton(page);
  assert.equal(status, "PDF report saved.");
  const file = savedFile(calls[0]);
  qpdfClean(file);
  const texts = pageTexts(file);
  assert.ok(texts.length >= 10, `${texts.length} pages`);
  const alive = await page.evaluate(() => /** @type {any} */ (window).pageCanvasesAlive);
  assert.equal(alive.length, texts.length);
  assert.ok(Math.max(...alive) <= 2, JSON.stringify(alive));
  pageTexts(file, "-raw").forEach((text, i) =>
    assert.ok(text.endsWith(`${i + 1} / ${texts.length}`), text.slice(-60)),
  );
  assert.ok(texts[0].includes("Organisation: 𝔸lpha 𝔹eta Holdings"), texts[0]);
  // the activity table continues under its repeated header and section title
  const tablePages = texts.filter((text) => text.includes("Source / scope Status Quantity t CO₂e"));
  assert.ok(tablePages.length >= 2);
  for (const text of tablePages) assert.ok(text.includes("Activity data and results"));
  await page.close();
});

test("print-only blocks: title, table, markup in user text shown as text", async () => {
  const page = await openReportPage(browser.context, { language: "en" });
  await typeExample(page, "en", { org: "<b>Acme & Sons</b>", boundary: "<i>Plant</i>" });
  assert.equal(await page.isVisible("#reportDetails .report-print"), false);
  const pdf = await page.pdf({ format: "A4" });
  const file = path.join(OUTPUT, "report-print.pdf");
  fs.writeFileSync(file, pdf);
  const text = execFileSync("pdftotext", [file, "-"], { encoding: "utf8" }).replace(/\s+/g, " ");
  inOrder(text, [
    "Preliminary Carbon Footprint Assessment Report",
    "Organisation: <b>Acme & Sons</b> · 2025",
    "Boundary: <i>Plant</i>",
    "Turnover (€): 1,500,000 · Employees: 25",
    "Tallyfern · 2.1.0",
    "Activity data and results",
    "Source Status Consumption Factor / assumptions t CO₂e",
    "Natural gas (stationary) Calculated 20,000 kWh",
    "NCV/GCV 0.9 3.6181",
    "Purchased electricity Calculated 50,000 kWh PPC / ΔΕΗ · 274.21 g CO₂/kWh 13.7381",
  ]);
  assert.equal(await page.locator("#reportDetails b, #reportDetails i").count(), 0);
  await page.close();
});

test("a blank project: no ring and no ranking, the report still complete", async () => {
  const page = await openReportPage(browser.context, { language: "en" });
  const { status, calls } = await pressReportButton(page);
  assert.equal(status, "PDF report saved.");
  const file = savedFile(calls[0]);
  qpdfClean(file);
  const text = pageTexts(file).join(" ");
  inOrder(text, [
    "Organisation: —",
    "Facilities / boundary: —",
    "Estimated total Scope 1 Scope 2 Scope 3",
    "Emissions by scope",
    "No positive calculated emissions.",
    "Emission sources, ranked",
    "No calculated sources.",
    "Identifying reduction priorities requires positive calculated emissions.",
    "Methodology and sources",
  ]);
  assert.doesNotMatch(text, /Scope [123]: [\d.,]+%/, "no ring legend");
  await page.close();
});

test("the methodology section of the page: headed paragraphs, links, then the VS block", async () => {
  const page = await openReportPage(browser.context, { language: "en" });
  await page.click('[data-carbon-nav="method"]');
  const section = await page.evaluate(() => {
    const box = /** @type {HTMLElement} */ (document.getElementById("methodology"));
    return {
      headings: [...box.querySelectorAll("p > strong")].map((s) => s.textContent),
      links: [...box.querySelectorAll("a")].map((a) => [a.textContent, a.href, a.target]),
      next: box.nextElementSibling?.id,
      doiHidden: /** @type {HTMLElement} */ (document.getElementById("methodDoiPart")).hidden,
    };
  });
  assert.equal(section.headings.length, 15);
  assert.equal(section.headings[0], "Scope and reporting period.");
  assert.equal(section.headings[14], "Sources");
  assert.equal(section.links.length, 7);
  for (const [text, href, target] of section.links) {
    assert.ok(text.endsWith(href), text);
    assert.equal(target, "_blank");
  }
  assert.equal(section.next, "vsMethod");
  assert.equal(section.doiHidden, true);
  await page.click("#lang");
  assert.equal(
    await page.textContent("#methodology p:first-child strong"),
    "Πεδίο εφαρμογής και περίοδος αναφοράς.",
  );
  await page.screenshot({ path: path.join(OUTPUT, "methodology.png"), fullPage: false });
  await page.close();
});
