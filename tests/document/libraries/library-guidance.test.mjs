// Library failures reach the user as guidance: every message raised in the library modules has
// its own row (a scan of the sources, so new rules are checked too), and the chosen file's own
// failures (size, encoding, JSON) are worded and matched.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { describe, test } from "node:test";

import { repoRoot } from "../../support/paths.mjs";
import {
  GENERAL_LIBRARY_GUIDANCE,
  LIBRARY_GUIDANCE,
  libraryGuidance,
} from "../../../document/libraries/library-guidance.js";
import { LibraryFailure } from "../../../document/libraries/library-failure.js";
import {
  NOT_UTF8_MESSAGE,
  readLibraryFile,
  UNREADABLE_JSON_MESSAGE,
} from "../../../document/libraries/library-file.js";
import { libraryCsv } from "../../../document/libraries/library-csv.js";
import { sameLibrary } from "../../../document/libraries/canonical-form.js";
import { BUILT_IN } from "./library-fixtures.mjs";

const english = (/** @type {string} */ en) => en;
const greek = (/** @type {string} */ _en, /** @type {string} */ el) => el;
const GENERAL = GENERAL_LIBRARY_GUIDANCE.en;

// Failures of the built-in reference set or of a catalogue list, which a user's library cannot
// cause: the general text is meant for them.
const GENERAL_BY_DESIGN = new Set([
  "Expected four reference libraries",
  "Unsupported library set",
  "Invalid ADEME geography",
  "Invalid library row ",
  "Invalid catalog",
]);

/**
 * The text between the parenthesis at `open` and its partner, strings skipped.
 * @param {string} text
 * @param {number} open
 */
function callArguments(text, open) {
  let depth = 0;
  /** @type {string[]} */
  const args = [];
  let from = open + 1;
  for (let at = open; at < text.length; at += 1) {
    const char = text[at];
    if (char === '"' || char === "'" || char === "`") {
      at += 1;
      while (at < text.length && text[at] !== char) at += text[at] === "\\" ? 2 : 1;
    } else if ("([{".includes(char)) {
      depth += 1;
    } else if (")]}".includes(char)) {
      depth -= 1;
      if (depth === 0) {
        args.push(text.slice(from, at));
        return args.map((a) => a.trim()).filter((a) => a !== "");
      }
    } else if (char === "," && depth === 1) {
      args.push(text.slice(from, at));
      from = at + 1;
    }
  }
  throw new Error("unbalanced call");
}

/** Messages raised through requireFactor in the library modules: [where, text, dynamic]. */
function raisedMessages() {
  const folder = path.join(repoRoot, "document/libraries");
  /** @type {[string, string, boolean][]} */
  const found = [];
  for (const name of fs.readdirSync(folder).sort()) {
    if (!name.endsWith(".js") || name.startsWith("historical-")) continue;
    const text = fs
      .readFileSync(path.join(folder, name), "utf8")
      .replace(/^\s*\/\/.*$/gm, (line) => " ".repeat(line.length));
    for (const match of text.matchAll(/(?<![\w.$]|function\s)requireFactor\s*\(/g)) {
      const args = callArguments(text, match.index + match[0].length - 1);
      const message = args.at(-1) ?? "";
      const where = `${name}:${text.slice(0, match.index).split("\n").length}`;
      const literal = /^"((?:[^"\\]|\\.)*)"(\s*\+)?/.exec(message);
      assert.ok(literal, `${where}: message is not a literal: ${message}`);
      found.push([where, JSON.parse(`"${literal[1]}"`), Boolean(literal[2])]);
    }
  }
  return found;
}

