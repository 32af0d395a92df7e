// Each rule of the annual library check, reached by one small change to a copy of "gr-2025".
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import { validateAnnualLibrary } from "../../../document/libraries/annual-library.js";
import { BUILT_IN, factor, greekCopy, supplierRow } from "./library-fixtures.mjs";

/** @typedef {import("./library-fixtures.mjs").LibraryPack} LibraryPack */

const SUPPLIER = "electric.supplier.dei";
const long = (/** @type {number} */ n) => "x".repeat(n);

/** @type {[string, (pack: any) => void, string | RegExp][]} */
const REFUSALS = [
  [
    "601 factor rows",
    (p) => p.factors.push(...Array(481).fill(p.factors[0])),
    "Invalid or oversized library",
  ],
  ["factors not an array", (p) => (p.factors = {}), "Invalid or oversized library"],
  ["schema version 2 (general rules)", (p) => (p.schemaVersion = 2), "Invalid library"],
  [
    "geography EU",
    (p) => (p.metadata.geography = "EU"),
    "Expected Greek annual library, 1900–2100",
  ],
  ["year 2101", (p) => (p.metadata.year = 2101), "Expected Greek annual library, 1900–2100"],
  ["year null", (p) => (p.metadata.year = null), "Expected Greek annual library, 1900–2100"],
  ["a top-level key more", (p) => (p.comment = "x"), "Unsupported metadata fields"],
  ["a metadata key more", (p) => (p.metadata.author = "x"), "Unsupported metadata fields"],
  ["id of 81 characters", (p) => (p.metadata.id = long(81)), "Invalid metadata"],
  ["name of 161 characters", (p) => (p.metadata.name = long(161)), "Invalid metadata"],
  ["name with <", (p) => (p.metadata.name = "Greece <b>"), "Invalid metadata"],
  ["version with a line break", (p) => (p.metadata.version = "1\n2"), "Invalid metadata version"],
  ["notes of 1001 characters", (p) => (p.metadata.notes = long(1001)), "Invalid metadata notes"],
  [
    "source key outside the four",
    (p) => (p.sources.other = { name: "O", url: "https://o.gr/" }),
    "Invalid source other",
  ],
  ["source field more", (p) => (p.sources.ypen.date = "2025"), "Invalid source ypen"],
  [
    "source URL with an apostrophe",
    (p) => (p.sources.dapeep.url = "https://a.gr/'x"),
    "Invalid source dapeep",
  ],
  [
    "source URL of 501 characters",
    (p) => (p.sources.ipcc.url = "https://" + long(493)),
    "Invalid source ipcc",
  ],
  [
    "source URL with a backslash",
    (p) => (p.sources.foen.url = "https://a.gr\\x"),
    "Invalid source foen",
  ],
  [
    "licence with a control character",
    (p) => (p.sources.ypen.licence = "a\u0007"),
    "Invalid licence ypen",
  ],
  [
    "a fixed factor removed",
    (p) => (p.factors = p.factors.filter((/** @type {any} */ f) => f.id !== "gwp.NF3")),
    "Missing factor gwp.NF3",
  ],
  ["a factor field more", (p) => (factor(p, "gas.co2").comment = "x"), "Invalid factor gas.co2"],
  ["value above 10^15", (p) => (factor(p, SUPPLIER).value = 1.5e15), "Invalid factor " + SUPPLIER],
  [
    "supplier id of 81 characters",
    (p) => p.factors.push(supplierRow(long(63), 1)),
    `Invalid factor electric.supplier.${long(63)}`,
  ],
  [
    "Greek name of 251 characters",
    (p) => (factor(p, SUPPLIER).nameEl = long(251)),
    "Invalid text " + SUPPLIER,
  ],
  [
    "reference with a line break",
    (p) => (factor(p, "gas.co2").reference = "B\nC"),
    "Invalid text gas.co2",
  ],
  [
    "notes of 1001 characters",
    (p) => (factor(p, "oil.co2").notes = long(1001)),
    "Invalid text oil.co2",
  ],
  [
    "supplier custom",
    (p) => p.factors.push(supplierRow("custom", 300)),
    "Invalid supplier electric.supplier.custom",
  ],
  [
    "supplier key outside the pattern",
    (p) => p.factors.push(supplierRow("-x", 300)),
    "Invalid supplier electric.supplier.-x",
  ],
  [
    "supplier without reference",
    (p) => delete factor(p, SUPPLIER).reference,
    "Invalid supplier " + SUPPLIER,
  ],
  [
    "supplier with another method",
    (p) => (factor(p, SUPPLIER).method = "market"),
    "Invalid supplier " + SUPPLIER,
  ],
  [
    "supplier with derivedFrom",
    (p) => (factor(p, SUPPLIER).derivedFrom = ["gas.co2"]),
    "Invalid supplier " + SUPPLIER,
  ],
  [
    "a fixed unit changed",
    (p) => (factor(p, "gas.co2").unit = "kg CO2/TJ"),
    "Incompatible factor gas.co2",
  ],
  [
    "a fixed name changed",
    (p) => (factor(p, "gas.co2").name = "Gas"),
    "Incompatible factor gas.co2",
  ],
  [
    "categories reordered",
    (p) => factor(p, "gr-gas").categories?.reverse(),
    "Incompatible factor gr-gas",
  ],
  [
    "a Greek name added",
    (p) => (factor(p, "gwp.CH4").nameEl = "Μεθάνιο"),
    "Incompatible factor gwp.CH4",
  ],
  [
    "a factor that the built-in pack lacks",
    (p) => p.factors.push({ ...factor(p, "gas.co2"), id: "gas.co3" }),
    "Incompatible factor gas.co3",
  ],
  [
    "density 2.5 kg/L",
    (p) => (factor(p, "oil.defaultDensity").value = 2.5),
    "Invalid density oil.defaultDensity",
  ],
  [
    "density 0",
    (p) => (factor(p, "carpetrol.density").value = 0),
    "Invalid density carpetrol.density",
  ],
  ["GWP 0", (p) => (factor(p, "gwp.SF6").value = 0), "Invalid GWP gwp.SF6"],
  ["CO2 GWP 2 (adapter)", (p) => (factor(p, "gwp.CO2").value = 2), "Invalid GWP"],
  [
    "no suppliers (adapter)",
    (p) =>
      (p.factors = p.factors.filter(
        (/** @type {any} */ f) => !f.id.startsWith("electric.supplier."),
      )),
    "No suppliers",
  ],
  [
    "a stale derived row (adapter)",
    (p) => (factor(p, "gas.co2").value = 56),
    "Stale derived factor gr-gas",
  ],
  [
    "an emission factor without reference (adapter)",
    (p) => delete factor(p, "gas.co2").reference,
    "Incompatible activity gas.co2",
  ],
  [
    "YPEN address too long for a Scope 3 entry",
    (p) => (p.sources.ypen.url = "https://" + long(300)),
    "Scope 3 source text too long for carpetrol",
  ],
];

