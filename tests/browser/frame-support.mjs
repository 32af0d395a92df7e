// Shared helpers of the frame's browser tests: the built page, modified copies of it that keep
// a valid policy, and loading a page until it has either started or failed.
import { createHash } from "node:crypto";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { buildOutput } from "../support/paths.mjs";

export const TERMS_KEY = "esg-carbon-v2-professional-terms-2026-12-11";

/** @returns {string} the built page's text */
export function builtPage() {
  return fs.readFileSync(buildOutput("index.html"), "utf8");
}

/**
 * The inline script's content and the hash source the head's policy admits.
 * @param {string} html
 */
export function scriptAndPolicy(html) {
  const scripts = [...html.matchAll(/<script>([\s\S]*?)<\/script>/g)];
  const policy = /<meta\s+http-equiv="Content-Security-Policy"\s+content="([^"]*)"/.exec(html);
  return { scripts: scripts.map((m) => m[1]), policy: policy?.[1] ?? null };
}

/**
 * Re-pins the policy to the copy's script, as the build would have done for that script.
 * @param {string} html
 */
export function repinScriptHash(html) {
  const [script] = scriptAndPolicy(html).scripts;
  const hash = createHash("sha256").update(script, "utf8").digest("base64");
  return html.replace(/'sha256-[A-Za-z0-9+/=]+'/, `'sha256-${hash}'`);
}

/** @type {string[]} */
const copyFolders = [];
process.on("exit", () => {
  for (const folder of copyFolders) fs.rmSync(folder, { recursive: true, force: true });
});

/**
 * Writes a page copy into a fresh folder (removed when the test process ends) and returns its
 * file URL.
 * @param {string} html
 */
export function pageCopy(html) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "tallyfern-page-"));
  copyFolders.push(folder);
  const file = path.join(folder, "index.html");
  fs.writeFileSync(file, html);
  return pathToFileURL(file).href;
}

export const builtPageUrl = () => pathToFileURL(buildOutput("index.html")).href;

/**
 * Opens a page and waits until it has started (root `engine` attribute) or shows the start-up
 * failure paragraph.
 * @param {import("playwright-core").Page} page
 * @param {string} url
 */
export async function openStarted(page, url) {
  await page.goto(url);
  await page.waitForFunction(
    () => document.documentElement.dataset.engine || document.querySelector(".startup-failure"),
    null,
    { timeout: 10_000 },
  );
}

/**
 * Makes every load of this page start with the terms already accepted.
 * @param {import("playwright-core").Page} page
 */
export async function acceptTermsBeforeLoad(page) {
  await page.addInitScript((key) => {
    try {
      localStorage.setItem(key, "accepted");
    } catch {
      // pages without storage ask again; the tests that need it say so
    }
  }, TERMS_KEY);
}
