// The source cards of the climate-law workspace keep their elements across a redraw only while
// their markup is unchanged and the user has not touched them: a card whose content changed
// shows the change, a card the user collapsed by hand opens again when asked, positions follow
// a removal, and an untouched card keeps the focus and the text typed in the others.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launchBrowser } from "../support/browser.mjs";
import {
  acceptDialog,
  choose,
  control,
  fill,
  openEknPage,
  press,
  showView,
  typeInto,
} from "./ekn-support.mjs";

/** @type {Awaited<ReturnType<typeof launchBrowser>>} */
let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});

/**
 * Tags every drawn card with its position, so that a kept card can be told from a redrawn one.
 * @param {import("playwright-core").Page} page
 */
const tagCards = (page) =>
  page.locator("#ekn-workspace details.ekn-source").evaluateAll((cards) => {
    cards.forEach((card, at) => {
      /** @type {any} */ (card).drawnAs = at + 1;
    });
  });

/** @param {import("playwright-core").Page} page */
const cardTags = (page) =>
  page
    .locator("#ekn-workspace details.ekn-source")
    .evaluateAll((cards) => cards.map((card) => /** @type {any} */ (card).drawnAs ?? null));

/** @param {import("playwright-core").Page} page */
const cardTitles = (page) =>
  page.locator("#ekn-workspace details.ekn-source > summary").allInnerTexts();

test("source cards: changed cards are redrawn, untouched ones kept with their focus", async () => {
  const { page, errors } = await openEknPage(browser.context, { language: "en" });
  await showView(page, "organisation");
  await typeInto(page.locator("#org"), "Acme SA");
  await typeInto(page.locator("#taxId"), "123456789");
  await showView(page, "ekn");
  await press(page, "article", { id: 20 });
  await press(page, "step", { id: "sources" });
  for (let count = 0; count < 4; count++) await press(page, "addSource", { id: "1.1" });
  const ids = await control(page, "sourceField", { key: "label" }).evaluateAll((fields) =>
    fields.map((field) => /** @type {HTMLElement} */ (field).dataset.id ?? ""),
  );
  assert.equal(ids.length, 4);
  const factorNotes = () =>
    page
      .locator("#ekn-workspace details.ekn-source")
      .evaluateAll((cards) =>
        cards.map((card) => (card.textContent ?? "").includes("Factor source: ")),
      );

  // A refreshing choice in the second card: only that card is drawn anew, with its new content.
  await tagCards(page);
  await choose(page, "sourceField", { id: ids[1], key: "fuel" }, "oil");
  assert.deepEqual(await cardTags(page), [1, null, 3, 4]);
  assert.deepEqual(await factorNotes(), [false, true, false, false]);

  // Text typed in the third card stays, while the first card keeps the focus through a redraw
  // caused elsewhere (a choice made without moving the focus).
  await fill(page, "sourceField", { id: ids[2], key: "label" }, "Boiler C");
  const focused = control(page, "sourceField", { id: ids[0], key: "evidence" });
  await focused.focus();
  await tagCards(page);
  await control(page, "sourceField", { id: ids[3], key: "fuel" }).evaluate((select) => {
    const list = /** @type {HTMLSelectElement} */ (select);
    list.value = "oil";
    list.dispatchEvent(new Event("change", { bubbles: true }));
  });
  await page.waitForFunction(() =>
    document
      .querySelectorAll("#ekn-workspace details.ekn-source")[3]
      ?.textContent?.includes("Factor source: "),
  );
  assert.deepEqual(await cardTags(page), [1, 2, null, null]);
  assert.equal(
    await control(page, "sourceField", { id: ids[2], key: "label" }).inputValue(),
    "Boiler C",
  );
  assert.match((await cardTitles(page))[2], /· Boiler C$/u);
  assert.ok(
    await focused.evaluate((field) => field === document.activeElement),
    "the untouched first card keeps the focus",
  );

  // A card collapsed by hand opens again with "Expand source details", though its markup is the
  // same as when it was last drawn.
  await page.locator(`#ekn-workspace details.ekn-source[data-id="${ids[0]}"] > summary`).click();
  assert.equal(
    await page.locator(`details.ekn-source[data-id="${ids[0]}"]`).getAttribute("open"),
    null,
  );
  await press(page, "expandAll");
  assert.deepEqual(
    await page
      .locator("#ekn-workspace details.ekn-source")
      .evaluateAll((cards) => cards.map((card) => /** @type {HTMLDetailsElement} */ (card).open)),
    [true, true, true, true],
  );

  // Removing the first source renumbers the unnamed ones.
  await press(page, "removeSource", { id: ids[0] });
  await acceptDialog(page);
  await control(page, "sourceField", { id: ids[0], key: "label" }).waitFor({ state: "detached" });
  const titles = await cardTitles(page);
  assert.equal(titles.length, 3);
  assert.match(titles[0], /· Source 1$/u);
  assert.match(titles[1], /· Boiler C$/u);
  assert.match(titles[2], /· Source 3$/u);
  assert.deepEqual(await factorNotes(), [true, false, true]);
  assert.deepEqual(errors, []);
  await page.close();
});
