// The preset and unit selectors of Scope 3 entries are drawn holding only their shown option and
// get their full lists when reached. To a user they are full selectors: a click opens every
// option with the chosen one selected, arrow keys move through all of them, the choice reaches
// the project, and the value read from a selector is the stored one whether or not its list has
// been filled, through redraws and a language switch.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { SCOPE3_UNITS } from "../../document/common/scope3-units.js";
import { launchBrowser } from "../support/browser.mjs";
import { openEstimator, showView } from "./estimator-support.mjs";

/** @type {Awaited<ReturnType<typeof launchBrowser>>} */
let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser.close();
});

const UNITS = [...SCOPE3_UNITS];

const CATEGORY_1 = 27;
const CATEGORY_6 = 32;

/**
 * @param {import("playwright-core").Page} page
 * @param {number} item inventory index of the category
 * @param {number} entry
 * @param {string} field
 */
const field = (page, item, entry, field) =>
  page.locator(`[data-s3="${item}"][data-entry="${entry}"][data-field="${field}"]`);

/**
 * A Scope 3 view with category 1 available and holding `count` entries.
 * @param {"el" | "en"} language
 * @param {number} count
 */
async function categoryOneWith(language, count) {
  const page = await openEstimator(browser.context, language);
  await showView(page, "scope3");
  await page.locator(`[data-cat-status="${CATEGORY_1}"]`).selectOption("entered");
  for (let k = 1; k < count; k += 1) await page.locator(`[data-add="${CATEGORY_1}"]`).click();
  return page;
}

/**
 * What a selector holds: its value, its options and the selected one.
 * @param {import("playwright-core").Locator} select
 */
const contents = (select) =>
  select.evaluate((/** @type {HTMLSelectElement} */ s) => ({
    value: s.value,
    options: [...s.options].map((o) => o.value),
    selected: s.selectedIndex,
    shown: s.selectedOptions[0]?.textContent,
  }));

test("every way of reaching an unfilled selector gives it its full list at once", async () => {
  const page = await categoryOneWith("en", 3);
  for (const reach of ["focus", "pointerdown", "mousedown", "keydown"]) {
    const seen = await page.evaluate(
      ({ reach, item }) => {
        // a redraw gives fresh selectors; nothing has been drawn on screen yet when they are read
        /** @type {HTMLElement} */ (document.querySelector(`[data-add="${item}"]`)).click();
        const select = /** @type {HTMLSelectElement} */ (
          document.querySelector(`[data-s3="${item}"][data-entry="1"][data-field="unit"]`)
        );
        const before = { count: select.options.length, value: select.value };
        if (reach === "focus") select.focus();
        else if (reach === "keydown")
          select.dispatchEvent(new KeyboardEvent("keydown", { key: "Shift", bubbles: true }));
        else select.dispatchEvent(new PointerEvent(reach, { bubbles: true }));
        return { before, after: select.options.length, value: select.value };
      },
      { reach, item: CATEGORY_1 },
    );
    assert.deepEqual(
      seen,
      { before: { count: 1, value: "t CO₂e" }, after: 16, value: "t CO₂e" },
      reach,
    );
  }
  await page.close();
});

test("a lazily drawn unit selector works by mouse and by keyboard", async () => {
  const page = await categoryOneWith("en", 9);
  const last = field(page, CATEGORY_1, 8, "unit");

  // mouse: the click opens the whole list at the chosen unit; the choice reaches the project
  await last.click();
  assert.deepEqual(await contents(last), {
    value: "t CO₂e",
    options: UNITS,
    selected: 0,
    shown: "t CO₂e",
  });
  await page.keyboard.press("ArrowDown");
  await page.keyboard.press("ArrowDown");
  await page.keyboard.press("Enter");
  await field(page, CATEGORY_1, 8, "factor").and(page.getByLabel("kg CO₂e / EUR")).waitFor();
  assert.equal(await last.inputValue(), "EUR");

  // keyboard: Tab from the quantity, then End, Home and the arrows move through all sixteen
  const first = field(page, CATEGORY_1, 0, "unit");
  /** @param {string} key */
  const pressOnFirst = async (key) => {
    await field(page, CATEGORY_1, 0, "amount").click();
    await page.keyboard.press("Tab");
    assert.equal(await first.evaluate((s) => s === document.activeElement), true);
    await page.keyboard.press(key);
  };
  await pressOnFirst("End");
  await page.getByLabel("kg CO₂e / MJ NCV").waitFor();
  assert.equal(await first.inputValue(), "MJ NCV");
  await pressOnFirst("ArrowUp");
  await page.getByLabel("kg CO₂e / kWh NCV").waitFor();
  await pressOnFirst("Home");
  await page.getByLabel("kg CO₂e / kWh NCV").waitFor({ state: "detached" });
  assert.equal(await first.inputValue(), "t CO₂e");

  // the quantity and factor of the chosen unit value the entry
  await field(page, CATEGORY_1, 8, "amount").fill("200");
  await field(page, CATEGORY_1, 8, "factor").fill("3");
  await field(page, CATEGORY_1, 8, "source").fill("Supplier statement");
  assert.equal(
    await page.locator(`[data-entry-result="${CATEGORY_1}:8"]`).textContent(),
    "0.6 t CO₂e",
  );
  await page.close();
});

