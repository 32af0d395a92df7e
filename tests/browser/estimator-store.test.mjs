// The store seen from the page: typing recalculates without rebuilding the field being typed in,
// the language switch redraws the same project with the same figures, and the organisation event
// fires after every full render and every change of a shared organisation field only.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launchBrowser } from "../support/browser.mjs";
import {
  cardValue,
  enterExample,
  openEstimator,
  setStatus,
  showView,
  sourceRow,
  typeInto,
} from "./estimator-support.mjs";

/** @type {Awaited<ReturnType<typeof launchBrowser>>} */
let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser.close();
});

/**
 * Types one character at a time and checks after each that the focus is still on the very same
 * element (marked beforehand) and that the figure read by `figure` follows.
 * @param {import("playwright-core").Page} page
 * @param {import("playwright-core").Locator} field
 * @param {string} text
 */
async function typeKeepingFocus(page, field, text) {
  await field.click();
  await field.evaluate((el) => {
    /** @type {any} */ (el).__typedInto = true;
  });
  for (const key of text) {
    await field.press(key);
    const focused = await page.evaluate(() =>
      Boolean(/** @type {any} */ (document.activeElement)?.__typedInto),
    );
    assert.ok(focused, `the field lost the focus after "${key}"`);
  }
}

test("typing keeps the focus while every figure follows", async () => {
  const page = await openEstimator(browser.context, "en");
  await showView(page, "activity");
  await setStatus(page, "Natural gas (stationary)", "entered");
  const quantity = page.getByLabel("Natural gas (stationary) quantity");
  await typeKeepingFocus(page, quantity, "20000");
  assert.equal(
    await sourceRow(page, "Natural gas (stationary)").locator(".result-cell").textContent(),
    "3.6181",
  );

  await showView(page, "organisation");
  await typeKeepingFocus(page, page.locator("#org"), "Acme <b>");
  await typeKeepingFocus(page, page.locator("#revenue"), "1500000");
  await showView(page, "dashboard");
  assert.equal(await cardValue(page, "metric-intensity"), "2.4121");

  await showView(page, "scope3");
  await page.getByLabel("6. Business travel", { exact: true }).selectOption("entered");
  const amount = page.locator('[data-s3="32"][data-entry="0"][data-field="amount"]');
  await page.locator('[data-s3="32"][data-entry="0"][data-field="source"]').fill("Agency invoice");
  await typeKeepingFocus(page, amount, "2,5");
  assert.equal(await page.textContent('[data-entry-result="32:0"]'), "2.5 t CO₂e");
  await showView(page, "dashboard");
  assert.equal(await cardValue(page, "metric-scope-3"), "2.5");
  await page.close();
});

test("the language button redraws the same project with the same figures", async () => {
  const page = await openEstimator(browser.context, "en");
  await enterExample(page);
  await showView(page, "organisation");
  await typeInto(page.locator("#org"), 'Acme "Ltd" <i>');
  await showView(page, "dashboard");
  const english = {
    total: await cardValue(page, "metric-total"),
    intensity: await cardValue(page, "metric-intensity"),
    electricity: await sourceRow(page, "Purchased electricity")
      .locator(".result-cell")
      .textContent(),
  };
  await page.click("#lang");
  assert.equal(await page.inputValue("#org"), 'Acme "Ltd" <i>');
  assert.equal(await page.inputValue("#revenue"), "1.500.000");
  assert.equal(await page.inputValue("#year"), "2025");
  const greek = {
    total: await cardValue(page, "metric-total"),
    intensity: await cardValue(page, "metric-intensity"),
  };

  assert.deepEqual(
    [greek.total, greek.intensity],
    [english.total, english.intensity].map((v) => v.replace(".", ",")),
  );
  const statuses = await page.$$eval('#rows select[data-field="status"]', (selects) =>
    selects.map((s) => /** @type {HTMLSelectElement} */ (s).value),
  );
  assert.equal(statuses.filter((s) => s === "entered").length, 4);
  assert.equal(statuses.filter((s) => s === "na").length, 23);
  const cells = await page.$$eval("#rows .result-cell", (all) => all.map((c) => c.textContent));
  assert.ok(cells.includes(english.electricity.replace(".", ",")), cells.join(" | "));
  await page.close();
});

test("the organisation event follows full renders and shared organisation fields only", async () => {
  const page = await openEstimator(browser.context, "en");
  await page.evaluate(() => {
    /** @type {any} */ (window).__announced = 0;
    document.addEventListener("carbon:organisation-changed", () => {
      /** @type {any} */ (window).__announced += 1;
    });
  });
  const announced = async () => page.evaluate(() => /** @type {any} */ (window).__announced);
  const cases = [
    ["typing the organisation name", () => typeInto(page.locator("#org"), "Acme"), 4],
    ["typing the boundary", () => typeInto(page.locator("#boundary"), "HQ"), 0],
    ["typing the turnover", () => typeInto(page.locator("#revenue"), "12"), 0],
    ["a refused year", () => typeInto(page.locator("#year"), "2101"), 0],
    ["a valid year", () => typeInto(page.locator("#year"), "2024"), 1],
    [
      "a status change, which redraws the page",
      async () => {
        await showView(page, "activity");
        await setStatus(page, "Natural gas (stationary)", "entered");
      },
      1,
    ],
    [
      "typing a quantity",
      () => typeInto(page.getByLabel("Natural gas (stationary) quantity"), "10"),
      0,
    ],
  ];
  for (const [name, act, count] of cases) {
    const before = await announced();
    await act();
    assert.equal((await announced()) - before, count, name);
  }
  assert.equal(await page.inputValue("#year"), "2024");
  await page.close();
});
