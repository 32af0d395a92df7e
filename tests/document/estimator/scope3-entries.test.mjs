import { test } from "node:test";
import assert from "node:assert/strict";
import { F, freshProject, row, session } from "./estimator-fixture.mjs";
import { setLang } from "../../../document/frame/language.js";
import * as calculation from "../../../document/estimator/calculation.js";
import * as scope3 from "../../../document/estimator/scope3-entries.js";
import * as texts from "../../../document/estimator/scope3-texts.js";
import { recalculate } from "../../../document/estimator/recalculate.js";

const { entries, newEntry } = scope3;
const { presetNote, qtyText } = texts;
const { library, presets } = session;
// The functions under test, with the session of the built-in libraries.
const entryCalc = (e) => calculation.entryCalc(session, e);
const categoryCalc = (r) => calculation.categoryCalc(session, r);
const categoryPresets = (category) => scope3.categoryPresets(session, category);
const libraryLabel = (p) => scope3.libraryLabel(session, p);
const libraryUrl = (p) => scope3.libraryUrl(session, p);
const presetSource = (p) => scope3.presetSource(session, p);
const entryLabel = (e) => texts.entryLabel(session, e);

/** @param {Partial<import("../../../document/estimator/scope3-entries.js").Entry>} fields */
const entry = (fields) => ({ ...newEntry(), ...fields });

test("entry values", () => {
  const cases = [
    [{ amount: "12", unit: "t CO₂e", source: "s" }, 12],
    [{ amount: "12", unit: "kg CO₂e", source: "s" }, 0.012],
    [{ amount: "12", unit: "km", factor: "0,2", source: "s" }, (12 * 0.2) / 1000],
    [{ amount: "12", unit: "t CO₂e", source: "  " }, null],
    [{ amount: "12", unit: "km", factor: "", source: "s" }, null],
    [{ amount: "12", unit: "t CO₂e", factor: "abc", source: "s" }, 12],
    [{ amount: "12", unit: "kwh", factor: "1", source: "s" }, null],
    [{ amount: "1.234,5", unit: "t CO₂e", source: "s" }, null],
  ];
  for (const [fields, value] of cases)
    assert.equal(entryCalc(entry(fields)), value, JSON.stringify(fields));
});

test("category results", () => {
  const valued = [
    entry({ amount: "1.5", source: "a" }),
    entry({ amount: "3" }),
    entry({ amount: "2", source: "b" }),
  ];
  assert.deepEqual(categoryCalc({ id: "s3-1", status: "entered", entries: valued }), {
    missing: 1,
    records: 2,
    status: "included",
    value: 3.5,
  });
  assert.deepEqual(categoryCalc({ id: "s3-1", status: "entered", entries: [] }), {
    missing: 0,
    records: 0,
    status: "invalid",
  });
  assert.deepEqual(categoryCalc({ id: "s3-1", status: "na", entries: [entry({ amount: "x" })] }), {
    status: "na",
  });
});

test("an item without entries is one entry made of its own fields", () => {
  const item = {
    id: "s3-4",
    status: "entered",
    amount: "10",
    unit: "tonne-km",
    factor: "0.1",
    source: "w",
  };
  assert.deepEqual(entries(item), [
    entry({ amount: "10", unit: "tonne-km", factor: "0.1", source: "w" }),
  ]);
  assert.equal(categoryCalc(item).value, 0.001);
  assert.equal(item.entries, undefined);
});

test("presets fix unit, factor and source; the custom option clears factor and source", () => {
  const travel = categoryPresets(6);
  assert.ok(travel.every((p) => p[1].includes(6)));
  assert.deepEqual(
    travel.map((p) => p[0]).filter((id) => id.startsWith("gr-")),
    ["gr-carpetrol", "gr-cardiesel", "gr-vehiclelpg"],
  );
  const car = presets.find((p) => p[0] === "gr-carpetrol");
  const typed = entry({ amount: "100", label: "Fleet" });
  const e = scope3.choosePreset(session, typed, "gr-carpetrol");
  assert.deepEqual([e.unit, e.factor, e.preset], ["L", "2.36223561392", "gr-carpetrol"]);
  assert.equal(e.source, `GR 2025; ${car[6]}; ${library.greece.sources.ypen}`);
  assert.equal(entryCalc({ ...e }), (100 * 2.36223561392) / 1000);
  assert.equal(typed.preset, "", "the entry chosen from stays as it was");
  const custom = scope3.choosePreset(session, e, "");
  assert.deepEqual(
    [custom.unit, custom.factor, custom.source, custom.amount, custom.label],
    ["L", "", "", "100", "Fleet"],
  );
});

test("library labels, links and notes by region", () => {
  const byTag = (tag) => presets.find((p) => p[7] === tag);
  const fr = byTag("ADEME-FR");
  const eu = byTag("EU");
  const gr = byTag("GR");
  assert.deepEqual(
    [libraryLabel(fr), libraryLabel(eu), libraryLabel(gr)],
    ["ADEME FR", "EU 2023", "GR 2025"],
  );
  assert.deepEqual(
    [libraryUrl(fr), libraryUrl(eu), libraryUrl(gr)],
    [library.scope3.sources.ademe, library.scope3.sources.eu, library.greece.sources.ypen],
  );
  assert.equal(presetSource(eu), `EU 2023; ${eu[6]}; ${library.scope3.sources.eu}`);
  setLang("en");
  assert.equal(
    presetNote(fr),
    "Indicative factor; French data, indicative for Greek activities. " + fr[6].split(";")[0],
  );
  const spend = presets.find((p) => p[4] === "EUR");
  if (spend) assert.match(presetNote(spend), / Expenditure in 2023 EUR excluding VAT\. /);
  assert.equal(presetNote(gr), "Combustion only, by third parties outside Scope 1 and 2.");
});

test("entry labels and the report texts", () => {
  const project = freshProject();
  setLang("en");
  assert.equal(entryLabel(entry({ label: "Flights" })), "Flights");
  assert.equal(entryLabel(entry({ preset: "gr-gas" })), presets.find((p) => p[0] === "gr-gas")[2]);
  assert.equal(entryLabel(entry({ preset: "no-such-row" })), "Custom activity");
  setLang("el");
  assert.equal(entryLabel(entry({})), "Προσαρμοσμένη δραστηριότητα");

  const item = row("s3-6");
  item.status = "entered";
  item.entries = [
    entry({ label: "Taxi", amount: "1200", unit: "km", factor: "0.2142", source: "ADEME" }),
    entry({ label: "Hotel", amount: "1500", unit: "kg CO₂e", source: "" }),
  ];
  const values = recalculate(session, project).entries[F.findIndex((f) => f.id === "s3-6")];
  setLang("en");
  assert.equal(
    texts.categoryDetail(session, item, values),
    "Taxi: 1,200 km × 0.2142 kg CO₂e/km; ADEME; 0.257 t CO₂e\nHotel: 1,500 kg CO₂e; ; Unresolved",
  );
  const s3 = F.find((f) => f.id === "s3-6");
  assert.equal(qtyText(s3, item), "2 entries");
  setLang("el");
  assert.equal(qtyText(s3, item), "2 εγγραφές");
  const gas = F[0];
  assert.equal(
    qtyText(gas, { status: "entered", amount: "20000", unit: "kWh GCV" }),
    "20.000 kWh GCV",
  );
  assert.equal(qtyText(gas, { status: "na", amount: "20000", unit: "kWh GCV" }), "—");
});
