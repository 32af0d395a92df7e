// Cost of the kernel as the document sees it, over the full recalculation request set: µs per
// kernel.call round trip (serialise, copy, execute, decode, parse), µs per bare WebAssembly
// execute, and the ratio of the latter to the native execute measured by <build>/bench. The
// recalculation sends each `calc` with its definition and factor context serialised and encoded
// once per session (calculation.js); that round trip is timed as well, and its ratio to the native
// execute of the same requests is the figure with a target.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";

import { calcRequestHead } from "../document/estimator/calculation.js";
import { createKernel, requestBytes } from "../document/estimator/kernel-client.js";
import { buildOutput, repoRoot } from "../tests/support/paths.mjs";

const ROUNDS = 500;
const WARM_UP = 200;
// Rounds of the whole set before any measurement, so that every path is compiled by then.
const GLOBAL_WARM_UP = 2000;

const lines = fs
  .readFileSync(path.join(repoRoot, "bench/fixtures/kernel-recalculation.jsonl"), "utf8")
  .split("\n")
  .filter((line) => line !== "");
const requests = lines.map((line) => JSON.parse(line));
const wasmBytes = fs.readFileSync(buildOutput("kernel.wasm"));
const { instance } = await WebAssembly.instantiate(wasmBytes, {});
const kernel = createKernel(instance);
const exports = /** @type {any} */ (instance.exports);

/** @param {number[]} values */
function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

/**
 * Median over rounds of the mean µs per request within one round.
 * @param {any[]} set
 * @param {(request: any) => void} run
 */
function measure(set, run) {
  for (let i = 0; i < WARM_UP; i += 1) set.forEach(run);
  const perRequest = [];
  for (let round = 0; round < ROUNDS; round += 1) {
    const start = process.hrtime.bigint();
    for (const request of set) run(request);
    perRequest.push(Number(process.hrtime.bigint() - start) / 1000 / set.length);
  }
  return median(perRequest);
}

for (let i = 0; i < GLOBAL_WARM_UP; i += 1) requests.forEach((r) => kernel.call(r));

const calcs = requests.filter((r) => r.op === "calc");
const categories = requests.filter((r) => r.op === "category");
const roundTrip = {
  calc: measure(calcs, (r) => kernel.call(r)),
  category: measure(categories, (r) => kernel.call(r)),
  all: measure(requests, (r) => kernel.call(r)),
};

// The session's way: the constant head of each calc encoded once, the row joined at each call.
const sessionCalls = requests.map((r) => {
  if (r.op !== "calc") return { op: r.op, send: () => kernel.call(r) };
  const head = requestBytes(calcRequestHead(r.definition, r.context));
  return { op: r.op, send: () => kernel.callJoined(head, `${JSON.stringify(r.row)}}`) };
});
for (const r of requests.filter((q) => q.op === "calc")) {
  const head = requestBytes(calcRequestHead(r.definition, r.context));
  if (
    JSON.stringify(kernel.callJoined(head, `${JSON.stringify(r.row)}}`)) !==
    JSON.stringify(kernel.call(r))
  ) {
    throw new Error(`the joined request of ${r.definition.id} answers differently`);
  }
}
for (let i = 0; i < GLOBAL_WARM_UP; i += 1) sessionCalls.forEach((c) => c.send());
const sessionCalcs = sessionCalls.filter((c) => c.op === "calc");
const sessionTrip = {
  calc: measure(sessionCalcs, (c) => c.send()),
  all: measure(sessionCalls, (c) => c.send()),
};

// Bare execute: the request bytes sit in kernel memory already; only the response is released.
const encoder = new TextEncoder();
const placed = lines.map((line) => {
  const bytes = encoder.encode(line);
  const ptr = exports.allocate(bytes.length);
  new Uint8Array(exports.memory.buffer, ptr, bytes.length).set(bytes);
  return { ptr, len: bytes.length, op: JSON.parse(line).op };
});
const bareExecute = (/** @type {{ptr: number, len: number}} */ { ptr, len }) => {
  const packed = exports.execute(ptr, len);
  exports.deallocate(Number(packed >> 32n), Number(packed & 0xffffffffn));
};
const wasm = {
  all: measure(placed, bareExecute),
  calc: measure(
    placed.filter((p) => p.op === "calc"),
    bareExecute,
  ),
  category: measure(
    placed.filter((p) => p.op === "category"),
    bareExecute,
  ),
};
for (const { ptr, len } of placed) exports.deallocate(ptr, len);

const nativeExecutable = buildOutput("bench/kernel_execute");

/**
 * The Google Benchmark executable's runs, with `args`.
 * @param {string[]} args
 * @returns {{ run_name: string, aggregate_name?: string, per_execute: number }[]}
 */
function nativeRuns(args) {
  const text = execFileSync(nativeExecutable, ["--benchmark_format=json", ...args], {
    encoding: "utf8",
  });
  return JSON.parse(text).benchmarks;
}

