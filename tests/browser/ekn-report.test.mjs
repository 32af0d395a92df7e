// The EKN draft report from the built page, saved through a stand-in host: both articles in both
// languages read by qpdf and pdftotext and rendered by pdftoppm, a 60-source draft continued over
// pages with header bands and "n / N" footers, and a title that needs three lines.
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";
import { launchBrowser } from "../support/browser.mjs";
import { builtPage, pageCopy, repinScriptHash } from "./frame-support.mjs";
import { acceptDialog, control, landUseDraft, openEknPage, press } from "./ekn-support.mjs";

/** @type {Awaited<ReturnType<typeof launchBrowser>>} */
let browser;
const folder = fs.mkdtempSync(path.join(os.tmpdir(), "tallyfern-ekn-report-"));
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  // TALLYFERN_KEEP_OUTPUT keeps the PDFs and their renders for a look.
  if (!process.env.TALLYFERN_KEEP_OUTPUT) fs.rmSync(folder, { recursive: true, force: true });
  else console.log(`output kept in ${folder}`);
});

const TEXTS = {
  en: {
    saved: "PDF saved.",
    titles: [
      "Identification and scope",
      "Recorded emissions and energy",
      "Adjustments",
      "Base year and progress",
      "Coverage and unresolved checks",
      "Source 1.5 · Forest plot",
      "Methodology and limitations",
    ],
    lines: [
      "Tax ID: 123456789",
      "Organisation: Acme SA",
      "Gross emissions: 0 t CO₂e",
      "WORKING DRAFT / NOT VERIFIED · 2025",
    ],
    tooLong:
      "PDF unavailable: The report title does not fit. Contact support if this occurs again.",
  },
  el: {
    saved: "Το PDF αποθηκεύτηκε.",
    titles: [
      "Ταυτοποίηση και όρια",
      "Καταγεγραμμένες εκπομπές και ενέργεια",
      "Προσαρμογές",
      "Έτος βάσης και πρόοδος",
      "Κάλυψη και εκκρεμείς έλεγχοι",
      "Πηγή 1.5 · Forest plot",
      "Μεθοδολογία και περιορισμοί",
    ],
    lines: [
      "ΑΦΜ: 123456789",
      "Οργανισμός: Acme SA",
      "Ακαθάριστες εκπομπές: 0 t CO₂e",
      "ΠΡΟΣΧΕΔΙΟ ΕΡΓΑΣΙΑΣ / ΜΗ ΕΠΑΛΗΘΕΥΜΕΝΟ · 2025",
    ],
    tooLong:
      "Το PDF δεν δημιουργήθηκε: Ο τίτλος της έκθεσης δεν χωρά στη σελίδα. Επικοινωνήστε με την υποστήριξη αν το πρόβλημα επαναληφθεί.",
  },
};

/**
 * Presses the report button and returns the saved file, or the status when nothing was saved.
 * @param {import("playwright-core").Page} page
 * @param {string} expected the status to wait for
 */
async function exportReport(page, expected) {
  await press(page, "step", { id: "overview" });
  const before = await page.evaluate(() => /** @type {any} */ (window).hostCalls.length);
  await press(page, "draftReport");
  await page.locator("[data-report-status]", { hasText: expected }).waitFor({ timeout: 60_000 });
  const calls = await page.evaluate(() => /** @type {any} */ (window).hostCalls);
  return calls.length > before ? calls.at(-1) : null;
}

/** @param {any} call @param {string} name */
function savedPdf(call, name) {
  const file = path.join(folder, name);
  fs.writeFileSync(file, Buffer.from(call.args.base64, "base64"));
  return file;
}

/** @param {string} file */
const pdfText = (file) => execFileSync("pdftotext", ["-raw", file, "-"], { encoding: "utf8" });

