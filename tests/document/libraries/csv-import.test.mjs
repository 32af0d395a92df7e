// Importing a library CSV edited from the built-in library: what each edit yields, and every
// refusal.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import { importAnnualCsv, USER_LIBRARY_NOTES } from "../../../document/libraries/csv-import.js";
import { sameLibrary } from "../../../document/libraries/canonical-form.js";
import { derivedCombustionFactor } from "../../../document/libraries/derived-factor.js";
import { libraryCsv } from "../../../document/libraries/library-csv.js";
import { validateAnnualLibrary } from "../../../document/libraries/annual-library.js";
import { BUILT_IN, csvCells, csvText, factor } from "./library-fixtures.mjs";

const COLUMN = {
  id: 0,
  name: 1,
  value: 2,
  unit: 3,
  source: 4,
  sourceName: 5,
  url: 6,
  licence: 7,
  reference: 8,
  year: 9,
};
const SUPPLIER = "electric.supplier.dei";

/**
 * The built-in export with an edit applied to its rows (header excluded).
 * @param {(rows: string[][]) => void} edit
 * @param {boolean} [decimalComma]
 */
function edited(edit, decimalComma = false) {
  const [header, ...rows] = csvCells(libraryCsv(BUILT_IN, decimalComma));
  edit(rows);
  return csvText([header, ...rows]);
}

/**
 * @param {string[][]} rows
 * @param {string} id
 */
const row = (rows, id) => {
  const found = rows.find((r) => r[COLUMN.id] === id);
  if (!found) throw new Error(`no row ${id}`);
  return found;
};

/**
 * @param {string} key
 * @param {string} reference
 */
const newSupplierRow = (key, reference) => [
  ...[`electric.supplier.${key}`, "New Power", "250,5", "g CO2/kWh", "dapeep"],
  ...["DAPEEP Energy Mix 2025", "https://www.dapeep.gr/", "", reference, "2025"],
];

