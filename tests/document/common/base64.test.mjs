// Base64 both ways against Node's own coder, across the chunk boundary of the encoder.
import assert from "node:assert/strict";
import { test } from "node:test";
import { decodeBase64, encodeBase64 } from "../../../document/common/base64.js";

test("encodes and decodes every length around the encoder's chunk as Node does", () => {
  const chunk = 3 * 8192;
  for (const length of [0, 1, 2, 3, chunk - 1, chunk, chunk + 1, chunk + 2, 2 * chunk + 1]) {
    const bytes = Uint8Array.from({ length }, (_, i) => (i * 151 + 7) & 0xff);
    const text = encodeBase64(bytes);
    assert.equal(text, Buffer.from(bytes).toString("base64"), `length ${length}`);
    assert.deepEqual(decodeBase64(text), bytes, `length ${length}`);
  }
});

test("refuses text that is not Base64", () => {
  assert.throws(() => decodeBase64("a$b="));
});