for (const language of /** @type {const} */ (["en", "el"])) {
  for (const article of /** @type {const} */ ([19, 20])) {
    test(`the Article ${article} draft report (${language})`, async () => {
      const texts = TEXTS[language];
      const { page, errors } = await openEknPage(browser.context, { language });
      await landUseDraft(page, article);
      const call = await exportReport(page, texts.saved);
      assert.ok(call, "the report was handed to the host");
      assert.equal(call.args.filename, `carbon-footprint-ekn-a${article}-2025-draft.pdf`);
      const file = savedPdf(call, `a${article}-${language}.pdf`);
      const check = spawnSync("qpdf", ["--check", file], { encoding: "utf8" });
      assert.equal(check.status, 0, check.stdout + check.stderr);
      const text = pdfText(file).replace(/\s+/gu, " ");
      for (const expected of [...texts.titles, ...texts.lines]) {
        assert.ok(text.includes(expected), `${expected} in ${text.slice(0, 400)}`);
      }
      assert.ok(
        text.includes(
          language === "en"
            ? `Climate Law · Article ${article}`
            : `Κλιματικός Νόμος · Άρθρο ${article}`,
        ),
      );
      if (article === 19)
        assert.ok(
          text.includes(language === "en" ? "Environmental permit: AEPO-1" : "ΑΕΠΟ: AEPO-1"),
        );
      execFileSync("pdftoppm", [
        "-r",
        "50",
        "-png",
        "-f",
        "1",
        "-l",
        "1",
        file,
        path.join(folder, `a${article}-${language}`),
      ]);
      assert.deepEqual(errors, []);
      await page.close();
    });
  }
}

test("a 60-source draft continues over pages, each with its band and footer", async () => {
  const { page } = await openEknPage(browser.context, { language: "en" });
  const id = await landUseDraft(page, 20);
  await page.locator("#ekn-workspace .ekn-legacy summary").click();
  await press(page, "saveDraftFile");
  const call = await page.evaluate(() => /** @type {any} */ (window).hostCalls.at(-1));
  const saved = JSON.parse(Buffer.from(call.args.base64, "base64").toString("utf8"));
  const template = saved.drafts["20"].rows.find((/** @type {any} */ row) => row.id === id);
  saved.drafts["20"].rows = Array.from({ length: 60 }, (_, n) => ({
    ...template,
    id: `source-1-${n}`,
    label: `Forest plot ${n + 1}`,
  }));
  await control(page, "loadDraftChosen").setInputFiles({
    name: "draft.json",
    mimeType: "application/json",
    buffer: Buffer.from(JSON.stringify(saved)),
  });
  await acceptDialog(page);
  await press(page, "article", { id: 20 });
  const report = await exportReport(page, "PDF saved.");
  const file = savedPdf(report, "sixty.pdf");
  assert.equal(spawnSync("qpdf", ["--check", file]).status, 0);
  const pages = Number(
    /Pages:\s+(\d+)/u.exec(execFileSync("pdfinfo", [file], { encoding: "utf8" }))?.[1],
  );
  assert.ok(pages >= 10, `${pages} pages`);
  for (let at = 1; at <= pages; at++) {
    const text = execFileSync(
      "pdftotext",
      ["-f", String(at), "-l", String(at), "-raw", file, "-"],
      { encoding: "utf8" },
    );
    assert.ok(text.includes("Tallyfern Professional"), `band on page ${at}`);
    assert.ok(text.includes("Climate Law · Article 20"), `title on page ${at}`);
    assert.ok(text.includes(`${at} / ${pages}`), `footer on page ${at}`);
  }
  assert.ok(pdfText(file).includes("Source 1.5 · Forest plot 60"));
  await page.close();
});

test("a title that needs three lines is refused with its guidance", async () => {
  const html = builtPage();
  const short = "Climate Law \\xB7 Article ";
  assert.ok(html.includes(short));
  const long =
    "Climate Law draft report with a deliberately overlong title that cannot fit into the two header lines of the page band at sixteen points · Article ";
  for (const language of /** @type {const} */ (["en", "el"])) {
    const copy =
      language === "en"
        ? html.replace(short, long)
        : html.replace(
            "\\u039A\\u03BB\\u03B9\\u03BC\\u03B1\\u03C4\\u03B9\\u03BA\\u03CC\\u03C2 \\u039D\\u03CC\\u03BC\\u03BF\\u03C2 \\xB7 \\u0386\\u03C1\\u03B8\\u03C1\\u03BF ",
            long,
          );
    const { page } = await openEknPage(browser.context, {
      language,
      url: pageCopy(repinScriptHash(copy)),
    });
    await landUseDraft(page, 20);
    const call = await exportReport(page, TEXTS[language].tooLong);
    assert.equal(call, null);
    await page.close();
  }
});
