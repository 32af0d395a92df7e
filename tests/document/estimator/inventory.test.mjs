import { test } from "node:test";
import assert from "node:assert/strict";
import { exampleProject, F, freshProject, row, session } from "./estimator-fixture.mjs";
import { setLang } from "../../../document/frame/language.js";
import { evaluateInventory as evaluateProject } from "../../../document/estimator/evaluation.js";
import {
  GROUPS,
  deriveFigures,
  factorDetails,
  groupOf,
  validYear,
  VERSION,
} from "../../../document/estimator/inventory.js";
import { fmt } from "../../../document/estimator/numbers.js";
import { resultCell } from "../../../document/estimator/result-cell.js";

/** @type {import("../../../document/estimator/inventory.js").InventoryState} */
let state;
/** The evaluation of the project the test built last. */
const evaluateInventory = () => evaluateProject(session, state);
/** @param {import("../../../document/estimator/inventory.js").ResultsSummary} r */
const derive = (r) => deriveFigures(r, state, F, session.library.greece);

/** @param {string} id */
const activity = (id) => F.find((f) => f.id === id);

test("a blank project has one unknown row per activity and resolves nothing", () => {
  const s = (state = freshProject());
  assert.equal(s.version, VERSION);
  assert.equal(s.year, 2025);
  assert.equal(s.items.length, 42);
  assert.deepEqual(
    Object.values(s.scenario),
    GROUPS.map(() => 0),
  );
  assert.equal(row("gas").unit, "kWh GCV");
  assert.equal(row("s3-1").unit, "t CO₂e");
  const r = evaluateInventory();
  assert.deepEqual([r.included, r.unknown, r.na, r.total, r.ranked.length], [0, 42, 0, 0, 0]);
  const d = derive(r);
  assert.deepEqual(
    [d.intensity, d.perEmployee, d.grid, d.saved, d.remaining],
    [null, null, null, 0, 0],
  );
});

test("the example inventory gives the published figures", () => {
  state = exampleProject();
  const r = evaluateInventory();
  const d = derive(r);
  setLang("en");
  assert.deepEqual(
    [r.totals[1], r.totals[2], r.total, d.intensity, d.perEmployee, d.grid].map((v) => fmt(v)),
    ["21.2152", "13.7381", "34.9533", "23.3022", "1.3981", "11.2833"],
  );
  assert.deepEqual([r.included, r.unknown, r.na], [4, 15, 23]);
  assert.deepEqual(
    r.ranked.map(([, f]) => f.id),
    ["electric", "vandiesel", "carpetrol", "gas"],
  );
  assert.equal(r.totals[3], 0);
  assert.equal(d.groups.vehicles, r.ranked[1][0].value + r.ranked[2][0].value);
});

test("the scenario scales groups and 100 % everywhere leaves nothing", () => {
  state = exampleProject();
  state.scenario.electric = 50;
  let r = evaluateInventory();
  let d = derive(r);
  assert.equal(d.saved, r.ranked[0][0].value * 0.5);
  for (const [id] of GROUPS) state.scenario[id] = 100;
  r = evaluateInventory();
  d = derive(r);
  assert.ok(d.remaining >= 0 && d.remaining < 1e-12, String(d.remaining));
  setLang("en");
  assert.equal(fmt(d.remaining), "0");
});

test("rows that cannot be calculated show Check data and stay out of the totals", () => {
  state = freshProject();
  setLang("en");
  Object.assign(row("electric"), { status: "entered", amount: "1000", unit: "kWh" });
  Object.assign(row("oil"), { status: "entered", amount: "100", unit: "L", density: "0.85" });
  Object.assign(row("refrigerants"), {
    status: "entered",
    amount: "2",
    unit: "kg",
    factor: "1430",
  });
  Object.assign(row("gas"), { status: "entered", amount: "-5" });
  const r = evaluateInventory();
  const statuses = ["electric", "oil", "refrigerants", "gas"].map(
    (id) => r.a[F.findIndex((f) => f.id === id)].status,
  );
  assert.deepEqual(statuses, ["missingFactor", "missingDensity", "missingFactor", "invalid"]);
  assert.equal(r.included, 0);
  assert.equal(r.unknown, 42);
  assert.deepEqual(resultCell({ status: "missingDensity" }), { text: "Check data", error: true });
  setLang("el");
  assert.equal(resultCell({ status: "invalid" }).text, "Έλεγχος");
  // the grid comparison does not depend on the supplier
  assert.ok(derive(r).grid > 0);
  row("oil").source = "Supplier sheet 2025";
  assert.equal(evaluateInventory().a[1].status, "included");
});

