// Helpers of the report's browser tests and bench: the built page with a stand-in host that
// keeps the save_export request, the example typed by hand in either language, a heavy
// inventory filled through the page's own fields, the export through the report button, and
// readings of the saved file by the poppler tools.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { ACTIVITY_DEFINITIONS } from "../../document/estimator/activity-definitions.js";
import { fillInventoryInPage } from "./report-inventory.mjs";
import { showView, typeInto } from "./estimator-support.mjs";
import { acceptTermsBeforeLoad, builtPageUrl, openStarted } from "./frame-support.mjs";

/**
 * Opens the built page with a host that answers every save with `window.hostAnswer` (true
 * until changed) and remembers the requests in `window.hostCalls`.
 * @param {import("playwright-core").BrowserContext} context
 * @param {{language?: "el" | "en", init?: () => void}} [options] init: an extra script run
 *   before the page's own
 */
export async function openReportPage(context, options = {}) {
  const page = await context.newPage();
  await page.setViewportSize({ width: 1600, height: 950 });
  await acceptTermsBeforeLoad(page);
  await page.addInitScript(() => {
    const host = /** @type {any} */ (window);
    host.hostCalls = [];
    host.hostAnswer = true;
    host.__TALLYFERN__ = {
      core: {
        invoke: async (/** @type {string} */ name, /** @type {object} */ args) => {
          host.hostCalls.push({ name, args });
          return host.hostAnswer;
        },
      },
    };
  });
  if (options.init) await page.addInitScript(options.init);
  await openStarted(page, builtPageUrl());
  if (options.language === "en") await page.click("#lang");
  return page;
}

/** @param {string} id */
function definition(id) {
  const f = ACTIVITY_DEFINITIONS.find((d) => d.id === id);
  if (!f) throw new Error(`no activity ${id}`);
  return f;
}

/**
 * The example inventory typed by hand in the interface language, with an organisation name and
 * a boundary.
 * @param {import("playwright-core").Page} page
 * @param {"el" | "en"} language
 * @param {{org?: string, boundary?: string}} [identity]
 */
export async function typeExample(page, language, identity = {}) {
  const label = (/** @type {string} */ id) => definition(id)[language];
  await showView(page, "organisation");
  await typeInto(page.locator("#org"), identity.org ?? "Example Ltd");
  await typeInto(page.locator("#boundary"), identity.boundary ?? "Head office and two vans");
  await typeInto(page.locator("#revenue"), "1500000");
  await typeInto(page.locator("#employees"), "25");
  await showView(page, "activity");
  const grouped = language === "el" ? "20.000" : "20,000";
  const entered = { gas: grouped, carpetrol: "3000", vandiesel: "4000" };
  for (const f of ACTIVITY_DEFINITIONS) {
    if (f.id === "electric") continue;
    await page
      .getByLabel(`${f[language]} status`, { exact: true })
      .selectOption(f.id in entered ? "entered" : "na");
  }
  for (const [id, quantity] of Object.entries(entered)) {
    await typeInto(page.getByLabel(`${label(id)} quantity`, { exact: true }), quantity);
  }
  await page.getByLabel("Electricity supplier").selectOption("dei");
  await typeInto(page.getByLabel(`${label("electric")} quantity`, { exact: true }), "50000");
  await showView(page, "dashboard");
}

/**
 * A heavy inventory through the page's own fields: every Scope 1/2 row entered and every
 * Scope 3 category with the given number of entries, each with a label and a source.
 * @param {import("playwright-core").Page} page
 * @param {number} entriesPerCategory
 * @param {{org: string, boundary: string}} identity
 */
export async function fillHeavy(page, entriesPerCategory, identity) {
  await page.evaluate(fillInventoryInPage, { ...identity, entriesPerCategory });
}

/**
 * Presses the report button and waits for the outcome in the status line.
 * @param {import("playwright-core").Page} page
 * @returns {Promise<{status: string, calls: {name: string, args: any}[]}>}
 */
export async function pressReportButton(page) {
  const before = await page.evaluate(() => /** @type {any} */ (window).hostCalls.length);
  await showView(page, "dashboard");
  await page.click("#print");
  await page.waitForFunction(() => {
    const text = document.getElementById("msg")?.textContent ?? "";
    return (
      !(/** @type {HTMLButtonElement} */ (document.getElementById("print")).disabled) &&
      text !== "" &&
      !text.includes("…")
    );
  });
  const calls = await page.evaluate(() => /** @type {any} */ (window).hostCalls);
  return { status: (await page.textContent("#msg")) ?? "", calls: calls.slice(before) };
}

/** @type {string[]} */
const folders = [];
process.on("exit", () => {
  for (const folder of folders) fs.rmSync(folder, { recursive: true, force: true });
});

/**
 * Writes the bytes of a save request to a file in a fresh folder (removed at exit).
 * @param {{args: {base64: string}}} call
 */
export function savedFile(call) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "tallyfern-report-"));
  folders.push(folder);
  const file = path.join(folder, "report.pdf");
  fs.writeFileSync(file, Buffer.from(call.args.base64, "base64"));
  return file;
}

/**
 * The text of each page as pdftotext lays it out (or in content order with "-raw"), white
 * space collapsed.
 * @param {string} file
 * @param {"-layout" | "-raw"} [mode]
 */
export function pageTexts(file, mode = "-layout") {
  const info = execFileSync("pdfinfo", [file], { encoding: "utf8" });
  const pages = Number(/Pages:\s+(\d+)/.exec(info)?.[1]);
  return Array.from({ length: pages }, (_, i) =>
    execFileSync("pdftotext", [mode, "-f", String(i + 1), "-l", String(i + 1), file, "-"], {
      encoding: "utf8",
    })
      .replace(/\s+/g, " ")
      .trim(),
  );
}

/**
 * Asserts that the texts appear in this order in the joined text.
 * @param {string} text
 * @param {string[]} expected
 */
export function inOrder(text, expected) {
  let at = 0;
  for (const part of expected) {
    const found = text.indexOf(part, at);
    if (found < 0) {
      throw new Error(`"${part}" not found after position ${at} in: ${text.slice(at, at + 400)}`);
    }
    at = found + part.length;
  }
}
