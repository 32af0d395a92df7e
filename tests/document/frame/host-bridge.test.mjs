// Host presence follows the page global at each use; calls go through it as a method.
import assert from "node:assert/strict";
import { test } from "node:test";
import { hostPresent, invokeHost } from "../../../document/frame/host-bridge.js";

test("the host is present exactly while core.invoke is a function, tested afresh", async () => {
  const scope = {};
  assert.equal(hostPresent(scope), false);
  scope.__TALLYFERN__ = { core: {} };
  assert.equal(hostPresent(scope), false);
  scope.__TALLYFERN__.core.invoke = "not a function";
  assert.equal(hostPresent(scope), false);
  const calls = [];
  scope.__TALLYFERN__.core.invoke = async (name, args) => calls.push([name, args]);
  assert.equal(hostPresent(scope), true);
  await invokeHost("open_release_notes", { greek: true }, scope);
  assert.deepEqual(calls, [["open_release_notes", { greek: true }]]);
  delete scope.__TALLYFERN__;
  assert.equal(hostPresent(scope), false);
  await assert.rejects(invokeHost("open_release_page", {}, scope));
});

test("host errors reach the caller as the rejected text", async () => {
  const scope = {
    __TALLYFERN__: { core: { invoke: () => Promise.reject("Cannot open website") } },
  };
  await assert.rejects(
    invokeHost("open_author_site", {}, scope),
    (e) => e === "Cannot open website",
  );
});
