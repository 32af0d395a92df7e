// The desktop integration inside the real built page in Chromium, with a scripted host: the
// branding and About dialog, the appearance switch, the start sequence after the terms, the
// library-updates panel and the new-version notice; the page without a host; a dark page
// printed.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";
import { launchBrowser } from "../support/browser.mjs";
import { repoRoot } from "../support/paths.mjs";
import { TERMS_KEY, acceptTermsBeforeLoad, builtPageUrl, openStarted } from "./frame-support.mjs";

const OUTPUT = path.join(repoRoot, "tests/browser/__output__");
const LAST_CHECK_KEY = "carbon-v2-desktop-last-library-check";
const THEME_KEY = "carbon-v2-professional-theme";

/** @type {Awaited<ReturnType<typeof launchBrowser>>} */
let browser;
before(async () => {
  browser = await launchBrowser();
  fs.mkdirSync(OUTPUT, { recursive: true });
});
after(async () => {
  await browser.close();
});

/**
 * A host whose every command waits until the test answers it: `hostAnswer(name, ok, value)`
 * settles the oldest waiting call of that name. Calls are listed in `hostCalls`.
 * @param {import("playwright-core").Page} page
 */
async function scriptHost(page) {
  await page.addInitScript(() => {
    const w = /** @type {any} */ (window);
    w.hostCalls = [];
    /** @type {Map<string, Array<{resolve: Function, reject: Function}>>} */
    const waiting = new Map();
    w.hostAnswer = (
      /** @type {string} */ name,
      /** @type {boolean} */ ok,
      /** @type {unknown} */ value,
    ) => {
      const next = waiting.get(name)?.shift();
      if (!next) throw new Error(`no ${name} call is waiting`);
      if (ok) next.resolve(value);
      else next.reject(value);
    };
    w.__TALLYFERN__ = {
      core: {
        invoke: (/** @type {string} */ name, /** @type {unknown} */ args) =>
          new Promise((resolve, reject) => {
            w.hostCalls.push({ name, args });
            if (name.startsWith("open_")) return resolve(null);
            if (!waiting.has(name)) waiting.set(name, []);
            waiting.get(name)?.push({ resolve, reject });
          }),
      },
    };
  });
}

/**
 * @param {{ host?: boolean, terms?: boolean, storage?: Record<string, string> }} [options]
 */
async function openPage(options = {}) {
  const page = await browser.context.newPage();
  // The storage is set once for this page; a reload keeps what the page stored since.
  await page.addInitScript(
    ({ values, token }) => {
      if (localStorage.getItem("test-seed") === token) return;
      localStorage.clear();
      for (const [k, v] of Object.entries(values)) localStorage.setItem(k, v);
      localStorage.setItem("test-seed", token);
    },
    { values: options.storage ?? {}, token: `${Date.now()}-${Math.random()}` },
  );
  if (options.terms !== false) await acceptTermsBeforeLoad(page);
  if (options.host) await scriptHost(page);
  await openStarted(page, builtPageUrl());
  return page;
}

/** @param {import("playwright-core").Page} page */
const calls = (page) =>
  page.evaluate(() => /** @type {any} */ (window).hostCalls.map((c) => c.name));
/** @param {import("playwright-core").Page} page */
const statusText = (page) => page.locator("#libraryUpdatesStatus").textContent();

test("without the host: branding, About and appearance, no updates panel and no notice", async () => {
  const page = await openPage();
  assert.equal(await page.title(), "Tallyfern Professional");
  assert.equal(await page.locator("#brand").textContent(), "Tallyfern");
  assert.equal(await page.locator("#footer").isHidden(), true);
  const order = await page.$$eval("#desktopHeaderControls > *", (els) => els.map((e) => e.id));
  assert.deepEqual(order, ["desktopAbout", "lang", "desktopTheme"]);
  assert.equal(await page.locator("#libraryUpdatesTitle").count(), 0);
  assert.equal(await page.locator("#releaseNotice").count(), 0);
  // The links navigate on their own, in a new browsing context.
  await page.click("#desktopAbout");
  const site = page.locator("#desktopAboutSite");
  assert.equal(await site.getAttribute("target"), "_blank");
  const [popup] = await Promise.all([browser.context.waitForEvent("page"), site.click()]);
  await popup.waitForURL(/tallyfern\.gr/, { waitUntil: "commit" }).catch(() => {});
  assert.match(popup.url(), /^https:\/\/tallyfern\.gr\/|^chrome-error:/);
  await popup.close();
  await page.close();
});

