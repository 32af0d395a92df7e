// Helpers of the estimator's browser tests: a started page with the terms accepted, and the
// ways a user reaches the fields of the activity table and the Scope 3 panel.
import { acceptTermsBeforeLoad, builtPageUrl, openStarted } from "./frame-support.mjs";

/**
 * @param {import("playwright-core").BrowserContext} context
 * @param {"el" | "en"} language
 */
export async function openEstimator(context, language) {
  const page = await context.newPage();
  await page.setViewportSize({ width: 1600, height: 950 });
  await acceptTermsBeforeLoad(page);
  await openStarted(page, builtPageUrl());
  if (language === "en") await page.click("#lang");
  return page;
}

/**
 * @param {import("playwright-core").Page} page
 * @param {string} view
 */
export async function showView(page, view) {
  await page.click(`[data-carbon-nav="${view}"]`);
}

/**
 * The table row of a Scope 1/2 source by its displayed name.
 * @param {import("playwright-core").Page} page
 * @param {string} sourceName
 */
export function sourceRow(page, sourceName) {
  return page.locator("#rows tr").filter({ has: page.getByText(sourceName, { exact: true }) });
}

/**
 * Types into a field as a user does, then leaves it with Tab.
 * @param {import("playwright-core").Locator} field
 * @param {string} text
 */
export async function typeInto(field, text) {
  await field.click();
  await field.press("Control+A");
  await field.press("Delete");
  await field.pressSequentially(text);
  await field.press("Tab");
}

/**
 * Sets a source's status through its selector.
 * @param {import("playwright-core").Page} page
 * @param {string} sourceName
 * @param {"unknown" | "entered" | "na"} status
 */
export async function setStatus(page, sourceName, status) {
  await page.getByLabel(`${sourceName} status`, { exact: true }).selectOption(status);
}

/**
 * The example inventory entered by hand, in the English interface.
 * @param {import("playwright-core").Page} page
 */
export async function enterExample(page) {
  await showView(page, "organisation");
  await typeInto(page.locator("#revenue"), "1500000");
  await typeInto(page.locator("#employees"), "25");
  await showView(page, "activity");
  const names = await page.$$eval("#rows .source-name", (spans) => spans.map((s) => s.textContent));
  const entered = {
    "Natural gas (stationary)": "20,000",
    "Petrol (passenger vehicles)": "3000",
    "Diesel (commercial vehicles)": "4000",
  };
  for (const sourceName of names) {
    if (sourceName === "Purchased electricity") continue;
    await setStatus(page, sourceName, sourceName in entered ? "entered" : "na");
  }
  for (const [sourceName, quantity] of Object.entries(entered)) {
    await typeInto(page.getByLabel(`${sourceName} quantity`), quantity);
  }
  // choosing the supplier makes the unknown electricity row available
  await page.getByLabel("Electricity supplier").selectOption("dei");
  await typeInto(page.getByLabel("Purchased electricity quantity"), "50000");
}

/**
 * The displayed value of a dashboard card.
 * @param {import("playwright-core").Page} page
 * @param {string} cardClass
 */
export async function cardValue(page, cardClass) {
  return (await page.textContent(`.${cardClass} .metric-value`))?.trim();
}