describe("CSV import", () => {
  test("the built-in export, with either decimal mark, imports as the same library", () => {
    for (const comma of [false, true]) {
      const pack = importAnnualCsv(libraryCsv(BUILT_IN, comma), BUILT_IN);
      assert.ok(sameLibrary(pack, BUILT_IN), `decimal comma ${comma}`);
    }
  });

  test("the year 2026 on every row makes gr-2026, Greece 2026", () => {
    const pack = importAnnualCsv(
      edited((rows) => rows.forEach((r) => (r[COLUMN.year] = "2026"))),
      { ...BUILT_IN, metadata: { ...BUILT_IN.metadata, version: "7" } },
    );
    assert.deepEqual(pack.metadata, {
      id: "gr-2026",
      name: "Greece 2026",
      geography: "GR",
      year: 2026,
      notes: USER_LIBRARY_NOTES,
    });
    assert.equal(validateAnnualLibrary(pack).greece.factorYear, 2026);
  });

  test("a changed value or reference keeps the metadata and marks the notes", () => {
    for (const [column, text] of [
      [COLUMN.value, "230,5"],
      [COLUMN.reference, "Chart 2"],
    ]) {
      const pack = importAnnualCsv(
        edited((rows) => (row(rows, "electric.gridProduction")[column] = String(text))),
        BUILT_IN,
      );
      assert.equal(pack.metadata.id, "gr-2025");
      assert.equal(pack.metadata.name, BUILT_IN.metadata.name);
      assert.equal(pack.metadata.notes, USER_LIBRARY_NOTES);
    }
  });

  test("an empty reference cell removes the reference", () => {
    const pack = importAnnualCsv(
      edited((rows) => (row(rows, "electric.gridProduction")[COLUMN.reference] = "")),
      BUILT_IN,
    );
    assert.equal(Object.hasOwn(factor(pack, "electric.gridProduction"), "reference"), false);
  });

  test("a changed CH4 GWP refreshes every derived row", () => {
    const pack = importAnnualCsv(
      edited((rows) => (row(rows, "gwp.CH4")[COLUMN.value] = "30")),
      BUILT_IN,
    );
    assert.equal(
      factor(pack, "gr-gas").value,
      Number((0.0000036 * (55.78 * 1000 + 1 * 30 + 0.1 * 265)).toPrecision(12)),
    );
    const carpetrol = factor(pack, "gr-carpetrol").value;
    assert.equal(
      carpetrol,
      derivedCombustionFactor(
        "carpetrol",
        "L",
        { co2: 73.26, ch4: 8.79, n2o: 1.31, ncv: 0.04279, density: 0.7475 },
        { CH4: 30, N2O: 265 },
      ),
    );
    assert.notEqual(carpetrol, factor(BUILT_IN, "gr-carpetrol").value);
    assert.deepEqual(
      pack.factors.slice(-8).map((f) => f.id),
      BUILT_IN.factors.slice(-8).map((f) => f.id),
    );
  });

  test("a new supplier with a reference is added; suppliers left out are dropped", () => {
    const pack = importAnnualCsv(
      edited((rows) => {
        rows.splice(rows.indexOf(row(rows, SUPPLIER)), 1);
        row(rows, "electric.supplier.nrg")[COLUMN.name] = "NRG Energy";
        rows.push(newSupplierRow("new-power", "Table 6"));
      }),
      BUILT_IN,
    );
    const suppliers = validateAnnualLibrary(pack).greece.electricity.supplierResidualFactors;
    assert.equal(suppliers.length, 25);
    assert.deepEqual(suppliers.at(-1), ["new-power", "New Power", 250.5]);
    assert.ok(!suppliers.some(([key]) => key === "dei"));
    assert.ok(suppliers.some(([key, name]) => key === "nrg" && name === "NRG Energy"));
    assert.deepEqual(factor(pack, "electric.supplier.new-power"), {
      id: "electric.supplier.new-power",
      name: "New Power",
      value: 250.5,
      unit: "g CO2/kWh",
      source: "dapeep",
      activity: "electric",
      scope: 2,
      gas: "CO2",
      method: "supplier residual mix",
      reference: "Table 6",
    });
  });

  test("source details on the rows replace the base source; a licence only when given", () => {
    const pack = importAnnualCsv(
      edited((rows) => {
        for (const r of rows) {
          if (r[COLUMN.source] === "dapeep") {
            r[COLUMN.url] = "https://www.dapeep.gr/energy-mix-2025.pdf";
            r[COLUMN.licence] = "Public data";
          }
        }
      }),
      {
        ...BUILT_IN,
        sources: { ...BUILT_IN.sources, ypen: { ...BUILT_IN.sources.ypen, licence: "old" } },
      },
    );
    assert.deepEqual(pack.sources.dapeep, {
      name: "DAPEEP Energy Mix 2025",
      url: "https://www.dapeep.gr/energy-mix-2025.pdf",
      licence: "Public data",
    });
    assert.deepEqual(
      pack.sources.ypen,
      { name: "YPEN 2025", url: "https://ypen.gov.gr/" },
      "empty licence cell",
    );
  });

  test("rows may come in another order; the factors follow it, derived rows last", () => {
    const pack = importAnnualCsv(
      edited((rows) => rows.reverse()),
      BUILT_IN,
    );
    assert.equal(pack.factors[0].id, "electric.supplier.eunice-self");
    assert.equal(pack.factors[111].id, "gas.co2");
    assert.equal(pack.factors[112].id, "gr-carpetrol");
    assert.equal(pack.metadata.notes, USER_LIBRARY_NOTES);
  });

  /** @type {[string, (rows: string[][]) => void, string][]} */
  const refusals = [
    [
      "a two-digit year",
      (rows) => rows.forEach((r) => (r[COLUMN.year] = "25")),
      "Use one four-digit year in every CSV row",
    ],
    [
      "one 2025 among 2026 rows",
      (rows) => rows.slice(1).forEach((r) => (r[COLUMN.year] = "2026")),
      "Use one four-digit year in every CSV row",
    ],
    [
      "the year 1899",
      (rows) => rows.forEach((r) => (r[COLUMN.year] = "1899")),
      "Use one four-digit year in every CSV row",
    ],
    ["a duplicate id", (rows) => rows.push([...row(rows, "gas.co2")]), "Duplicate factor gas.co2"],
    [
      "an unknown id",
      (rows) => (row(rows, "gas.co2")[COLUMN.id] = "gas.co3"),
      "Unknown ID or changed unit/source: gas.co3",
    ],
    [
      "a changed unit",
      (rows) => (row(rows, "gas.co2")[COLUMN.unit] = "kg CO2/TJ"),
      "Unknown ID or changed unit/source: gas.co2",
    ],
    [
      "a changed source",
      (rows) => (row(rows, "gas.gcvToNcv")[COLUMN.source] = "ypen"),
      "Unknown ID or changed unit/source: gas.gcvToNcv",
    ],
    [
      "a derived row",
      (rows) =>
        rows.push([
          "gr-gas",
          "x",
          "1",
          "kg CO2e/kWh NCV",
          "ypen",
          "YPEN 2025",
          "https://ypen.gov.gr/",
          "",
          "",
          "2025",
        ]),
      "Unknown ID or changed unit/source: gr-gas",
    ],
    [
      "a new supplier in kWh",
      (rows) =>
        rows.push(newSupplierRow("x", "T").map((c, i) => (i === COLUMN.unit ? "kg CO2/kWh" : c))),
      "Unknown ID or changed unit/source: electric.supplier.x",
    ],
    [
      "a fixed name changed",
      (rows) => (row(rows, "gas.co2")[COLUMN.name] = "Gas"),
      "Fixed factor name changed: gas.co2",
    ],
    [
      "1.234,5",
      (rows) => (row(rows, "gas.co2")[COLUMN.value] = "1.234,5"),
      "Invalid number: gas.co2",
    ],
    [
      "an empty value",
      (rows) => (row(rows, "gas.co2")[COLUMN.value] = ""),
      "Invalid number: gas.co2",
    ],
    [
      "a negative value",
      (rows) => (row(rows, "gas.co2")[COLUMN.value] = "-5"),
      "Invalid number: gas.co2",
    ],
    ["5.", (rows) => (row(rows, "gas.co2")[COLUMN.value] = "5."), "Invalid number: gas.co2"],
    [".5", (rows) => (row(rows, "gas.co2")[COLUMN.value] = ".5"), "Invalid number: gas.co2"],
    ["1e400", (rows) => (row(rows, "gas.co2")[COLUMN.value] = "1e400"), "Invalid value: gas.co2"],
    [
      "another source name on one row",
      (rows) => (row(rows, "oil.co2")[COLUMN.sourceName] = "YPEN"),
      "Inconsistent source details: ypen",
    ],
    [
      "a licence on one row only",
      (rows) => (row(rows, "oil.co2")[COLUMN.licence] = "Open"),
      "Inconsistent source details: ypen",
    ],
    [
      "a fixed row left out",
      (rows) => rows.splice(rows.indexOf(row(rows, "gwp.NF3")), 1),
      "Missing CSV row gwp.NF3",
    ],
    [
      "a new supplier without reference",
      (rows) => rows.push(newSupplierRow("new-power", "")),
      "Invalid supplier electric.supplier.new-power",
    ],
    [
      "electric.supplier.custom",
      (rows) => rows.push(newSupplierRow("custom", "Table 5")),
      "Invalid supplier electric.supplier.custom",
    ],
    [
      "no suppliers",
      (rows) =>
        rows.splice(
          rows.findIndex((r) => r[0].startsWith("electric.supplier.")),
          25,
        ),
      "No suppliers",
    ],
    [
      "a density of 3 kg/L",
      (rows) => (row(rows, "oil.defaultDensity")[COLUMN.value] = "3"),
      "Invalid density oil.defaultDensity",
    ],
    [
      "600 data rows (608 factors with the derived ones)",
      (rows) => {
        for (let i = 0; rows.length < 600; i += 1) rows.push(newSupplierRow(`s${i}`, "T"));
      },
      "Invalid or oversized library",
    ],
  ];
  for (const [name, edit, message] of refusals) {
    test(`refuses ${name}`, () => {
      assert.throws(() => importAnnualCsv(edited(edit, true), BUILT_IN), { message });
    });
  }

  test("592 data rows import: the largest library there is room for", () => {
    const pack = importAnnualCsv(
      edited((rows) => {
        for (let i = 0; rows.length < 592; i += 1) rows.push(newSupplierRow(`s${i}`, "T"));
      }),
      BUILT_IN,
    );
    assert.equal(pack.factors.length, 600);
  });

  test("reader failures reach the caller unchanged", () => {
    assert.throws(() => importAnnualCsv("id;name\n1;2\n", BUILT_IN), {
      message: "CSV headers do not match exported template",
    });
  });
});
