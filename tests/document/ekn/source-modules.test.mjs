import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync, readdirSync } from "node:fs";
import path from "node:path";

import { repoRoot } from "../../support/paths.mjs";

// The source calculation and the annual packs are pure modules: they reach nothing but each
// other, so the same files run in Node and, bundled, in the embedded document.
const MODULES = [
  ...readdirSync(path.join(repoRoot, "document/ekn"))
    .filter((name) => /^(source-.*|categories|code-failure)\.js$/.test(name))
    .map((name) => `document/ekn/${name}`),
  ...readdirSync(path.join(repoRoot, "document/libraries"))
    .filter((name) => /^historical-.*\.js$/.test(name))
    .map((name) => `document/libraries/${name}`),
  ...readdirSync(path.join(repoRoot, "document/common"))
    .filter((name) => name.endsWith(".js"))
    .map((name) => `document/common/${name}`),
];

test("the pure modules import only each other", () => {
  assert.ok(MODULES.length >= 20);
  const known = new Set(MODULES);
  for (const file of MODULES) {
    const code = readFileSync(path.join(repoRoot, file), "utf8");
    for (const [, specifier] of code.matchAll(/\bfrom\s+"([^"]+)"/g)) {
      const target = path.posix.join(path.posix.dirname(file), specifier);
      assert.ok(known.has(target), `${file} imports ${specifier}`);
    }
    assert.doesNotMatch(
      code,
      /\b(window|document|globalThis|localStorage|navigator)\.[a-zA-Z]|\bfetch\(/,
      file,
    );
  }
});

test("every pure module loads in Node", async () => {
  for (const file of MODULES) await import(path.join(repoRoot, file));
});
