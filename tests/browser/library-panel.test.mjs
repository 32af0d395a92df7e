// The library panel in the built page, as a user works with it: importing an edited CSV over an
// entered inventory (cancelled, then accepted), restoring the default, and a table of bad files
// that are rejected with guidance in both languages while nothing changes.
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";

import { launchBrowser } from "../support/browser.mjs";
import { repoRoot } from "../support/paths.mjs";
import { openEstimator, showView, sourceRow, typeInto } from "./estimator-support.mjs";
import { DEFAULT_LIBRARY_PACKS } from "../../document/libraries/default-library-packs.js";
import { libraryCsv } from "../../document/libraries/library-csv.js";
import { LIBRARY_GUIDANCE } from "../../document/libraries/library-guidance.js";
import { importedElectricityNote } from "../../document/libraries/imported-method.js";

const BUILT_IN = DEFAULT_LIBRARY_PACKS[0];
const folder = fs.mkdtempSync(path.join(os.tmpdir(), "tallyfern-library-panel-"));
const screenshots = path.join(repoRoot, "tests/browser/__output__");

/** @type {Awaited<ReturnType<typeof launchBrowser>>} */
let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser.close();
  fs.rmSync(folder, { recursive: true, force: true });
});

/**
 * The built-in library's CSV, rows edited (header excluded). Cells hold no ";" or quotes.
 * @param {(rows: string[][]) => void} edit
 * @param {boolean} [decimalComma]
 */
function editedCsv(edit, decimalComma = false) {
  const [header, ...rows] = libraryCsv(BUILT_IN, decimalComma)
    .slice(1)
    .split("\r\n")
    .filter((line) => line !== "")
    .map((line) => line.split(";").map((cell) => cell.slice(1, -1)));
  edit(rows);
  return (
    "\uFEFF" + [header, ...rows].map((r) => r.map((c) => `"${c}"`).join(";")).join("\r\n") + "\r\n"
  );
}

/**
 * @param {string} name
 * @param {string | Uint8Array} content
 */
function file(name, content) {
  const target = path.join(folder, name);
  fs.writeFileSync(target, content);
  return target;
}

/** @param {string[][]} rows @param {string} id */
const row = (rows, id) => /** @type {string[]} */ (rows.find((r) => r[0] === id));

// year 2026, gas.co2 60 instead of 55.78, and one more supplier
const UPDATED = file(
  "updated-2026.csv",
  editedCsv((rows) => {
    for (const r of rows) r[9] = "2026";
    row(rows, "gas.co2")[2] = "60";
    rows.push([
      ...["electric.supplier.new-power", "New Power", "250.5", "g CO2/kWh", "dapeep"],
      ...["DAPEEP Energy Mix 2025", "https://www.dapeep.gr/", "", "Table 6", "2026"],
    ]);
  }),
);

/** @param {import("playwright-core").Page} page */
async function chooseFile(page, /** @type {string} */ target) {
  await page.locator("#libraryFile").setInputFiles(target);
}

/** @param {import("playwright-core").Page} page */
async function panelState(page) {
  return page.evaluate(() => {
    const select = /** @type {HTMLSelectElement} */ (document.getElementById("librarySelect"));
    return {
      options: [...select.options].map((o) => o.textContent),
      selected: select.selectedOptions[0]?.textContent,
      summary: document.getElementById("librarySummary")?.textContent,
    };
  });
}

/** @param {import("playwright-core").Page} page */
const gasResult = (page) =>
  sourceRow(page, "Natural gas (stationary)").locator(".result-cell").textContent();

/** @param {import("playwright-core").Page} page */
async function supplierOptions(page) {
  return page
    .getByLabel("Electricity supplier")
    .evaluate((select) =>
      [.../** @type {HTMLSelectElement} */ (select).options].map((o) => o.textContent),
    );
}

/** @param {import("playwright-core").Page} page */
async function enterGas(page) {
  await showView(page, "activity");
  await page.getByLabel("Natural gas (stationary) status", { exact: true }).selectOption("entered");
  await typeInto(page.getByLabel("Natural gas (stationary) quantity"), "20,000");
}

