// Greek at start, and the language button flips every visible text and label of the page.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launchBrowser } from "../support/browser.mjs";
import { acceptTermsBeforeLoad, builtPageUrl, openStarted } from "./frame-support.mjs";

/** @type {Awaited<ReturnType<typeof launchBrowser>>} */
let browser;
/** @type {import("playwright-core").Page} */
let page;

before(async () => {
  browser = await launchBrowser();
  page = await browser.context.newPage();
  await acceptTermsBeforeLoad(page);
  await openStarted(page, builtPageUrl());
});
after(async () => {
  await browser.close();
});

/** Every text the user can see or hear: visible text nodes and accessible labels. */
function visibleTexts() {
  return page.evaluate(() => {
    const texts = [];
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const text = node.textContent.trim();
      if (text && node.parentElement.checkVisibility()) {
        texts.push({ id: node.parentElement.closest("[id]")?.id ?? "", text });
      }
    }
    for (const element of document.body.querySelectorAll("[aria-label], [title], [placeholder]")) {
      if (!element.checkVisibility()) continue;
      for (const name of ["aria-label", "title", "placeholder"]) {
        const text = element.getAttribute(name);
        if (text) texts.push({ id: `${element.id}@${name}`, text });
      }
    }
    return texts;
  });
}

const GREEK = /[\u0370-\u03ff\u1f00-\u1fff]/;
// Latin words with lower-case letters that may stand in Greek text: names and units.
const LATIN_IN_GREEK = new Set(["Tallyfern", "Professional", "Scope", "kWh", "kg"]);

test("starts in Greek with the root lang attribute equal to the language", async () => {
  assert.equal(await page.getAttribute("html", "lang"), "el");
  assert.equal((await page.textContent("#lang")).trim(), "EN");
  assert.equal(await page.textContent("#orgTitle"), "Οργανισμός");
  for (const { id, text } of await visibleTexts()) {
    if (id.startsWith("lang")) continue; // the button names the other language in that language
    for (const word of text.match(/[A-Za-z]{3,}/g) ?? []) {
      if (/[a-z]/.test(word)) {
        assert.ok(LATIN_IN_GREEK.has(word), `English word "${word}" in Greek text of ${id}`);
      }
    }
  }
});

test("the language button flips every text to English and back", async () => {
  const greek = await visibleTexts();
  await page.click("#lang");
  assert.equal(await page.getAttribute("html", "lang"), "en");
  assert.equal((await page.textContent("#lang")).trim(), "ΕΛ");
  const english = await visibleTexts();
  for (const { id, text } of english) {
    if (id.startsWith("lang")) continue; // the button names the other language in that language
    assert.doesNotMatch(text, GREEK, `Greek text left in ${id}: ${text}`);
  }
  assert.ok(english.length >= greek.length - 1, "texts disappeared on the switch");

  await page.click("#lang");
  assert.equal(await page.getAttribute("html", "lang"), "el");
  assert.deepEqual(await visibleTexts(), greek);
});

test("every navigation label follows the switch", async () => {
  const labels = () =>
    page.$$eval(".carbon-nav-button", (buttons) =>
      buttons.map((b) => [b.textContent, b.getAttribute("aria-label"), b.title]),
    );
  const greek = await labels();
  await page.click("#lang");
  // The navigation follows the root lang attribute, after the switch has re-rendered.
  await page.waitForFunction(
    () => document.querySelector(".carbon-nav-button").textContent === "Organisation details",
  );
  const english = await labels();
  await page.click("#lang");
  assert.equal(english.length, 9);
  assert.deepEqual(english[0], Array(3).fill("Organisation details"));
  assert.deepEqual(greek[0], Array(3).fill("Στοιχεία οργανισμού"));
  assert.deepEqual(english[8], Array(3).fill("Methodology & sources"));
});

test("the first render and every language switch announce the organisation fields once", async () => {
  const tab = await browser.context.newPage();
  await acceptTermsBeforeLoad(tab);
  await tab.addInitScript(() => {
    const seen = [];
    /** @type {any} */ (window).__events = seen;
    for (const type of ["carbon:organisation-changed", "carbon:new-project"]) {
      document.addEventListener(type, () => seen.push([type, document.documentElement.lang]));
    }
  });
  await openStarted(tab, builtPageUrl());
  const events = () => tab.evaluate(() => /** @type {any} */ (window).__events);
  assert.deepEqual(await events(), [["carbon:organisation-changed", "el"]]);
  await tab.click("#lang");
  await tab.click("#lang");
  assert.deepEqual(await events(), [
    ["carbon:organisation-changed", "el"],
    ["carbon:organisation-changed", "en"],
    ["carbon:organisation-changed", "el"],
  ]);
  await tab.close();
});
