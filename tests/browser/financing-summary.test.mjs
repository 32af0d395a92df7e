// The financing summary in the built page with a host double: its failures, the confirmation
// bound to what it confirmed, a second click while an export runs, and the PDF of the example in
// both languages read by qpdf and pdftotext.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";
import { launchBrowser } from "../support/browser.mjs";
import { setStatus, showView, typeInto } from "./estimator-support.mjs";
import { loadExample, openProjectPage, savedFiles } from "./project-support.mjs";

/** @type {Awaited<ReturnType<typeof launchBrowser>>} */
let browser;
const dir = fs.mkdtempSync(path.join(os.tmpdir(), "financing-"));
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser.close();
  fs.rmSync(dir, { recursive: true, force: true });
});

/**
 * Exports the summary and waits for its status line to change.
 * @param {import("playwright-core").Page} page
 */
async function exportSummary(page) {
  await showView(page, "dashboard");
  await page.evaluate(() => (document.getElementById("financingStatus").textContent = ""));
  await page.click("#financingExport");
  await page.waitForFunction(() => document.getElementById("financingStatus")?.textContent !== "");
  return page.textContent("#financingStatus");
}

/**
 * The text of the last saved PDF, after qpdf has checked it.
 * @param {import("playwright-core").Page} page
 */
async function lastPdfText(page) {
  const saves = await page.evaluate(() => /** @type {any} */ (window).saves);
  const last = saves.at(-1);
  const file = path.join(dir, `${saves.length}-${last.filename}`);
  fs.writeFileSync(file, Buffer.from(last.base64, "base64"));
  execFileSync("qpdf", ["--check", file]);
  return {
    filename: last.filename,
    file,
    text: execFileSync("pdftotext", ["-layout", file, "-"]).toString("utf8"),
  };
}

/**
 * Sets a text field of the organisation panel as a user does.
 * @param {import("playwright-core").Page} page
 * @param {string} id
 * @param {string} text
 */
async function typeField(page, id, text) {
  await showView(page, id.startsWith("vs-") ? "vs" : "organisation");
  await typeInto(page.locator(`#${id}`), text);
}

test("the example's summary in English and Greek", async () => {
  for (const language of /** @type {const} */ (["en", "el"])) {
    const page = await openProjectPage(browser.context, language);
    await loadExample(page);
    await typeField(page, "boundary", "Head office, two vans");
    const en = language === "en";
    assert.equal(await exportSummary(page), en ? "PDF saved." : "Το PDF αποθηκεύτηκε.");
    const pdf = await lastPdfText(page);
    assert.equal(pdf.filename, "carbon-footprint-financing-2025-draft.pdf");
    const flat = pdf.text.replace(/\s+/g, " ");
    assert.ok(flat.includes(en ? "Scope 1: 21.2152 t CO₂e" : "Scope 1: 21,2152 t CO₂e"), flat);
    assert.ok(flat.includes(en ? "13.7381" : "13,7381"));
    assert.ok(
      flat.includes(
        en
          ? "Scope 3 (recorded categories only): Not assessed"
          : "Scope 3 (μόνο καταγεγραμμένες κατηγορίες): Δεν αξιολογήθηκε",
      ),
    );
    assert.match(
      flat,
      en ? /sources: 15 · Scope 3 calculated categories: 0\/15/ : /πηγές: 15 · .*0\/15/,
    );
    assert.ok(
      flat.includes(en ? "Purchased electricity: 50 MWh" : "Αγοραζόμενος ηλεκτρισμός: 50 MWh"),
    );
    assert.ok(flat.includes(en ? "Fuels (NCV): 84.1984 MWh" : "Καύσιμα (NCV): 84,1984 MWh"));
    assert.ok(flat.includes(en ? "134.1984 MWh" : "134,1984 MWh"));
    assert.ok(
      !flat.includes(en ? "(user-confirmed coverage)" : "(επιβεβαιωμένη κάλυψη από χρήστη)"),
    );
    execFileSync("pdftoppm", [
      "-r",
      "60",
      "-png",
      "-f",
      "1",
      "-l",
      "1",
      pdf.file,
      path.join("/tmp", `financing-${language}`),
    ]);

    // Ticked, the coverage counts as confirmed.
    await showView(page, "dashboard");
    await page.check("#financingConfirm");
    await exportSummary(page);
    const confirmed = (await lastPdfText(page)).text.replace(/\s+/g, " ");
    assert.ok(
      confirmed.includes(
        en
          ? "134.1984 MWh (user-confirmed coverage)"
          : "134,1984 MWh (επιβεβαιωμένη κάλυψη από χρήστη)",
      ),
    );
    await page.close();
  }
});

test("the confirmation lapses when what it confirmed changes, not on other input", async () => {
  const page = await openProjectPage(browser.context, "en");
  await loadExample(page);
  await showView(page, "dashboard");
  await page.check("#financingConfirm");
  await typeField(page, "revenue", "2000000");
  await showView(page, "dashboard");
  assert.equal(await page.isChecked("#financingConfirm"), true);
  await showView(page, "activity");
  await setStatus(page, "Heating oil / stationary diesel", "unknown");
  await showView(page, "dashboard");
  await page.waitForFunction(
    () => !(/** @type {HTMLInputElement} */ (document.getElementById("financingConfirm")).checked),
  );
  await page.close();
});

test("failures and edge cases of the export", async () => {
  const page = await openProjectPage(browser.context, "en");
  // No organisation or boundary.
  assert.equal(
    await exportSummary(page),
    "PDF unavailable: Complete the organisation and reporting boundaries in Organisation details.",
  );
  await typeField(page, "org", "Alpha S.A.");
  await typeField(page, "boundary", "Office");
  assert.equal(
    await exportSummary(page),
    "PDF unavailable: Enter emissions or energy data in the general inventory before exporting the financing summary.",
  );
  // Only electricity not applicable: its energy group is known, so the summary exports.
  await showView(page, "activity");
  await setStatus(page, "Purchased electricity", "na");
  assert.equal(await exportSummary(page), "PDF saved.");

  // Self-generated energy without a valid confirmation is not aggregated.
  await typeField(page, "vs-selfEnergy", "12");
  await typeField(page, "vs-selfEnergySource", "Meter readings");
  await exportSummary(page);
  const flat = (await lastPdfText(page)).text.replace(/\s+/g, " ");
  assert.ok(
    flat.includes(
      "Total recorded energy: Not aggregated until overlap is confirmed (partial / coverage or overlap not confirmed)",
    ),
    flat,
  );

  // A second click while the export runs does nothing.
  await page.evaluate(() => /** @type {any} */ ((window).holdSaves = true));
  const before = (await savedFiles(page)).length;
  await showView(page, "dashboard");
  await page.click("#financingExport");
  await page.waitForFunction((n) => /** @type {any} */ (window).saves.length > n, before);
  await page.click("#financingExport", { force: true });
  await page.evaluate(() => /** @type {any} */ (window).releaseSaves());
  await page.waitForFunction(
    () => document.getElementById("financingStatus")?.textContent === "PDF saved.",
  );
  assert.equal((await savedFiles(page)).length, before + 1);
  await page.close();
});
