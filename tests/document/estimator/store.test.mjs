// The store's one way of changing things: named changes through apply, checked first and
// applied whole or not at all, confirmations withdrawn by what they confirmed, one
// recalculation and one notification per subscriber in the fixed order.
/* global document -- a stand-in set on globalThis below */
import assert from "node:assert/strict";
import { beforeEach, describe, test } from "node:test";
import { kernel, session } from "./estimator-fixture.mjs";
import { packsWith } from "./library-variants.mjs";
import { createStore } from "../../../document/estimator/store.js";
import { createSession } from "../../../document/estimator/session.js";
import { ChangeFailure } from "../../../document/estimator/project-rules.js";
import { LibraryFailure } from "../../../document/libraries/library-failure.js";
import { RENDER_STEPS } from "../../../document/frame/render.js";

const GAS = 0;
const TRAVEL = session.F.findIndex((f) => f.id === "s3-6");

/** Every notification and document event, in order. @type {string[]} */
let log;

/** A started store with a recording view on every step, registered in reverse order. */
function recordingStore() {
  const store = createStore();
  store.start(session);
  for (const step of [...RENDER_STEPS].reverse()) {
    store.subscribe(step, ({ full }) => log.push(`${step}${full ? " (full)" : ""}`));
  }
  return store;
}

beforeEach(() => {
  log = [];
  globalThis.document = /** @type {any} */ (new EventTarget());
  for (const type of ["carbon:organisation-changed", "carbon:new-project"]) {
    document.addEventListener(type, () => log.push(type));
  }
});

/** A project of the built-in session with 100 entries in business travel. */
function fullCategory(store) {
  const project = structuredClone(store.project);
  project.items[TRAVEL].status = "entered";
  project.items[TRAVEL].entries = Array.from({ length: 100 }, (_, k) => ({
    label: `trip ${k}`,
    amount: "1",
    unit: "t CO₂e",
    factor: "",
    source: "ticket",
    preset: "",
  }));
  return project;
}

describe("a failing change leaves everything as it was", () => {
  const brokenPacks = packsWith({ "gwp.CH4": -1 });
  const cases = [
    ["a year after 2100", { type: "setYear", year: 2101 }, ChangeFailure, "year"],
    ["a year as text", { type: "setYear", year: "2025" }, ChangeFailure, "year"],
    ["the 101st Scope 3 entry", { type: "addEntry", index: TRAVEL }, ChangeFailure, "entries"],
    ["packs that fail validation", { type: "replaceSession", packs: brokenPacks }, LibraryFailure],
    [
      "something that is no session",
      { type: "replaceSession", session: { ...session } },
      ChangeFailure,
      "session",
    ],
    [
      "a unit the activity lacks",
      { type: "editRow", index: GAS, field: "unit", value: "L" },
      ChangeFailure,
      "row",
    ],
    [
      "a supplier not offered",
      { type: "editRow", index: 26, field: "supplier", value: "x" },
      ChangeFailure,
    ],
    [
      "a Scope 3 row edited as a Scope 1/2 row",
      { type: "editRow", index: TRAVEL, field: "amount", value: "1" },
      ChangeFailure,
      "row",
    ],
    [
      "an entry that is not there",
      { type: "editEntry", index: TRAVEL, entry: 100, field: "amount", value: "1" },
      ChangeFailure,
      "entry",
    ],
    [
      "a scenario above 100",
      { type: "setScenario", group: "gas", value: 101 },
      ChangeFailure,
      "scenario",
    ],
    [
      "an organisation name over 160 characters",
      { type: "setOrganisation", field: "org", value: "x".repeat(161) },
      ChangeFailure,
      "organisation",
    ],
    [
      "a project of another shape",
      { type: "replaceProject", project: { year: 2025 } },
      ChangeFailure,
    ],
    ["an unknown change", { type: "renameEverything" }, ChangeFailure, "change"],
  ];
  for (const [name, change, failure, code] of cases) {
    test(name, () => {
      const store = recordingStore();
      store.apply({ type: "replaceProject", project: fullCategory(store) });
      log = [];
      const before = { session: store.session, project: store.project, current: store.current };
      const text = JSON.stringify(before.project);
      assert.throws(
        () => store.apply(change),
        (error) => {
          assert.ok(error instanceof failure, String(error));
          if (code) assert.equal(error.message, code);
          return true;
        },
      );
      assert.equal(store.session, before.session);
      assert.equal(store.project, before.project);
      assert.equal(store.current, before.current);
      assert.equal(JSON.stringify(store.project), text);
      assert.deepEqual(log, [], "nothing was drawn and no event fired");
    });
  }

  test("a kernel failure during the recalculation changes nothing either", () => {
    let fail = false;
    const flaky = {
      call: (request) => (fail ? assert.fail("kernel down") : kernel.call(request)),
      callJoined: (head, tail) =>
        fail ? assert.fail("kernel down") : kernel.callJoined(head, tail),
    };
    const store = createStore();
    store.start(createSession({ kernel: flaky, packs: session.packs }));
    const before = store.project;
    fail = true;
    assert.throws(() => store.apply({ type: "setYear", year: 2024 }), /kernel down/);
    assert.equal(store.project, before);
  });
});

