// The kernel client over the real build/kernel.wasm, and its failure paths over fake modules.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import { describe, it } from "node:test";

import { createKernel, requestBytes } from "../../../document/estimator/kernel-client.js";
import { buildOutput } from "../../support/paths.mjs";

const wasmPath = buildOutput("kernel.wasm");
const wasmBytes = fs.readFileSync(wasmPath);
const LIMIT = 8_000_000;

async function instantiate() {
  const { instance } = await WebAssembly.instantiate(wasmBytes, {});
  return instance;
}

/** A request of exactly `size` bytes of JSON that the kernel answers with null. */
function requestOfSize(size) {
  const shell = JSON.stringify({ op: "entry", row: null, pad: "" });
  return { op: "entry", row: null, pad: "x".repeat(size - shell.length) };
}

/**
 * Fake module exports over a real memory, recording every deallocate.
 * @param {(memory: WebAssembly.Memory, ptr: number, len: number) => bigint} execute
 */
function fakeInstance(execute) {
  const memory = new WebAssembly.Memory({ initial: 1 });
  const released = [];
  let next = 1024;
  const exports = {
    memory,
    allocate: (size) => {
      const ptr = next;
      next += size + 16;
      return ptr;
    },
    deallocate: (ptr, len) => released.push([ptr, len]),
    execute: (ptr, len) => execute(memory, ptr, len),
  };
  return { instance: { exports }, released };
}

/** Writes `bytes` at a fixed response address and packs the address and length. */
function respondWith(bytes, address = 40000) {
  return (memory) => {
    new Uint8Array(memory.buffer, address, bytes.length).set(bytes);
    return (BigInt(address) << 32n) | BigInt(bytes.length);
  };
}

describe("kernel module", () => {
  it("imports nothing and exports exactly memory, allocate, deallocate and execute", () => {
    const module = new WebAssembly.Module(wasmBytes);
    assert.deepEqual(WebAssembly.Module.imports(module), []);
    assert.deepEqual(
      WebAssembly.Module.exports(module).sort((a, b) => a.name.localeCompare(b.name)),
      [
        { name: "allocate", kind: "function" },
        { name: "deallocate", kind: "function" },
        { name: "execute", kind: "function" },
        { name: "memory", kind: "memory" },
      ],
    );
  });

  it("declares 17 initial pages and no maximum", () => {
    const dump = execFileSync("wasm-objdump", ["-x", "-j", "Memory", wasmPath], {
      encoding: "utf8",
    });
    assert.match(dump, /memory\[0\] pages: initial=17\s*$/m);
    assert.doesNotMatch(dump, /max=/);
  });

  it("accepts 8,000,000 bytes and refuses 8,000,001 in allocate and execute", async () => {
    const { exports } = await instantiate();
    const ptr = exports.allocate(LIMIT);
    assert.notEqual(ptr, 0);
    assert.equal(exports.allocate(LIMIT + 1), 0);
    assert.equal(exports.allocate(0), 0);
    assert.equal(exports.execute(ptr, LIMIT + 1), 0n);
    exports.deallocate(ptr, LIMIT);
  });

  it("returns 0 for a zero address or length, and deallocate then does nothing", async () => {
    const { exports } = await instantiate();
    const ptr = exports.allocate(16);
    assert.equal(exports.execute(0, 16), 0n);
    assert.equal(exports.execute(ptr, 0), 0n);
    exports.deallocate(0, 16);
    exports.deallocate(ptr, 0);
    // The buffer is still held, so a new one lands elsewhere.
    const other = exports.allocate(16);
    assert.notEqual(other, ptr);
    assert.deepEqual([...new Uint8Array(exports.memory.buffer, other, 16)], Array(16).fill(0));
  });

  it("parses 127 levels of nesting and refuses 128", async () => {
    const kernel = createKernel(await instantiate());
    const nested = (depth) => {
      let value = [];
      for (let i = 1; i < depth; i += 1) value = [value];
      return { op: "none", deep: value };
    };
    assert.throws(() => kernel.call(nested(126)), { message: "Unknown operation" });
    assert.throws(() => kernel.call(nested(127)), { message: "Invalid JSON" });
  });

  it("answers identical requests with identical bytes", async () => {
    const { exports } = await instantiate();
    const request = new TextEncoder().encode(
      JSON.stringify({
        op: "category",
        status: "entered",
        rows: [{ amount: "12", unit: "km", factor: "0,2", source: "s" }],
      }),
    );
    const run = () => {
      const ptr = exports.allocate(request.length);
      new Uint8Array(exports.memory.buffer, ptr, request.length).set(request);
      const packed = exports.execute(ptr, request.length);
      const out = Number(packed >> 32n);
      const len = Number(packed & 0xffffffffn);
      const bytes = Buffer.from(new Uint8Array(exports.memory.buffer, out, len));
      exports.deallocate(out, len);
      exports.deallocate(ptr, request.length);
      return bytes;
    };
    const first = run();
    assert.ok(first.equals(run()));
    assert.equal(
      first.toString("utf8"),
      '{"data":{"missing":0,"records":1,"status":"included","value":0.0024000000000000002},"ok":true}',
    );
  });
});

