import { test } from "node:test";
import assert from "node:assert/strict";
import { exampleProject, freshProject, row } from "./estimator-fixture.mjs";
import { context, kernel, useKernel, F } from "../../../document/estimator/session.js";
import { evaluate } from "../../../document/estimator/calculation.js";
import { evaluateInventory } from "../../../document/estimator/evaluation.js";

/** Runs `body` with a kernel that records requests and answers through `answer`. */
function withKernel(answer, body) {
  const real = kernel;
  const requests = [];
  useKernel({
    call(request) {
      requests.push(request);
      return answer(request, real);
    },
  });
  try {
    body(requests);
  } finally {
    useKernel(real);
  }
}

test("an undocumented heating-oil density is refused without asking the kernel", () => {
  freshProject();
  const oil = F.find((f) => f.id === "oil");
  const r = {
    ...row("oil"),
    status: "entered",
    amount: "10",
    unit: "L",
    density: " 0.85 ",
    source: " ",
  };
  withKernel(
    () => assert.fail("kernel called"),
    () => assert.deepEqual(evaluate(oil, r), { status: "missingDensity" }),
  );
  // in kg, or with a source, the row goes to the kernel
  withKernel(
    (request, real) => real.call(request),
    (requests) => {
      assert.equal(evaluate(oil, { ...r, unit: "kg" }).status, "included");
      assert.equal(evaluate(oil, { ...r, source: "Delivery note" }).status, "included");
      assert.equal(requests.length, 2);
    },
  );
});

test("one recalculation asks the kernel once per row and never swallows its errors", () => {
  freshProject();
  withKernel(
    (request, real) => real.call(request),
    (requests) => {
      evaluateInventory();
      assert.equal(requests.filter((q) => q.op === "calc").length, 27);
      assert.equal(requests.filter((q) => q.op === "category").length, 15);
      const calc = requests[0];
      assert.deepEqual(Object.keys(calc.context), [
        "ch4Gwp",
        "n2oGwp",
        "gasRatio",
        "oilDensity",
        "gridCo2",
        "suppliers",
      ]);
      assert.equal(calc.context.suppliers.length, 25);
    },
  );
  // a broken factor context is a wire error of the real kernel for every entered row: it ends
  // the evaluation
  exampleProject();
  const gasRatio = context.gasRatio;
  context.gasRatio = -1;
  try {
    assert.throws(() => evaluateInventory(), /^Error: Invalid factor context$/);
  } finally {
    context.gasRatio = gasRatio;
  }
  assert.equal(evaluateInventory().a.filter((x) => x.status === "included").length, 4);
});
