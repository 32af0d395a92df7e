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
 * @property {(text: string) => any} callText The same for a request already serialised as JSON
 *   text.
 */

const encoder = new TextEncoder();
const decoder = new TextDecoder("utf-8", { fatal: true });

// Requests up to this many UTF-16 units are encoded into one reused scratch buffer (at most three
// UTF-8 bytes per unit), which is several times faster than a fresh encode per call.
const SCRATCH_UNITS = 65536;
const scratch = new Uint8Array(SCRATCH_UNITS * 3);

/**
 * The request text as UTF-8 bytes. The result may be a view of the scratch buffer, valid until
 * the next call.
 * @param {string} text
 */
function utf8(text) {
  if (text.length > SCRATCH_UNITS) return encoder.encode(text);
  const { written } = encoder.encodeInto(text, scratch);
  return scratch.subarray(0, written);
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
    return callText(JSON.stringify(request) ?? "");
  }

  /** @param {string} text */
  function callText(text) {
    const bytes = utf8(String(text));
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

  return Object.freeze({ call, callText });
}
