// The side navigation as the user sees it, at full width and at the window's minimum size, in
// both languages: every label stays inside its button and the side bar, nothing of the bar is
// cut off, the page never scrolls sideways, and the toggle really collapses and expands the bar.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { launchBrowser } from "../support/browser.mjs";
import { acceptTermsBeforeLoad, builtPageUrl, openStarted } from "./frame-support.mjs";

const WINDOWS = [
  { name: "full width", width: 1400, height: 900 },
  { name: "window minimum", width: 760, height: 560 },
];

/** @type {Awaited<ReturnType<typeof launchBrowser>>} */
let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser.close();
});

/**
 * @param {{ width: number, height: number }} size
 * @param {"el" | "en"} language
 */
async function open(size, language) {
  const page = await browser.context.newPage();
  await page.setViewportSize(size);
  await acceptTermsBeforeLoad(page);
  await openStarted(page, builtPageUrl());
  if (language === "en") {
    await page.click("#lang");
    await page.waitForFunction(
      () => document.querySelector(".carbon-nav-label").textContent === "Organisation details",
    );
  }
  return page;
}

/**
 * Everything of the side bar that does not fit, as readable descriptions (empty when all fits).
 * @param {import("playwright-core").Page} page
 */
function sidebarFaults(page) {
  return page.evaluate(() => {
    const faults = [];
    const sidebar = document.querySelector(".carbon-sidebar");
    const style = getComputedStyle(sidebar);
    const box = sidebar.getBoundingClientRect();
    const inner = {
      left: box.left + parseFloat(style.borderLeftWidth),
      right: box.right - parseFloat(style.borderRightWidth),
      top: box.top + parseFloat(style.borderTopWidth),
      bottom: box.bottom - parseFloat(style.borderBottomWidth),
    };
    if (sidebar.scrollWidth > sidebar.clientWidth) faults.push("side bar scrolls sideways");
    if (sidebar.scrollHeight > sidebar.clientHeight) faults.push("side bar content cut off");
    for (const button of document.querySelectorAll(".carbon-nav-button, .carbon-nav-toggle")) {
      const name = button.getAttribute("aria-label");
      const b = button.getBoundingClientRect();
      if (b.left < inner.left - 0.5 || b.right > inner.right + 0.5) {
        faults.push(`${name}: button wider than the side bar`);
      }
      if (b.top < inner.top - 0.5 || b.bottom > inner.bottom + 0.5) {
        faults.push(`${name}: button outside the visible side bar`);
      }
      const label = button.querySelector(".carbon-nav-label, .carbon-nav-caption");
      if (!label || !label.checkVisibility()) continue;
      const l = label.getBoundingClientRect();
      const padRight = parseFloat(getComputedStyle(button).paddingRight);
      if (l.right > b.right - padRight + 0.5) faults.push(`${name}: label runs past its button`);
      if (label.scrollWidth > label.clientWidth) faults.push(`${name}: label text clipped`);
    }
    const page = document.documentElement;
    if (page.scrollWidth > window.innerWidth) faults.push("page scrolls sideways");
    return faults;
  });
}

/** @param {import("playwright-core").Page} page */
const menuState = (page) =>
  page.evaluate(() => {
    const toggle = document.querySelector(".carbon-nav-toggle");
    return {
      expanded: toggle.getAttribute("aria-expanded"),
      label: toggle.getAttribute("aria-label"),
      labels: [...document.querySelectorAll(".carbon-nav-label")].filter((l) => l.checkVisibility())
        .length,
      caption: document.querySelector(".carbon-nav-caption").checkVisibility(),
      sidebarWidth: Math.round(
        document.querySelector(".carbon-sidebar").getBoundingClientRect().width,
      ),
      mainLeft: Math.round(document.querySelector("main").getBoundingClientRect().left),
    };
  });

/** @param {import("playwright-core").Page} page */
async function expandMenu(page) {
  if ((await menuState(page)).expanded === "false") await page.click(".carbon-nav-toggle");
}

