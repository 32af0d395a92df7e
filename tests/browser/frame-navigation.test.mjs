// The side navigation shows one view at a time, and leaves the page as one long page whenever
// the page structure does not match its view table.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { launchBrowser } from "../support/browser.mjs";
import {
  acceptTermsBeforeLoad,
  builtPage,
  builtPageUrl,
  openStarted,
  pageCopy,
} from "./frame-support.mjs";

const VIEW_IDS = [
  "organisation",
  "activity",
  "scope3",
  "library",
  "assessment",
  "vs",
  "ekn",
  "dashboard",
  "method",
];

/** @type {Awaited<ReturnType<typeof launchBrowser>>} */
let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser.close();
});

/** @param {string} url */
async function open(url) {
  const page = await browser.context.newPage();
  await acceptTermsBeforeLoad(page);
  await openStarted(page, url);
  return page;
}

/**
 * Which anchors of the page are on screen, and the navigation's own state.
 * @param {import("playwright-core").Page} page
 */
function layout(page) {
  return page.evaluate(() => {
    const shown = (id) => document.getElementById(id)?.checkVisibility() ?? false;
    const main = document.querySelector("main");
    return {
      ready: document.querySelector(".carbon-workspace").classList.contains("carbon-nav-ready"),
      sidebar: !document.querySelector(".carbon-sidebar").hidden,
      active: main.dataset.activeView ?? null,
      pressed: [...document.querySelectorAll(".carbon-nav-button[aria-pressed=true]")].map(
        (b) => b.dataset.carbonNav,
      ),
      visible: [
        "intro",
        "orgTitle",
        "activityTitle",
        "s3Title",
        "libraryTitle",
        "assessmentTitle",
        "vsTitle",
        "ekn-workspace",
        "resultTitle",
        "methodTitle",
        "licenseTitle",
      ].filter((id) =>
        id === "ekn-workspace"
          ? !document.getElementById(id).matches("[data-carbon-view]:not([data-carbon-active])")
          : shown(id),
      ),
      always: ["version", "pageTitle", "notice", "projectActions"].every(shown),
    };
  });
}

/** Anchors visible per view (the climate-law section is empty until its workspace mounts). */
const VIEW_ANCHORS = {
  organisation: ["intro", "orgTitle"],
  activity: ["activityTitle"],
  scope3: ["s3Title"],
  library: ["libraryTitle"],
  assessment: ["assessmentTitle"],
  vs: ["vsTitle"],
  ekn: ["ekn-workspace"],
  dashboard: ["resultTitle"],
  method: ["methodTitle", "licenseTitle"],
};

describe("installed navigation", () => {
  test("one button per view in order; organisation selected at start without scrolling", async () => {
    const page = await open(builtPageUrl());
    const buttons = await page.$$eval(".carbon-nav-button", (all) =>
      all.map((b) => [b.dataset.carbonNav, b.querySelector("svg")?.getAttribute("viewBox")]),
    );
    assert.deepEqual(
      buttons,
      VIEW_IDS.map((id) => [id, "0 0 24 24"]),
    );
    const state = await layout(page);
    assert.equal(state.ready, true);
    assert.equal(state.sidebar, true);
    assert.equal(state.active, "organisation");
    assert.deepEqual(state.pressed, ["organisation"]);
    assert.deepEqual(state.visible, VIEW_ANCHORS.organisation);
    await page.close();
  });

  test("each view shows its own sections only and scrolls to the top", async () => {
    const page = await open(builtPageUrl());
    await page.setViewportSize({ width: 1280, height: 500 });
    for (const id of VIEW_IDS) {
      await page.evaluate(() => window.scrollTo(0, document.body.scrollHeight));
      await page.click(`[data-carbon-nav="${id}"]`);
      const state = await layout(page);
      assert.equal(state.active, id);
      assert.deepEqual(state.pressed, [id]);
      assert.deepEqual(state.visible, VIEW_ANCHORS[id], `sections shown for ${id}`);
      assert.equal(state.always, true, "page header rows stay visible");
      assert.equal(await page.evaluate(() => window.scrollY), 0, `${id} scrolled to the top`);
    }
    await page.close();
  });

  test("the toggle collapses and expands the menu with its labels", async () => {
    const page = await open(builtPageUrl());
    const toggle = () =>
      page.$eval(".carbon-nav-toggle", (b) => ({
        expanded: b.getAttribute("aria-expanded"),
        label: b.getAttribute("aria-label"),
        collapsed: document
          .querySelector(".carbon-workspace")
          .classList.contains("carbon-nav-collapsed"),
      }));
    assert.deepEqual(await toggle(), {
      expanded: "true",
      label: "Σύμπτυξη μενού",
      collapsed: false,
    });
    await page.click(".carbon-nav-toggle");
    assert.deepEqual(await toggle(), {
      expanded: "false",
      label: "Εμφάνιση μενού",
      collapsed: true,
    });
    await page.click("#lang");
    await page.waitForFunction(
      () =>
        document.querySelector(".carbon-nav-toggle").getAttribute("aria-label") === "Expand menu",
    );
    await page.click(".carbon-nav-toggle");
    assert.deepEqual(await toggle(), {
      expanded: "true",
      label: "Collapse menu",
      collapsed: false,
    });
    await page.close();
  });

  test("a new project selects the organisation view and scrolls to the top", async () => {
    const page = await open(builtPageUrl());
    await page.click('[data-carbon-nav="dashboard"]');
    await page.setViewportSize({ width: 1280, height: 300 });
    await page.evaluate(() => window.scrollTo(0, 200));
    await page.evaluate(() => document.dispatchEvent(new CustomEvent("carbon:new-project")));
    const state = await layout(page);
    assert.equal(state.active, "organisation");
    assert.deepEqual(state.visible, VIEW_ANCHORS.organisation);
    assert.equal(await page.evaluate(() => window.scrollY), 0);
    await page.close();
  });
});

