import assert from "node:assert/strict";
import { test } from "node:test";

import {
  ACTIVITY_DEFINITIONS,
  OLD_BASE_COUNT,
} from "../../../document/estimator/activity-definitions.js";
import {
  BASE_COUNT,
  CATEGORIES,
  S3_UNITS,
  buildActivityTable,
} from "../../../document/estimator/activity-table.js";
import { DEFAULT_LIBRARY_PACKS } from "../../../document/libraries/default-library-packs.js";
import { adaptLibraries } from "../../../document/libraries/library-adapter.js";

const adapted = () => adaptLibraries(structuredClone(DEFAULT_LIBRARY_PACKS), ACTIVITY_DEFINITIONS);

test("the definitions keep their fixed order and carry no factors", () => {
  assert.equal(ACTIVITY_DEFINITIONS.length, BASE_COUNT);
  assert.equal(ACTIVITY_DEFINITIONS[8].id, "electric");
  assert.deepEqual(
    ACTIVITY_DEFINITIONS.slice(0, OLD_BASE_COUNT).map((d) => d.id),
    [
      "gas",
      "oil",
      "lpg",
      "carpetrol",
      "cardiesel",
      "vanpetrol",
      "vandiesel",
      "vehiclelpg",
      "electric",
    ],
  );
  assert.deepEqual(
    ACTIVITY_DEFINITIONS.slice(-3).map((d) => [d.id, d.custom]),
    [
      ["heat", "energy"],
      ["steam", "energy"],
      ["cooling", "energy"],
    ],
  );
  for (const definition of ACTIVITY_DEFINITIONS) {
    for (const key of ["co2", "ch4", "n2o", "ncv", "density", "gwp"]) {
      assert.ok(!(key in definition), `${definition.id}.${key}`);
    }
  }
  assert.ok(Object.isFrozen(ACTIVITY_DEFINITIONS[1].units));
});

test("the table appends t exactly to the fuels with an NCV measured in kg", () => {
  const table = buildActivityTable(adapted());
  const before = new Map(ACTIVITY_DEFINITIONS.map((d) => [d.id, d.units]));
  const appended = table
    .slice(0, BASE_COUNT)
    .filter((f) => f.units.length !== before.get(f.id)?.length)
    .map((f) => f.id);
  assert.deepEqual(appended, [
    "oil",
    "lpg",
    "carpetrol",
    "cardiesel",
    "vanpetrol",
    "vandiesel",
    "vehiclelpg",
  ]);
  assert.deepEqual(table[1].units, ["L", "kg", "t"]);
  assert.deepEqual(table[0].units, ["kWh GCV", "kWh NCV", "MWh GCV", "MWh NCV"]);
  assert.deepEqual(table[19].units, ["kg", "t"], "SF6 has no NCV and keeps its units");
});

test("the Scope 3 categories follow the Scope 1/2 activities", () => {
  const table = buildActivityTable(adapted());
  assert.equal(table.length, BASE_COUNT + 15);
  assert.equal(CATEGORIES.length, 15);
  assert.deepEqual(table[BASE_COUNT], {
    id: "s3-1",
    scope: 3,
    category: 1,
    en: "1. Purchased goods and services",
    el: "1. Αγορές αγαθών και υπηρεσιών",
    units: [...S3_UNITS],
    ref: "GHG Protocol Scope 3 category 1",
  });
  const last = table[BASE_COUNT + 14];
  assert.deepEqual([last.id, last.en, last.el], ["s3-15", "15. Investments", "15. Επενδύσεις"]);
  assert.equal(S3_UNITS.length, 16);
  assert.equal(S3_UNITS[0], "t CO\u2082e");
  assert.equal(S3_UNITS[13], "m\u00b3");
});

test("every activity owns its units list", () => {
  const calculation = adapted();
  const table = buildActivityTable(calculation);
  table[0].units.push("x");
  table[BASE_COUNT].units.push("x");
  assert.equal(calculation.greece.activities[0].units.length, 4);
  assert.equal(table[BASE_COUNT + 1].units.length, S3_UNITS.length);
  assert.equal(buildActivityTable(calculation)[BASE_COUNT].units.length, S3_UNITS.length);
});
