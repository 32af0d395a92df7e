// Project files in the built page with a host double: saving, opening through the file chooser
// with its one confirmation, the exact round trip, every refused file leaving the project as it
// was, the file limits, new project and example, a second save while the host is busy, and the
// status line following a language switch.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launchBrowser } from "../support/browser.mjs";
import { cardValue, showView, typeInto } from "./estimator-support.mjs";
import {
  answerConfirmation,
  chooseProjectFile,
  loadExample,
  openProjectPage,
  savedFiles,
  saveThrough,
} from "./project-support.mjs";

/** @type {Awaited<ReturnType<typeof launchBrowser>>} */
let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser.close();
});

const REFUSED = "Invalid or incompatible project file.";

/**
 * The example with assessment and voluntary-standard data typed in, saved once.
 * @param {import("playwright-core").Page} page
 */
async function savedExample(page) {
  await loadExample(page);
  await page.fill("#org", "Round trip S.A.");
  await page.locator("#org").dispatchEvent("input");
  await showView(page, "assessment");
  await typeInto(page.locator("#assessment-baseYear"), "2019");
  await showView(page, "vs");
  await typeInto(page.locator("#vs-mixSource"), "Supplier invoices 2025");
  const saved = await saveThrough(page, "#save");
  const bundle = JSON.parse(saved.text);
  assert.equal(bundle.assessment.baseYear, "2019");
  assert.equal(bundle.vs.mixSource, "Supplier invoices 2025");
  return saved;
}

test("a saved project opens and saves again to the same bytes", async () => {
  const page = await openProjectPage(browser.context, "en");
  const first = await savedExample(page);
  assert.equal(first.filename, "carbon-footprint-2025.json");
  const bundle = JSON.parse(first.text);
  assert.equal(bundle.version, "0.12.0-library");
  assert.equal(bundle.items.length, 42);
  assert.equal(bundle.factorLibraries.length, 4);
  assert.ok(first.text.startsWith('{\n  "version": "0.12.0-library",\n  "year": 2025,'));

  await page.click("#reset");
  await answerConfirmation(page, true);
  assert.equal(await cardValue(page, "metric-total"), "—");

  await chooseProjectFile(page, first.text);
  await answerConfirmation(page, true);
  await showView(page, "dashboard");
  assert.equal(await cardValue(page, "metric-scope-1"), "21.2152");
  assert.equal(await cardValue(page, "metric-total"), "34.9533");
  assert.equal(await page.inputValue("#upload"), "");
  const second = await saveThrough(page, "#save");
  assert.equal(second.text, first.text);

  // With another library active, opening reinstalls the project's own.
  const other = structuredClone(bundle.factorLibraries[0]);
  other.factors.find((/** @type {any} */ f) => f.id === "electric.supplier.dei").value += 10;
  other.metadata.notes = "User-updated library; source data require verification.";
  await showView(page, "library");
  await page.locator("#libraryFile").setInputFiles({
    name: "library.json",
    mimeType: "application/json",
    buffer: Buffer.from(JSON.stringify(other)),
  });
  await answerConfirmation(page, true);
  await page.waitForFunction(
    () =>
      !document.querySelector("#librarySelect option:checked")?.textContent?.includes("Default"),
  );
  await chooseProjectFile(page, first.text);
  await answerConfirmation(page, true);
  assert.match(await page.textContent("#librarySelect option:checked"), /Default/);
  await showView(page, "dashboard");
  assert.equal(await cardValue(page, "metric-scope-2"), "13.7381");
  assert.equal((await saveThrough(page, "#save")).text, first.text);
  await page.close();
});

/**
 * Small changes to a saved file, each of which must be refused.
 * @type {[string, (bundle: any) => void][]}
 */
const REFUSED_FILES = [
  ["an unknown version", (b) => (b.version = "0.13.0")],
  ["a scenario of 100.5", (b) => (b.scenario.gas = 100.5)],
  ["a negative scenario", (b) => (b.scenario.gas = -1)],
  ["a row out of place", (b) => b.items.reverse()],
  [
    "an edited GWP of the Greek pack",
    (b) => {
      const gwp = b.factorLibraries[0].factors.find((/** @type {any} */ f) => f.id === "gwp.CH4");
      gwp.value += 1;
    },
  ],
  ["an unpaired surrogate", (b) => (b.org = "\ud800")],
];

