// The recalculation as a pure function of (session, project), on the real kernel and without a
// page: the example inventory's figures, bit for bit as the request objects give them, and one
// project under two sessions.
import assert from "node:assert/strict";
import { test } from "node:test";
import { exampleProject, kernel, session } from "./estimator-fixture.mjs";
import { packsWith } from "./library-variants.mjs";
import { recalculate } from "../../../document/estimator/recalculate.js";
import { withGreekPack } from "../../../document/estimator/session.js";
import { deriveFigures, summarise } from "../../../document/estimator/inventory.js";
import { entries } from "../../../document/estimator/scope3-entries.js";
import { fmt } from "../../../document/estimator/numbers.js";
import { setLang } from "../../../document/frame/language.js";

/**
 * The recalculation written out with whole request objects, as every request was sent before
 * the constant parts were serialised once per session.
 */
function byRequestObjects(of, project) {
  const a = of.F.map((f, i) => {
    const row = project.items[i];
    if (f.scope === 3)
      return kernel.call({ op: "category", status: row.status, rows: entries(row) });
    return kernel.call({ op: "calc", definition: f, row, context: of.context });
  });
  const r = summarise(of.F, a);
  return { r, d: deriveFigures(r, project, of.F, of.library.greece) };
}

/** The figures of a result as [total, scope 1, scope 2, scope 3, intensity, per employee, grid]. */
const figures = ({ r, d }) => [
  r.total,
  r.totals[1],
  r.totals[2],
  r.totals[3],
  d.intensity,
  d.perEmployee,
  d.grid,
];

test("the example inventory gives the published figures, bit-equal to whole request objects", () => {
  assert.equal(globalThis.document, undefined, "no page here");
  const project = exampleProject();
  const results = recalculate(session, project);
  assert.deepEqual(
    figures(results).map((v) => fmt(v, "en")),
    ["34.9533", "21.2152", "13.7381", "0", "23.3022", "1.3981", "11.2833"],
  );
  assert.deepEqual([results.r.included, results.r.unknown, results.r.na], [4, 15, 23]);
  assert.deepEqual(figures(results), figures(byRequestObjects(session, project)));
  assert.deepEqual(results.r.a, byRequestObjects(session, project).r.a);
  assert.ok(Object.isFrozen(results.r.a[0]) && Object.isFrozen(results.d.groups));
});

test("the values of shown Scope 3 entries, and nothing for categories not entered", () => {
  const project = exampleProject();
  const travel = project.items.findIndex((row) => row.id === "s3-6");
  Object.assign(project.items[travel], {
    status: "entered",
    entries: [
      { label: "", amount: "1200", unit: "km", factor: "0.2142", source: "ADEME", preset: "" },
      { label: "", amount: "3", unit: "t CO₂e", factor: "", source: "", preset: "" },
    ],
  });
  const results = recalculate(session, project);
  assert.deepEqual(results.entries[travel], [(1200 * 0.2142) / 1000, null]);
  assert.equal(results.entries.filter((values) => values !== null).length, 1);
  assert.equal(results.r.totals[3], (1200 * 0.2142) / 1000);
});

test("one project under two sessions follows each session's factors", () => {
  const project = exampleProject();
  const first = recalculate(session, project);
  const [greek] = packsWith({ "electric.supplier.dei": 300 });
  const dearer = withGreekPack(session, greek, { label: "Dearer supplier" });
  assert.deepEqual(
    [dearer.label, dearer.builtIn, dearer.kernel],
    ["Dearer supplier", false, kernel],
  );
  assert.equal(dearer.packs[1], session.packs[1]);
  const second = recalculate(dearer, project);

  const electric = session.F.find((f) => f.id === "electric");
  const { CH4, N2O } = session.library.greece.gwp;
  const scope2 = (50000 * (300 + electric.ch4 * CH4 + electric.n2o * N2O)) / 1000000;
  assert.ok(Math.abs(second.r.totals[2] - scope2) < 1e-12, `${second.r.totals[2]} ≠ ${scope2}`);
  assert.equal(second.r.totals[1], first.r.totals[1]);
  assert.equal(second.r.total, second.r.totals[1] + second.r.totals[2]);
  assert.equal(second.d.intensity, (second.r.total * 1000000) / 1500000);
  // the grid comparison does not depend on the supplier's factor
  assert.equal(second.d.grid, first.d.grid);

  // the first session and its results are untouched by the second
  assert.deepEqual(figures(recalculate(session, project)), figures(first));
  assert.equal(fmt(first.r.totals[2], "en"), "13.7381");
  assert.equal(session.context.suppliers.find(([key]) => key === "dei")[2], 274.21);
});

test("the interface language changes nothing in the results", () => {
  const project = exampleProject();
  project.items[session.F.findIndex((f) => f.id === "s3-1")].status = "entered";
  setLang("el");
  const greek = recalculate(session, project);
  setLang("en");
  assert.deepEqual(recalculate(session, project), greek);
});
