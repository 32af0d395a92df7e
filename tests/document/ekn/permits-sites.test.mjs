import { test } from "node:test";
import assert from "node:assert/strict";

import { duplicatePermit, permitKey } from "../../../document/ekn/permit-key.js";
import { siteCheck } from "../../../document/ekn/site-check.js";
import { deepFreeze } from "./rules-fixtures.mjs";

test("permit keys fold case, blanks and compatibility forms", () => {
  /** @type {Array<[unknown, string]>} */
  const cases = [
    [" aepo  12/3 ", "AEPO 12/3"],
    ["ΑΕΠΟ\u00a0\u3000123", "ΑΕΠΟ 123"],
    ["ＡＥＰＯ-１２３", "AEPO-123"],
    [123, ""],
    [null, ""],
  ];
  for (const [input, key] of cases) assert.equal(permitKey(input), key, String(input));
});

test("a draft's permit is a duplicate only of another draft", () => {
  const first = { article: 19, permitId: "AEPO-123" };
  const drafts = deepFreeze([
    first,
    { article: 19, permitId: " aepo-１２３ " },
    { article: 19, permitId: "AEPO  9" },
    { article: 19, permitId: "" },
    { article: 19, permitId: "  " },
  ]);
  assert.deepEqual(
    drafts.map((draft) => duplicatePermit(draft, drafts)),
    [true, true, false, false, false],
  );
  assert.equal(duplicatePermit(first, [first]), false);
  assert.equal(duplicatePermit({ permitId: "aepo 9" }, drafts), true, "a draft outside the list");
});

test("installation checks, row by row", () => {
  const directory = deepFreeze([
    { id: "site-1", name: "Plant", address: "Industrial area", country: "GR" },
    { id: "site-2", name: " ", address: "Port", country: "GR" },
    { id: "site-3", name: "Depot", address: "", country: "GR" },
    { id: "site-4", name: "Office", address: "Sofia", country: "outside-GR" },
  ]);
  /** @type {Array<[string, object, unknown, string | null]>} */
  const cases = [
    [
      "no directory, an installation named",
      { siteId: "site-1", country: "GR" },
      [],
      "unknown-installation",
    ],
    ["no directory, none named", { siteId: "", country: "GR" }, [], null],
    ["none chosen", { siteId: "", country: "GR" }, directory, "installation-required"],
    [
      "not in the directory",
      { siteId: "site-9", country: "GR" },
      directory,
      "installation-required",
    ],
    ["blank name", { siteId: "site-2", country: "GR" }, directory, "installation-details-required"],
    [
      "blank address",
      { siteId: "site-3", country: "GR" },
      directory,
      "installation-details-required",
    ],
    [
      "another country",
      { siteId: "site-4", country: "GR" },
      directory,
      "installation-country-mismatch",
    ],
    ["matching", { siteId: "site-1", country: "GR" }, directory, null],
    ["matching abroad", { siteId: "site-4", country: "outside-GR" }, directory, null],
  ];
  for (const [name, source, sites, expected] of cases) {
    assert.equal(siteCheck(deepFreeze(source), sites), expected, name);
  }
});
