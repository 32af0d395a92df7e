// The library CSV writer and reader: the writer's quoting and formula guard, and every rule of
// the reader on small texts.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import {
  LIBRARY_CSV_HEADER,
  libraryCsv,
  parseLibraryCsv,
} from "../../../document/libraries/library-csv.js";
import { BUILT_IN, csvCells, factor, greekCopy } from "./library-fixtures.mjs";

const HEADER = LIBRARY_CSV_HEADER.join(";");
const ROW = "gas.co2;Natural gas;55.78;t CO2/TJ;ypen;YPEN;https://y.gr/;;B;2025";

/**
 * @param {string} text
 * @returns {string[][]} the data rows' cells in column order
 */
const cells = (text) => parseLibraryCsv(text).map((row) => LIBRARY_CSV_HEADER.map((c) => row[c]));

/** The ten cells of ROW, with some replaced. @param {Record<number, string>} changes */
const rowWith = (changes) => {
  const list = ROW.split(";");
  for (const [at, cell] of Object.entries(changes)) list[Number(at)] = cell;
  return list;
};

describe("library CSV writer", () => {
  test("writes one quoted row per non-derived factor, the header first, CR LF after each", () => {
    const csv = libraryCsv(BUILT_IN, false);
    assert.ok(csv.startsWith('\uFEFF"id";"name";"value";'));
    assert.ok(csv.endsWith('"2025"\r\n'));
    assert.equal(csv.split("\r\n").length, 1 + 112 + 1);
    assert.doesNotMatch(csv.replaceAll("\r\n", ""), /[\r\n]/);
    const rows = csvCells(csv);
    assert.deepEqual(rows[0], [...LIBRARY_CSV_HEADER]);
    assert.deepEqual(rows[1], [
      ...["gas.co2", "Natural gas (stationary)", "55.78", "t CO2/TJ", "ypen"],
      ...["YPEN 2025", "https://ypen.gov.gr/", "", "B", "2025"],
    ]);
    assert.ok(
      rows.every((row) => !row[0].startsWith("gr-")),
      "derived rows are not written",
    );
    const electricCh4 = rows.find((row) => row[0] === "electric.ch4");
    assert.equal(electricCh4?.[2], "0.0052525");
    assert.equal(rows.find((row) => row[0] === "gwp.SF6")?.[2], "23500");
    assert.equal(rows.find((row) => row[0] === "gas.gcvToNcv")?.[8], "", "no reference");
  });

  test("the decimal-comma flag turns the first point into a comma", () => {
    const rows = csvCells(libraryCsv(BUILT_IN, true));
    assert.equal(rows.find((row) => row[0] === "electric.ch4")?.[2], "0,0052525");
    assert.equal(rows.find((row) => row[0] === "gwp.SF6")?.[2], "23500");
  });

  test("guards formula-like cells with an apostrophe and doubles quotes", () => {
    const pack = greekCopy();
    const cases = [
      ["=SUM(A1)", "'=SUM(A1)"],
      ["+30", "'+30"],
      ["-x", "'-x"],
      ["@me", "'@me"],
      [" \uFEFF=x", "' \uFEFF=x"],
      ['say "hi"', 'say "hi"'],
      ["a;b", "a;b"],
      ["ok", "ok"],
    ];
    const suppliers = pack.factors.filter((f) => f.id.startsWith("electric.supplier."));
    cases.forEach(([name], i) => (suppliers[i].name = name));
    const csv = libraryCsv(pack, false);
    for (const [name, written] of cases) {
      assert.ok(csv.includes('"' + written.replaceAll('"', '""') + '";"'), written);
      // and the reader gives the text back without the apostrophe
      assert.ok(
        parseLibraryCsv(csv).some((row) => row.name === name.trim()),
        `${name} reads back`,
      );
    }
    factor(pack, "gas.co2").reference = "\tB";
    assert.ok(libraryCsv(pack, false).includes(`"'\tB"`));
  });
});