test("the start sequence waits for the terms, runs once and takes answers in any order", async () => {
  const page = await openPage({ host: true, terms: false });
  assert.equal(
    await page.locator("#termsDialog").evaluate((d) => /** @type {HTMLDialogElement} */ (d).open),
    true,
  );
  assert.deepEqual(await calls(page), []);
  assert.equal(
    await statusText(page),
    "Οι βιβλιοθήκες που λαμβάνετε παραμένουν διαθέσιμες χωρίς Internet. Η ενεργή απογραφή δεν αλλάζει αυτόματα.",
  );
  await page.check("#termsCheck");
  await page.click("#termsAccept");
  await page.waitForFunction(() => /** @type {any} */ (window).hostCalls.length === 3);
  assert.deepEqual((await calls(page)).sort(), [
    "cached_libraries",
    "check_release",
    "sync_libraries",
  ]);
  assert.equal(await statusText(page), "Έλεγχος βιβλιοθηκών…");
  assert.equal(await page.locator("#libraryUpdatesCheck").isDisabled(), true);
  // Busy: a click while the sync runs starts nothing.
  await page.locator("#libraryUpdatesCheck").evaluate((b) => {
    /** @type {HTMLButtonElement} */ (b).disabled = false;
    /** @type {HTMLButtonElement} */ (b).click();
  });
  assert.equal((await calls(page)).filter((n) => n === "sync_libraries").length, 1);
  // The release answer first, then the others; the failure of the cached list changes nothing.
  await page.evaluate(() => /** @type {any} */ (window).hostAnswer("check_release", true, "2.1.1"));
  await page.locator("#releaseNotice").waitFor({ state: "visible" });
  await page.evaluate(() =>
    /** @type {any} */ (window).hostAnswer("cached_libraries", false, "Library cache unavailable"),
  );
  assert.equal(await statusText(page), "Έλεγχος βιβλιοθηκών…");
  // An answer the intake refuses gives the error status.
  await page.evaluate(() =>
    /** @type {any} */ (window).hostAnswer("sync_libraries", true, "not a list"),
  );
  await page.waitForFunction(
    () => document.getElementById("libraryUpdatesStatus")?.dataset.status === "error",
  );
  assert.equal(
    await statusText(page),
    "Οι ενημερώσεις δεν είναι διαθέσιμες. Οι υπάρχουσες βιβλιοθήκες παραμένουν διαθέσιμες.",
  );
  assert.equal(await page.locator("#libraryUpdatesCheck").isDisabled(), false);
  assert.equal(
    await page.locator("#libraryUpdatesLast").textContent(),
    "Τελευταίος επιτυχής έλεγχος: Δεν έχει γίνει έλεγχος",
  );
  // Reviewing and accepting the terms again starts nothing more.
  await page.click("#reviewTerms").catch(() => {});
  if (
    await page.locator("#termsDialog").evaluate((d) => /** @type {HTMLDialogElement} */ (d).open)
  ) {
    await page.check("#termsCheck");
    await page.click("#termsAccept");
  }
  assert.equal((await calls(page)).length, 3);
  await page.close();
});