describe("annual library rules", () => {
  test("the built-in Greek pack passes and adapts", () => {
    const adapted = validateAnnualLibrary(BUILT_IN);
    assert.equal(adapted.greece.factorYear, 2025);
    assert.equal(adapted.greece.electricity.supplierResidualFactors.length, 25);
  });

  for (const [name, change, message] of REFUSALS) {
    test(`refuses ${name}`, () => {
      const pack = greekCopy();
      change(pack);
      assert.throws(
        () => validateAnnualLibrary(pack),
        typeof message === "string" ? { name: "LibraryFailure", message } : message,
      );
    });
  }

  /** @type {[string, (pack: any) => void][]} */
  const accepted = [
    [
      "values, references and notes changed",
      (p) => {
        factor(p, "electric.gridProduction").value = 230;
        factor(p, "electric.gridProduction").reference = "Chart 2";
        factor(p, "oil.co2").notes = "checked";
      },
    ],
    [
      "a supplier added, one dropped and one renamed",
      (p) => {
        p.factors = p.factors.filter((/** @type {any} */ f) => f.id !== SUPPLIER);
        factor(p, "electric.supplier.nrg").name = "NRG Energy";
        p.factors.push(supplierRow("new-co", 250.5));
      },
    ],
    [
      "density 2 kg/L and a URL of 500 characters elsewhere",
      (p) => {
        factor(p, "oil.defaultDensity").value = 2;
        p.sources.foen.url = "https://" + long(492);
      },
    ],
    [
      "version and licence",
      (p) => {
        p.metadata.version = "2";
        p.sources.dapeep.licence = "Open data";
      },
    ],
  ];
  for (const [name, change] of accepted) {
    test(`accepts ${name}`, () => {
      const pack = greekCopy();
      change(pack);
      validateAnnualLibrary(pack);
    });
  }
});
