// Project files on the real packs and kernel: one saved example, and a table of small changes to
// it that must be refused (with their codes or messages) or accepted (with what they open to).
// Older versions are made from the same file in the layout they had.
import assert from "node:assert/strict";
import { test } from "node:test";
import { exampleProject, session } from "../estimator/estimator-fixture.mjs";
import { blankAssessment } from "../../../document/reports/assessment.js";
import { blankVS } from "../../../document/reports/voluntary-standard.js";
import {
  bundleText,
  MAX_PROJECT_BYTES,
  projectBundle,
} from "../../../document/reports/project-bundle.js";
import { prepareProjectImport } from "../../../document/reports/project-import.js";
import { validate } from "../../../document/reports/project-validate.js";
import { presetSource } from "../../../document/estimator/scope3-entries.js";

const F = session.F;
const at = (/** @type {string} */ id) => F.findIndex((f) => f.id === id);
const category = (/** @type {number} */ c) => F.findIndex((f) => f.category === c);

/** The example with assessment and VS data and one Scope 3 entry from a preset. */
function richProject() {
  const project = exampleProject();
  project.assessment = { ...blankAssessment(), baseYear: "2019", baseEmissions: "40.5" };
  project.assessment.quality = { gas: { level: "high", percent: "5", source: "Meter" } };
  project.vs = { ...blankVS() };
  const preset = session.presets.find((p) => p[0] === "ademe-24309");
  const i = category(1);
  project.items[i] = {
    ...project.items[i],
    status: "entered",
    entries: [
      {
        label: "Paper",
        amount: "2",
        unit: "kg",
        factor: "0.919",
        source: presetSource(session, preset),
        preset: "ademe-24309",
      },
    ],
  };
  return project;
}

const SAVED_TEXT = bundleText(projectBundle(session, richProject(), undefined));
const saved = () => JSON.parse(SAVED_TEXT);

/** The same file in the layout of an older version: its rows, no library snapshot. */
function older(/** @type {string} */ version, /** @type {"base" | "base+scope3"} */ rows) {
  const file = saved();
  for (const key of Object.keys(file)) {
    if (
      !["version", "year", "org", "boundary", "revenue", "employees", "scenario", "items"].includes(
        key,
      )
    ) {
      delete file[key];
    }
  }
  file.version = version;
  const base = file.items.slice(0, 9);
  file.items = rows === "base" ? base : [...base, ...file.items.slice(27)];
  return file;
}

const ukRow = session.library.scope3.ukLegacy[0];
const ukSource = `DESNZ 2025 (UK proxy); ${ukRow[6]}; ${session.library.scope3.sources.ukLegacy}`;

/** @param {any} file @param {number} c @param {object} entry */
function withEntry(file, c, entry) {
  const row = file.items.find((/** @type {any} */ r) => r.id === `s3-${c}`);
  row.status = "entered";
  row.entries = [
    { label: "", amount: "1", unit: "t CO₂e", factor: "", source: "", preset: "", ...entry },
  ];
  return file;
}