test("refused files leave the project, the chooser and the page as they were", async () => {
  const page = await openProjectPage(browser.context, "en");
  const saved = await savedExample(page);
  for (const [label, change] of REFUSED_FILES) {
    const bundle = JSON.parse(saved.text);
    change(bundle);
    await chooseProjectFile(page, JSON.stringify(bundle));
    await page.waitForFunction(
      (text) => document.getElementById("msg")?.textContent === text,
      REFUSED,
    );
    assert.equal(await page.locator("#projectConfirm").isVisible(), false, label);
    assert.equal(page.alerts.at(-1), REFUSED, label);
    assert.equal(await page.inputValue("#upload"), "", label);
    await page.evaluate(() => (document.getElementById("msg").textContent = ""));
  }
  // One byte over the limit is refused before it is read.
  await chooseProjectFile(page, Buffer.alloc(2_000_001, 0x20));
  await page.waitForFunction(
    (text) => document.getElementById("msg")?.textContent === text,
    REFUSED,
  );
  // Cancelling the question changes nothing either.
  const other = JSON.parse(saved.text);
  other.boundary = "Another boundary";
  await chooseProjectFile(page, JSON.stringify(other));
  await answerConfirmation(page, false);
  assert.equal(await page.inputValue("#upload"), "");
  const again = await saveThrough(page, "#save");
  assert.equal(again.text, saved.text);
  await page.close();
});

test("a second save while the host holds its answer sends nothing", async () => {
  const page = await openProjectPage(browser.context, "en");
  await loadExample(page);
  await page.evaluate(() => /** @type {any} */ (window.holdSaves = true));
  await page.click("#save");
  await page.waitForFunction(() => /** @type {any} */ (window).saves.length === 1);
  await page.click("#save");
  await showView(page, "dashboard");
  await page.click("#export");
  await page.evaluate(() => /** @type {any} */ (window).releaseSaves());
  await page.waitForFunction(
    () => document.getElementById("msg")?.textContent === "File saved successfully.",
  );
  assert.equal((await savedFiles(page)).length, 1);
  await page.close();
});

test("the status line shows its message again in the other language", async () => {
  const page = await openProjectPage(browser.context, "en");
  /** @param {string} text */
  const statusLine = (text) =>
    page.waitForFunction((text) => document.getElementById("msg")?.textContent === text, text);
  await loadExample(page);
  const saved = await saveThrough(page, "#save");
  await statusLine("File saved successfully.");
  await page.click("#lang");
  await statusLine("Το αρχείο αποθηκεύτηκε επιτυχώς.");

  await chooseProjectFile(page, "not a project");
  await statusLine("Μη έγκυρο ή ασύμβατο αρχείο έργου.");
  assert.equal(page.alerts.at(-1), "Μη έγκυρο ή ασύμβατο αρχείο έργου.");
  await page.click("#lang");
  await statusLine(REFUSED);

  // an opened project clears the line, in both languages
  await chooseProjectFile(page, saved.text);
  await answerConfirmation(page, true);
  await statusLine("");
  await page.click("#lang");
  await statusLine("");
  assert.equal(await page.textContent("#lang"), "EN");
  await page.close();
});

test("new project and load example ask first once there is work", async () => {
  const page = await openProjectPage(browser.context, "el");
  // A blank project takes the example without a question.
  await page.click("#demo");
  await showView(page, "dashboard");
  assert.equal(await cardValue(page, "metric-total"), "34,9533");
  assert.equal(await page.inputValue("#org"), "Ενδεικτικός οργανισμός");
  await page.click("#demo");
  await answerConfirmation(page, false);
  await page.click("#reset");
  await answerConfirmation(page, false);
  assert.equal(await cardValue(page, "metric-total"), "34,9533");
  await page.click("#reset");
  await answerConfirmation(page, true);
  assert.equal(await cardValue(page, "metric-total"), "—");
  assert.equal(await page.getAttribute("main", "data-active-view"), "organisation");
  await page.close();
});