test("the chosen unit and preset survive a redraw and a language switch", async () => {
  const page = await openEstimator(browser.context, "en");
  await showView(page, "scope3");
  await page.locator(`[data-cat-status="${CATEGORY_6}"]`).selectOption("entered");
  await page.locator(`[data-add="${CATEGORY_6}"]`).click();

  // entry 1: "passenger-km" by typing its first letter on the focused selector
  await field(page, CATEGORY_6, 1, "amount").click();
  await page.keyboard.press("Tab");
  await page.keyboard.press("p");
  await page.getByLabel("kg CO₂e / passenger-km").waitFor();

  // entry 0: the first preset of the category, by the mouse
  const preset = field(page, CATEGORY_6, 0, "preset");
  await preset.click();
  const english = await contents(preset);
  assert.equal(english.selected, 0);
  assert.equal(english.options[0], "");
  const englishText = await preset.evaluate(
    (/** @type {HTMLSelectElement} */ s) => s.options[1].text,
  );
  await page.keyboard.press("ArrowDown");
  await page.keyboard.press("Enter");
  await field(page, CATEGORY_6, 0, "source").and(page.locator("[readonly]")).waitFor();
  const chosen = english.options[1];
  assert.equal(await preset.inputValue(), chosen);

  /**
   * Redraws through a button and reads the selectors before anything is drawn on screen.
   * @param {string} button
   */
  const redrawnBy = (button) =>
    page.evaluate(
      ({ button, item }) => {
        /** @type {HTMLElement} */ (document.querySelector(button)).click();
        /** @param {number} entry @param {string} name */
        const read = (entry, name) => {
          const s = /** @type {HTMLSelectElement} */ (
            document.querySelector(
              `[data-s3="${item}"][data-entry="${entry}"][data-field="${name}"]`,
            )
          );
          return { value: s.value, count: s.options.length, shown: s.selectedOptions[0]?.text };
        };
        return { preset: read(0, "preset"), presetUnit: read(0, "unit"), unit: read(1, "unit") };
      },
      { button, item: CATEGORY_6 },
    );

  const presetUnit = await field(page, CATEGORY_6, 0, "unit").inputValue();
  for (const [button, language] of [
    [`[data-add="${CATEGORY_6}"]`, "en"],
    ["#lang", "el"],
    ["#lang", "en"],
  ]) {
    const seen = await redrawnBy(button);
    assert.equal(seen.preset.value, chosen, language);
    assert.equal(seen.preset.count, 1, "drawn with the shown option only");
    assert.equal(seen.presetUnit.value, presetUnit);
    assert.deepEqual(seen.unit, { value: "passenger-km", count: 1, shown: "passenger-km" });
    if (language === "en") assert.equal(seen.preset.shown, englishText);
    else assert.notEqual(seen.preset.shown, englishText, "the shown preset follows the language");

    // once reached, the full lists hold the same choice and the same text for it
    await field(page, CATEGORY_6, 1, "unit").focus();
    assert.deepEqual(await contents(field(page, CATEGORY_6, 1, "unit")), {
      value: "passenger-km",
      options: UNITS,
      selected: 6,
      shown: "passenger-km",
    });
    await preset.focus();
    const full = await contents(preset);
    assert.deepEqual(
      { value: full.value, selected: full.selected, shown: full.shown },
      { value: chosen, selected: 1, shown: seen.preset.shown },
    );
    assert.deepEqual(full.options, english.options);
  }
  await page.close();
});