test("the check button: one sync, the error status on a refused sync, the texts in English", async () => {
  const page = await openPage({ host: true, storage: { [LAST_CHECK_KEY]: "not a time" } });
  await page.waitForFunction(() => /** @type {any} */ (window).hostCalls.length === 3);
  await page.evaluate(() =>
    /** @type {any} */ (window).hostAnswer("sync_libraries", false, "Server unavailable"),
  );
  await page.waitForFunction(
    () => document.getElementById("libraryUpdatesStatus")?.dataset.status === "error",
  );
  await page.click("#lang");
  await page.click('.carbon-nav-button[data-carbon-nav="library"]');
  assert.equal(await page.locator("#libraryUpdatesTitle").textContent(), "Library updates");
  assert.equal(
    await page.locator("#libraryUpdatesCheck").textContent(),
    "Check and download available libraries",
  );
  assert.equal(
    await statusText(page),
    "Updates are unavailable. Existing libraries remain usable.",
  );
  assert.equal(
    await page.locator("#libraryUpdatesLast").textContent(),
    "Last successful check: Not yet checked",
  );
  await page.click("#libraryUpdatesCheck");
  assert.equal(await statusText(page), "Checking for libraries…");
  assert.equal((await calls(page)).filter((n) => n === "sync_libraries").length, 2);
  await page.close();
});

test("a stored time shows as dd/mm/yyyy hh:mm in both languages", async () => {
  const stored = new Date(2026, 2, 4, 7, 9).toISOString();
  const page = await openPage({ host: true, storage: { [LAST_CHECK_KEY]: stored } });
  const last = page.locator("#libraryUpdatesLast");
  assert.equal(await last.textContent(), "Τελευταίος επιτυχής έλεγχος: 04/03/2026 07:09");
  await page.click("#lang");
  assert.equal(await last.textContent(), "Last successful check: 04/03/2026 07:09");
  await page.close();
});

test("the notice: message, website and release notes through the host, Later hides it", async () => {
  const page = await openPage({ host: true });
  await page.waitForFunction(() => /** @type {any} */ (window).hostCalls.length === 3);
  await page.evaluate(() => /** @type {any} */ (window).hostAnswer("check_release", true, "2.1.1"));
  const notice = page.locator("#releaseNotice");
  await notice.waitFor({ state: "visible" });
  const version = await page.evaluate(
    () => document.getElementById("version")?.nextElementSibling?.id,
  );
  assert.equal(version, "releaseNotice");
  assert.match(
    (await page.locator("#releaseNoticeMessage").textContent()) ?? "",
    /^Διαθέσιμη νέα έκδοση 2\.1\.1\. Η έκδοσή σας: .+\.$/,
  );
  await page.click("#releaseNoticeNotes");
  await page.click("#lang");
  assert.match(
    (await page.locator("#releaseNoticeMessage").textContent()) ?? "",
    /^New software version 2\.1\.1 is available\. Your version: .+\.$/,
  );
  await page.click("#releaseNoticeNotes");
  await page.click("#releaseNoticeWebsite");
  const opened = await page.evaluate(() =>
    /** @type {any} */ (window).hostCalls.filter((/** @type {any} */ c) =>
      c.name.startsWith("open_"),
    ),
  );
  assert.deepEqual(opened, [
    { name: "open_release_notes", args: { greek: true } },
    { name: "open_release_notes", args: { greek: false } },
    { name: "open_release_page", args: {} },
  ]);
  await page.click("#releaseNoticeLater");
  assert.equal(await notice.isHidden(), true);
  await page.click("#lang");
  assert.equal(await notice.isHidden(), true);
  await page.close();
});

test("a null or failed release answer leaves the notice hidden", async () => {
  for (const [ok, value] of [
    [true, null],
    [false, "Server unavailable"],
    [true, ""],
  ]) {
    const page = await openPage({ host: true });
    await page.waitForFunction(() => /** @type {any} */ (window).hostCalls.length === 3);
    await page.evaluate(
      ([o, v]) => /** @type {any} */ (window).hostAnswer("check_release", o, v),
      [ok, value],
    );
    await page.evaluate(() => new Promise((r) => setTimeout(r, 0)));
    assert.equal(await page.locator("#releaseNotice").isHidden(), true, String(value));
    await page.close();
  }
});