describe("library guidance", () => {
  test("every message raised in the library modules has its own guidance", (t) => {
    const raised = raisedMessages();
    t.diagnostic(`${raised.length} raised messages`);
    assert.ok(raised.length > 40, `only ${raised.length} messages found`);
    const missing = raised.filter(([, text, dynamic]) => {
      if (GENERAL_BY_DESIGN.has(text)) return false;
      return libraryGuidance(dynamic ? text + "gas.co2" : text, english) === GENERAL;
    });
    assert.deepEqual(missing, []);
    for (const text of GENERAL_BY_DESIGN) {
      assert.equal(libraryGuidance(text + (text.endsWith(" ") ? "x" : ""), english), GENERAL);
    }
  });

  test("the file's own failures are in the structure and size rows", () => {
    const structure = LIBRARY_GUIDANCE[1].en;
    assert.equal(libraryGuidance(new LibraryFailure(NOT_UTF8_MESSAGE), english), structure);
    assert.equal(libraryGuidance(new LibraryFailure(UNREADABLE_JSON_MESSAGE), english), structure);
    assert.equal(libraryGuidance("File too large", english), LIBRARY_GUIDANCE[2].en);
  });

  /** @type {[string, number][]} */
  const firstMatch = [
    ["Wrong CSV column count", 0],
    ["Invalid CSV after closing quote", 1],
    ["Empty or oversized CSV", 2],
    ["Invalid or OVERSIZED library", 2],
    ["Use one four-digit year in every CSV row", 3],
    ["Missing CSV row gas.co2", 4],
    ["Duplicate factor gas.co2", 5],
    ["Unknown ID or changed unit/source: x", 6],
    ["Invalid supplier electric.supplier.custom", 7],
    ["Invalid density oil.defaultDensity", 8],
    ["Invalid GWP gwp.CH4", 9],
    ["Invalid number: gas.co2", 10],
    ["Inconsistent source details: ypen", 11],
    ["Scope 3 source text too long for gas", 12],
    ["Invalid metadata notes", 13],
    ["Session library limit reached; reload the application after saving your work", 14],
  ];
  for (const [message, row] of firstMatch) {
    test(`"${message}" gets row ${row} in both languages`, () => {
      assert.equal(libraryGuidance(new Error(message), english), LIBRARY_GUIDANCE[row].en);
      assert.equal(libraryGuidance(new Error(message), greek), LIBRARY_GUIDANCE[row].el);
    });
  }

  test("anything else, or no message at all, gets the general text", () => {
    for (const failure of [
      new Error("invalid csv quote"),
      new TypeError("x is undefined"),
      null,
      7,
    ]) {
      assert.equal(libraryGuidance(failure, english), GENERAL);
      assert.equal(libraryGuidance(failure, greek), GENERAL_LIBRARY_GUIDANCE.el);
    }
  });
});

describe("reading a chosen library file", () => {
  const bytes = (/** @type {string} */ text) => new TextEncoder().encode(text);

  test("a CSV (any letter case of .csv) imports against the active library", () => {
    const csv = bytes(libraryCsv(BUILT_IN, true));
    assert.ok(sameLibrary(readLibraryFile("Library.CSV", csv, BUILT_IN), BUILT_IN));
  });

  test("anything else is JSON, with one leading byte-order mark dropped", () => {
    const text = "\uFEFF" + JSON.stringify(BUILT_IN);
    assert.ok(sameLibrary(readLibraryFile("library.json", bytes(text), BUILT_IN), BUILT_IN));
    assert.ok(sameLibrary(readLibraryFile("library", bytes(text), BUILT_IN), BUILT_IN));
  });

  /** @type {[string, string, Uint8Array, string][]} */
  const refusals = [
    ["1,000,001 bytes", "a.json", new Uint8Array(1_000_001).fill(32), "File too large"],
    [
      "Greek in a legacy code page",
      "a.csv",
      Uint8Array.from([0x69, 0x64, 0x3b, 0xc5, 0xeb, 0xeb]),
      NOT_UTF8_MESSAGE,
    ],
    [
      "a lone surrogate's bytes",
      "a.json",
      Uint8Array.from([0x22, 0xed, 0xa0, 0x80, 0x22]),
      NOT_UTF8_MESSAGE,
    ],
    ["broken JSON", "a.json", bytes('{"schemaVersion": 1,'), UNREADABLE_JSON_MESSAGE],
    ["two byte-order marks", "a.json", bytes("\uFEFF\uFEFF{}"), UNREADABLE_JSON_MESSAGE],
  ];
  for (const [name, fileName, content, message] of refusals) {
    test(`refuses ${name}`, () => {
      assert.throws(() => readLibraryFile(fileName, content, BUILT_IN), { message });
    });
  }

  test("1,000,000 bytes are read", () => {
    const text = JSON.stringify(BUILT_IN);
    const padded = bytes(text + " ".repeat(1_000_000 - bytes(text).length));
    assert.equal(padded.length, 1_000_000);
    assert.ok(sameLibrary(readLibraryFile("a.json", padded, BUILT_IN), BUILT_IN));
  });
});
