// The estimator's panels as they are laid out in the built page: with the example inventory in
// both languages, at the restored window size and at a small one, nothing runs past its box.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launchBrowser } from "../support/browser.mjs";
import {
  enterExample,
  openEstimator,
  setStatus,
  showView,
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

const SIZES = [
  { width: 1600, height: 950 },
  { width: 1024, height: 768 },
];

test("ranking lines and field placeholders fit their boxes", async () => {
  const page = await openEstimator(browser.context, "en");
  await enterExample(page);
  for (const language of ["en", "el"]) {
    if (language === "el") await page.click("#lang");
    for (const size of SIZES) {
      await page.setViewportSize(size);
      const where = `${language} ${size.width}x${size.height}`;

      await showView(page, "dashboard");
      const overflowing = await page.$$eval(".ranking li", (items) =>
        items
          .filter((item) => {
            const card = /** @type {HTMLElement} */ (item.closest(".dash-card"));
            const edge = card.getBoundingClientRect().right;
            return [...item.querySelectorAll(".rank-name, .rank-value")].some(
              (part) => part.getBoundingClientRect().right > edge + 0.5,
            );
          })
          .map((item) => item.textContent),
      );
      assert.equal(await page.locator(".ranking li").count(), 4, where);
      assert.deepEqual(overflowing, [], `${where}: ranking lines past the card`);

      await showView(page, "activity");
      const clipped = await page.$$eval("#rows input[placeholder]", (inputs) => {
        const context = /** @type {CanvasRenderingContext2D} */ (
          document.createElement("canvas").getContext("2d")
        );
        return inputs
          .filter((input) => {
            const style = getComputedStyle(input);
            context.font = `${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
            const room =
              input.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
            return (
              context.measureText(/** @type {HTMLInputElement} */ (input).placeholder).width > room
            );
          })
          .map((input) => /** @type {HTMLInputElement} */ (input).placeholder);
      });
      assert.deepEqual(clipped, [], `${where}: placeholders cut off`);
    }
  }
  await page.close();
});

test("the ring chart's total stays inside the ring's hole", async () => {
  const page = await openEstimator(browser.context, "en");
  await showView(page, "activity");
  await setStatus(page, "Natural gas (stationary)", "entered");
  const quantity = page.getByLabel("Natural gas (stationary) quantity");
  // the hole of the ring: its radius less half the stroke, in the chart's own units
  const hole = 2 * (15.91549 - 3);
  for (const amount of ["20000", "987654321.123", "999999999999999"]) {
    await showView(page, "activity");
    await typeInto(quantity, amount);
    // The page is in English here: the first switch shows Greek, the second English again.
    for (const language of ["el", "en"]) {
      await page.click("#lang");
      assert.equal(await page.locator("html").getAttribute("lang"), language);
      await showView(page, "dashboard");
      const { text, width } = await page.locator(".ring-total").evaluate((el) => ({
        text: el.textContent,
        width: /** @type {SVGTextElement} */ (el).getBBox().width,
      }));
      assert.ok(width <= hole, `${language} ${text}: ${width} wider than the hole ${hole}`);
    }
  }
  await page.close();
});
