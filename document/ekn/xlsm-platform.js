// The local facilities the workbook patcher relies on: SHA-256 and raw deflate streams, both
// standard in the page and in Node, so the patcher needs no library of its own.

import { concatBytes } from "../common/bytes.js";

/** @returns {boolean} whether SHA-256 and raw deflate in both directions can be used here */
export function zipApisAvailable() {
  try {
    if (typeof globalThis.crypto?.subtle?.digest !== "function") return false;
    new CompressionStream("deflate-raw");
    new DecompressionStream("deflate-raw");
    return true;
  } catch {
    return false;
  }
}

/**
 * Lower-case hexadecimal SHA-256 of `bytes`.
 * @param {Uint8Array<ArrayBuffer>} bytes
 * @returns {Promise<string>}
 */
export async function sha256Hex(bytes) {
  const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", bytes));
  let hex = "";
  for (const byte of digest) hex += byte.toString(16).padStart(2, "0");
  return hex;
}

/**
 * Raw deflate (RFC 1951) of `bytes`.
 * @param {Uint8Array} bytes
 * @returns {Promise<Uint8Array>}
 */
export async function deflateRaw(bytes) {
  const out = await pipe(new CompressionStream("deflate-raw"), bytes, Infinity);
  if (out === null) throw new Error("deflate failed");
  return out;
}

/**
 * Inflates raw deflate data, refusing output longer than `limit` bytes as soon as it appears.
 * @param {Uint8Array} bytes
 * @param {number} limit
 * @returns {Promise<Uint8Array | null>} null when the data is corrupt or inflates beyond `limit`
 */
export function inflateRaw(bytes, limit) {
  return pipe(new DecompressionStream("deflate-raw"), bytes, limit);
}

/**
 * @param {CompressionStream | DecompressionStream} transform
 * @param {Uint8Array} input
 * @param {number} limit
 * @returns {Promise<Uint8Array | null>}
 */
async function pipe(transform, input, limit) {
  const writer = transform.writable.getWriter();
  const reader = transform.readable.getReader();
  // A private copy: some stream implementations may take ownership of the chunk's buffer.
  const writing = writer.write(new Uint8Array(input)).then(() => writer.close());
  writing.catch(() => {});
  /** @type {Uint8Array<ArrayBuffer>[]} */
  const chunks = [];
  let total = 0;
  try {
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      total += value.byteLength;
      if (total > limit) {
        await reader.cancel().catch(() => {});
        return null;
      }
      chunks.push(value);
    }
    await writing;
  } catch {
    return null;
  }
  return chunks.length === 1 ? chunks[0] : concatBytes(chunks);
}
