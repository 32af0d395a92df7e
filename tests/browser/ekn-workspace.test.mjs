// The climate-law workspace in the built page, walked as a user does, in English and in Greek:
// an Article 20 draft from the general inventory through every step to hand-worked results and
// an exported workbook; meter inputs that lapse with their source; the 2024 warning; Article 19
// identification with its permit and dates; the owner conflict; and the separate draft file.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { spawnSync } from "node:child_process";
import { createHash } from "node:crypto";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { GREEK_2025_PACK } from "../../document/libraries/greek-2025-pack.js";
import { buildA20Workbook } from "../support/ekn-workbooks.mjs";
import { launchBrowser } from "../support/browser.mjs";
import { builtPage, pageCopy, repinScriptHash } from "./frame-support.mjs";
import {
  acceptDialog,
  choose,
  control,
  enterGeneralInventory,
  fill,
  openEknPage,
  press,
  showView,
  typeInto,
} from "./ekn-support.mjs";

/** @type {Awaited<ReturnType<typeof launchBrowser>>} */
let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});

const TEXTS = {
  en: {
    ncv: "Documented net calorific basis required",
    transferred: "Transferred activities: 1",
    recorded: "Assessment recorded.",
    missing: "Assessment missing or requires confirmation.",
    outstanding: "Complete the outstanding requirements before exporting to Excel.",
    only2025: "Only reporting year 2025 is supported in this preview.",
    rejected:
      "Export rejected: Workbook preparation · Select the exact original blank A20 v2.2 workbook.",
    tooLarge: "Export rejected: File reading · Select the original XLSM file, up to 2 MB.",
    saved:
      "Draft saved. Open it in Excel, recalculate (Ctrl + Alt + F9) and review before submission.",
    conflict: "The existing EKN draft is linked to Acme SA / 123456789 / 2025.",
    duplicate: "Duplicate permit number; calculations are blocked.",
    hotel: "Qualifying hotel category",
    dateHint: "Enter a valid date (DD/MM/YYYY).",
    note2019: "The 2019 YPEN factors refer to Article 16.",
    noLibrary: "This reporting year has no built-in EKN factor library.",
    loaded: "Draft loaded.",
    draftSaved: "Draft saved.",
  },
  el: {
    ncv: "Απαιτείται τεκμηριωμένη ποσότητα βάσει κατώτερης θερμογόνου δύναμης (NCV)",
    transferred: "Μεταφέρθηκαν δραστηριότητες: 1",
    recorded: "Η αξιολόγηση καταγράφηκε.",
    missing: "Εκκρεμεί αξιολόγηση ή επανεπιβεβαίωση.",
    outstanding: "Για την εξαγωγή Excel, διευθετήστε πρώτα την παρακάτω εκκρεμότητα.",
    only2025: "Η δοκιμή υποστηρίζει μόνο το έτος αναφοράς 2025.",
    rejected:
      "Η εξαγωγή απορρίφθηκε: Προετοιμασία Excel · Επιλέξτε το ακριβές αρχικό κενό A20 v2.2.",
    tooLarge: "Η εξαγωγή απορρίφθηκε: Ανάγνωση αρχείου · Επιλέξτε το αρχικό XLSM έως 2 MB.",
    saved:
      "Το προσχέδιο αποθηκεύτηκε. Ανοίξτε το στο Excel, εκτελέστε Ctrl + Alt + F9 και ελέγξτε το πριν από την υποβολή.",
    conflict: "Το υπάρχον προσχέδιο ΕΚΝ αφορά Acme SA / 123456789 / 2025.",
    duplicate: "Διπλός αριθμός ΑΕΠΟ· οι υπολογισμοί αποκλείονται.",
    hotel: "Ειδική κατηγορία ξενοδοχείου",
    dateHint: "Εισαγάγετε έγκυρη ημερομηνία (ΗΗ/ΜΜ/ΕΕΕΕ).",
    note2019: "Οι συντελεστές ΥΠΕΝ 2019 αφορούν το άρθρο 16.",
    noLibrary: "Για το έτος αναφοράς δεν υπάρχει ενσωματωμένη βιβλιοθήκη ΕΚΝ.",
    loaded: "Το προσχέδιο φορτώθηκε.",
    draftSaved: "Το προσχέδιο αποθηκεύτηκε.",
  },
};

