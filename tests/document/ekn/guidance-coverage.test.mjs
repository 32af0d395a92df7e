// Every code that a climate-law module or an annual pack check can raise must reach the user as
// specific guidance. The source files are discovered, not listed, so new modules are checked too.
import { test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";

import { repoRoot } from "../../support/paths.mjs";
import { EKN_GUIDANCE } from "../../../document/ekn/guidance-table.js";
import { eknGuidance } from "../../../document/ekn/guidance.js";

const english = (/** @type {string} */ en) => en;
const GENERAL = eknGuidance("", english);

// Codes whose user text comes from elsewhere or is deliberately the general message: the Excel
// export step explains the first three itself, and a refused saved workspace shows the general
// message for its loading codes.
const EXPLAINED_ELSEWHERE = new Set([
  "incomplete-inventory",
  "meter-quantity-mismatch",
  "excel-positive-baseline",
  "organisation-conflict",
  "legacy-owner-conflict",
  "combined-identity-mismatch",
  "factor-snapshot-mismatch",
  "export-inputs",
  "export-input-record",
  "export-input-value",
  "special-data",
  "special-field",
  "special-method",
  "gas-list",
  "gas-field",
  "gas-group",
  "version",
  "schema",
  "field",
  "adjustments",
  "adjustment field",
  "adjustment kind or ID",
  "progress field",
  "missing progress fields",
  "uncertainty",
  "uncertainty field",
  "uncertainty record",
  "missing uncertainty records",
  "row",
  "row field",
  "invalid special link",
  "invalid link",
  "invalid allocation",
  "duplicate or invalid link",
  "coverage",
  "boundary schema",
  "installation",
  "identity",
  "identity year",
]);

// Run-time codes of landfill composition types: the general message by design.
const GENERAL_PREFIXES = ["missing-composition-", "invalid-doc-"];

// Run-time codes whose every possible ending is a key of the table.
/** @type {Record<string, string[]>} */
const TABLE_FAMILIES = {
  "linked-activity-": ["unavailable", "allocation-invalid", "stale"],
  "linked-budget-": ["overallocated", "stale", "unavailable"],
  "article19-applicability-": ["review", "exempt", "out-of-scope"],
};

/** @returns {string[]} repository-relative paths of the scanned sources */
function sourceFiles() {
  const ekn = path.join(repoRoot, "document/ekn");
  const libraries = path.join(repoRoot, "document/libraries");
  const found = fs
    .readdirSync(ekn, { recursive: true, withFileTypes: true })
    .filter((entry) => entry.isFile() && entry.name.endsWith(".js"))
    .map((entry) => path.join(entry.parentPath ?? entry.path, entry.name));
  for (const name of fs.readdirSync(libraries)) {
    if (/^historical-.*\.js$/.test(name)) found.push(path.join(libraries, name));
  }
  return found
    .map((file) => path.relative(repoRoot, file))
    .filter((file) => !/\/(code-failure|guidance[^/]*)\.js$/.test(file))
    .sort();
}

/**
 * The source with its comments blanked out (newlines kept, so line numbers still hold), so that
 * examples in comments are not read as raised codes. Strings, template literals and regular
 * expression literals are skipped whole.
 * @param {string} text
 */
function withoutComments(text) {
  const out = text.split("");
  const blank = (/** @type {number} */ from, /** @type {number} */ to) => {
    for (let at = from; at < to; at += 1) if (out[at] !== "\n") out[at] = " ";
  };
  let previous = "";
  for (let at = 0; at < text.length; at += 1) {
    const char = text[at];
    if (char === "/" && text[at + 1] === "/") {
      const end = text.indexOf("\n", at);
      blank(at, end < 0 ? text.length : end);
      at = end < 0 ? text.length : end;
    } else if (char === "/" && text[at + 1] === "*") {
      const end = text.indexOf("*/", at + 2);
      blank(at, end < 0 ? text.length : end + 2);
      at = end < 0 ? text.length : end + 1;
    } else if (char === '"' || char === "'" || char === "`") {
      at += 1;
      while (at < text.length && text[at] !== char) at += text[at] === "\\" ? 2 : 1;
      previous = char;
    } else if (char === "/" && (previous === "" || "(,=:[!&|?{};+-*%<>~^".includes(previous))) {
      let inClass = false;
      for (at += 1; at < text.length && text[at] !== "\n"; at += 1) {
        if (text[at] === "\\") at += 1;
        else if (text[at] === "[") inClass = true;
        else if (text[at] === "]") inClass = false;
        else if (text[at] === "/" && !inClass) break;
      }
      previous = "/";
    } else if (!/\s/.test(char)) {
      previous = char;
    }
  }
  return out.join("");
}

/**
 * The text between the parenthesis at `open` and its partner, skipping string contents.
 * @param {string} text
 * @param {number} open
 */
function argumentText(text, open) {
  let depth = 0;
  for (let at = open; at < text.length; at += 1) {
    const char = text[at];
    if (char === '"' || char === "'" || char === "`") {
      at += 1;
      while (at < text.length && text[at] !== char) at += text[at] === "\\" ? 2 : 1;
    } else if (char === "(") {
      depth += 1;
    } else if (char === ")" && --depth === 0) {
      return text.slice(open + 1, at);
    }
  }
  return text.slice(open + 1);
}

/**
 * Codes raised through `fail(...)` or `new CodeFailure(...)`, or returned through
 * `issueCode(...)`: exact literals, and the literal
 * start of template strings; calls whose argument holds no literal are listed apart.
 * @param {string} source source text
 * @param {string} file its name, for the report
 */
function raisedCodes(source, file) {
  const text = withoutComments(source);
  /** @type {Array<{ where: string, code: string, dynamic: boolean }>} */
  const codes = [];
  /** @type {string[]} */
  const opaque = [];
  const call = /(?<![\w.$]|function\s)(?:fail|issueCode|new\s+CodeFailure)\s*\(/g;
  for (const match of text.matchAll(call)) {
    const where = `${file}:${text.slice(0, match.index).split("\n").length}`;
    const args = argumentText(text, match.index + match[0].length - 1);
    const literals = [
      ...args.matchAll(/"((?:[^"\\]|\\.)*)"|'((?:[^'\\]|\\.)*)'|`((?:[^`\\]|\\.)*)`/g),
    ];
    if (literals.length === 0) opaque.push(`${where}: ${args.trim()}`);
    for (const [, double, single, template] of literals) {
      if (template !== undefined) {
        const cut = template.indexOf("${");
        codes.push({ where, code: cut < 0 ? template : template.slice(0, cut), dynamic: cut >= 0 });
      } else {
        codes.push({ where, code: double ?? single, dynamic: false });
      }
    }
  }
  return { codes, opaque };
}

