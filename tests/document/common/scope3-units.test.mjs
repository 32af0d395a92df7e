// The document's one list of Scope 3 units against the kernel's: the list in the kernel's source,
// and what the built module accepts.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { test } from "node:test";
import { buildOutput, repoRoot } from "../../support/paths.mjs";
import { createKernel } from "../../../document/estimator/kernel-client.js";
import {
  SCOPE3_ACTIVITY_UNITS,
  SCOPE3_DIRECT_UNITS,
  SCOPE3_UNITS,
} from "../../../document/common/scope3-units.js";
import { S3_UNITS } from "../../../document/estimator/activity-table.js";
import { SCOPE3_ACTIVITY_UNITS as PACK_UNITS } from "../../../document/libraries/library-pack.js";

test("the kernel's source lists the same units in the same order", () => {
  const source = fs.readFileSync(path.join(repoRoot, "kernel/src/scope3.cpp"), "utf8");
  const list = /kScope3Units = \{([^}]*)\}/.exec(source);
  assert.ok(list, "the unit list is no longer where this test reads it");
  const units = [...list[1].matchAll(/"([^"]*)"/g)].map((m) => m[1]);
  assert.deepEqual(units, SCOPE3_UNITS);
});

test("the built kernel values an entry in every unit and in no other", async () => {
  const { instance } = await WebAssembly.instantiate(
    fs.readFileSync(buildOutput("kernel.wasm")),
    {},
  );
  const kernel = createKernel(instance);
  const value = (unit) =>
    kernel.call({ op: "entry", row: { amount: "1000", unit, factor: "2", source: "s" } });
  for (const unit of SCOPE3_UNITS) {
    assert.equal(
      value(unit),
      SCOPE3_DIRECT_UNITS.includes(unit) ? (unit === "t CO₂e" ? 1000 : 1) : 2,
      unit,
    );
  }
  for (const unit of ["tCO2e", "kwh", "m3", "MJ", "EUR ", ""])
    assert.equal(value(unit), null, unit);
});

test("the panels and the library packs use this one list", () => {
  assert.equal(S3_UNITS, SCOPE3_UNITS);
  assert.equal(PACK_UNITS, SCOPE3_ACTIVITY_UNITS);
  assert.deepEqual([...SCOPE3_DIRECT_UNITS, ...SCOPE3_ACTIVITY_UNITS], SCOPE3_UNITS);
});