describe("side bar labels fit or wrap, with any view selected", () => {
  for (const size of WINDOWS) {
    for (const language of /** @type {const} */ (["el", "en"])) {
      test(`${size.name} ${size.width}×${size.height}, ${language}`, async () => {
        const page = await open(size, language);
        const views = await page.$$eval(".carbon-nav-button", (all) =>
          all.map((b) => b.dataset.carbonNav),
        );
        assert.equal(views.length, 9);
        for (const view of views) {
          // The selected label is drawn in bold, the widest it gets.
          await page.click(`[data-carbon-nav="${view}"]`);
          await expandMenu(page);
          assert.equal((await menuState(page)).labels, 9);
          assert.deepEqual(await sidebarFaults(page), [], `with ${view} selected`);
        }
        await page.close();
      });
    }
  }
});

const EXPANDED = { expanded: "true", label: "Σύμπτυξη μενού", labels: 9, caption: true };
const COLLAPSED = { expanded: "false", label: "Εμφάνιση μενού", labels: 0, caption: false };

/** @param {Awaited<ReturnType<typeof menuState>>} state */
const shown = ({ expanded, label, labels, caption }) => ({ expanded, label, labels, caption });

describe("collapsing and expanding the menu", () => {
  test("full width: expanded at start; the toggle collapses to icons and back", async () => {
    const page = await open(WINDOWS[0], "el");
    const expanded = await menuState(page);
    assert.deepEqual(shown(expanded), EXPANDED);
    await page.click(".carbon-nav-toggle");
    const collapsed = await menuState(page);
    assert.deepEqual(shown(collapsed), COLLAPSED);
    assert.ok(collapsed.sidebarWidth < expanded.sidebarWidth / 2, "collapsed bar is narrow");
    assert.ok(collapsed.mainLeft < expanded.mainLeft, "the panels take the room");
    assert.deepEqual(await sidebarFaults(page), []);
    await page.click('[data-carbon-nav="scope3"]');
    assert.deepEqual(shown(await menuState(page)), COLLAPSED, "choosing a view keeps the choice");
    await page.click(".carbon-nav-toggle");
    assert.deepEqual(await menuState(page), expanded);
    await page.close();
  });

  test("window minimum: icons only, expanding lays the labels over the panels", async () => {
    const page = await open(WINDOWS[1], "el");
    const collapsed = await menuState(page);
    assert.deepEqual(shown(collapsed), COLLAPSED);
    await page.click(".carbon-nav-toggle");
    const expanded = await menuState(page);
    assert.deepEqual(shown(expanded), EXPANDED);
    assert.ok(expanded.sidebarWidth > 2 * collapsed.sidebarWidth, "labelled bar is wider");
    assert.equal(expanded.mainLeft, collapsed.mainLeft, "the panels keep their room");
    assert.deepEqual(await sidebarFaults(page), []);
    const hit = await page.evaluate(() => {
      const label = document.querySelectorAll(".carbon-nav-label")[7].getBoundingClientRect();
      const element = document.elementFromPoint(label.right - 4, label.top + label.height / 2);
      return element?.closest(".carbon-nav-button")?.dataset.carbonNav ?? null;
    });
    assert.equal(hit, "dashboard", "the labelled bar lies above the panels");
    await page.click('[data-carbon-nav="dashboard"]');
    assert.deepEqual(shown(await menuState(page)), COLLAPSED, "closes once a view is chosen");
    assert.equal(await page.getAttribute("main", "data-active-view"), "dashboard");
    await page.close();
  });

  test("narrowing the window collapses the menu; widening restores the user's choice", async () => {
    const page = await open(WINDOWS[0], "el");
    const cases = [
      { size: WINDOWS[1], expect: COLLAPSED },
      { size: WINDOWS[0], expect: EXPANDED },
    ];
    for (const { size, expect } of cases) {
      await page.setViewportSize(size);
      await page.waitForFunction(
        (expanded) =>
          document.querySelector(".carbon-nav-toggle").getAttribute("aria-expanded") === expanded,
        expect.expanded,
      );
      assert.deepEqual(shown(await menuState(page)), expect, `at ${size.width} px`);
      assert.deepEqual(await sidebarFaults(page), []);
    }
    await page.close();
  });
});