describe("library panel", () => {
  test("an edited CSV over an entered inventory: cancelled, then accepted, then restored", async () => {
    const page = await openEstimator(browser.context, "en");
    await enterGas(page);
    // 20,000 kWh GCV × 0.9 × 0.0000036 TJ/kWh × (55.78 + 1 × 28/1000 + 0.1 × 265/1000)
    assert.equal(await gasResult(page), "3.6181");
    const before = await panelState(page);
    assert.deepEqual(before.options, [
      "Greek emission factors and conversion parameters (2025) · Default",
    ]);
    assert.equal(before.summary, "Greece · 2025 · 25 electricity suppliers · 41 Scope 3 presets");

    await showView(page, "library");
    await chooseFile(page, UPDATED);
    const dialog = page.locator("#projectConfirm");
    await dialog.waitFor();
    assert.equal(
      await page.textContent("#projectConfirmMessage"),
      "Changing the library starts a new project. Save the current project first. Continue?",
    );
    assert.equal(await page.textContent("#projectConfirmAccept"), "Change library");
    await page.click("#projectConfirmCancel");
    await dialog.waitFor({ state: "hidden" });
    assert.deepEqual(await panelState(page), before);
    await showView(page, "activity");
    assert.equal(await page.getByLabel("Natural gas (stationary) quantity").inputValue(), "20,000");
    assert.equal(await gasResult(page), "3.6181");

    // the chooser was cleared, so the same file can be chosen again
    await showView(page, "library");
    await chooseFile(page, UPDATED);
    await dialog.waitFor();
    await page.click("#projectConfirmAccept");
    await page.getByText("Library activated.", { exact: true }).waitFor();
    const switched = await panelState(page);
    assert.equal(switched.selected, "Greece 2026 (2026) · 2");
    assert.equal(switched.summary, "Greece · 2026 · 26 electricity suppliers · 41 Scope 3 presets");

    await showView(page, "organisation");
    assert.equal(await page.locator("#year").inputValue(), "2026");
    await showView(page, "activity");
    assert.equal(await page.getByLabel("Natural gas (stationary) quantity").inputValue(), "");
    assert.ok((await supplierOptions(page)).includes("New Power (250.5)"));
    assert.equal(
      await page.textContent("#activityNote"),
      importedElectricityNote((en) => en),
    );
    await enterGas(page);
    // the same quantity with the CO2 factor 60: 0.0648 TJ × 60.0545
    assert.equal(await gasResult(page), "3.8915");

    await showView(page, "library");
    await page.click("#libraryRestore");
    await dialog.waitFor();
    await page.click("#projectConfirmAccept");
    await page.getByText("Library activated.", { exact: true }).waitFor();
    const restored = await panelState(page);
    assert.equal(
      restored.selected,
      "Greek emission factors and conversion parameters (2025) · Default",
    );
    assert.equal(restored.options.length, 2, "the imported library stays listed");
    await showView(page, "activity");
    assert.ok(!(await supplierOptions(page)).includes("New Power (250.5)"));
    assert.match(String(await page.textContent("#activityNote")), /DAPEEP Table 5/);
    await enterGas(page);
    assert.equal(await gasResult(page), "3.6181");

    // the imported library is chosen again from the selector
    await showView(page, "library");
    await page.locator("#librarySelect").selectOption("1");
    await dialog.waitFor();
    await page.click("#projectConfirmAccept");
    await page.getByText("Library activated.", { exact: true }).waitFor();
    assert.equal((await panelState(page)).selected, "Greece 2026 (2026) · 2");
    await page.close();
  });

  test("the built-in export imported unchanged asks nothing and stays on the default", async () => {
    const page = await openEstimator(browser.context, "en");
    await enterGas(page);
    await showView(page, "library");
    // written by the Greek interface, imported in the English one
    await chooseFile(page, file("unchanged.csv", libraryCsv(BUILT_IN, true)));
    await page.getByText("This library is already active.", { exact: true }).waitFor();
    assert.equal(await page.locator("#projectConfirm[open]").count(), 0);
    const state = await panelState(page);
    assert.equal(state.options.length, 1);
    assert.match(String(state.selected), / · Default$/);
    await page.close();
  });

  const exported = Buffer.from(editedCsv(() => {}));
  const oversized = Buffer.concat([exported, Buffer.alloc(1_000_001 - exported.length, 0x20)]);
  /** @type {[string, string, string | Uint8Array, number][]} */
  const BAD_FILES = [
    ["wrong headers", "headers.csv", editedCsv(() => {}).replace('"reference"', '"ref"'), 0],
    ["a bad quote", "quote.csv", editedCsv((rows) => (row(rows, "gas.co2")[8] = 'B"x')), 1],
    ["mixed years", "years.csv", editedCsv((rows) => (rows[3][9] = "2026")), 3],
    ["a duplicate id", "duplicate.csv", editedCsv((rows) => rows.push([...rows[0]])), 5],
    ["a changed unit", "unit.csv", editedCsv((rows) => (rows[0][3] = "kg CO2/TJ")), 6],
    ["1,000,001 bytes", "large.csv", oversized, 2],
    ["not UTF-8", "legacy.csv", Uint8Array.from([...Buffer.from("id;"), 0xc5, 0xeb, 0xeb]), 1],
    ["broken JSON", "broken.json", '{"schemaVersion": 1, "metadata": ', 1],
  ];

  for (const language of /** @type {const} */ (["en", "el"])) {
    test(`bad files are rejected with guidance and change nothing (${language})`, async () => {
      const page = await openEstimator(browser.context, language);
      if (language === "en") await enterGas(page);
      await showView(page, "library");
      const before = await panelState(page);
      const quantity = () => page.locator('#rows input[data-field="amount"]').first().inputValue();
      const quantityBefore = await quantity();
      for (const [name, fileName, content, row] of BAD_FILES) {
        const target = file(fileName, content);
        if (name === "1,000,001 bytes") assert.equal(fs.statSync(target).size, 1_000_001);
        await chooseFile(page, target);
        const expected =
          language === "en"
            ? "Library rejected: " + LIBRARY_GUIDANCE[row].en
            : "Η βιβλιοθήκη απορρίφθηκε: " + LIBRARY_GUIDANCE[row].el;
        await page.locator("#libraryStatus", { hasText: expected }).waitFor({ timeout: 5000 });
        assert.equal(await page.textContent("#libraryStatus"), expected, name);
        assert.deepEqual(await panelState(page), before, name);
        assert.equal(await quantity(), quantityBefore, name);
        assert.equal(await page.locator("#projectConfirm[open]").count(), 0, name);
        // the next file must show its own outcome
        await page.evaluate(() => {
          const line = document.getElementById("libraryStatus");
          if (line) line.textContent = "";
        });
      }
      await page.close();
    });
  }
});

