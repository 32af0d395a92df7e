// The full re-render runs its steps in the fixed order whatever order the panels registered in,
// and announces the organisation fields only after the last step.
/* global document -- a stand-in set on globalThis below */
import assert from "node:assert/strict";
import { test } from "node:test";
import { RENDER_STEPS, registerRenderStep, render } from "../../document/frame/render.js";

test("steps run in the fixed order, absent ones are skipped, the event comes last", () => {
  /** @type {string[]} */
  const calls = [];
  globalThis.document = /** @type {any} */ (new EventTarget());
  document.addEventListener("carbon:organisation-changed", () => calls.push("event"));

  const registered = ["results", "licenceSection", "interfaceLabels", "activityRows", "vsPanel"];
  for (const name of registered) registerRenderStep(name, () => calls.push(name));
  render();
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
  ]);
  assert.throws(() => RENDER_STEPS.push("extra"), TypeError);
});

test("a step has one owner and only known steps exist", () => {
  const cases = [
    { name: "libraryPanel", draw: () => {}, message: /already registered/ },
    { name: "dashboard", draw: () => {}, message: /Unknown render step/ },
    { name: "scope3Panel", draw: "not a function", message: /needs a function/ },
  ];
  registerRenderStep("libraryPanel", () => {});
  for (const { name, draw, message } of cases) {
    assert.throws(() => registerRenderStep(name, /** @type {any} */ (draw)), message);
  }
});

test("a failing step stops the render before the event", () => {
  let announced = false;
  document.addEventListener("carbon:organisation-changed", () => {
    announced = true;
  });
  registerRenderStep("scope3Panel", () => {
    throw new Error("panel failed");
  });
  assert.throws(() => render(), /panel failed/);
  assert.equal(announced, false);
});
