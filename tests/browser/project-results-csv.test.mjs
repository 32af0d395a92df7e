// The results CSV of the example in both languages, from the built page through the host
// double, read by Python's csv module and converted by LibreOffice to a workbook that openpyxl
// reads: every row, the subtotals, no line break after the last row, numbers in "." form, and
// an organisation named like a formula kept as text.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";
import { launchBrowser } from "../support/browser.mjs";
import { showView, typeInto } from "./estimator-support.mjs";
import { loadExample, openProjectPage, saveThrough } from "./project-support.mjs";

/** Debian's Python, which has openpyxl. */
const PYTHON = "/usr/bin/python3";

/** @type {Awaited<ReturnType<typeof launchBrowser>>} */
let browser;
const dir = fs.mkdtempSync(path.join(os.tmpdir(), "results-csv-"));
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser.close();
  fs.rmSync(dir, { recursive: true, force: true });
});

const READ_CSV = String.raw`
import csv, json, sys
with open(sys.argv[1], encoding="utf-8-sig", newline="") as f:
    rows = list(csv.reader(f, delimiter=";"))
print(json.dumps(rows))
`;

const READ_XLSX = String.raw`
import json, sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
cells = {}
for row in ws.iter_rows(min_row=1, max_row=4):
    for cell in row:
        if cell.value is not None:
            cells[cell.coordinate] = [cell.value, cell.data_type]
print(json.dumps(cells))
`;

test("the results CSV of the example in English and Greek", async () => {
  for (const language of /** @type {const} */ (["en", "el"])) {
    const page = await openProjectPage(browser.context, language);
    await loadExample(page);
    await typeInto(page.locator("#org"), "=1+2");
    await showView(page, "dashboard");
    const saved = await saveThrough(page, "#export");
    assert.equal(saved.filename, "carbon-footprint-2025.csv");
    const file = path.join(dir, `results-${language}.csv`);
    fs.writeFileSync(file, saved.text, "utf8");
    assert.ok(saved.text.startsWith('\uFEFF"PRELIMINARY PARTIAL ESTIMATE / NOT VERIFIED"\r\n'));
    assert.ok(!saved.text.endsWith("\n"));

    /** @type {string[][]} */
    const rows = JSON.parse(execFileSync(PYTHON, ["-c", READ_CSV, file]).toString("utf8"));
    assert.equal(rows.length, saved.text.split("\r\n").length);
    const value = (/** @type {string} */ label) => rows.find((row) => row[0] === label)?.[1];
    assert.equal(value("Organisation"), "'=1+2");
    assert.equal(Number(value("Scope 1")).toFixed(4), "21.2152");
    assert.equal(Number(value("Scope 2")).toFixed(4), "13.7381");
    assert.equal(Number(value("Subtotal")).toFixed(4), "34.9533");
    assert.equal(value("Scope 3"), "");
    assert.equal(value("GCV to NCV ratio"), "0.9");
    const gas = rows.find(
      (row) =>
        row[0] ===
        (language === "en" ? "Natural gas (stationary)" : "Φυσικό αέριο (σταθερές πηγές)"),
    );
    assert.ok(gas, "the natural gas row is named in the interface language");
    assert.equal(gas[3], "20000");
    assert.match(gas[15], /^\d+\.\d+$/);

    // LibreOffice reads the apostrophe-guarded cell as text, never as a formula.
    execFileSync("soffice", [
      "--headless",
      `-env:UserInstallation=file://${dir}/lo-${language}`,
      "--infilter=CSV:59,34,76,1",
      "--convert-to",
      "xlsx",
      "--outdir",
      dir,
      file,
    ]);
    const cells = JSON.parse(
      execFileSync(PYTHON, ["-c", READ_XLSX, file.replace(/\.csv$/, ".xlsx")]).toString("utf8"),
    );
    assert.equal(cells.A3[0], "Organisation");
    assert.equal(cells.B3[1], "s");
    assert.match(String(cells.B3[0]), /=1\+2$/);
    await page.close();
  }
});