test("a user library's texts in the methodology, the updates slot kept, both restored", async () => {
  const page = await openEstimator(browser.context, "en");
  await page.evaluate(() => {
    const mark = document.createElement("span");
    mark.id = "updatesChild";
    document.getElementById("libraryUpdates")?.append(mark);
    /** @type {any} */ (window).newProjects = 0;
    document.addEventListener(
      "carbon:new-project",
      () => /** @type {any} */ ((window).newProjects += 1),
    );
  });
  const method = () =>
    page.evaluate(() => ({
      paragraphs: [...document.querySelectorAll("#methodology > p:not(.method-link)")].map(
        (p) => p.textContent,
      ),
      links: [...document.querySelectorAll("#methodology a")].map((a) => [
        a.textContent,
        a.getAttribute("href"),
      ]),
    }));
  const builtIn = await method();
  const heading = (/** @type {number} */ i) =>
    String(builtIn.paragraphs[i]).slice(0, String(builtIn.paragraphs[i]).indexOf(" ") + 1);

  await showView(page, "library");
  await chooseFile(page, UPDATED);
  await page.getByText("Library activated.", { exact: true }).waitFor();
  const user = await method();
  assert.ok(
    String(user.paragraphs[0]).endsWith(
      " Active user-supplied library: Greece 2026. Reporting year and factor vintage may differ. The estimate covers documented entered sources only and remains preliminary and unverified.",
    ),
    String(user.paragraphs[0]),
  );
  assert.ok(String(user.paragraphs[0]).startsWith(heading(0)), "the heading stays");
  assert.match(String(user.paragraphs[1]), /Active GWP: CO₂=1, CH₄=28, N₂O=265\.$/);
  assert.match(
    String(user.paragraphs[6]),
    /The active Greek production-mix proxy is 225\.1139 g CO₂\/kWh/,
  );
  for (const kept of [5, 7]) assert.equal(user.paragraphs[kept], builtIn.paragraphs[kept]);
  assert.deepEqual(user.links.slice(0, 4), [
    ["YPEN 2025 · https://ypen.gov.gr/", "https://ypen.gov.gr/"],
    ["DAPEEP Energy Mix 2025 · https://www.dapeep.gr/", "https://www.dapeep.gr/"],
    [
      "IPCC guidelines · https://www.ipcc-nggip.iges.or.jp/public/2006gl/vol2.html",
      "https://www.ipcc-nggip.iges.or.jp/public/2006gl/vol2.html",
    ],
    ["Swiss FOEN · https://www.bafu.admin.ch/", "https://www.bafu.admin.ch/"],
  ]);
  assert.deepEqual(user.links.slice(4), builtIn.links.slice(4));
  assert.equal(await page.locator("#libraryUpdates #updatesChild").count(), 1);

  // a language switch redraws everything: the texts follow, the slot stays
  await page.click("#lang");
  assert.match(String((await method()).paragraphs[0]), / Ενεργή βιβλιοθήκη χρήστη: Greece 2026\./);
  assert.equal(await page.locator("#libraryUpdates #updatesChild").count(), 1);
  await page.click("#lang");

  await page.click("#libraryRestore");
  await page.getByText("Library activated.", { exact: true }).waitFor();
  assert.deepEqual(await method(), builtIn);
  assert.equal(await page.locator("#libraryUpdates #updatesChild").count(), 1);
  // a switch starts a blank project without announcing a new project
  assert.equal(await page.evaluate(() => /** @type {any} */ (window).newProjects), 0);
  await page.close();
});