/** Every text of the navigation, as the user sees and hears it, per language. */
const NAVIGATION_TEXTS = {
  en: {
    nav: "Tool navigation",
    caption: "Navigation",
    toggle: ["Collapse menu", "Expand menu"],
    views: [
      "Organisation details",
      "Scope 1 & 2",
      "Scope 3",
      "Emission factors",
      "Assessment & quality",
      "VS B3 & C3",
      "National Climate Law",
      "Dashboard & reports",
      "Methodology & sources",
    ],
  },
  el: {
    nav: "Πλοήγηση εργαλείου",
    caption: "Πλοήγηση",
    toggle: ["Σύμπτυξη μενού", "Εμφάνιση μενού"],
    views: [
      "Στοιχεία οργανισμού",
      "Scope 1 και 2",
      "Scope 3",
      "Συντελεστές εκπομπών",
      "Αξιολόγηση και ποιότητα",
      "VS B3 και C3",
      "Εθνικός Κλιματικός Νόμος",
      "Αποτελέσματα και εκθέσεις",
      "Μεθοδολογία και πηγές",
    ],
  },
};

test("every navigation text in both languages, expanded and collapsed", async () => {
  const page = await open(builtPageUrl());
  const texts = () =>
    page.evaluate(() => {
      const toggle = document.querySelector(".carbon-nav-toggle");
      return {
        nav: document.querySelector(".carbon-sidebar nav").getAttribute("aria-label"),
        caption: toggle.querySelector(".carbon-nav-caption").textContent,
        toggle: [toggle.getAttribute("aria-label"), toggle.title],
        views: [...document.querySelectorAll(".carbon-nav-button")].map((b) => [
          b.querySelector(".carbon-nav-label").textContent,
          b.getAttribute("aria-label"),
          b.title,
        ]),
      };
    });
  for (const language of ["el", "en"]) {
    if (language === "en") {
      await page.click("#lang");
      await page.waitForFunction(
        () => document.querySelector(".carbon-nav-caption").textContent === "Navigation",
      );
    }
    const expected = NAVIGATION_TEXTS[language];
    for (const [i, toggleText] of expected.toggle.entries()) {
      if (i === 1) await page.click(".carbon-nav-toggle");
      assert.deepEqual(await texts(), {
        nav: expected.nav,
        caption: expected.caption,
        toggle: [toggleText, toggleText],
        views: expected.views.map((label) => [label, label, label]),
      });
    }
    await page.click(".carbon-nav-toggle");
  }
  await page.close();
});

describe("structure that does not match the view table", () => {
  const html = builtPage();
  const cases = [
    {
      name: "two views sharing one section",
      edit: (page) =>
        page
          .replace('<h2 id="s3Title"></h2>', "")
          .replace(
            '<h2 id="activityTitle"></h2>',
            '<h2 id="activityTitle"></h2><h3 id="s3Title"></h3>',
          ),
    },
    { name: "a missing section", edit: (page) => page.replace('id="vsTitle"', 'id="vsHeading"') },
    {
      name: "a section that is not a child of main",
      edit: (page) =>
        page.replace(
          /<section id="ekn-workspace"([^>]*)><\/section>/,
          '<div><section id="ekn-workspace"$1></section></div>',
        ),
    },
    { name: "no navigation list", edit: (page) => page.replace('class="carbon-nav-list"', "") },
  ];
  for (const { name, edit } of cases) {
    test(`${name} leaves one long page with every section shown`, async () => {
      const copy = edit(html);
      assert.notEqual(copy, html, "the edit applies to the built page");
      const page = await open(pageCopy(copy));
      assert.equal(await page.getAttribute("html", "data-engine"), "wasm", "start-up completes");
      const state = await layout(page);
      assert.equal(state.ready, false);
      assert.equal(state.sidebar, false);
      assert.equal(state.active, null);
      const expected = Object.values(VIEW_ANCHORS)
        .flat()
        .filter((id) => copy.includes(`id="${id}"`));
      assert.deepEqual(state.visible, expected);
      await page.close();
    });
  }
});

describe("printing", () => {
  test("prints every view's sections, whatever is selected, and nothing marked no-print", async () => {
    const page = await open(builtPageUrl());
    await page.click('[data-carbon-nav="method"]');
    await page.emulateMedia({ media: "print" });
    const printed = await page.evaluate(() => ({
      noPrintShown: [...document.querySelectorAll(".no-print")]
        .filter((element) => element.checkVisibility())
        .map((element) => element.id || element.className),
      sections: [
        "intro",
        "orgTitle",
        "activityTitle",
        "s3Title",
        "resultTitle",
        "methodTitle",
      ].filter((id) => document.getElementById(id).checkVisibility()),
    }));
    assert.deepEqual(printed.noPrintShown, []);
    assert.deepEqual(printed.sections, [
      "intro",
      "orgTitle",
      "activityTitle",
      "s3Title",
      "resultTitle",
      "methodTitle",
    ]);
    await page.close();
  });
});