/** Native µs per execute from the Google Benchmark executable, by benchmark name. */
function nativeFigures() {
  if (!fs.existsSync(nativeExecutable)) return null;
  /** @type {Record<string, number>} */
  const figures = {};
  for (const run of nativeRuns(["--benchmark_repetitions=5"])) {
    if (run.aggregate_name === "median") {
      figures[run.run_name] = run.per_execute * 1e6;
    }
  }
  return {
    all: figures.BM_FullRecalculation,
    calc: figures.BM_Calc,
    category: figures.BM_Category,
  };
}
const native = nativeFigures();

// The figure with a target: the session's calc round trip against the native execute of the same
// requests, measured in alternation, so that a change in the machine's load or clock between the
// two measurements does not skew the ratio. The median of the pairs' ratios is quoted.
const PAIRS = 5;
/** @type {{ session: number, native: number }[]} */
const pairs = [];
if (native) {
  for (let pair = 0; pair < PAIRS; pair += 1) {
    const session = measure(sessionCalcs, (c) => c.send());
    const [run] = nativeRuns(["--benchmark_filter=^BM_Calc$"]);
    pairs.push({ session, native: run.per_execute * 1e6 });
  }
}

/**
 * Milliseconds of the first and the second kernel.call of a maximal request (8,000,000 bytes of
 * JSON) on a fresh instance: the first call pays for growing the memory. `small` holds about four
 * million tiny values (the most parsed values a request of that size can carry), `text` one long
 * string.
 */
async function maximalRequest(/** @type {"small" | "text"} */ shape) {
  const LIMIT = 8_000_000;
  const shell = { op: "entry", row: null, fill: "" };
  /** @type {any} */
  const request =
    shape === "small"
      ? { ...shell, values: new Array(Math.floor((LIMIT - 100) / 2)).fill(0) }
      : { ...shell };
  request.fill = "x".repeat(LIMIT - encoder.encode(JSON.stringify(request)).length);
  const fresh = createKernel((await WebAssembly.instantiate(wasmBytes, {})).instance);
  const first = performance.now();
  fresh.call(request);
  const second = performance.now();
  fresh.call(request);
  return { first: second - first, second: performance.now() - second };
}
const maximal = { small: await maximalRequest("small"), text: await maximalRequest("text") };

const fmt = (/** @type {number} */ x) => x.toFixed(2).padStart(8);
console.log(
  `request set: ${calcs.length} calc + ${categories.length} category (10 entries each); ` +
    `kernel.wasm ${wasmBytes.length} bytes`,
);
console.log("µs per request (median)   all      calc  category");
console.log(
  `native execute     ${native ? [native.all, native.calc, native.category].map(fmt).join("  ") : "   (bench/kernel_execute not built)"}`,
);
console.log(`wasm execute       ${[wasm.all, wasm.calc, wasm.category].map(fmt).join("  ")}`);
console.log(
  `kernel.call        ${[roundTrip.all, roundTrip.calc, roundTrip.category].map(fmt).join("  ")}`,
);
console.log(
  `session round trip ${[sessionTrip.all, sessionTrip.calc, roundTrip.category].map(fmt).join("  ")}`,
);
if (native) {
  const ratio = (/** @type {"all"|"calc"|"category"} */ k) => wasm[k] / native[k];
  console.log(
    `wasm / native      ${[ratio("all"), ratio("calc"), ratio("category")].map(fmt).join("  ")}   (target ≤ 2)`,
  );
  console.log(
    `kernel.call / native ${[roundTrip.all / native.all, roundTrip.calc / native.calc, roundTrip.category / native.category].map(fmt).join("  ")}`,
  );
  console.log(
    `session / native   ${[sessionTrip.all / native.all, sessionTrip.calc / native.calc, roundTrip.category / native.category].map(fmt).join("  ")}`,
  );
  const ratios = pairs.map((p) => p.session / p.native);
  const sessionRatio = median(ratios);
  const middle = pairs[ratios.indexOf(sessionRatio)];
  console.log(
    `calc round trip of the session against native execute, ${PAIRS} alternating pairs: ` +
      pairs.map((p) => `${p.session.toFixed(2)}/${p.native.toFixed(2)} µs`).join(", "),
  );
  console.log(
    `calc round trip of the session ${middle.session.toFixed(2)} µs = ${sessionRatio.toFixed(2)} × native execute ` +
      `${middle.native.toFixed(2)} µs (median pair; ratios ${Math.min(...ratios).toFixed(2)}–` +
      `${Math.max(...ratios).toFixed(2)}; target ≤ 3) ${sessionRatio <= 3 ? "OK" : "OVER TARGET"}`,
  );
}
for (const [shape, { first, second }] of Object.entries(maximal)) {
  console.log(
    `8,000,000-byte request (${shape}) on a fresh instance: first call ${first.toFixed(0)} ms, ` +
      `second ${second.toFixed(0)} ms`,
  );
}
console.log(
  `machine load average over 1 min: ${os.loadavg()[0].toFixed(2)} on ${os.cpus().length} cores`,
);
console.log(
  `calc round trip median: whole request object ${roundTrip.calc.toFixed(2)} µs, ` +
    `session ${sessionTrip.calc.toFixed(2)} µs (target ≤ 20 µs)`,
);