/** @type {[string, () => unknown, string | RegExp][]} */
const REFUSED = [
  ["an unknown version", () => ({ ...saved(), version: "0.13.0-library" }), "version"],
  ["a year out of range", () => ({ ...saved(), year: 2101 }), "version"],
  ["an organisation over 160 characters", () => ({ ...saved(), org: "x".repeat(161) }), "version"],
  ["one row too few", () => ({ ...saved(), items: saved().items.slice(1) }), "version"],
  [
    "two rows swapped",
    () => {
      const file = saved();
      [file.items[0], file.items[1]] = [file.items[1], file.items[0]];
      return file;
    },
    "row",
  ],
  [
    "a unit the activity lacks",
    () => {
      const file = saved();
      file.items[at("gas")].unit = "L";
      return file;
    },
    "row",
  ],
  [
    "a status outside the three",
    () => {
      const file = saved();
      file.items[at("gas")].status = "included";
      return file;
    },
    "row",
  ],
  [
    "a source over 350 characters",
    () => {
      const file = saved();
      file.items[at("gas")].source = "s".repeat(351);
      return file;
    },
    "row",
  ],
  [
    "an unknown supplier",
    () => {
      const file = saved();
      file.items[at("electric")].supplier = "nobody";
      return file;
    },
    "supplier",
  ],
  [
    "an empty entry list",
    () => {
      const file = saved();
      file.items[category(1)].entries = [];
      return file;
    },
    "entries",
  ],
  [
    "101 entries",
    () => {
      const file = saved();
      const list = file.items[category(1)].entries;
      file.items[category(1)].entries = Array.from({ length: 101 }, () => list[0]);
      return file;
    },
    "entries",
  ],
  [
    "an entry with an unknown unit",
    () => {
      const file = saved();
      file.items[category(1)].entries[0].unit = "parsec";
      return file;
    },
    "entry",
  ],
  [
    "a preset factor edited by hand (0.91 for 0.919)",
    () => {
      const file = saved();
      file.items[category(1)].entries[0].factor = "0.91";
      return file;
    },
    "preset",
  ],
  [
    "a preset under a category it does not list",
    () => {
      const file = saved();
      const entry = file.items[category(1)].entries[0];
      file.items[category(1)].entries = [{ ...entry, unit: "t CO₂e", factor: "" }];
      file.items[category(2)].status = "entered";
      file.items[category(2)].entries = [entry];
      return file;
    },
    "preset",
  ],
  ["a turnover over 40 characters", () => ({ ...saved(), revenue: "1".repeat(41) }), "indicator"],
  [
    "a scenario of 100.5",
    () => ({ ...saved(), scenario: { ...saved().scenario, gas: 100.5 } }),
    "scenario",
  ],
  [
    "a scenario of −1",
    () => ({ ...saved(), scenario: { ...saved().scenario, gas: -1 } }),
    "scenario",
  ],
  [
    "a tax id over 40 characters",
    () => ({ ...saved(), taxId: "1".repeat(41) }),
    "organisation identity",
  ],
  [
    "an assessment choice outside its list",
    () => ({
      ...saved(),
      assessment: { ...saved().assessment, scope: "9" },
    }),
    /^assessment/,
  ],
  [
    "a VS field that is not text",
    () => ({ ...saved(), vs: { ...saved().vs, [Object.keys(saved().vs)[0]]: 1 } }),
    /^VS/,
  ],
  ["an unpaired surrogate", () => ({ ...saved(), boundary: "site \ud800" }), "text"],
  [
    "a 2024 file of version 0.4",
    () => ({ ...older("0.4-ypen-dapeep-2025", "base"), year: 2024 }),
    "version",
  ],
  [
    "a UK preset that no longer matches in 0.6.0",
    () =>
      withEntry(older("0.6.0-scope3-2025", "base+scope3"), 1, {
        preset: ukRow[0],
        unit: ukRow[4],
        factor: String(Number(ukRow[5]) + 1),
        source: ukSource,
      }),
    "legacy preset",
  ],
  [
    "no library snapshot",
    () => {
      const file = saved();
      delete file.factorLibraries;
      return file;
    },
    "Missing project library snapshot",
  ],
  [
    "an international pack changed",
    () => {
      const file = saved();
      file.factorLibraries[2].metadata.name += " (edited)";
      return file;
    },
    "Unsupported international library snapshot",
  ],
  [
    "an edited Greek CH4 GWP with its derived rows left alone",
    () => {
      const file = saved();
      file.factorLibraries[0].factors.find((/** @type {any} */ f) => f.id === "gwp.CH4").value = 30;
      return file;
    },
    /Stale derived factor|Project library mismatch/,
  ],
  [
    "a supplier list that the library does not produce",
    () => {
      const file = saved();
      file.supplierLibrary[0][2] += 1;
      return file;
    },
    "Project library mismatch: supplierLibrary",
  ],
  [
    "a missing snapshot key",
    () => {
      const file = saved();
      delete file.gwp;
      return file;
    },
    "Project library mismatch: gwp",
  ],
];

