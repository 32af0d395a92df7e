// Deep freezing reaches every level, shared and cyclic parts included, and what the session and
// the store hand out is frozen all the way down.
import assert from "node:assert/strict";
import { test } from "node:test";
import { deepFreeze } from "../../../document/common/deep-freeze.js";
import { session } from "../estimator/estimator-fixture.mjs";
import { createStore } from "../../../document/estimator/store.js";

/** Every object reachable from a value that is not frozen. */
function unfrozen(value) {
  const seen = new Set();
  const found = [];
  const walk = (v, path) => {
    if (typeof v !== "object" || v === null || seen.has(v)) return;
    seen.add(v);
    if (!Object.isFrozen(v)) found.push(path);
    for (const [key, child] of Object.entries(v)) walk(child, `${path}.${key}`);
  };
  walk(value, "$");
  return found;
}

test("every level, shared and cyclic parts included", () => {
  const shared = { list: [1, { deep: [] }] };
  const value = { a: shared, b: [shared, { c: new Map() }] };
  value.self = value;
  assert.equal(deepFreeze(value), value);
  assert.deepEqual(unfrozen(value), []);
  assert.throws(() => {
    "use strict";
    shared.list[1].deep.push(1);
  }, TypeError);
  assert.equal(deepFreeze(null), null);
  assert.equal(deepFreeze("text"), "text");
});

test("the session, the project and the results are frozen all the way down", () => {
  const store = createStore();
  store.start(session);
  store.apply({ type: "setCategoryStatus", index: 32, status: "entered" });
  store.apply({ type: "editEntry", index: 32, entry: 0, field: "amount", value: "3" });
  assert.deepEqual(unfrozen(session), []);
  assert.deepEqual(unfrozen(store.project), []);
  assert.deepEqual(unfrozen(store.current), []);
});
