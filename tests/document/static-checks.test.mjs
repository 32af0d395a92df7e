// The document's JSDoc types under the type checker, and every script of the repository under
// the linter. Each check is also run once on a seeded fault, so a configuration that quietly
// checks nothing fails here instead of passing.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { test } from "node:test";
import { repoRoot } from "../support/paths.mjs";

/**
 * @param {string} tool a binary of node_modules/.bin
 * @param {string[]} args
 * @param {string} [input] standard input
 */
function run(tool, args, input) {
  const result = spawnSync(path.join(repoRoot, "node_modules", ".bin", tool), args, {
    cwd: repoRoot,
    encoding: "utf8",
    input,
    maxBuffer: 64 * 1024 * 1024,
  });
  if (result.error) throw result.error;
  return { status: result.status, output: `${result.stdout}${result.stderr}` };
}

/** @param {string} folder */
function scripts(folder) {
  return readdirSync(path.join(repoRoot, folder), { recursive: true, encoding: "utf8" })
    .filter((name) => name.endsWith(".js"))
    .map((name) => path.join(folder, name));
}

test("the document type-checks under strict checkJs", () => {
  const { status, output } = run("tsc", ["-p", "tsconfig.json"]);
  assert.equal(status, 0, `tsc found type errors:\n${output}`);

  const listed = run("tsc", ["-p", "tsconfig.json", "--listFilesOnly"]);
  assert.equal(listed.status, 0, listed.output);
  const checked = new Set(listed.output.split("\n").map((line) => path.resolve(line.trim())));
  const missing = scripts("document").filter((file) => !checked.has(path.resolve(repoRoot, file)));
  assert.deepEqual(missing, [], "document modules the type check does not cover");
});

test("the type check catches a wrong property name and an untyped parameter", () => {
  const dir = mkdtempSync(path.join(tmpdir(), "tallyfern-tsc-"));
  try {
    writeFileSync(
      path.join(dir, "tsconfig.json"),
      JSON.stringify({ extends: path.join(repoRoot, "tsconfig.json"), include: ["probe.js"] }),
    );
    writeFileSync(
      path.join(dir, "probe.js"),
      "/** @param {{ amount: number }} row */\nexport const a = (row) => row.amuont;\n" +
        "export const b = (x) => x;\n",
    );
    const { status, output } = run("tsc", ["-p", path.join(dir, "tsconfig.json")]);
    assert.notEqual(status, 0, output);
    assert.match(output, /probe\.js\(2,\d+\): error TS2551/);
    assert.match(output, /probe\.js\(3,\d+\): error TS7006/);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});

test("the repository's scripts pass the linter", () => {
  const { status, output } = run("eslint", ["--max-warnings", "0", "."]);
  assert.equal(status, 0, `eslint found problems:\n${output}`);
});

test("the linter applies each folder's globals and flags unused variables", () => {
  const cases = [
    // document modules run in the page: no Node globals there
    { file: "document/probe.js", code: "export const a = process.env;\n", rule: "no-undef" },
    { file: "document/probe.js", code: "export const a = document.title;\n", rule: null },
    // Node tests do not see the page's globals
    { file: "tests/document/probe.test.mjs", code: "export const a = window;\n", rule: "no-undef" },
    { file: "tools/probe.mjs", code: "export const a = process.env;\n", rule: null },
    { file: "bench/probe.mjs", code: "export const a = [process, document];\n", rule: null },
    {
      file: "document/probe.js",
      code: "export function f(list) {\n  const total = 0;\n  return list;\n}\n",
      rule: "no-unused-vars",
    },
  ];
  for (const { file, code, rule } of cases) {
    const { status, output } = run("eslint", ["--stdin", "--stdin-filename", file], code);
    if (rule === null) assert.equal(status, 0, `${file}: ${output}`);
    else assert.match(output, new RegExp(`error .* ${rule}$`, "m"), `${file}: ${output}`);
  }
});
