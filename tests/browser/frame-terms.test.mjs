// The terms-of-use dialog: modal until accepted, never dismissed with Escape, bound to its
// storage key, and tolerant of storage that refuses to work.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launchBrowser } from "../support/browser.mjs";
import { TERMS_KEY, builtPageUrl, openStarted } from "./frame-support.mjs";

const DECLINED = {
  en: "The terms were declined. Close this tab to exit, or read the terms and accept to continue.",
  el: "Οι όροι απορρίφθηκαν. Κλείστε την καρτέλα για έξοδο ή διαβάστε και αποδεχθείτε τους όρους για να συνεχίσετε.",
};

/** @type {Awaited<ReturnType<typeof launchBrowser>>} */
let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser.close();
});

/** A page on a fresh origin state: nothing accepted yet. */
async function freshPage() {
  const page = await browser.context.newPage();
  await openStarted(page, builtPageUrl());
  await page.evaluate(() => localStorage.clear());
  await page.reload();
  await openStarted(page, builtPageUrl());
  return page;
}

/** @param {import("playwright-core").Page} page */
function dialogState(page) {
  return page.evaluate((key) => {
    const byId = (id) => document.getElementById(id);
    return {
      open: byId("termsDialog").open,
      modal: byId("termsDialog").matches(":modal"),
      title: byId("termsTitle").textContent,
      checked: byId("termsCheck").checked,
      acceptDisabled: byId("termsAccept").disabled,
      accept: byId("termsAccept").textContent,
      decline: byId("termsDecline").textContent,
      checkLabel: byId("termsCheckLabel").textContent,
      language: byId("termsLanguage").textContent,
      declined: byId("termsDeclined").hidden ? null : byId("termsDeclined").textContent,
      text: byId("termsText").textContent.trim(),
      stored: localStorage.getItem(key),
    };
  }, TERMS_KEY);
}

test("opens at start in Greek, modal, with every text and accept disabled", async () => {
  const page = await freshPage();
  const state = await dialogState(page);
  const greekTerms = (await page.textContent("#termsEL")).trim();
  assert.deepEqual(
    { ...state, text: state.text === greekTerms },
    {
      open: true,
      modal: true,
      title: "Όροι χρήσης λογισμικού",
      checked: false,
      acceptDisabled: true,
      accept: "Αποδοχή και συνέχεια",
      decline: "Απόρριψη",
      checkLabel: "Έχω διαβάσει και αποδέχομαι τους όρους χρήσης.",
      language: "English",
      declined: null,
      text: true,
      stored: null,
    },
  );
  assert.ok(greekTerms.length > 500, "the full Greek terms are shown");
  await page.close();
});

test("Escape never closes the dialog, however often it is pressed", async () => {
  const page = await freshPage();
  for (let i = 0; i < 3; i += 1) {
    await page.keyboard.press("Escape");
    assert.equal((await dialogState(page)).open, true, `open after Escape ${i + 1}`);
  }
  await page.click("#termsSummary");
  await page.keyboard.press("Escape");
  await page.keyboard.press("Escape");
  assert.equal((await dialogState(page)).modal, true);
  await page.close();
});

test("accept is enabled only while ticked, stores the acceptance and closes", async () => {
  const page = await freshPage();
  await page.click("#termsAccept", { force: true });
  assert.equal((await dialogState(page)).open, true, "disabled accept does nothing");
  await page.check("#termsCheck");
  assert.equal((await dialogState(page)).acceptDisabled, false);
  await page.uncheck("#termsCheck");
  assert.equal((await dialogState(page)).acceptDisabled, true);
  await page.check("#termsCheck");
  await page.click("#termsAccept");
  const state = await dialogState(page);
  assert.equal(state.open, false);
  assert.equal(state.stored, "accepted");

  await page.reload();
  await openStarted(page, builtPageUrl());
  assert.equal((await dialogState(page)).open, false, "not asked again once accepted");
  await page.close();
});

test("decline removes the stored value, unticks, shows its message and stays open", async () => {
  const page = await freshPage();
  await page.check("#termsCheck");
  await page.click("#termsAccept");
  await page.click('[data-carbon-nav="method"]');
  assert.equal(await page.textContent("#reviewTerms"), "Προβολή όρων χρήσης");
  await page.click("#reviewTerms");
  let state = await dialogState(page);
  assert.equal(state.open, true);
  assert.equal(state.checked, false, "review reopens with the box unticked");
  await page.check("#termsCheck");
  await page.click("#termsDecline");
  state = await dialogState(page);
  assert.equal(state.open, true);
  assert.equal(state.checked, false);
  assert.equal(state.acceptDisabled, true);
  assert.equal(state.stored, null);
  assert.equal(state.declined, DECLINED.el);

  await page.click("#termsLanguage");
  await page.waitForFunction(
    () => document.getElementById("termsTitle").textContent !== "Όροι χρήσης λογισμικού",
  );
  assert.equal((await dialogState(page)).declined, DECLINED.en);
  await page.close();
});

test("the language link flips the page behind the dialog and unticks the box", async () => {
  const page = await freshPage();
  await page.check("#termsCheck");
  await page.click("#termsLanguage");
  await page.waitForFunction(
    () => document.getElementById("termsTitle").textContent === "Software terms of use",
  );
  const state = await dialogState(page);
  assert.equal(state.checked, false);
  assert.equal(state.acceptDisabled, true);
  assert.equal(state.open, true);
  assert.equal(state.accept, "Accept & continue");
  assert.equal(state.decline, "Decline");
  assert.equal(state.checkLabel, "I have read and accept the terms of use.");
  assert.equal(state.language, "Ελληνικά");
  assert.equal(state.text, (await page.textContent("#termsEN")).trim());
  assert.equal(await page.getAttribute("html", "lang"), "en");
  assert.equal(await page.textContent("#orgTitle"), "Organisation", "page re-rendered");
  assert.equal(await page.textContent("#reviewTerms"), "Review terms of use");
  await page.close();
});

test("storage that throws: the dialog asks at every start and acceptance just closes it", async () => {
  const page = await browser.context.newPage();
  await page.addInitScript(() => {
    Object.defineProperty(window, "localStorage", {
      get() {
        throw new DOMException("storage disabled", "SecurityError");
      },
    });
  });
  for (let start = 0; start < 2; start += 1) {
    await openStarted(page, builtPageUrl());
    assert.equal(await page.getAttribute("html", "data-engine"), "wasm");
    assert.equal(await page.$eval("#termsDialog", (d) => d.open), true, `asked at start ${start}`);
    await page.check("#termsCheck");
    await page.click("#termsAccept");
    assert.equal(await page.$eval("#termsDialog", (d) => d.open), false);
  }
  await page.close();
});