test("a session replacement swaps packs, F, context and presets together", () => {
  const store = recordingStore();
  store.apply({ type: "editRow", index: GAS, field: "amount", value: "20000" });
  const old = store.session;
  const packs = packsWith({ "electric.supplier.dei": 300, "hfo.co2": 80 }, { year: 2024 });
  store.apply({ type: "replaceSession", packs, label: "Greek 2024 (edited)" });

  const next = store.session;
  assert.notEqual(next, old);
  assert.equal(next.packs[0].metadata.year, 2024);
  assert.equal(next.F.find((f) => f.id === "hfo").co2, 80);
  assert.equal(next.context.suppliers.find(([key]) => key === "dei")[2], 300);
  assert.notEqual(next.presets, old.presets);
  assert.deepEqual([next.label, next.builtIn], ["Greek 2024 (edited)", false]);
  assert.deepEqual(next.packs.slice(1), old.packs.slice(1));
  // a library switch opens a blank project in the new factor year
  assert.equal(store.project.year, 2024);
  assert.equal(store.project.items[GAS].amount, "");
  // the old session is whole and unchanged
  assert.equal(old.F.find((f) => f.id === "hfo").co2, 78.31);
  assert.equal(old.context.suppliers.find(([key]) => key === "dei")[2], 274.21);
  // the caller's packs are not the session's
  packs[0].factors[0].value = 1;
  assert.notEqual(next.packs[0].factors[0].value, 1);
  assert.ok(Object.isFrozen(next.packs[0].factors[0]));

  // a project opened with its own library comes in together with it
  const project = structuredClone(store.project);
  project.items[GAS] = { ...project.items[GAS], status: "entered", amount: "1000" };
  store.apply({ type: "replaceSession", session: old, project });
  assert.equal(store.session, old);
  assert.equal(store.project.items[GAS].amount, "1000");
  assert.equal(store.current.r.included, 1);
});

describe("notifications", () => {
  test("a change notifies each subscriber once, in the fixed order", () => {
    const store = recordingStore();
    store.apply({ type: "editRow", index: GAS, field: "amount", value: "1" });
    assert.deepEqual(log, RENDER_STEPS);
    log = [];
    store.apply({ type: "editRow", index: GAS, field: "status", value: "entered" });
    assert.deepEqual(log, [
      ...RENDER_STEPS.map((s) => `${s} (full)`),
      "carbon:organisation-changed",
    ]);
  });

  test("shared organisation fields are announced after the views, others are not", () => {
    const store = recordingStore();
    const cases = [
      [{ type: "setOrganisation", field: "org", value: "Acme" }, true],
      [{ type: "setYear", year: 2024 }, true],
      [{ type: "setOrganisation", field: "boundary", value: "HQ" }, false],
      [{ type: "setOrganisation", field: "revenue", value: "1500000" }, false],
      [{ type: "setScenario", group: "gas", value: 50 }, false],
    ];
    for (const [change, announced] of cases) {
      log = [];
      store.apply(change);
      const events = log.filter((entry) => entry.startsWith("carbon:"));
      assert.deepEqual(events, announced ? ["carbon:organisation-changed"] : [], change.type);
      assert.equal(log.at(-1), announced ? "carbon:organisation-changed" : "report");
    }
  });

  test("a new project redraws everything, then both events fire in order", () => {
    const store = recordingStore();
    store.apply({ type: "setOrganisation", field: "org", value: "Acme" });
    log = [];
    store.apply({ type: "newProject" });
    assert.equal(store.project.org, "");
    assert.deepEqual(log.slice(-2), ["carbon:organisation-changed", "carbon:new-project"]);
  });

  test("views see the new pair and its results, and cannot change the store while drawn", () => {
    const store = createStore();
    store.start(session);
    const seen = [];
    store.subscribe("results", (update) => {
      seen.push([update.project.items[GAS].amount, update.results.r.included]);
      assert.throws(() => store.apply({ type: "setYear", year: 2000 }), /while the page is drawn/);
    });
    store.apply({ type: "editRow", index: GAS, field: "status", value: "entered" });
    store.apply({ type: "editRow", index: GAS, field: "amount", value: "20000" });
    assert.deepEqual(seen, [
      ["", 0],
      ["20000", 1],
    ]);
    assert.equal(store.project.year, 2025);
  });
});

