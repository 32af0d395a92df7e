import { test } from "node:test";
import assert from "node:assert/strict";

import {
  decimalDigits,
  isFiniteDecimal,
  notAbove,
  scaled,
  scaledSum,
  unscaled,
} from "../../../document/ekn/exact-decimal.js";

test("decimal amounts with a point or a comma", () => {
  /** @type {Array<[unknown, object | undefined]>} */
  const cases = [
    [" 12,50 ", { whole: "12", fraction: "50" }],
    ["0.1", { whole: "0", fraction: "1" }],
    ["007", { whole: "007", fraction: "" }],
    ["1.", undefined],
    [",5", undefined],
    ["1.2.3", undefined],
    ["1 000", undefined],
    ["-1", undefined],
    ["1e3", undefined],
    ["١٢", undefined],
    ["", undefined],
    [12, undefined],
  ];
  for (const [input, expected] of cases)
    assert.deepEqual(decimalDigits(input), expected, String(input));
});

test("exact comparison and sums agree with whole-BigInt arithmetic", () => {
  // A fixed pseudo-random sequence, so a failure can be replayed.
  let seed = 7;
  const next = () => (seed = (seed * 48271) % 2147483647);
  const amount = () => {
    // Up to 20 whole digits, some with leading zeros, so both summing paths are taken.
    const digits = `${next()}${next()}`.slice(0, 1 + (next() % 20));
    const whole = next() % 4 === 0 ? `00${digits}` : digits;
    const fraction = String(next()).slice(0, next() % 6);
    return { whole, fraction };
  };
  for (let round = 0; round < 300; round += 1) {
    const amounts = Array.from({ length: 1 + (next() % 60) }, amount);
    const scale = Math.max(...amounts.map((a) => a.fraction.length));
    const expected = amounts.reduce((sum, a) => sum + scaled(a, scale), 0n);
    assert.equal(scaledSum(amounts, scale), expected);
    const [a, b] = [amount(), amount()];
    const common = Math.max(a.fraction.length, b.fraction.length);
    assert.equal(notAbove(a, b), scaled(a, common) <= scaled(b, common), JSON.stringify([a, b]));
    assert.equal(notAbove(a, a), true);
  }
  // Sums that cross the largest safe integer stay exact.
  const big = { whole: "999999999999999", fraction: "" };
  assert.equal(scaledSum(Array(20).fill(big), 0), 19999999999999980n);
});

test("numbers come back by placing the point in the digits", () => {
  /** @type {Array<[bigint, number, number]>} */
  const cases = [
    [67n, 2, 0.67],
    [5n, 3, 0.005],
    [-5n, 1, -0.5],
    [30n, 1, 3],
    [12n, 0, 12],
    [10n ** 400n, 0, Infinity],
  ];
  for (const [units, scale, expected] of cases) assert.equal(unscaled(units, scale), expected);
});

test("only amounts beyond the largest double are infinite", () => {
  const digits = (whole) => ({ whole, fraction: "5" });
  assert.equal(isFiniteDecimal(digits("9".repeat(300))), true);
  assert.equal(isFiniteDecimal(digits(`1${"0".repeat(308)}`)), true);
  assert.equal(isFiniteDecimal(digits(`2${"0".repeat(308)}`)), false);
});