describe("createKernel", () => {
  it("refuses an instance without the kernel's interface", async () => {
    const real = (await instantiate()).exports;
    const broken = [
      undefined,
      {},
      { exports: {} },
      { exports: { ...real, memory: new ArrayBuffer(8) } },
      { exports: { ...real, allocate: 1 } },
      { exports: { ...real, deallocate: undefined } },
      { exports: { memory: real.memory, allocate: real.allocate, deallocate: real.deallocate } },
    ];
    for (const instance of broken) {
      assert.throws(() => createKernel(/** @type {any} */ (instance)), /interface is invalid/);
    }
  });

  it("returns a frozen client with two operations: an object, or encoded head and text", async () => {
    const kernel = createKernel(await instantiate());
    assert.ok(Object.isFrozen(kernel));
    assert.deepEqual(Object.keys(kernel), ["call", "callJoined"]);
    const request = { op: "entry", row: { amount: "12", unit: "kg CO₂e", source: "ΥΠΕΝ" } };
    const head = requestBytes('{"op":"entry","row":');
    const tail = `${JSON.stringify(request.row)}}`;
    assert.equal(kernel.callJoined(head, tail), kernel.call(request));
    assert.equal(kernel.callJoined(requestBytes(""), JSON.stringify(request)), 0.012);
    // a tail too long for the scratch buffer is joined all the same
    const long = { ...request.row, label: "Ω".repeat(70_000) };
    assert.equal(kernel.callJoined(head, `${JSON.stringify(long)}}`), 0.012);
    assert.throws(() => kernel.callJoined(head, "{"), { message: "Invalid JSON" });
  });

  it("returns data and raises wire errors unchanged", async () => {
    const kernel = createKernel(await instantiate());
    assert.equal(
      kernel.call({ op: "entry", row: { amount: 12, unit: "t CO₂e", source: "s", x: undefined } }),
      12,
    );
    assert.deepEqual(kernel.call({ op: "category", status: "na" }), { status: "na" });
    assert.throws(() => kernel.call({ op: "CALC" }), { message: "Unknown operation" });
    assert.throws(() => kernel.call({ op: "category", status: "entered" }), {
      message: "Invalid rows",
    });
  });

  it("sends non-ASCII text as exact UTF-8, short and long", async () => {
    const kernel = createKernel(await instantiate());
    for (const padding of ["", "Ω".repeat(70_000)]) {
      const row = { amount: "12", unit: "kg CO₂e", source: "ΥΠΕΝ 😀", label: padding };
      assert.equal(kernel.call({ op: "entry", row }), 0.012);
    }
    assert.throws(() => kernel.call({ op: "entry", row: { label: "\ud800" } }), {
      message: "Invalid JSON",
    });
  });

  it("takes the 8,000,000-byte request and refuses one more byte before execute", async () => {
    const instance = await instantiate();
    let executed = 0;
    const exports = { ...instance.exports };
    const execute = exports.execute;
    exports.execute = (ptr, len) => {
      executed += 1;
      return execute(ptr, len);
    };
    const kernel = createKernel(/** @type {any} */ ({ exports }));
    const fits = requestOfSize(LIMIT);
    assert.equal(new TextEncoder().encode(JSON.stringify(fits)).length, LIMIT);
    assert.equal(kernel.call(fits), null);
    assert.equal(executed, 1);
    assert.throws(() => kernel.call(requestOfSize(LIMIT + 1)), /exceeds/);
    assert.equal(executed, 1);
  });

  it("does not grow the memory over 100,000 calls", async () => {
    const instance = await instantiate();
    const kernel = createKernel(instance);
    const memory = /** @type {WebAssembly.Memory} */ (instance.exports.memory);
    const request = {
      op: "category",
      status: "entered",
      rows: Array.from({ length: 10 }, (_, i) => ({
        amount: String(i),
        unit: "km",
        factor: "0,2",
        source: "s",
      })),
    };
    for (let i = 0; i < 1000; i += 1) kernel.call(request);
    const settled = memory.buffer.byteLength;
    for (let i = 0; i < 100_000; i += 1) {
      kernel.call(
        i % 2 ? request : { op: "entry", row: { amount: i, unit: "kg CO₂e", source: "s" } },
      );
    }
    assert.equal(memory.buffer.byteLength, settled);
  });

  it("releases both buffers when execute returns no data", () => {
    const { instance, released } = fakeInstance(() => 0n);
    const kernel = createKernel(/** @type {any} */ (instance));
    assert.throws(() => kernel.call({ op: "entry" }), /no data/);
    assert.deepEqual(released, [[1024, 14]]);
  });

  it("releases the request buffer when the kernel traps", () => {
    const { instance, released } = fakeInstance(() => {
      throw new WebAssembly.RuntimeError("unreachable");
    });
    const kernel = createKernel(/** @type {any} */ (instance));
    assert.throws(() => kernel.call({ op: "entry" }), WebAssembly.RuntimeError);
    assert.deepEqual(released, [[1024, 14]]);
  });

  it("refuses invalid UTF-8 and releases both buffers", () => {
    const bytes = Uint8Array.from([0x7b, 0x22, 0x6f, 0x6b, 0x22, 0x3a, 0xff, 0x7d]);
    const { instance, released } = fakeInstance(respondWith(bytes));
    const kernel = createKernel(/** @type {any} */ (instance));
    assert.throws(() => kernel.call({ op: "entry" }), TypeError);
    assert.deepEqual(released, [
      [40000, bytes.length],
      [1024, 14],
    ]);
  });

  it("fails with the envelope's error, or a generic one when it has none", () => {
    const cases = [
      ['{"error":"Invalid scope","ok":false}', { message: "Invalid scope" }],
      ['{"error":"","ok":false}', /calculation failed/],
      ['{"data":1,"ok":1}', /calculation failed/],
      ['{"data":1}', /calculation failed/],
      ["not json", SyntaxError],
    ];
    for (const [text, expected] of cases) {
      const { instance, released } = fakeInstance(respondWith(new TextEncoder().encode(text)));
      const kernel = createKernel(/** @type {any} */ (instance));
      assert.throws(() => kernel.call({ op: "entry" }), expected);
      assert.equal(released.length, 2);
    }
  });

  it("copies the request through a fresh view after allocate grew the memory", () => {
    const memory = new WebAssembly.Memory({ initial: 1 });
    let seen = "";
    const exports = {
      memory,
      // The buffer lands beyond the first page, which only exists after the growth.
      allocate: () => {
        memory.grow(1);
        return 70000;
      },
      deallocate: () => {},
      execute: (/** @type {number} */ ptr, /** @type {number} */ len) => {
        seen = new TextDecoder().decode(new Uint8Array(memory.buffer, ptr, len));
        return respondWith(new TextEncoder().encode('{"data":2,"ok":true}'), 80000)(memory);
      },
    };
    const kernel = createKernel(/** @type {any} */ ({ exports }));
    assert.equal(kernel.call({ op: "entry", row: { label: "Ω" } }), 2);
    assert.equal(seen, '{"op":"entry","row":{"label":"Ω"}}');
  });

  it("reads the response through a fresh view after the memory grew", () => {
    const { instance } = fakeInstance((memory) => {
      memory.grow(2);
      const bytes = new TextEncoder().encode('{"data":"grown","ok":true}');
      return respondWith(bytes, 100000)(memory);
    });
    const kernel = createKernel(/** @type {any} */ (instance));
    assert.equal(kernel.call({ op: "entry" }), "grown");
  });
});