describe("library panel screenshots", () => {
  for (const [width, height] of [
    [1400, 900],
    [760, 560],
  ]) {
    for (const language of /** @type {const} */ (["en", "el"])) {
      test(`details open and a rejection, ${language}, ${width}×${height}`, async () => {
        const page = await openEstimator(browser.context, language);
        await page.setViewportSize({ width, height });
        await showView(page, "library");
        await page.click("#libraryDetailsSummary");
        await page.locator(".library-table tbody tr").first().waitFor();
        assert.equal(await page.locator(".library-table tbody tr").count(), 120);
        assert.equal(await page.locator(".library-sources a").count(), 4);
        await chooseFile(
          page,
          file(
            "shot-bad.csv",
            editedCsv((rows) => rows.push(rows[0])),
          ),
        );
        await page.locator("#libraryStatus.status-error").waitFor();
        fs.mkdirSync(screenshots, { recursive: true });
        const shot = (/** @type {string} */ part) =>
          page.screenshot({
            path: path.join(
              screenshots,
              `library-panel-${part}-${language}-${width}x${height}.png`,
            ),
          });
        // below the sticky header: the panel from its title, then the factor table
        await page.evaluate(() => {
          const title = /** @type {HTMLElement} */ (document.getElementById("libraryTitle"));
          window.scrollTo(0, title.getBoundingClientRect().top + window.scrollY - 84);
        });
        await shot("top");
        await page.evaluate(() => {
          const table = /** @type {HTMLElement} */ (document.querySelector(".library-table"));
          window.scrollTo(0, table.getBoundingClientRect().top + window.scrollY - 200);
        });
        await shot("table");
        await page.close();
      });
    }
  }
});
