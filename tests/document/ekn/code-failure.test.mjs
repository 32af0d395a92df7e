import { test } from "node:test";
import assert from "node:assert/strict";
import { CodeFailure, fail, isCodeFailure } from "../../../document/ekn/code-failure.js";

test("a code failure is a range error carrying only its code", () => {
  assert.throws(
    () => fail("invalid-year"),
    (error) =>
      error instanceof RangeError &&
      isCodeFailure(error) &&
      error.message === "invalid-year" &&
      error.code === "invalid-year",
  );
  assert.equal(isCodeFailure(new RangeError("invalid-year")), false);
  assert.equal(new CodeFailure("x").name, "CodeFailure");
});