describe("project values", () => {
  test("are frozen, and a change shares what it did not touch", () => {
    const store = recordingStore();
    const before = store.project;
    store.apply({ type: "editRow", index: GAS, field: "amount", value: "5" });
    const after = store.project;
    assert.ok(Object.isFrozen(after) && Object.isFrozen(after.items[GAS]));
    assert.throws(() => {
      after.items[GAS].amount = "6";
    }, TypeError);
    assert.equal(before.items[GAS].amount, "");
    assert.equal(after.items[1], before.items[1]);
    assert.equal(after.scenario, before.scenario);
  });

  test("row edits follow the panel rules", () => {
    const store = recordingStore();
    const electric = store.session.F.findIndex((f) => f.id === "electric");
    store.apply({ type: "editRow", index: electric, field: "supplier", value: "dei" });
    assert.equal(store.project.items[electric].status, "entered");
    store.apply({ type: "setCategoryStatus", index: TRAVEL, status: "entered" });
    store.apply({ type: "addEntry", index: TRAVEL });
    store.apply({
      type: "editEntry",
      index: TRAVEL,
      entry: 1,
      field: "preset",
      value: "gr-carpetrol",
    });
    const trip = store.project.items[TRAVEL].entries[1];
    assert.deepEqual([trip.unit, trip.factor], ["L", "2.36223561392"]);
    store.apply({ type: "editEntry", index: TRAVEL, entry: 1, field: "amount", value: "100" });
    assert.equal(store.current.entries[TRAVEL][1], (100 * 2.36223561392) / 1000);
    store.apply({ type: "removeEntry", index: TRAVEL, entry: 0 });
    assert.equal(store.project.items[TRAVEL].entries.length, 1);
    assert.throws(() => store.apply({ type: "removeEntry", index: TRAVEL, entry: 0 }), /entries/);
  });
});

describe("sections", () => {
  /** An assessment-like section: a comparability confirmation bound to year, boundary and rows. */
  const assessment = {
    blank: () => ({ comparable: false, note: "" }),
    validate: (value) => {
      if (typeof value?.comparable !== "boolean") throw new ChangeFailure("assessment");
      return { comparable: value.comparable, note: String(value.note ?? "") };
    },
    confirmations: [
      {
        context: (p) => ({ year: p.year, boundary: p.boundary, items: p.items }),
        clear: (value) => ({ ...value, comparable: false }),
      },
    ],
  };

  test("a confirmation counts only while what it confirmed is unchanged", () => {
    const store = recordingStore();
    store.registerSection("assessment", assessment);
    assert.deepEqual(store.project.assessment, { comparable: false, note: "" });
    const confirm = () =>
      store.apply({ type: "setSection", name: "assessment", value: { comparable: true } });
    const cases = [
      [{ type: "setOrganisation", field: "revenue", value: "10" }, true],
      [{ type: "setScenario", group: "gas", value: 10 }, true],
      [{ type: "setOrganisation", field: "org", value: "Acme" }, true],
      [{ type: "editRow", index: GAS, field: "amount", value: "10" }, false],
      [{ type: "setOrganisation", field: "boundary", value: "HQ" }, false],
      [{ type: "setYear", year: 2024 }, false],
      [{ type: "setCategoryStatus", index: TRAVEL, status: "na" }, false],
    ];
    for (const [change, kept] of cases) {
      confirm();
      store.apply(change);
      assert.equal(store.project.assessment.comparable, kept, JSON.stringify(change));
    }
  });

  test("a whole project passes every section's validator or does not come in", () => {
    const store = recordingStore();
    store.registerSection("assessment", assessment);
    const project = structuredClone(store.project);
    project.assessment = { comparable: true, note: 7 };
    store.apply({ type: "replaceProject", project });
    assert.deepEqual(store.project.assessment, { comparable: true, note: "7" });
    const before = store.project;
    project.assessment = { comparable: "yes" };
    assert.throws(() => store.apply({ type: "replaceProject", project }), /assessment/);
    assert.equal(store.project, before);
    assert.throws(() => store.registerSection("items", assessment), /taken/);
    assert.throws(() => store.registerSection("assessment", assessment), /taken/);
  });
});
