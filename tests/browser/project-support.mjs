// Helpers of the project-file browser tests: the built page with a host double that records
// every save request (and can hold its answer), and the files that go in and come out.
import { acceptTermsBeforeLoad, builtPageUrl, openStarted } from "./frame-support.mjs";

/**
 * Opens the built page with a host double on `window.__TALLYFERN__.core.invoke`. Every
 * `save_export` request is recorded in `window.saves`; while `window.holdSaves` is true the
 * answer waits until `window.releaseSaves()`.
 * @param {import("playwright-core").BrowserContext} context
 * @param {"el" | "en"} language
 */
export async function openProjectPage(context, language) {
  const page = await context.newPage();
  await page.setViewportSize({ width: 1600, height: 950 });
  await acceptTermsBeforeLoad(page);
  await page.addInitScript(() => {
    const w = /** @type {any} */ (window);
    w.saves = [];
    w.holdSaves = false;
    /** @type {(() => void)[]} */
    const held = [];
    w.releaseSaves = () => held.splice(0).forEach((go) => go());
    w.__TALLYFERN__ = {
      core: {
        invoke: async (/** @type {string} */ name, /** @type {any} */ args) => {
          if (name !== "save_export") return null;
          w.saves.push(args);
          if (w.holdSaves) await new Promise((go) => held.push(() => go(undefined)));
          return true;
        },
      },
    };
  });
  // Failures are also shown in an alert box: recorded, then dismissed.
  /** @type {string[]} */
  const alerts = [];
  page.on("dialog", (dialog) => {
    alerts.push(dialog.message());
    void dialog.dismiss();
  });
  await openStarted(page, builtPageUrl());
  if (language === "en") await page.click("#lang");
  return Object.assign(page, { alerts });
}

/**
 * The saves recorded so far, decoded: file name and bytes as text.
 * @param {import("playwright-core").Page} page
 * @returns {Promise<{filename: string, text: string, greek: boolean}[]>}
 */
export async function savedFiles(page) {
  const saves = await page.evaluate(() => /** @type {any} */ (window).saves);
  return saves.map((/** @type {any} */ save) => ({
    filename: save.filename,
    text: Buffer.from(save.base64, "base64").toString("utf8"),
    greek: save.greek,
  }));
}

/**
 * Clicks a button and returns the file it saved.
 * @param {import("playwright-core").Page} page
 * @param {string} button
 */
export async function saveThrough(page, button) {
  const before = (await savedFiles(page)).length;
  await page.click(button);
  await page.waitForFunction((n) => /** @type {any} */ (window).saves.length > n, before);
  return (await savedFiles(page))[before];
}

/**
 * Chooses a file in the project chooser, as the button's file dialog would.
 * @param {import("playwright-core").Page} page
 * @param {string | Buffer} content
 */
export async function chooseProjectFile(page, content) {
  await page.setInputFiles("#upload", {
    name: "project.json",
    mimeType: "application/json",
    buffer: Buffer.isBuffer(content) ? content : Buffer.from(content, "utf8"),
  });
}

/**
 * Answers the project confirmation dialog.
 * @param {import("playwright-core").Page} page
 * @param {boolean} accept
 */
export async function answerConfirmation(page, accept) {
  await page.locator("#projectConfirm").waitFor({ state: "visible" });
  await page.click(accept ? "#projectConfirmAccept" : "#projectConfirmCancel");
  await page.locator("#projectConfirm").waitFor({ state: "hidden" });
}

/**
 * Loads the example project, answering the question when one is asked.
 * @param {import("playwright-core").Page} page
 */
export async function loadExample(page) {
  await page.click("#demo");
  if (await page.locator("#projectConfirm").isVisible()) await answerConfirmation(page, true);
}