test("About: localised, its links call their commands, Close closes", async () => {
  const page = await openPage({ host: true });
  await page.click("#desktopAbout");
  const dialog = page.locator("#desktopAboutDialog");
  await dialog.waitFor({ state: "visible" });
  assert.equal(await dialog.getAttribute("aria-labelledby"), "desktopAboutTitle");
  const texts = await dialog.locator("h2, p, a, button").allTextContents();
  assert.equal(texts[0], "Tallyfern");
  assert.match(texts[1], /^Επαγγελματική έκδοση · .+/);
  assert.ok(texts.includes("Βλ. άδεια λογισμικού και δικαιώματα δεδομένων."));
  assert.ok(texts.some((x) => x.startsWith("DOI έκδοσης αναφοράς: 10.")));
  assert.equal(
    await page.locator("#desktopAboutNotes").getAttribute("href"),
    "https://tallyfern.gr/el/release-notes/",
  );
  await page.click("#desktopAboutSite");
  await page.click("#desktopAboutNotes");
  assert.equal(browser.context.pages().length, 1 + 0 + browser.context.pages().indexOf(page));
  await page.screenshot({
    path: path.join(OUTPUT, "desktop-about-el-light.png"),
    animations: "disabled",
  });
  await page.click("#desktopAboutClose");
  assert.equal(await dialog.isHidden(), true);
  const opened = await page.evaluate(() =>
    /** @type {any} */ (window).hostCalls.filter((/** @type {any} */ c) =>
      c.name.startsWith("open_"),
    ),
  );
  assert.deepEqual(opened, [
    { name: "open_author_site", args: {} },
    { name: "open_release_notes", args: { greek: true } },
  ]);
  await page.click("#lang");
  await page.click("#desktopAbout");
  assert.equal(await page.locator("#desktopAboutClose").textContent(), "Close");
  assert.equal(
    await page.locator("#desktopAboutNotes").getAttribute("href"),
    "https://tallyfern.gr/en/release-notes/",
  );
  await page.emulateMedia({ colorScheme: "dark" });
  await page.screenshot({
    path: path.join(OUTPUT, "desktop-about-en-dark.png"),
    animations: "disabled",
  });
  await page.close();
});

test("appearance: stored value, system changes, menu choices, Escape and outside clicks", async () => {
  const page = await openPage({ storage: { [THEME_KEY]: "purple" } });
  await page.emulateMedia({ colorScheme: "light" });
  const theme = () =>
    page.evaluate(() => [
      document.documentElement.dataset.desktopTheme,
      document.documentElement.dataset.desktopThemePreference,
    ]);
  assert.deepEqual(await theme(), ["light", "system"]);
  await page.emulateMedia({ colorScheme: "dark" });
  await page.waitForFunction(() => document.documentElement.dataset.desktopTheme === "dark");
  const summary = page.locator("#desktopTheme > summary");
  assert.equal(await summary.getAttribute("aria-label"), "Εμφάνιση: Συστήματος");
  assert.deepEqual(await summary.boundingBox().then((b) => [b?.width, b?.height]), [40, 40]);
  await summary.click();
  const names = await page.locator("#desktopTheme button").allTextContents();
  assert.deepEqual(names, ["Φωτεινή", "Σκοτεινή", "Συστήματος"]);
  assert.equal(
    await page.locator('#desktopTheme button[data-theme="system"]').getAttribute("aria-pressed"),
    "true",
  );
  await page.screenshot({
    path: path.join(OUTPUT, "desktop-menu-el-dark.png"),
    animations: "disabled",
  });
  await page.keyboard.press("Escape");
  assert.equal(
    await page.locator("#desktopTheme").evaluate((d) => /** @type {HTMLDetailsElement} */ (d).open),
    false,
  );
  assert.equal(
    await page.evaluate(() => document.activeElement?.parentElement?.id),
    "desktopTheme",
  );
  // The terms dialog is not open, so Escape reached only the menu.
  await summary.click();
  await page.click('#desktopTheme button[data-theme="light"]');
  assert.deepEqual(await theme(), ["light", "light"]);
  assert.equal(await page.evaluate((k) => localStorage.getItem(k), THEME_KEY), "light");
  assert.equal(await summary.getAttribute("title"), "Εμφάνιση: Φωτεινή");
  await page.emulateMedia({ colorScheme: "light" });
  await page.emulateMedia({ colorScheme: "dark" });
  assert.deepEqual(await theme(), ["light", "light"]);
  await summary.click();
  await page.click("main", { position: { x: 5, y: 5 } });
  assert.equal(
    await page.locator("#desktopTheme").evaluate((d) => /** @type {HTMLDetailsElement} */ (d).open),
    false,
  );
  await page.click("#lang");
  assert.equal(await summary.getAttribute("aria-label"), "Appearance: Light");
  await summary.click();
  await page.click('#desktopTheme button[data-theme="dark"]');
  assert.deepEqual(await theme(), ["dark", "dark"]);
  const background = await page.evaluate(() => getComputedStyle(document.body).backgroundColor);
  assert.equal(background, "rgb(17, 27, 43)");
  assert.equal(await page.evaluate((k) => localStorage.getItem(k), THEME_KEY), "dark");
  await page.close();
  // The next start reads the stored choice. It starts on storage holding that choice: how soon
  // a closed or reloaded page's writes reach the next page is the browser's own affair.
  const next = await openPage({ storage: { [THEME_KEY]: "dark" } });
  await next.emulateMedia({ colorScheme: "light" });
  const stored = await next.evaluate(() => [
    document.documentElement.dataset.desktopTheme,
    document.documentElement.dataset.desktopThemePreference,
  ]);
  assert.deepEqual(stored, ["dark", "dark"]);
  await next.close();
});

