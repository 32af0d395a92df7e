// The project file with the climate-law workspace in the built page: EKN work saved with the
// project and opened back to the same bytes, the workspace's own "Save whole project" running
// the same save, the owner conflict refusing the save with its text, a refused EKN part leaving
// the workspace as it was, and the financing shortcuts opening an article's Results step.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launchBrowser } from "../support/browser.mjs";
import { showView, typeInto } from "./estimator-support.mjs";
import {
  answerConfirmation,
  chooseProjectFile,
  loadExample,
  openProjectPage,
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

/**
 * The example with a tax ID and an Article 19 permit number typed into the workspace.
 * @param {import("playwright-core").Page} page
 */
async function exampleWithEkn(page) {
  await loadExample(page);
  await showView(page, "organisation");
  await typeInto(page.locator("#taxId"), "099999999");
  await showView(page, "ekn");
  await typeInto(page.locator('#ekn-workspace [data-key="permitId"]'), "AEPO-123");
}

test("EKN work travels with the project and comes back to the same bytes", async () => {
  const page = await openProjectPage(browser.context, "en");
  await exampleWithEkn(page);
  // The workspace's own button runs the project save.
  const first = await saveThrough(page, 'xpath=//button[normalize-space()="Save whole project"]');
  const bundle = JSON.parse(first.text);
  assert.equal(bundle.ekn.drafts["19"].permitId, "AEPO-123");
  assert.ok(bundle.ekn.factorSnapshot);

  await page.click("#reset");
  await answerConfirmation(page, true);
  await showView(page, "ekn");
  assert.equal(await page.inputValue('#ekn-workspace [data-key="permitId"]'), "");

  await chooseProjectFile(page, first.text);
  await answerConfirmation(page, true);
  await showView(page, "ekn");
  assert.equal(await page.inputValue('#ekn-workspace [data-key="permitId"]'), "AEPO-123");
  assert.equal((await saveThrough(page, "#save")).text, first.text);

  // EKN factors of another version are refused with their own text; nothing changes.
  const changed = structuredClone(bundle);
  changed.ekn.factorSnapshot.pack.factors[0].value += 1;
  changed.ekn.drafts["19"].permitId = "OTHER";
  await chooseProjectFile(page, JSON.stringify(changed));
  await page.waitForFunction(
    () =>
      document.getElementById("msg")?.textContent ===
      "Different EKN factors. Open the file in the original application version.",
  );
  assert.equal(await page.inputValue('#ekn-workspace [data-key="permitId"]'), "AEPO-123");
  await page.close();
});

test("a ticked adjustment review is the only difference after opening and saving again", async () => {
  const page = await openProjectPage(browser.context, "en");
  await exampleWithEkn(page);
  await page.click('#ekn-workspace [data-op="step"][data-id="targets"]');
  await page.check('#ekn-workspace [data-op="adjustmentReview"]');
  const first = await saveThrough(page, "#save");
  assert.equal(JSON.parse(first.text).ekn.drafts["19"].adjustmentsConfirmed, true);
  await chooseProjectFile(page, first.text);
  await answerConfirmation(page, true);
  const second = await saveThrough(page, "#save");
  assert.notEqual(second.text, first.text);
  assert.equal(
    second.text,
    first.text.replace('"adjustmentsConfirmed": true', '"adjustmentsConfirmed": false'),
  );
  await page.close();
});

test("saving during an EKN owner conflict shows its text and sends nothing", async () => {
  const page = await openProjectPage(browser.context, "en");
  await exampleWithEkn(page);
  await showView(page, "organisation");
  await typeInto(page.locator("#taxId"), "011111111");
  await page.click("#save");
  await page.waitForFunction(
    () =>
      document.getElementById("msg")?.textContent ===
      "Cannot save project: restore the matching EKN organisation or resolve its identity first.",
  );
  assert.equal(await page.evaluate(() => /** @type {any} */ (window).saves.length), 0);
  await page.close();
});

test("the article shortcuts open the workspace on the article's Results step", async () => {
  const page = await openProjectPage(browser.context, "en");
  await showView(page, "dashboard");
  await page.click("#shortcutA20");
  assert.equal(await page.getAttribute("main", "data-active-view"), "ekn");
  const pressed = await page.evaluate(() =>
    [...document.querySelectorAll("#ekn-workspace [aria-pressed='true']")].map((el) =>
      el.textContent?.trim(),
    ),
  );
  assert.ok(pressed.includes("Article 20"), String(pressed));
  assert.ok(pressed.includes("Results"), String(pressed));
  await page.close();
});
