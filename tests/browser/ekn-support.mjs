// Helpers of the climate-law workspace's browser tests: a started page with a stand-in host that
// keeps every save_export request, and the ways a user reaches the workspace's controls. The
// controls are found by what they do (their data-op), so that one walk serves both languages.
import { acceptTermsBeforeLoad, builtPageUrl, openStarted } from "./frame-support.mjs";
import { showView, typeInto } from "./estimator-support.mjs";

export { showView, typeInto };

/**
 * Opens the built page (or `url`) with the terms accepted and a host double that records only
 * the saves (the start sequence's release and library checks find nothing new) and whose answer
 * to save_export the test sets in `window.hostAnswer` (true by default); with `hold`, the double
 * waits for `window.releaseHost()` before answering.
 * @param {import("playwright-core").BrowserContext} context
 * @param {{ language?: "el" | "en", url?: string, host?: boolean, width?: number, height?: number }} [options]
 */
export async function openEknPage(context, options = {}) {
  const page = await context.newPage();
  await page.setViewportSize({ width: options.width ?? 1600, height: options.height ?? 950 });
  await acceptTermsBeforeLoad(page);
  if (options.host !== false) {
    await page.addInitScript(() => {
      const host = /** @type {any} */ (window);
      host.hostCalls = [];
      host.hostAnswer = true;
      host.holdHost = false;
      host.__TALLYFERN__ = {
        core: {
          invoke: async (/** @type {string} */ name, /** @type {any} */ args) => {
            // The desktop start sequence asks for a release and libraries: nothing new.
            if (name === "check_release") return null;
            if (name === "cached_libraries" || name === "sync_libraries") return [];
            host.hostCalls.push({ name, args, page: document.documentElement.lang });
            if (host.holdHost) {
              await new Promise((resolve) => {
                host.releaseHost = resolve;
              });
            }
            return host.hostAnswer;
          },
        },
      };
    });
  }
  page.setDefaultTimeout(10_000);
  const errors = /** @type {string[]} */ ([]);
  page.on("pageerror", (error) => errors.push(String(error)));
  await openStarted(page, options.url ?? builtPageUrl());
  if (options.language === "en") await page.click("#lang");
  return { page, errors };
}

/**
 * A control of the workspace by its operation and target.
 * @param {import("playwright-core").Page} page
 * @param {string} op
 * @param {Record<string, string | number>} [target]
 */
export function control(page, op, target = {}) {
  const attributes = Object.entries(target)
    .map(([name, value]) => `[data-${name}="${value}"]`)
    .join("");
  return page.locator(`#ekn-workspace [data-op="${op}"]${attributes}`);
}

/**
 * Presses a workspace button and waits for the redraw that follows it.
 * @param {import("playwright-core").Page} page
 * @param {string} op
 * @param {Record<string, string | number>} [target]
 */
export async function press(page, op, target = {}) {
  await control(page, op, target).first().click();
}

/**
 * Accepts the project confirmation dialog.
 * @param {import("playwright-core").Page} page
 */
export async function acceptDialog(page) {
  await page.locator("#projectConfirm[open] #projectConfirmAccept").click();
}

/**
 * The text of the workspace's status line.
 * @param {import("playwright-core").Page} page
 */
export async function statusLine(page) {
  return (await page.locator("#ekn-workspace .ekn-status").textContent())?.trim() ?? "";
}

/**
 * Types into a workspace text field.
 * @param {import("playwright-core").Page} page
 * @param {string} op
 * @param {Record<string, string | number>} target
 * @param {string} text
 */
export async function fill(page, op, target, text) {
  await typeInto(control(page, op, target).first(), text);
}

/**
 * Chooses in a workspace list.
 * @param {import("playwright-core").Page} page
 * @param {string} op
 * @param {Record<string, string | number>} target
 * @param {string} value
 */
export async function choose(page, op, target, value) {
  await control(page, op, target).first().selectOption(value);
}

/**
 * A general inventory with natural gas in kWh GCV and purchased electricity, and the shared
 * organisation fields.
 * @param {import("playwright-core").Page} page
 * @param {{ org: string, taxId: string }} identity
 */
export async function enterGeneralInventory(page, identity) {
  await showView(page, "organisation");
  await typeInto(page.locator("#org"), identity.org);
  await typeInto(page.locator("#taxId"), identity.taxId);
  await typeInto(page.locator("#registeredOffice"), "Athens");
  await typeInto(page.locator("#kad"), "35.11");
  await showView(page, "activity");
  // Natural gas (row 0) stays in its first unit, kWh GCV; electricity (row 8) from a supplier.
  await page.locator('select[data-row="0"][data-field="status"]').selectOption("entered");
  await typeInto(page.locator('input[data-row="0"][data-field="amount"]'), "20000");
  await page.locator('select[data-row="8"][data-field="supplier"]').selectOption("dei");
  await typeInto(page.locator('input[data-row="8"][data-field="amount"]'), "50000");
}

/**
 * A draft with one land-use source in the given article.
 * @param {import("playwright-core").Page} page
 * @param {19 | 20} article
 */
export async function landUseDraft(page, article) {
  await showView(page, "organisation");
  await typeInto(page.locator("#org"), "Acme SA");
  await typeInto(page.locator("#taxId"), "123456789");
  await showView(page, "ekn");
  await press(page, "article", { id: article });
  await choose(page, "draftField", { key: "scopeStatus" }, "confirmed");
  await fill(page, "draftField", { key: "scopeEvidence" }, "Scope reviewed");
  if (article === 19) {
    await fill(page, "draftField", { key: "permitId" }, "AEPO-1");
    await choose(page, "draftField", { key: "permitClass" }, "A1");
    await choose(page, "draftField", { key: "group" }, "4");
    await fill(page, "draftField", { key: "activityCode" }, "1");
    await choose(page, "draftField", { key: "etsStatus" }, "not-excluded");
    await fill(page, "draftField", { key: "operationDate" }, "01/01/2015");
    await choose(page, "draftField", { key: "electricityOnly" }, "no");
  }
  await press(page, "step", { id: "sources" });
  await press(page, "addSource", { id: "1.5" });
  const id = /** @type {string} */ (
    await control(page, "sourceField", { key: "label" }).first().getAttribute("data-id")
  );
  await fill(page, "sourceField", { id, key: "label" }, "Forest plot");
  await fill(page, "sourceField", { id, key: "evidence" }, "Survey 2025");
  await choose(page, "sourceField", { id, key: "ets" }, "non-ets");
  await choose(page, "sourceField", { id, key: "boundary" }, "included");
  await fill(page, "sourceField", { id, key: "boundaryEvidence" }, "Owned land");
  await fill(page, "specialField", { id, key: "delta" }, "3");
  return id;
}
