// The document's one client of the calculation kernel: JSON request in, the response's `data`
// out. Buffers are released on every path before `call` returns.

/**
 * @typedef {object} KernelExports
 * @property {WebAssembly.Memory} memory
 * @property {(size: number) => number} allocate
 * @property {(ptr: number, len: number) => void} deallocate
 * @property {(ptr: number, len: number) => bigint} execute
 */

/**
 * @typedef {object} Kernel
 * @property {(request: object) => any} call Runs one request; returns its `data` or throws.
 * @property {(head: Uint8Array, tail: string) => any} callJoined The same for a request whose
 *   JSON text is the UTF-8 bytes `head` (constant parts serialised and encoded once) followed by
 *   the text `tail`.
 */

const encoder = new TextEncoder();
const decoder = new TextDecoder("utf-8", { fatal: true });

// Requests up to this many UTF-16 units are encoded into one reused scratch buffer (at most three
// UTF-8 bytes per unit), which is several times faster than a fresh encode per call.
const SCRATCH_UNITS = 65536;
const scratch = new Uint8Array(SCRATCH_UNITS * 3);

const NO_BYTES = new Uint8Array(0);

/**
 * The request as UTF-8 bytes: `head` as it is, then `tail` encoded. The result may be a view of
 * the scratch buffer, valid until the next call.
 * @param {Uint8Array} head
 * @param {string} tail
 */
function utf8(head, tail) {
  if (head.length + tail.length * 3 > scratch.length) {
    const encoded = encoder.encode(tail);
    if (head.length === 0) return encoded;
    const joined = new Uint8Array(head.length + encoded.length);
    joined.set(head);
    joined.set(encoded, head.length);
    return joined;
  }
  scratch.set(head);
  const { written } = encoder.encodeInto(tail, scratch.subarray(head.length));
  return scratch.subarray(0, head.length + written);
}

/**
 * The UTF-8 bytes of a constant request part, for `callJoined`.
 * @param {string} text
 */
export function requestBytes(text) {
  return encoder.encode(text);
}

/**
 * @param {any} exports
 * @returns {exports is KernelExports}
 */
function hasKernelInterface(exports) {
  return (
    exports !== null &&
    typeof exports === "object" &&
    exports.memory instanceof WebAssembly.Memory &&
    typeof exports.allocate === "function" &&
    typeof exports.deallocate === "function" &&
    typeof exports.execute === "function"
  );
}

/**
 * Wraps an instantiated kernel module.
 * @param {WebAssembly.Instance} instance
 * @returns {Readonly<Kernel>}
 */
export function createKernel(instance) {
  const exports = instance?.exports;
  if (!hasKernelInterface(exports)) {
    throw new Error("The calculation kernel's interface is invalid");
  }
  const { memory, allocate, deallocate, execute } = exports;

  /** @param {object} request */
  function call(request) {
    // JSON.stringify gives undefined for undefined: an empty request, refused by allocate.
    return callJoined(NO_BYTES, JSON.stringify(request) ?? "");
  }

  /**
   * @param {Uint8Array} head
   * @param {string} tail
   */
  function callJoined(head, tail) {
    const bytes = utf8(head, String(tail));
    const size = bytes.length;
    const ptr = allocate(size) >>> 0;
    if (ptr === 0) {
      throw new Error("The request exceeds the calculation kernel's limit");
    }
    let out = 0;
    let len = 0;
    try {
      // Views are taken after each call into the kernel: it may have grown the memory.
      new Uint8Array(memory.buffer, ptr, size).set(bytes);
      const packed = BigInt.asUintN(64, BigInt(execute(ptr, size)));
      out = Number(packed >> 32n);
      len = Number(packed & 0xffffffffn);
      if (out === 0 || len === 0) {
        throw new Error("The calculation kernel returned no data");
      }
      const envelope = JSON.parse(decoder.decode(new Uint8Array(memory.buffer, out, len)));
      if (envelope?.ok !== true) {
        const message = envelope?.error;
        throw new Error(
          typeof message === "string" && message !== "" ? message : "The calculation failed",
        );
      }
      return envelope.data;
    } finally {
      if (out !== 0 && len !== 0) deallocate(out, len);
      deallocate(ptr, size);
    }
  }

  return Object.freeze({ call, callJoined });
}
