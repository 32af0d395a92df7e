// The article rules, transfers and uncertainty indicators are pure: they import only other
// document modules and touch no page or Node facility, so they run the same in the page and here.
import { test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";

import { repoRoot } from "../../support/paths.mjs";

const MODULES = [
  "adjustments",
  "article-summary",
  "article19-progress",
  "article19-rules",
  "article19-unit",
  "article20-progress",
  "category-coverage",
  "exact-decimal",
  "issue-code",
  "linked-budget",
  "overlap-key",
  "permit-key",
  "progress-arithmetic",
  "ruleset",
  "site-check",
  "source-membership",
  "transfer-candidate",
  "transfer-state",
  "uncertainty-assessment",
  "uncertainty-indicators",
  "unit-labels",
];

test("rule modules import only relative modules and use no page or Node globals", () => {
  for (const name of MODULES) {
    const source = fs.readFileSync(path.join(repoRoot, "document/ekn", `${name}.js`), "utf8");
    for (const [, specifier] of source.matchAll(/\bfrom\s+"([^"]+)"/g)) {
      assert.match(specifier, /^\.\.?\//, `${name}: ${specifier}`);
    }
    assert.doesNotMatch(source, /\b(document|window|globalThis|process|require)\s*[.(]/, name);
  }
});
