// The static markup of the built page, as parsed by Chromium before any script runs: the
// skeleton the panels and the navigation rely on, in its fixed order.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launchBrowser } from "../support/browser.mjs";
import { builtPage } from "./frame-support.mjs";

/** @type {Awaited<ReturnType<typeof launchBrowser>>} */
let browser;
/** @type {Awaited<ReturnType<typeof skeleton>>} */
let page;

/** Parses the built file without running it and describes its skeleton. */
async function skeleton() {
  const tab = await browser.context.newPage();
  const described = await tab.evaluate((html) => {
    const doc = new DOMParser().parseFromString(html, "text/html");
    /** An element by its id, or by the id of its heading for the panels of `main`. */
    const name = (element) =>
      element.id || (element.querySelector(":scope > h2[id]")?.id ?? element.tagName);
    const main = doc.querySelector(".carbon-workspace > main");
    const sidebar = doc.querySelector(".carbon-workspace > .carbon-sidebar");
    return {
      lang: doc.documentElement.getAttribute("lang"),
      body: [...doc.body.children].map((e) => e.className || e.id || e.tagName),
      header: [...doc.querySelectorAll("header #brand, header #lang")].map((e) => e.id),
      langButton: doc.getElementById("lang")?.textContent.trim(),
      workspace: [...doc.querySelector(".carbon-workspace").children].map((e) => e.tagName),
      sidebarHidden: sidebar.hidden,
      sidebarParts: [".carbon-nav-toggle", ".carbon-nav-list"].map(
        (selector) => sidebar.querySelector(selector)?.tagName ?? null,
      ),
      main: [...main.children].map(name),
      actions: [...doc.getElementById("projectActions").children].map((e) => e.id),
      upload: {
        type: doc.getElementById("upload").type,
        accept: doc.getElementById("upload").accept,
        hidden: doc.getElementById("upload").hidden,
      },
      report: [...main.querySelector(":scope > section:has(#resultTitle)").querySelectorAll("[id]")]
        .map((e) => e.id)
        .filter((id) => id !== "resultTitle"),
      terms: [...doc.getElementById("termsTexts").children].map((e) => [e.id, e.lang]),
      termsHidden: doc.getElementById("termsTexts").hidden,
      noPrint: [
        doc.querySelector(".carbon-sidebar"),
        doc.getElementById("projectActions"),
        doc.getElementById("export").parentElement,
        doc.getElementById("reviewTerms").parentElement,
        doc.getElementById("libraryTitle").parentElement,
        doc.getElementById("ekn-workspace"),
        doc.getElementById("termsDialog"),
        doc.getElementById("projectConfirm"),
      ].map((e) => e.classList.contains("no-print")),
    };
  }, builtPage());
  await tab.close();
  return described;
}

before(async () => {
  browser = await launchBrowser();
  page = await skeleton();
});
after(async () => {
  await browser.close();
});

test("header, workspace and what follows it, in order", () => {
  assert.equal(page.lang, "el");
  assert.deepEqual(page.header, ["brand", "lang"]);
  assert.equal(page.langButton, "EN");
  assert.deepEqual(page.body, [
    "app-header",
    "carbon-workspace",
    "termsTexts",
    "terms-dialog no-print",
    "confirm-dialog no-print",
    "SCRIPT",
  ]);
  assert.deepEqual(page.workspace, ["ASIDE", "MAIN"]);
  assert.equal(page.sidebarHidden, true, "the side bar waits for the navigation");
  assert.deepEqual(page.sidebarParts, ["BUTTON", "UL"]);
  assert.deepEqual(page.terms, [
    ["termsEN", "en"],
    ["termsEL", "el"],
  ]);
  assert.equal(page.termsHidden, true);
});

test("the children of main, the project actions and the report section", () => {
  assert.deepEqual(page.main, [
    "version",
    "pageTitle",
    "intro",
    "notice",
    "projectActions",
    "orgTitle",
    "libraryTitle",
    "activityTitle",
    "s3Title",
    "assessmentTitle",
    "vsTitle",
    "resultTitle",
    "methodTitle",
    "licenseTitle",
    "footer",
    "ekn-workspace",
  ]);
  assert.deepEqual(page.actions, ["demo", "save", "load", "reset", "upload"]);
  assert.deepEqual(page.upload, { type: "file", accept: ".json,application/json", hidden: true });
  assert.deepEqual(page.report, [
    "dashboard",
    "scenario",
    "assessmentResults",
    "vsResults",
    "reportDetails",
    "export",
    "print",
    "msg",
  ]);
});

test("side bar, action bars, library panel, climate-law section and dialogs are never printed", () => {
  assert.deepEqual(page.noPrint, Array(8).fill(true));
});
