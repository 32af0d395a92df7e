// The full re-render runs the views in the fixed order whatever order they subscribed in, and
// announces the organisation fields only after the last view.
/* global document -- a stand-in set on globalThis below */
import assert from "node:assert/strict";
import { test } from "node:test";
import { session } from "./estimator/estimator-fixture.mjs";
import { RENDER_STEPS } from "../../document/frame/render.js";
import { createStore } from "../../document/estimator/store.js";

/** A started store of the built-in session. */
function started() {
  const store = createStore();
  store.start(session);
  return store;
}

test("steps run in the fixed order, absent ones are skipped, the event comes last", () => {
  /** @type {string[]} */
  const calls = [];
  globalThis.document = /** @type {any} */ (new EventTarget());
  document.addEventListener("carbon:organisation-changed", () => calls.push("event"));

  const store = started();
  const registered = ["results", "licenceSection", "interfaceLabels", "activityRows", "vsPanel"];
  for (const name of registered) store.subscribe(name, () => calls.push(name));
  store.render();
  assert.deepEqual(calls, [
    "interfaceLabels",
    "licenceSection",
    "activityRows",
    "vsPanel",
    "results",
    "event",
  ]);
  assert.deepEqual(RENDER_STEPS, [
    "interfaceLabels",
    "methodology",
    "libraryPanel",
    "vsMethodText",
    "licenceSection",
    "organisationFields",
    "scenarioControls",
    "activityRows",
    "scope3Panel",
    "assessmentPanel",
    "vsPanel",
    "results",
    "report",
  ]);
  assert.throws(() => RENDER_STEPS.push("extra"), TypeError);
});

test("a step has one owner and only known steps exist", () => {
  const store = started();
  const cases = [
    { name: "libraryPanel", draw: () => {}, message: /already registered/ },
    { name: "dashboard", draw: () => {}, message: /Unknown render step/ },
    { name: "scope3Panel", draw: "not a function", message: /needs a function/ },
  ];
  store.subscribe("libraryPanel", () => {});
  for (const { name, draw, message } of cases) {
    assert.throws(() => store.subscribe(name, /** @type {any} */ (draw)), message);
  }
});

test("a failing step stops the render before the event", () => {
  let announced = false;
  document.addEventListener("carbon:organisation-changed", () => {
    announced = true;
  });
  const store = started();
  store.subscribe("scope3Panel", () => {
    throw new Error("panel failed");
  });
  assert.throws(() => store.render(), /panel failed/);
  assert.equal(announced, false);
});