test("a dark page prints in the light palette, without the switch or the About dialog", async () => {
  const page = await openPage({ host: true, storage: { [THEME_KEY]: "dark" } });
  assert.equal(await page.evaluate(() => document.documentElement.dataset.desktopTheme), "dark");
  await page.click("#desktopAbout");
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "tallyfern-print-"));
  try {
    const pdf = path.join(folder, "page.pdf");
    await page.pdf({ path: pdf, format: "A4", printBackground: true });
    execFileSync("pdftoppm", ["-r", "24", "-f", "1", "-l", "1", pdf, path.join(folder, "p")]);
    const image = fs.readdirSync(folder).find((f) => f.endsWith(".ppm"));
    assert.ok(image);
    const bytes = fs.readFileSync(path.join(folder, image ?? ""));
    // P6 header: magic, width, height, maximum, then RGB triples.
    const header = bytes.toString("latin1", 0, 40).split(/\s+/);
    const width = Number(header[1]);
    const height = Number(header[2]);
    const start = bytes.length - width * height * 3;
    let light = 0;
    for (let i = start; i < bytes.length; i += 3) {
      if (bytes[i] + bytes[i + 1] + bytes[i + 2] > 600) light += 1;
    }
    assert.ok(light / (width * height) > 0.7, `only ${light} of ${width * height} pixels light`);
    const text = execFileSync("pdftotext", [pdf, "-"], { encoding: "utf8" });
    assert.doesNotMatch(text, /Επαγγελματική έκδοση|Σχετικά|Εμφάνιση/);
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
  await page.close();
});

test("screenshots of header, notice and updates panel in both languages and themes", async () => {
  for (const theme of ["light", "dark"]) {
    const page = await openPage({
      host: true,
      storage: { [THEME_KEY]: theme, [LAST_CHECK_KEY]: "2026-12-20T08:30:00Z" },
    });
    await page.setViewportSize({ width: 1280, height: 900 });
    await page.waitForFunction(() => /** @type {any} */ (window).hostCalls.length === 3);
    await page.evaluate(() =>
      /** @type {any} */ (window).hostAnswer("check_release", true, "2.1.1"),
    );
    await page.locator("#releaseNotice").waitFor({ state: "visible" });
    for (const language of ["el", "en"]) {
      await page.screenshot({
        path: path.join(OUTPUT, `desktop-header-${language}-${theme}.png`),
        animations: "disabled",
      });
      await page.click('.carbon-nav-button[data-carbon-nav="library"]').catch(() => {});
      await page.screenshot({
        path: path.join(OUTPUT, `desktop-updates-${language}-${theme}.png`),
      });
      await page.click('.carbon-nav-button[data-carbon-nav="organisation"]').catch(() => {});
      await page.click("#lang");
    }
    await page.close();
  }
});

void TERMS_KEY;
