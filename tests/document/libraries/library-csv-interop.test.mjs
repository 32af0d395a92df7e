// The library exports read by other programs: Python's csv and json modules, and LibreOffice
// turning the CSV into a spreadsheet and back. What they write must import as intended.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, describe, test } from "node:test";
import { pathToFileURL } from "node:url";

import { sameLibrary } from "../../../document/libraries/canonical-form.js";
import { importAnnualCsv, USER_LIBRARY_NOTES } from "../../../document/libraries/csv-import.js";
import { LIBRARY_CSV_HEADER } from "../../../document/libraries/library-csv.js";
import { libraryCsvExport, libraryJsonExport } from "../../../document/libraries/library-export.js";
import { readLibraryFile } from "../../../document/libraries/library-file.js";
import { refreshDerivedFactors } from "../../../document/libraries/derived-refresh.js";
import { validateAnnualLibrary } from "../../../document/libraries/annual-library.js";
import { factor, greekCopy } from "./library-fixtures.mjs";

const folder = fs.mkdtempSync(path.join(os.tmpdir(), "tallyfern-library-csv-"));
after(() => fs.rmSync(folder, { recursive: true, force: true }));

/** A library whose cells need quoting and the formula guard. */
function awkwardLibrary() {
  const pack = greekCopy();
  factor(pack, "electric.supplier.dei").name = 'Power "A"; B, C';
  factor(pack, "electric.supplier.nrg").name = "=NRG";
  factor(pack, "electric.supplier.nrg").reference = "-Table 5";
  factor(pack, "electric.gridProduction").reference = "@Chart 1";
  pack.sources.dapeep.licence = "Δημόσια δεδομένα; χρήση με αναφορά";
  validateAnnualLibrary(pack);
  return pack;
}

/**
 * @param {string} name
 * @param {string | Uint8Array} content
 */
function write(name, content) {
  const file = path.join(folder, name);
  fs.writeFileSync(file, content);
  return file;
}

/**
 * @param {string} script
 * @param {string[]} args
 */
const python = (script, ...args) =>
  execFileSync("python3", ["-c", script, ...args], { encoding: "utf8" });

describe("library exports read by Python", () => {
  test("csv (delimiter ';', utf-8-sig) reads the export cell for cell", () => {
    const pack = awkwardLibrary();
    const file = write("export.csv", libraryCsvExport(pack, false).text);
    const rows = JSON.parse(
      python(
        `import csv, json, sys
with open(sys.argv[1], encoding="utf-8-sig", newline="") as f:
    print(json.dumps(list(csv.reader(f, delimiter=";"))))`,
        file,
      ),
    );
    const expected = [
      [...LIBRARY_CSV_HEADER],
      ...pack.factors
        .filter((f) => !f.derivedFrom)
        .map((f) => {
          const source = pack.sources[f.source];
          const guard = (/** @type {string} */ s) => (/^[=+\-@]/.test(s) ? "'" + s : s);
          return [
            f.id,
            guard(f.name),
            String(f.value),
            f.unit,
            f.source,
            source.name,
            source.url,
          ].concat([source.licence ?? "", guard(f.reference ?? ""), "2025"]);
        }),
    ];
    assert.deepEqual(rows, expected);
  });

  test("a csv.writer file with one value changed imports with exactly that change", () => {
    const base = awkwardLibrary();
    const exported = write("base.csv", libraryCsvExport(base, true).text);
    const rewritten = path.join(folder, "rewritten.csv");
    python(
      `import csv, sys
with open(sys.argv[1], encoding="utf-8-sig", newline="") as f:
    rows = list(csv.reader(f, delimiter=";"))
for row in rows:
    if row[0] == "gas.co2":
        row[2] = "56,1"
with open(sys.argv[2], "w", encoding="utf-8", newline="") as f:
    csv.writer(f, delimiter=";").writerows(rows)`,
      exported,
      rewritten,
    );
    const text = fs.readFileSync(rewritten, "utf8");
    assert.ok(!text.startsWith('"id"'), "minimal quoting");
    const pack = importAnnualCsv(text, base);

    const expected = structuredClone(base);
    factor(expected, "gas.co2").value = 56.1;
    refreshDerivedFactors(expected);
    expected.metadata.notes = USER_LIBRARY_NOTES;
    assert.ok(sameLibrary(pack, expected));
    assert.notEqual(factor(pack, "gr-gas").value, factor(base, "gr-gas").value);
  });

  test("json loads the JSON export, and both texts re-import unchanged", () => {
    const pack = awkwardLibrary();
    const exported = libraryJsonExport(pack);
    assert.equal(exported.name, "carbon-footprint-emission-factors-2025.json");
    const file = write(exported.name, exported.text);
    const dumped = python(
      `import json, sys
with open(sys.argv[1], encoding="utf-8") as f:
    pack = json.load(f)
assert pack["metadata"]["id"] == "gr-2025"
sys.stdout.write(json.dumps(pack, ensure_ascii=False))`,
      file,
    );
    for (const text of [exported.text, dumped]) {
      const read = readLibraryFile("library.json", new TextEncoder().encode(text), pack);
      assert.ok(sameLibrary(read, pack));
    }
  });
});

describe("library CSV through LibreOffice", () => {
  // Its own profile, so that parallel runs and a running office do not interfere.
  const profile = pathToFileURL(path.join(folder, "office-profile")).href;
  const columnsAsText = LIBRARY_CSV_HEADER.map((_, i) => `${i + 1}/2`).join("/");

  /**
   * @param {string} file
   * @param {string} target "ods" or a csv filter with options
   * @param {string[]} [extra]
   */
  function convert(file, target, extra = []) {
    const out = path.join(folder, "out-" + path.basename(file, path.extname(file)));
    execFileSync(
      "soffice",
      [
        `-env:UserInstallation=${profile}`,
        "--headless",
        ...extra,
        "--convert-to",
        target,
        "--outdir",
        out,
        file,
      ],
      { stdio: "pipe", timeout: 120_000 },
    );
    const [produced] = fs.readdirSync(out);
    return path.join(out, produced);
  }

  for (const comma of [true, false]) {
    test(`a spreadsheet made from the ${comma ? "Greek" : "English"} export and saved as ; CSV imports as the same library`, () => {
      const base = awkwardLibrary();
      const csv = write(`library-${comma}.csv`, libraryCsvExport(base, comma).text);
      const sheet = convert(csv, "ods", [`--infilter=CSV:59,34,76,1,${columnsAsText}`]);
      const back = convert(sheet, "csv:Text - txt - csv (StarCalc):59,34,76,1");
      const text = fs.readFileSync(back, "utf8");
      assert.ok(!text.startsWith("\uFEFF"), "no byte-order mark");
      assert.ok(!text.includes("\r\n"), "LF line ends");
      assert.match(text, /;;/, "unquoted empty cells");
      assert.ok(sameLibrary(importAnnualCsv(text, base), base));
    });
  }
});