describe("library CSV reader", () => {
  /** @type {[string, string, string[][]][]} */
  const readings = [
    ["LF line ends", `${HEADER}\n${ROW}\n`, [ROW.split(";")]],
    ["CR LF line ends", `${HEADER}\r\n${ROW}\r\n`, [ROW.split(";")]],
    ["CR line ends", `${HEADER}\r${ROW}\r`, [ROW.split(";")]],
    ["no line end after the last row", `${HEADER}\n${ROW}`, [ROW.split(";")]],
    ["a byte-order mark", `\uFEFF${HEADER}\n${ROW}\n`, [ROW.split(";")]],
    ["blank rows", `${HEADER}\n\n;;;;;;;;;\n${ROW}\n\r\n""\n`, [ROW.split(";")]],
    [
      "commas when the first line has no ;",
      `${HEADER.replaceAll(";", ",")}\n${ROW.replaceAll(";", ",")}\n`,
      [ROW.split(";")],
    ],
    [
      "quoted cells with ; and , and doubled quotes",
      `${HEADER}\n${ROW.replace("Natural gas", '"Gas; ""natural"", stationary"')}\n`,
      [rowWith({ 1: 'Gas; "natural", stationary' })],
    ],
    [
      "a line break inside quotes",
      `${HEADER}\n${ROW.replace(";B;", ';"B\r\nC";')}\n`,
      [rowWith({ 8: "B\r\nC" })],
    ],
    ["an empty quoted cell", `${HEADER}\n${ROW.replace(";;", ';"";')}\n`, [ROW.split(";")]],
    ["white space trimmed", `${HEADER}\n${ROW.replace(";B;", ";  B \t;")}\n`, [ROW.split(";")]],
    ["header cells trimmed", `${HEADER.replace("id;", " id ;")}\n${ROW}\n`, [ROW.split(";")]],
    [
      "one apostrophe before =, +, - or @ dropped",
      `${HEADER}\n${ROW.replace(";B;", ";'=B;").replace("Natural gas", "''-x")}\n`,
      [rowWith({ 1: "''-x", 8: "=B" })],
    ],
    [
      "an apostrophe before other text kept",
      `${HEADER}\n${ROW.replace(";B;", ";'B;")}\n`,
      [rowWith({ 8: "'B" })],
    ],
  ];
  for (const [name, text, expected] of readings) {
    test(`reads ${name}`, () => assert.deepEqual(cells(text), expected));
  }

  /** @type {[string, string, string][]} */
  const refusals = [
    [
      "a quote in the middle of a cell",
      `${HEADER}\n${ROW.replace("Natural", 'Nat"ural')}\n`,
      "Invalid CSV quote",
    ],
    [
      "text after a closing quote",
      `${HEADER}\n${ROW.replace("Natural gas", '"a"b')}\n`,
      "Invalid CSV after closing quote",
    ],
    [
      "white space after a closing quote",
      `${HEADER}\n${ROW.replace("Natural gas", '"a" ')}\n`,
      "Invalid CSV after closing quote",
    ],
    [
      "an unclosed quote",
      `${HEADER}\n${ROW.replace("Natural gas", '"a;b')}\n`,
      "Unclosed CSV quote",
    ],
    ["a header only", `${HEADER}\n`, "Empty or oversized CSV"],
    ["an empty text", "", "Empty or oversized CSV"],
    [
      "a renamed header",
      `${HEADER.replace("reference", "ref")}\n${ROW}\n`,
      "CSV headers do not match exported template",
    ],
    [
      "headers in another order",
      `${HEADER.replace("id;name", "name;id")}\n${ROW}\n`,
      "CSV headers do not match exported template",
    ],
    [
      "an extra header",
      `${HEADER};notes\n${ROW};x\n`,
      "CSV headers do not match exported template",
    ],
    [
      "a row with nine cells",
      `${HEADER}\n${ROW.slice(0, ROW.lastIndexOf(";"))}\n`,
      "Wrong CSV column count",
    ],
    ["a row with eleven cells", `${HEADER}\n${ROW};x\n`, "Wrong CSV column count"],
    [
      "a ; file whose header was saved with ,",
      `${HEADER.replaceAll(";", ",")}\n${ROW}\n`,
      "Wrong CSV column count",
    ],
  ];
  for (const [name, text, message] of refusals) {
    test(`refuses ${name}`, () => assert.throws(() => parseLibraryCsv(text), { message }));
  }

  test("reads 1,000,000 characters and refuses 1,000,001", () => {
    const body = `${HEADER}\n${ROW}\n`;
    // the padding sits inside a cell, which the reader trims
    const exact = body.replace(";B;", ";B" + " ".repeat(1_000_000 - body.length) + ";");
    assert.equal(exact.length, 1_000_000);
    assert.equal(parseLibraryCsv(exact).length, 1);
    assert.throws(() => parseLibraryCsv(exact + " "), { message: "CSV too large" });
    // the byte-order mark counts towards the limit
    assert.throws(() => parseLibraryCsv("\uFEFF" + exact), { message: "CSV too large" });
  });

  test("reads 601 rows and refuses 602", () => {
    const text = (/** @type {number} */ rows) =>
      [HEADER, ...Array(rows - 1).fill(ROW)].join("\n") + "\n";
    assert.equal(parseLibraryCsv(text(601)).length, 600);
    assert.throws(() => parseLibraryCsv(text(602)), { message: "Empty or oversized CSV" });
    // blank rows do not count
    assert.equal(parseLibraryCsv(text(601) + "\n;;\n\n").length, 600);
  });
});