/** @param {string} code */
const hasGuidance = (code) => eknGuidance(code, english) !== GENERAL;

/** @param {{ code: string, dynamic: boolean }} raised */
function covered({ code, dynamic }) {
  if (!dynamic) return hasGuidance(code) || EXPLAINED_ELSEWHERE.has(code);
  if (GENERAL_PREFIXES.includes(code)) return true;
  if (Object.hasOwn(TABLE_FAMILIES, code)) {
    return TABLE_FAMILIES[code].every((ending) => Object.hasOwn(EKN_GUIDANCE, code + ending));
  }
  // A prefix is covered when a pattern matches it whatever follows: probe with a category and
  // with a cell reference.
  return ["1.1", "2!H15"].some((ending) => hasGuidance(code + ending));
}

test("every code raised by the climate-law modules and the annual packs has guidance", (t) => {
  const files = sourceFiles();
  assert.ok(files.length > 0, "no source files found");
  const missing = [];
  const opaqueCalls = [];
  let count = 0;
  for (const file of files) {
    const { codes, opaque } = raisedCodes(fs.readFileSync(path.join(repoRoot, file), "utf8"), file);
    opaqueCalls.push(...opaque);
    count += codes.length;
    for (const raised of codes) {
      if (!covered(raised))
        missing.push(`${raised.where}: ${raised.code}${raised.dynamic ? "…" : ""}`);
    }
  }
  t.diagnostic(`${files.length} files, ${count} raised codes`);
  for (const call of opaqueCalls) t.diagnostic(`code not a literal, unchecked: ${call}`);
  assert.deepEqual(missing, []);
});

test("the scanner reads literal, template and conditional codes", () => {
  const sample = [
    'if (a) fail("quantity-invalid");',
    "if (b) throw new CodeFailure('missing-permit');",
    'issues.push({ code: issueCode("boundary-review") });',
    "fail(`template-capacity-${sheet}:${row}`);",
    'fail(c ? "draft-changed" : "no-such-code");',
    "export function fail(code) {}",
    "object.fail(`not-raised`);",
    "fail(code);",
    '// an example: fail("commented-out")',
    '/* fail("also-commented") */ const pattern = /["\'(]/;',
    'fail("after-a-regex");',
  ].join("\n");
  const { codes, opaque } = raisedCodes(sample, "sample.js");
  assert.deepEqual(
    codes.map(({ code, dynamic }) => [code, dynamic]),
    [
      ["quantity-invalid", false],
      ["missing-permit", false],
      ["boundary-review", false],
      ["template-capacity-", true],
      ["draft-changed", false],
      ["no-such-code", false],
      ["after-a-regex", false],
    ],
  );
  assert.deepEqual(opaque, ["sample.js:8: code"]);
  assert.deepEqual(
    codes.map((raised) => covered(raised)),
    [true, true, true, true, true, false, false],
  );
  assert.equal(covered({ code: "invalid-", dynamic: true }), false);
  assert.equal(covered({ code: "linked-budget-", dynamic: true }), true);
});
