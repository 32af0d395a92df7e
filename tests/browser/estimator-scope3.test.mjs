// The Scope 3 panel as a user meets it: entries valued one by one, a partial category, the
// limits of 1 and 100 entries, and the preset lock of unit, factor and source.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launchBrowser } from "../support/browser.mjs";
import { cardValue, openEstimator, showView, typeInto } from "./estimator-support.mjs";

/** @type {Awaited<ReturnType<typeof launchBrowser>>} */
let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser.close();
});

/**
 * @param {import("playwright-core").Page} page
 * @param {number} category 1-15
 */
const categoryRow = (page, category) => page.locator("#s3Rows tr").nth(category - 1);

/**
 * @param {import("playwright-core").Page} page
 * @param {number} category
 * @param {string} categoryName
 */
async function makeAvailable(page, category, categoryName) {
  await page.getByLabel(categoryName, { exact: true }).selectOption("entered");
  return categoryRow(page, category);
}

test("a category with entries valued 1.5, none and 2 is partial", async () => {
  const page = await openEstimator(browser.context, "en");
  await showView(page, "scope3");
  let row = await makeAvailable(page, 1, "1. Purchased goods and services");
  const block = (k) => categoryRow(page, 1).locator(".entry-block").nth(k);
  await typeInto(block(0).getByLabel("Quantity"), "1,5");
  await typeInto(
    block(0).getByLabel("Source / year / method / geography"),
    "Supplier statement 2025",
  );
  assert.equal(await block(0).locator(".entry-result").textContent(), "1.5 t CO₂e");
  for (let k = 1; k <= 2; k += 1) await row.getByRole("button", { name: "+ Add activity" }).click();
  await block(1).getByLabel("Unit").selectOption("km");
  await typeInto(block(1).getByLabel("Quantity"), "400");
  await typeInto(block(1).getByLabel("Source / year / method / geography"), "Mileage log");
  await typeInto(block(2).getByLabel("Quantity"), "2000");
  await block(2).getByLabel("Unit").selectOption("kg CO₂e");
  await typeInto(block(2).getByLabel("Source / year / method / geography"), "Carrier report");
  row = categoryRow(page, 1);
  const results = await row.locator(".entry-result").allTextContents();
  assert.deepEqual(results, ["1.5 t CO₂e", "Unresolved", "2 t CO₂e"]);
  assert.equal(await row.locator(".result-cell").textContent(), "3.5 *");
  await showView(page, "dashboard");
  assert.equal(await cardValue(page, "metric-scope-3"), "3.5");
  assert.match(
    await page.textContent("#coverage"),
    /^1 calculated \(including partial\) · 42 unresolved or partial · 0 not applicable\./,
  );
  assert.match(
    await page.textContent("#s3Coverage"),
    /^Scope 3: 0\/15 categories with resolved status; 1 with/,
  );
  assert.match(await page.textContent(".outstanding"), /1\. Purchased goods and services/);

  // the entries stay while the category is not available
  await showView(page, "scope3");
  await page.getByLabel("1. Purchased goods and services", { exact: true }).selectOption("na");
  assert.equal(await categoryRow(page, 1).locator(".entry-block").count(), 0);
  assert.equal(await categoryRow(page, 1).locator(".result-cell").textContent(), "N/A");
  await page.getByLabel("1. Purchased goods and services", { exact: true }).selectOption("entered");
  assert.equal(await categoryRow(page, 1).locator(".entry-block").count(), 3);
  assert.equal(await categoryRow(page, 1).locator(".result-cell").textContent(), "3.5 *");
  await page.close();
});

test("a category holds 1 to 100 entries", async () => {
  const page = await openEstimator(browser.context, "en");
  await showView(page, "scope3");
  const row = await makeAvailable(page, 5, "5. Waste generated in operations");
  const remove = () => row.getByRole("button", { name: "Remove" });
  assert.equal(await remove().isDisabled(), true);
  const add = row.getByRole("button", { name: "+ Add activity" });
  for (let count = 1; count < 100; count += 1) await add.click();
  assert.equal(await row.locator(".entry-block").count(), 100);
  assert.equal(await add.isDisabled(), true);
  assert.equal(await row.locator(".entry-title").last().textContent(), "Activity 100");
  await remove().nth(99).click();
  assert.equal(await row.locator(".entry-block").count(), 99);
  assert.equal(await add.isDisabled(), false);
  await page.close();
});

test("a preset fixes unit, factor and source until the custom option is chosen", async () => {
  const page = await openEstimator(browser.context, "en");
  await showView(page, "scope3");
  const row = await makeAvailable(page, 6, "6. Business travel");
  const block = row.locator(".entry-block").first();
  await typeInto(block.getByLabel("Activity description (optional)"), "Sales team cars");
  await block.getByLabel("Emission factor library").selectOption("gr-carpetrol");
  const unit = block.getByLabel("Unit");
  const factor = block.getByLabel("kg CO₂e / L");
  const source = block.getByLabel("Source / year / method / geography");
  assert.equal(await unit.inputValue(), "L");
  assert.equal(await unit.isDisabled(), true);
  assert.equal(await factor.inputValue(), "2.36223561392");
  assert.equal(await factor.getAttribute("readonly"), "");
  assert.match(await source.inputValue(), /^GR 2025; YPEN 2025 .*combustion only; https?:\/\//);
  assert.equal(await source.getAttribute("readonly"), "");
  assert.match(
    await block.locator(".preset-note").textContent(),
    /^Combustion only, by third parties outside Scope 1 and 2\. GR 2025$/,
  );
  assert.equal(await block.locator(".preset-note a").getAttribute("target"), "_blank");
  await typeInto(block.getByLabel("Quantity"), "1000");
  assert.equal(await block.locator(".entry-result").textContent(), "2.3622 t CO₂e");
  // typing into a locked field changes nothing
  await factor.click();
  await page.keyboard.type("9");
  assert.equal(await factor.inputValue(), "2.36223561392");

  await block.getByLabel("Emission factor library").selectOption("");
  assert.equal(await unit.isDisabled(), false);
  assert.equal(await unit.inputValue(), "L");
  assert.equal(await factor.inputValue(), "");
  assert.equal(await factor.getAttribute("readonly"), null);
  assert.equal(await source.inputValue(), "");
  assert.equal(await block.getByLabel("Quantity").inputValue(), "1,000");
  assert.equal(
    await block.getByLabel("Activity description (optional)").inputValue(),
    "Sales team cars",
  );
  assert.equal(await block.locator(".entry-result").textContent(), "Unresolved");
  await page.close();
});