/** @param {string} id */
const factor = (id) => {
  const found = GREEK_2025_PACK.factors.find((/** @type {any} */ entry) => entry.id === id);
  return /** @type {number} */ (found.value);
};

/** 50,000 kWh from the DEI residual mix, CH4 and N2O weighted by the 2025 GWPs, in t CO2e. */
const ELECTRICITY = {
  co2: (50000 * factor("electric.supplier.dei")) / 1e6,
  ch4: (50000 * factor("electric.ch4") * factor("gwp.CH4")) / 1e6,
  n2o: (50000 * factor("electric.n2o") * factor("gwp.N2O")) / 1e6,
};
const GROSS = ELECTRICITY.co2 + ELECTRICITY.ch4 + ELECTRICITY.n2o;
/** A carbon stock gain of 3 t C removes 3 × 44/12 t CO2. */
const REMOVAL = (3 * 44) / 12;

/**
 * @param {number} value
 * @param {"el" | "en"} language
 */
const shown = (value, language) =>
  value.toLocaleString(language === "el" ? "el-GR" : "en-GB", { maximumFractionDigits: 4 });

/**
 * A page whose pinned digests are those of the synthetic workbooks: for the success path only,
 * never built into the host.
 */
function pinnedTestPage() {
  const digest = createHash("sha256").update(buildA20Workbook()).digest("hex");
  const html = builtPage();
  const placeholder = "unpinned: digest of the official Article 20 v2.2 workbook";
  assert.ok(html.includes(placeholder), "the shipped page carries the unpinned digest");
  return pageCopy(repinScriptHash(html.replaceAll(placeholder, digest)));
}

/**
 * Opens the saved workbook with real readers: Python's zipfile checks every member, openpyxl
 * finds the typed meter ID and the same formulas as in the blank template, and LibreOffice
 * converts it.
 * @param {Buffer} bytes
 */