test("a partial Scope 3 category counts in both included and unresolved", () => {
  state = freshProject();
  const s3 = row("s3-6");
  s3.status = "entered";
  s3.entries = [
    { label: "", amount: "1,5", unit: "t CO₂e", factor: "", source: "Agency invoice", preset: "" },
    { label: "", amount: "4", unit: "km", factor: "", source: "x", preset: "" },
    { label: "", amount: "2000", unit: "kg CO₂e", factor: "", source: "Y", preset: "" },
  ];
  row("s3-10").status = "na";
  const r = evaluateInventory();
  const result = r.a[F.findIndex((f) => f.id === "s3-6")];
  assert.deepEqual(result, { missing: 1, records: 2, status: "included", value: 3.5 });
  assert.deepEqual([r.totals[3], r.counts[3], r.included, r.unknown, r.na], [3.5, 1, 1, 41, 1]);
  setLang("en");
  assert.equal(resultCell(result).text, "3.5 *");
  assert.equal(groupOf(activity("s3-6")), "upstream");
});

test("biogenic CO2 stays outside the totals", () => {
  state = freshProject();
  Object.assign(row("biomass"), { status: "entered", amount: "1", unit: "t" });
  const r = evaluateInventory();
  assert.ok(Math.abs(r.biogenic - 1.7472) < 1e-9);
  assert.ok(Math.abs(r.totals[1] - 0.02964) < 1e-12);
});

test("equal values keep table order in the ranking", () => {
  state = freshProject();
  Object.assign(row("process"), { status: "entered", amount: "5", unit: "t CO₂e", source: "a" });
  Object.assign(row("otherdirect"), {
    status: "entered",
    amount: "5",
    unit: "t CO₂e",
    source: "b",
  });
  Object.assign(row("sf6"), { status: "entered", amount: "1", unit: "kg" });
  const r = evaluateInventory();
  assert.deepEqual(
    r.ranked.map(([, f]) => f.id),
    ["sf6", "process", "otherdirect"],
  );
});

test("source groups", () => {
  const cases = [
    ["s3-8", "upstream"],
    ["s3-9", "downstream"],
    ["machlpg", "vehicles"],
    ["petcoke", "otherfuel"],
    ["refrigerants", "fugitive"],
    ["otherdirect", "process"],
    ["steam", "imported"],
    ["lpg", "lpg"],
    ["electric", "electric"],
  ];
  for (const [id, group] of cases) assert.equal(groupOf(activity(id)), group, id);
});

test("factor details of GWP and custom rows", () => {
  const r = { factor: "1430", source: "F-gas register" };
  assert.equal(factorDetails(activity("sf6"), r), `GWP 23500 · ΥΠΕΝ ${activity("sf6").ref}`);
  assert.equal(factorDetails(activity("refrigerants"), r), "1430 kg CO₂e/kg; F-gas register");
  assert.equal(factorDetails(activity("heat"), r), "1430 kg CO₂e/kWh; F-gas register");
  assert.equal(factorDetails(activity("process"), r), "F-gas register");
  assert.equal(factorDetails(activity("gas"), r), "");
});

test("reporting years", () => {
  for (const [year, ok] of [
    [1900, true],
    [2100, true],
    [2101, false],
    [1899, false],
    [2025.5, false],
    ["2025", false],
  ]) {
    assert.equal(validYear(year), ok, String(year));
  }
});
