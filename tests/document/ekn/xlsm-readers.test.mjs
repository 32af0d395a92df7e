// The patched synthetic workbook opened by independent readers: Python's zipfile and
// openpyxl, and LibreOffice converting it headless.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { patchPinnedTemplate } from "../../../document/ekn/xlsm-patcher.js";
import { sha256Hex } from "../../../document/ekn/xlsm-platform.js";
import { buildXlsm, SHEET_INPUTS, SHEET_PARAMETERS } from "../../support/xlsm-fixture.mjs";

const TEXT = 'Σημείωση <b>bold</b> & "quoted"\tcolumn\nline two';
// Carriage returns are written as they are; XML readers turn CR LF and a lone CR into a line
// feed, so the line breaks survive in the form the spreadsheet itself uses.
const LINES = "first\r\nsecond\rthird";
const MAP = new Map([
  [
    SHEET_INPUTS,
    new Map([
      ["B1", 12.5],
      ["C1", TEXT],
      ["B2", 0.12],
      ["D2", 45658],
      ["D1", "Έγγραφο ΥΠΕΝ"],
      ["A4", LINES],
      ["A3", { value: 7, old: "0" }],
      ["B3", { value: "Άλλο", old: "2", oldType: "s" }],
    ]),
  ],
  [
    SHEET_PARAMETERS,
    new Map([
      ["E30", 0.0741],
      ["G30", 2025],
      ["D30", { value: 0.5, old: "1" }],
    ]),
  ],
]);

/** @type {string} */
let dir;
/** @type {string} */
let file;

before(async () => {
  dir = mkdtempSync(path.join(tmpdir(), "xlsm-readers-"));
  file = path.join(dir, "patched.xlsm");
  const template = buildXlsm();
  writeFileSync(file, await patchPinnedTemplate(template, MAP, await sha256Hex(template)));
});

after(() => rmSync(dir, { recursive: true, force: true }));

describe("real readers", () => {
  test("Python zipfile and openpyxl read the written cells and keep the structure", () => {
    const script = String.raw`
import json, sys, zipfile, xml.etree.ElementTree as ET
import openpyxl
path = sys.argv[1]
with zipfile.ZipFile(path) as z:
    bad = z.testzip()
    for name in z.namelist():
        if name.endswith(".xml") or name.endswith(".rels"):
            ET.fromstring(z.read(name))
wb = openpyxl.load_workbook(path, keep_vba=True)
inputs, params = wb["Inputs"], wb["Parameters"]
cells = {ref: inputs[ref].value for ref in ["B1", "C1", "B2", "D1", "A3", "B3", "A4", "C2", "B5", "B6", "C3", "D10"]}
cells["D2"] = inputs["D2"].value.isoformat()
print(json.dumps({
    "testzip": bad,
    "inputs": cells,
    "formats": [inputs["B2"].number_format, inputs["D2"].number_format],
    "params": {ref: params[ref].value for ref in ["D30", "E30", "F30", "G30"]},
    "summary": wb["Summary"]["A1"].value,
    "merged": [str(r) for r in inputs.merged_cells.ranges],
    "protected": [inputs.protection.sheet, params.protection.sheet],
    "names": [d.name for d in wb.defined_names.definedName],
}))
`;
    const run = spawnSync("/usr/bin/python3", ["-c", script, file], { encoding: "utf8" });
    assert.equal(run.status, 0, run.stderr);
    const read = JSON.parse(run.stdout);
    assert.equal(read.testzip, null);
    assert.deepEqual(read.inputs, {
      B1: 12.5,
      C1: TEXT,
      B2: 0.12,
      D1: "Έγγραφο ΥΠΕΝ",
      A3: 7,
      B3: "Άλλο",
      A4: "first\nsecond\nthird",
      C2: "=B1*2",
      B5: "=B1+1",
      B6: "=B2+1",
      C3: 5,
      D10: null,
      D2: "2025-01-01T00:00:00",
    });
    assert.deepEqual(read.formats, ["0.00%", "mm-dd-yy"]);
    assert.deepEqual(read.params, { D30: 0.5, E30: 0.0741, F30: "Άλλο", G30: 2025 });
    assert.equal(read.summary, "=Inputs!B1+Parameters!E30");
    assert.deepEqual(read.merged, ["A4:C4"]);
    assert.deepEqual(read.protected, [true, true]);
    assert.deepEqual(read.names, ["InputTotal"]);
  });

  test("LibreOffice converts the workbook and shows the written values in their formats", () => {
    const profile = path.join(dir, "profile");
    const run = spawnSync(
      "soffice",
      [
        `-env:UserInstallation=file://${profile}`,
        "--headless",
        "--convert-to",
        "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1",
        "--outdir",
        dir,
        file,
      ],
      { encoding: "utf8", timeout: 120_000 },
    );
    assert.equal(run.status, 0, run.stderr);
    const inputs = readFileSync(path.join(dir, "patched-Inputs.csv"), "utf8");
    const quoted = `"${TEXT.replace(/"/g, '""')}"`;
    assert.equal(
      inputs.split(/\n(?=Quantity)/)[0],
      `Label,12.5,${quoted},Έγγραφο ΥΠΕΝ`,
      "first row: number, escaped text with tab and line feed, Greek text",
    );
    const lines = inputs.split(/\n(?=Quantity)/)[1].split("\n");
    assert.equal(lines[0], "Quantity,12%,0,01/01/2025", "percent and date styles apply");
    assert.equal(lines[1], "7,Άλλο,5,");
    const params = readFileSync(path.join(dir, "patched-Parameters.csv"), "utf8").split("\n");
    assert.equal(params[29], ",,,0.5,0.0741,Άλλο,2025");
  });
});