test("refused project files", () => {
  for (const [label, make, expected] of REFUSED) {
    assert.throws(
      () => prepareProjectImport(make(), session),
      (error) => {
        assert.ok(error instanceof Error, label);
        if (expected instanceof RegExp) assert.match(error.message, expected, label);
        else assert.equal(error.message, expected, label);
        return true;
      },
    );
  }
});

test("accepted project files and what they open to", () => {
  // The current version: validating adds nothing, so the file saves again to the same bytes.
  const current = prepareProjectImport(saved(), session);
  assert.equal(bundleText(projectBundle(current.session, current.state, undefined)), SAVED_TEXT);
  assert.equal(current.state.items[at("gas")].entries, undefined);

  // Version 0.4: nine rows, 2025 only; everything else of the table stays blank.
  const v04 = prepareProjectImport(older("0.4-ypen-dapeep-2025", "base"), session).state;
  assert.equal(v04.version, "0.12.0-library");
  assert.equal(v04.items.length, 42);
  assert.deepEqual(
    v04.items.slice(0, 9).map((row) => row.status),
    saved()
      .items.slice(0, 9)
      .map((/** @type {any} */ row) => row.status),
  );
  assert.ok(v04.items.slice(9).every((row) => row.status === "unknown" && row.amount === ""));

  // Version 0.2: an electricity row with a factor gets the custom supplier.
  const v02file = older("0.2-ypen-2025", "base");
  const electric = v02file.items[8];
  delete electric.supplier;
  electric.factor = "310";
  const v02 = prepareProjectImport(v02file, session).state;
  assert.equal(v02.items[at("electric")].supplier, "custom");
  const plain = older("0.2-ypen-2025", "base");
  delete plain.items[8].supplier;
  assert.equal(prepareProjectImport(plain, session).state.items[at("electric")].supplier, "");

  // Version 0.6.0: a UK preset entry becomes a custom entry named after its row.
  const v060file = withEntry(older("0.6.0-scope3-2025", "base+scope3"), 1, {
    preset: ukRow[0],
    unit: ukRow[4],
    factor: String(ukRow[5]).replace(".", ","),
    source: ukSource,
  });
  const v060 = prepareProjectImport(v060file, session).state;
  assert.deepEqual(v060.items[category(1)].entries, [
    {
      label: ukRow[2],
      amount: "1",
      unit: ukRow[4],
      factor: String(ukRow[5]).replace(".", ","),
      source: ukSource,
      preset: "",
    },
  ]);

  // A missing scenario opens with zeros.
  const noScenario = saved();
  delete noScenario.scenario;
  assert.ok(
    Object.values(prepareProjectImport(noScenario, session).state.scenario).every((v) => v === 0),
  );

  // Absent identity and indicator fields read as empty.
  const sparse = older("0.9.0-scope3", "base");
  sparse.items = saved().items;
  delete sparse.revenue;
  const opened = validate(sparse, session);
  assert.equal(opened.revenue, "");
  assert.equal(opened.taxId, "");
});

test("a project over the file limit pretty-printed is written compact, and refused beyond", () => {
  const big = richProject();
  const entry = {
    label: "l".repeat(160),
    amount: "1",
    unit: "t CO₂e",
    factor: "",
    source: "s".repeat(350),
    preset: "",
  };
  for (let c = 1; c <= 15; c++) {
    const i = category(c);
    big.items[i] = {
      ...big.items[i],
      status: "entered",
      entries: Array.from({ length: 100 }, () => entry),
    };
  }
  // A padding string adds the same bytes to both forms: one size where only the compact form
  // fits, and one byte over where neither does.
  const base = Buffer.byteLength(JSON.stringify(projectBundle(session, big, { padding: "" })));
  const fitting = MAX_PROJECT_BYTES - base;
  const compactOnly = bundleText(projectBundle(session, big, { padding: "p".repeat(fitting) }));
  assert.ok(compactOnly !== null && !compactOnly.includes("\n"));
  assert.equal(Buffer.byteLength(compactOnly), MAX_PROJECT_BYTES);
  assert.equal(bundleText(projectBundle(session, big, { padding: "p".repeat(fitting + 1) })), null);
});
