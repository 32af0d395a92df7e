// The save routine and the project confirmation dialog inside the real built page in
// Chromium: the confirmation's three ways out, the browser download outside the host, and the
// status line after a host save.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";
import * as esbuild from "esbuild";
import { launchBrowser } from "../support/browser.mjs";
import { repoRoot } from "../support/paths.mjs";
import { acceptTermsBeforeLoad, builtPageUrl, openStarted } from "./frame-support.mjs";

/** The two routines, bundled on their own and handed to the page as `window.saveRoutines`. */
async function routinesScript() {
  const result = await esbuild.build({
    stdin: {
      contents: `
        import { download } from "./document/reports/download.js";
        import { confirmProject } from "./document/reports/confirm-project.js";
        import { setLang } from "./document/frame/language.js";
        window.saveRoutines = { download, confirmProject, setLang };`,
      resolveDir: repoRoot,
    },
    bundle: true,
    format: "iife",
    write: false,
  });
  return result.outputFiles[0].text;
}

/** @type {Awaited<ReturnType<typeof launchBrowser>>} */
let browser;
let script = "";
before(async () => {
  browser = await launchBrowser();
  script = await routinesScript();
});
after(async () => {
  await browser.close();
});

/** @param {{ host?: boolean }} [options] */
async function openPage(options = {}) {
  const page = await browser.context.newPage();
  await acceptTermsBeforeLoad(page);
  if (options.host) {
    // A host that saves whatever it is given and remembers the request.
    await page.addInitScript(() => {
      window.hostCalls = [];
      window.__TALLYFERN__ = {
        core: {
          invoke: async (name, args) => {
            window.hostCalls.push({ name, args });
            return true;
          },
        },
      };
    });
  }
  await openStarted(page, builtPageUrl());
  await page.evaluate(script);
  return page;
}

test("the confirmation answers yes only through its accept button", async () => {
  const page = await openPage();
  const ask = () =>
    page.evaluate(() =>
      window.saveRoutines.confirmProject(
        "Start a new project? Unsaved data are lost.",
        "New project",
      ),
    );
  const dialog = page.locator("#projectConfirm");

  let answer = ask();
  await dialog.waitFor({ state: "visible" });
  assert.equal(
    await page.textContent("#projectConfirmMessage"),
    "Start a new project? Unsaved data are lost.",
  );
  assert.equal(await page.textContent("#projectConfirmAccept"), "New project");
  assert.equal(await page.textContent("#projectConfirmCancel"), "Ακύρωση");
  fs.mkdirSync(path.join(repoRoot, "tests/browser/__output__"), { recursive: true });
  await page.screenshot({
    path: path.join(repoRoot, "tests/browser/__output__/project-confirm.png"),
  });
  await page.click("#projectConfirmAccept");
  assert.equal(await answer, true);

  for (const leave of [
    () => page.click("#projectConfirmCancel"),
    () => page.keyboard.press("Escape"),
  ]) {
    answer = ask();
    await dialog.waitFor({ state: "visible" });
    await leave();
    assert.equal(await answer, false);
    assert.equal(await dialog.isVisible(), false);
  }

  await page.evaluate(() => window.saveRoutines.setLang("en"));
  answer = ask();
  await dialog.waitFor({ state: "visible" });
  assert.equal(await page.textContent("#projectConfirmCancel"), "Cancel");
  await page.keyboard.press("Escape");
  assert.equal(await answer, false);
  await page.close();
});

test("without the host the file becomes a browser download", async () => {
  const page = await openPage();
  const [file, saved] = await Promise.all([
    page.waitForEvent("download"),
    page.evaluate(() =>
      window.saveRoutines.download("carbon-footprint-2025.csv", "a;β\n", "text/csv"),
    ),
  ]);
  assert.equal(saved, true);
  assert.equal(file.suggestedFilename(), "carbon-footprint-2025.csv");
  const target = path.join(repoRoot, "tests/browser/__output__/download.csv");
  fs.mkdirSync(path.dirname(target), { recursive: true });
  await file.saveAs(target);
  assert.equal(fs.readFileSync(target, "utf8"), "a;β\n");
  await page.close();
});

test("with the host the request goes to save_export and the status line reports it", async () => {
  const page = await openPage({ host: true });
  const bytes = [37, 80, 68, 70, 45, 255];
  const saved = await page.evaluate(
    (b) =>
      window.saveRoutines.download(
        "carbon-footprint-2025.pdf",
        new Uint8Array(b),
        "application/pdf",
      ),
    bytes,
  );
  assert.equal(saved, true);
  // The desktop start sequence calls its own commands; only the saves matter here.
  const calls = await page.evaluate(() =>
    window.hostCalls.filter((call) => call.name === "save_export"),
  );
  assert.deepEqual(calls, [
    {
      name: "save_export",
      args: {
        filename: "carbon-footprint-2025.pdf",
        base64: Buffer.from(bytes).toString("base64"),
        greek: true,
      },
    },
  ]);
  assert.equal(await page.textContent("#msg"), "Το αρχείο αποθηκεύτηκε επιτυχώς.");
  await page.close();
});
