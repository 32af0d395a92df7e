import { test } from "node:test";
import assert from "node:assert/strict";
import {
  n,
  inputNumber,
  displayNumber,
  fmt,
  numericInputValue,
  NUMERIC_ATTRIBUTE,
} from "../../../document/estimator/numbers.js";

test("quantity parser", () => {
  /** @type {[unknown, number | null][]} */
  const cases = [
    ["1,5", 1.5],
    ["1.5", 1.5],
    [" 12 ", 12],
    ["2e3", 2000],
    ["1E-2", 0.01],
    ["1,000", 1],
    ["1e15", 1e15],
    ["1000000000000000.1", null],
    ["1e16", null],
    ["1.234,5", null],
    ["1,2,3", null],
    ["-1", null],
    ["+1", null],
    [".5", null],
    ["1.", null],
    ["1 000", null],
    ["", null],
    ["abc", null],
    [12, 12],
    [0.25, 0.25],
    [-1, null],
    [Number.NaN, null],
    [Infinity, null],
    [null, null],
    [true, null],
    [["1"], null],
  ];
  for (const [input, expected] of cases) assert.equal(n(input), expected, JSON.stringify(input));
});

test("typed numbers are normalised by the interface language", () => {
  /** @type {[string, "el" | "en", string][]} */
  const cases = [
    ["1.500.000", "el", "1500000"],
    ["1,500,000", "en", "1500000"],
    ["1,5", "el", "1.5"],
    ["1,5", "en", "1.5"],
    ["1.5", "el", "1.5"],
    ["1.5", "en", "1.5"],
    ["1.234,56", "el", "1234.56"],
    ["1,234.56", "en", "1234.56"],
    ["1.500", "el", "1500"],
    ["1.500", "en", "1.500"],
    ["1,500", "en", "1500"],
    ["1,500", "el", "1.500"],
    // English grouping typed in the Greek interface is not a grouping there
    ["1,500,000", "el", "1,500,000"],
    ["0.500.000", "el", "0.500.000"],
    ["12.34.567", "el", "12.34.567"],
    ["  20000 ", "en", "20000"],
    ["1.234,5", "en", "1.234,5"],
    ["abc", "el", "abc"],
    ["-5", "en", "-5"],
    ["", "el", ""],
  ];
  for (const [typed, language, stored] of cases) {
    assert.equal(inputNumber(typed, language), stored, `${typed} (${language})`);
  }
});

test("stored numbers are displayed by the interface language", () => {
  /** @type {[string, boolean, "el" | "en", string][]} */
  const cases = [
    ["1500000", true, "el", "1.500.000"],
    ["1500000", true, "en", "1,500,000"],
    ["1234.56", true, "el", "1.234,56"],
    ["1234.56", true, "en", "1,234.56"],
    ["1234,56", true, "en", "1,234.56"],
    ["1234.56", false, "el", "1234,56"],
    ["123", true, "el", "123"],
    ["0.0001234", true, "el", "0,0001234"],
    ["0123456", true, "en", "0123456"],
    ["1e5", true, "en", "1e5"],
    ["abc", true, "el", "abc"],
    [" 20000 ", true, "en", "20,000"],
    ["", true, "el", ""],
  ];
  for (const [stored, grouping, language, shown] of cases) {
    assert.equal(displayNumber(stored, grouping, language), shown, `${stored} (${language})`);
  }
});

test("result values round half away from zero to four digits", () => {
  /** @type {[number, "el" | "en", string][]} */
  const cases = [
    [34.953345, "en", "34.9533"],
    [21.21525, "en", "21.2153"],
    [0.00005, "en", "0.0001"],
    [0.00004, "en", "0"],
    [1.5, "el", "1,5"],
    [1234567.891, "el", "1.234.567,891"],
    [1234567.891, "en", "1,234,567.891"],
    [12, "en", "12"],
    [0, "el", "0"],
    [-0, "en", "0"],
    [-0.00001, "en", "0"],
    [0.0024000000000000002, "en", "0.0024"],
  ];
  for (const [value, language, shown] of cases) {
    assert.equal(fmt(value, language), shown, `${value} (${language})`);
  }
});

test("only numeric fields are normalised", () => {
  const field = (value, numeric) => ({
    value,
    hasAttribute: (name) => numeric && name === NUMERIC_ATTRIBUTE,
  });
  assert.equal(numericInputValue(field("1.500.000", true), "el"), "1500000");
  assert.equal(numericInputValue(field(" 1.500 ", false), "el"), " 1.500 ");
});
