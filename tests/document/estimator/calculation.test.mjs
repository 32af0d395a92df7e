import { test } from "node:test";
import assert from "node:assert/strict";
import { exampleProject, F, freshProject, kernel, row, session } from "./estimator-fixture.mjs";
import { createSession } from "../../../document/estimator/session.js";
import { evaluate } from "../../../document/estimator/calculation.js";
import { evaluateInventory } from "../../../document/estimator/evaluation.js";
import { DEFAULT_LIBRARY_PACKS } from "../../../document/libraries/default-library-packs.js";

/**
 * Runs `body` with a session of the built-in libraries whose kernel records every request (as
 * the parsed object) and answers through `answer`.
 */
function withKernel(answer, body) {
  const requests = [];
  const recorder = {
    call(request) {
      requests.push(request);
      return answer(request, kernel);
    },
    callJoined(head, tail) {
      return recorder.call(JSON.parse(new TextDecoder().decode(head) + tail));
    },
  };
  body(requests, createSession({ kernel: recorder, packs: DEFAULT_LIBRARY_PACKS }));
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
    (_, recording) => assert.deepEqual(evaluate(recording, oil, r), { status: "missingDensity" }),
  );
  // in kg, or with a source, the row goes to the kernel
  withKernel(
    (request, real) => real.call(request),
    (requests, recording) => {
      const own = recording.F.find((f) => f.id === "oil");
      assert.equal(evaluate(recording, own, { ...r, unit: "kg" }).status, "included");
      assert.equal(evaluate(recording, own, { ...r, source: "Delivery note" }).status, "included");
      assert.equal(requests.length, 2);
    },
  );
});

test("one recalculation asks the kernel once per row and never swallows its errors", () => {
  const project = freshProject();
  withKernel(
    (request, real) => real.call(request),
    (requests, recording) => {
      evaluateInventory(recording, project);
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
  const example = exampleProject();
  const broken = { ...session, context: { ...session.context, gasRatio: -1 } };
  assert.throws(() => evaluateInventory(broken, example), /^Error: Invalid factor context$/);
  assert.equal(
    evaluateInventory(session, example).a.filter((x) => x.status === "included").length,
    4,
  );
});