function readBack(bytes) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "tallyfern-ekn-xlsm-"));
  try {
    const saved = path.join(dir, "saved.xlsm");
    const blank = path.join(dir, "blank.xlsm");
    fs.writeFileSync(saved, bytes);
    fs.writeFileSync(blank, buildA20Workbook());
    const script = `
import sys, zipfile, openpyxl
def read(name):
    with zipfile.ZipFile(name) as z:
        assert z.testzip() is None, name
    book = openpyxl.load_workbook(name, keep_vba=True)
    values, formulas = [], 0
    for sheet in book.worksheets:
        for row in sheet.iter_rows():
            for cell in row:
                if isinstance(cell.value, str) and cell.value.startswith("="):
                    formulas += 1
                elif cell.value is not None:
                    values.append(str(cell.value))
    return values, formulas
saved, saved_formulas = read(sys.argv[1])
blank, blank_formulas = read(sys.argv[2])
assert "GR-0001" in saved, "meter ID written"
assert "GR-9999" not in saved, "an edit during the dialog stays out"
assert "GR-0001" not in blank
assert saved_formulas == blank_formulas and blank_formulas > 0, (saved_formulas, blank_formulas)
print("ok")
`;
    const python = spawnSync("/usr/bin/python3", ["-c", script, saved, blank], {
      encoding: "utf8",
    });
    assert.equal(python.status, 0, python.stderr);
    const profile = path.join(dir, "profile");
    const office = spawnSync(
      "soffice",
      [
        `-env:UserInstallation=file://${profile}`,
        "--headless",
        "--convert-to",
        "xlsx",
        "--outdir",
        dir,
        saved,
      ],
      { encoding: "utf8", timeout: 240_000 },
    );
    assert.equal(office.status, 0, office.stderr);
    assert.ok(fs.existsSync(path.join(dir, "saved.xlsx")), office.stdout);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

/**
 * The Article 20 walk up to the results: identification, an installation, the transfer, a land
 * use source, coverage, uncertainty and the adjustment review.
 * @param {import("playwright-core").Page} page
 * @param {"el" | "en"} language
 */
async function walkArticle20(page, language) {
  const texts = TEXTS[language];
  await enterGeneralInventory(page, { org: "Acme SA", taxId: "123456789" });
  await showView(page, "ekn");
  await press(page, "article", { id: 20 });
  await choose(page, "draftField", { key: "scopeStatus" }, "confirmed");
  await fill(page, "draftField", { key: "scopeEvidence" }, "Company-wide inventory");

  await press(page, "step", { id: "boundaries" });
  await press(page, "addSite");
  const siteId = /** @type {string} */ (
    await control(page, "siteField", { key: "name" }).getAttribute("data-id")
  );
  await fill(page, "siteField", { id: siteId, key: "name" }, "Plant A");
  await fill(page, "siteField", { id: siteId, key: "address" }, "Patras");

  await press(page, "step", { id: "sources" });
  const gasLine = page.locator('#ekn-workspace .ekn-transfer-line:has([data-id="gas"])');
  await assert.doesNotReject(gasLine.getByText(texts.ncv).waitFor());
  await press(page, "selectAll");
  const boxes = await control(page, "selectActivity").evaluateAll((list) =>
    list.map((box) => {
      const input = /** @type {HTMLInputElement} */ (box);
      return [input.dataset.id, input.checked, input.disabled];
    }),
  );
  assert.deepEqual(boxes, [
    ["gas", false, true],
    ["electric", true, false],
  ]);
  await press(page, "transfer");
  await acceptDialog(page);
  await page.locator("#ekn-workspace .ekn-status", { hasText: texts.transferred }).waitFor();

  await press(page, "addSource", { id: "1.5" });
  const ids = await control(page, "sourceField", { key: "label" }).evaluateAll((list) =>
    list.map((input) => /** @type {string} */ (/** @type {HTMLElement} */ (input).dataset.id)),
  );
  assert.equal(ids.length, 2);
  for (const id of ids) {
    await choose(page, "assignSite", { id }, siteId);
    await fill(page, "sourceField", { id, key: "evidence" }, "Invoices 2025");
    await choose(page, "sourceField", { id, key: "ets" }, "non-ets");
    await choose(page, "sourceField", { id, key: "boundary" }, "included");
    await fill(page, "sourceField", { id, key: "boundaryEvidence" }, "Operational control");
  }
  await fill(page, "sourceField", { id: ids[1], key: "label" }, "Forest plot");
  await fill(page, "specialField", { id: ids[1], key: "delta" }, "3");
  for (const category of ["1.1", "1.2", "1.3", "1.4", "1.5", "2.1", "2.2"]) {
    const status = category === "1.5" || category === "2.1" ? "recorded" : "na";
    await choose(page, "coverage", { id: category, key: "status" }, status);
    await fill(page, "coverage", { id: category, key: "evidence" }, `Reviewed ${category}`);
  }

  await press(page, "step", { id: "uncertainty" });
  const cards = await page
    .locator("#ekn-workspace [data-assessment]")
    .evaluateAll((list) =>
      list.map((card) => /** @type {HTMLElement} */ (card).dataset.assessment ?? ""),
    );
  assert.deepEqual(cards, ["source:general-electric", `source:${ids[1]}`]);
  for (const id of cards) {
    await choose(page, "uncertaintyField", { id, key: "mode" }, "quantitative");
    await fill(page, "uncertaintyField", { id, key: "pct" }, "5");
    await fill(page, "uncertaintyField", { id, key: "evidence" }, "Meter accuracy");
    await press(page, "confirmUncertainty", { id });
  }
  assert.deepEqual(await page.locator("#ekn-workspace [data-assessment-state]").allInnerTexts(), [
    texts.recorded,
    texts.recorded,
  ]);

  // The review comes last: it is bound to everything above it, uncertainty included.
  await press(page, "step", { id: "targets" });
  await control(page, "adjustmentReview").check();
  return { ids, siteId };
}

for (const language of /** @type {const} */ (["en", "el"])) {
  describe(`Article 20 walk (${language})`, () => {
    test("from the general inventory to hand-worked results and a saved workbook", async () => {
      const texts = TEXTS[language];
      const { page, errors } = await openEknPage(browser.context, {
        language,
        url: pinnedTestPage(),
      });
      await walkArticle20(page, language);

      await press(page, "step", { id: "overview" });
      const metrics = await page.locator("#ekn-workspace .metric-value").allInnerTexts();
      assert.deepEqual(metrics, [
        shown(GROSS, language),
        shown(REMOVAL, language),
        shown(GROSS - REMOVAL, language),
      ]);
      const electricity = await page
        .locator('#ekn-workspace tr[data-category="2.1"] td.num')
        .allInnerTexts();
      assert.deepEqual(electricity, [
        shown(ELECTRICITY.co2, language),
        shown(ELECTRICITY.ch4, language),
        shown(ELECTRICITY.n2o, language),
        "0",
        "0",
        "0",
        "0",
        shown(GROSS, language),
      ]);
      const empty = await page
        .locator('#ekn-workspace tr[data-category="1.1"] td.num')
        .allInnerTexts();
      assert.ok(empty.every((cell) => cell === "—"));

      // The Excel step: the meter period of the electricity source, then the export.
      await press(page, "step", { id: "excel" });
      const key = "general-electric";
      await fill(page, "exportInput", { id: key, key: "code" }, "GR-0001");
      await fill(page, "exportInput", { id: key, key: "startDate" }, "01/01/2025");
      await fill(page, "exportInput", { id: key, key: "startReading" }, "100000");
      await fill(page, "exportInput", { id: key, key: "endDate" }, "31/12/2025");
      await fill(page, "exportInput", { id: key, key: "endReading" }, "150000");
      await control(page, "chooseWorkbook").setInputFiles({
        name: "a20.xlsm",
        mimeType: "application/vnd.ms-excel.sheet.macroEnabled.12",
        buffer: Buffer.from(buildA20Workbook()),
      });
      // The host holds its answer as a Save As dialog would; an edit meanwhile changes nothing
      // of the bytes already prepared.
      await page.evaluate(() => {
        /** @type {any} */ (window).holdHost = true;
      });
      await press(page, "exportWorkbook");
      await page.waitForFunction(() => /** @type {any} */ (window).hostCalls.length === 1);
      await fill(page, "exportInput", { id: key, key: "code" }, "GR-9999");
      await page.evaluate(() => /** @type {any} */ (window).releaseHost());
      await page.locator("[data-export-status]", { hasText: texts.saved }).waitFor();
      const calls = await page.evaluate(() => /** @type {any} */ (window).hostCalls);
      assert.equal(calls.length, 1);
      assert.equal(calls[0].name, "save_export");
      assert.equal(
        calls[0].args.filename,
        "carbon-footprint-ekn-a20-preview-not-for-submission.xlsm",
      );
      assert.equal(calls[0].args.greek, language === "el");
      assert.match(calls[0].args.base64, /^[A-Za-z0-9+/]*={0,2}$/);
      const bytes = Buffer.from(calls[0].args.base64, "base64");
      assert.equal(bytes.toString("base64"), calls[0].args.base64, "strict Base64");
      assert.equal(bytes.subarray(0, 2).toString(), "PK");
      readBack(bytes);
      assert.deepEqual(errors, []);
      await page.close();
    });

    test("meter inputs lapse with their source; 2024 shows the outstanding requirement", async () => {
      const texts = TEXTS[language];
      const { page } = await openEknPage(browser.context, { language });
      await walkArticle20(page, language);
      await press(page, "step", { id: "excel" });
      await fill(page, "exportInput", { id: "general-electric", key: "code" }, "GR-0001");
      await showView(page, "activity");
      await typeInto(page.locator('input[data-row="8"][data-field="amount"]'), "60000");
      await showView(page, "ekn");
      await press(page, "step", { id: "sources" });
      await control(page, "selectActivity", { id: "electric" }).check();
      await press(page, "transfer");
      await acceptDialog(page);
      await page.locator("#ekn-workspace .ekn-status", { hasText: texts.transferred }).waitFor();
      // The update withdrew the source's confirmations: confirm its boundary again.
      const id = "general-electric";
      await choose(page, "sourceField", { id, key: "ets" }, "non-ets");
      await choose(page, "sourceField", { id, key: "boundary" }, "included");
      await fill(page, "sourceField", { id, key: "evidence" }, "Invoices 2025");
      await fill(page, "sourceField", { id, key: "boundaryEvidence" }, "Operational control");
      await press(page, "step", { id: "uncertainty" });
      await press(page, "confirmUncertainty", { id: `source:${id}` });
      await press(page, "step", { id: "excel" });
      assert.equal(
        await control(page, "exportInput", { id: "general-electric", key: "code" }).inputValue(),
        "",
      );
      await page.close();

      const fresh = await openEknPage(browser.context, { language });
      await showView(fresh.page, "organisation");
      await typeInto(fresh.page.locator("#taxId"), "123456789");
      await typeInto(fresh.page.locator("#year"), "2024");
      await showView(fresh.page, "ekn");
      await press(fresh.page, "article", { id: 20 });
      await choose(fresh.page, "draftField", { key: "scopeStatus" }, "confirmed");
      await fill(fresh.page, "draftField", { key: "scopeEvidence" }, "Company-wide inventory");
      await press(fresh.page, "step", { id: "excel" });
      await fresh.page.getByText(texts.outstanding).waitFor();
      assert.equal(
        (await fresh.page.locator("[data-export-requirement]").textContent())?.trim(),
        texts.only2025,
      );
      assert.equal(await control(fresh.page, "chooseWorkbook").count(), 0);
      await fresh.page.close();
    });

    test("the shipped page refuses every workbook; a 2.1 MB file fails at reading", async () => {
      const texts = TEXTS[language];
      const { page } = await openEknPage(browser.context, { language });
      await walkArticle20(page, language);
      await press(page, "step", { id: "excel" });
      const key = "general-electric";
      await fill(page, "exportInput", { id: key, key: "code" }, "GR-0001");
      await fill(page, "exportInput", { id: key, key: "startDate" }, "01/01/2025");
      await fill(page, "exportInput", { id: key, key: "startReading" }, "100000");
      await fill(page, "exportInput", { id: key, key: "endDate" }, "31/12/2025");
      await fill(page, "exportInput", { id: key, key: "endReading" }, "150000");
      await control(page, "chooseWorkbook").setInputFiles({
        name: "a20.xlsm",
        mimeType: "application/octet-stream",
        buffer: Buffer.from(buildA20Workbook()),
      });
      await press(page, "exportWorkbook");
      await page.locator("[data-export-status]", { hasText: texts.rejected }).waitFor();
      assert.equal(
        (await page.locator("[data-export-status]").textContent())?.trim(),
        texts.rejected,
      );
      await control(page, "chooseWorkbook").setInputFiles({
        name: "large.xlsm",
        mimeType: "application/octet-stream",
        buffer: Buffer.alloc(2_100_000, 1),
      });
      await press(page, "exportWorkbook");
      await page.locator("[data-export-status]", { hasText: texts.tooLarge }).waitFor();
      assert.equal(await page.evaluate(() => /** @type {any} */ (window).hostCalls.length), 0);
      await page.close();
    });

    test("Article 19: duplicate permit, hotel group, typed dates, 2019 and other years", async () => {
      const texts = TEXTS[language];
      const { page } = await openEknPage(browser.context, { language });
      await showView(page, "organisation");
      await typeInto(page.locator("#org"), "Acme SA");
      await typeInto(page.locator("#taxId"), "123456789");
      await showView(page, "ekn");
      await fill(page, "draftField", { key: "permitId" }, "AEPO-1");
      await press(page, "addPermit");
      await fill(page, "draftField", { key: "permitId" }, "AEPO-1");
      await press(page, "step", { id: "identity" });
      await page.getByText(texts.duplicate).waitFor();
      await fill(page, "draftField", { key: "permitId" }, "AEPO-2");
      await press(page, "step", { id: "identity" });
      assert.equal(await page.getByText(texts.duplicate).count(), 0);

      assert.equal(await page.getByText(texts.hotel).count(), 0);
      await choose(page, "draftField", { key: "group" }, "6");
      await page.getByText(texts.hotel).waitFor();

      /** The active permit draft's operating date as the saved draft file carries it. */
      const storedDate = async () => {
        const legacy = page.locator("#ekn-workspace details.ekn-legacy");
        if (!(await legacy.evaluate((block) => /** @type {HTMLDetailsElement} */ (block).open))) {
          await legacy.locator("summary").click();
        }
        await press(page, "saveDraftFile");
        const call = await page.evaluate(() => /** @type {any} */ (window).hostCalls.at(-1));
        const saved = JSON.parse(Buffer.from(call.args.base64, "base64").toString("utf8"));
        return saved.drafts["19"].operationDate;
      };
      const date = control(page, "draftField", { key: "operationDate" });
      await date.click();
      await date.pressSequentially("31/02/2025");
      await page.getByText(texts.dateHint).waitFor();
      assert.equal(await date.getAttribute("aria-invalid"), "true");
      await press(page, "step", { id: "identity" });
      assert.equal(await date.inputValue(), "31/02/2025", "the typed text survives a redraw");
      await page.getByText(texts.dateHint).waitFor();
      assert.equal(await storedDate(), "");
      await date.fill("");
      await date.pressSequentially("28/02/2025");
      await date.press("Tab");
      assert.equal(await page.getByText(texts.dateHint).count(), 0);
      assert.equal(await storedDate(), "2025-02-28");
      await press(page, "step", { id: "identity" });
      assert.equal(await date.inputValue(), "28/02/2025");
      await page.close();

      for (const [year, expected] of /** @type {const} */ ([
        ["2019", "note2019"],
        ["2018", "noLibrary"],
        ["2026", "noLibrary"],
      ])) {
        const other = await openEknPage(browser.context, { language });
        await showView(other.page, "organisation");
        await typeInto(other.page.locator("#year"), year);
        await showView(other.page, "ekn");
        await other.page.getByText(texts[expected]).waitFor();
        const steps = await other.page.locator('#ekn-workspace [data-op="step"]').count();
        assert.equal(steps > 0, expected === "note2019", year);
        await other.page.close();
      }
    });

    test("a changed tax ID blocks with the old owner; changing it back restores", async () => {
      const texts = TEXTS[language];
      const { page } = await openEknPage(browser.context, { language });
      await walkArticle20(page, language);
      await showView(page, "organisation");
      await typeInto(page.locator("#taxId"), "999999999");
      await showView(page, "ekn");
      await page.getByText(texts.conflict).waitFor();
      assert.equal(await control(page, "step").count(), 0);
      await showView(page, "organisation");
      await typeInto(page.locator("#taxId"), "123456789");
      await showView(page, "ekn");
      await press(page, "step", { id: "sources" });
      assert.equal(await control(page, "removeSource").count(), 2);
      await page.close();
    });

    test("legacy draft file: save, new, load back; assessments unconfirmed", async () => {
      const texts = TEXTS[language];
      const { page } = await openEknPage(browser.context, { language });
      const { ids } = await walkArticle20(page, language);
      await page.locator("#ekn-workspace .ekn-legacy summary").click();
      await press(page, "saveDraftFile");
      await page.locator("#ekn-workspace .ekn-status", { hasText: texts.draftSaved }).waitFor();
      const call = await page.evaluate(() => /** @type {any} */ (window).hostCalls.at(-1));
      assert.equal(call.args.filename, "carbon-footprint-ekn-draft.json");
      const saved = Buffer.from(call.args.base64, "base64");
      assert.equal(JSON.parse(saved.toString("utf8")).version, "ekn-workspace-draft-5");

      await press(page, "newDraftFile");
      await acceptDialog(page);
      await press(page, "article", { id: 20 });
      await press(page, "step", { id: "sources" });
      assert.equal(await control(page, "removeSource").count(), 0);

      await page
        .locator("#ekn-workspace .ekn-legacy summary")
        .click()
        .catch(() => {});
      await control(page, "loadDraftChosen").setInputFiles({
        name: "draft.json",
        mimeType: "application/json",
        buffer: saved,
      });
      await acceptDialog(page);
      await page.locator("#ekn-workspace .ekn-status", { hasText: texts.loaded }).waitFor();
      await press(page, "article", { id: 20 });
      await press(page, "step", { id: "sources" });
      assert.equal(await control(page, "removeSource").count(), 2);
      assert.equal(
        await control(page, "sourceField", { id: ids[1], key: "label" }).inputValue(),
        "Forest plot",
      );
      await press(page, "step", { id: "uncertainty" });
      assert.deepEqual(
        await page.locator("#ekn-workspace [data-assessment-state]").allInnerTexts(),
        [texts.missing, texts.missing],
      );
      await page.close();
    });
  });
}
