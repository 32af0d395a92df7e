// The Excel export run without a page: a held patch during which the draft changes, a stall
// past the local limit on a fake timer, the save dialog outside that limit, and the stages of
// each failure.
import assert from "node:assert/strict";
import { test } from "node:test";
import {
  LOCAL_EXPORT_LIMIT_MS,
  exportOutcomeStatus,
  runExcelExport,
  workbookFileName,
} from "../../../document/ekn/export-run.js";
import { fail } from "../../../document/ekn/code-failure.js";

const PLATFORM = {
  preparingSave: { en: "Preparing the system Save As…", el: "…" },
  saveOpened: { en: "System Save As opened or requested. Choose the destination.", el: "…" },
  saveStage: { en: "System save", el: "Αποθήκευση συστήματος" },
};

/** A timer whose time passes only when the test says so. */
function fakeTimer() {
  /** @type {Array<{ at: number, expired: () => void, cancelled: boolean }>} */
  const pending = [];
  let now = 0;
  return {
    pending,
    /** @param {number} ms @param {() => void} expired */
    start(ms, expired) {
      const entry = { at: now + ms, expired, cancelled: false };
      pending.push(entry);
      return () => {
        entry.cancelled = true;
      };
    },
    /** @param {number} ms */
    advance(ms) {
      now += ms;
      for (const entry of pending) {
        if (!entry.cancelled && entry.at <= now) {
          entry.cancelled = true;
          entry.expired();
        }
      }
    },
  };
}

/** A run over a mutable draft, with every seam recorded. */
function harness(overrides = {}) {
  const draft = { version: 1 };
  const file = {
    name: "a20.xlsm",
    size: 10,
    bytes: async () => new Uint8Array([1, 2, 3]),
    source: {},
  };
  /** @type {string[]} */
  const statuses = [];
  /** @type {Array<{ name: string, data: Uint8Array }>} */
  const saves = [];
  const run = {
    article: /** @type {20} */ (20),
    stillCurrent: () => true,
    file: () => file,
    snapshot: () => ({ draft: draft.version }),
    patch: async (/** @type {Uint8Array} */ template) => new Uint8Array([...template, 9]),
    /** @param {string} name @param {Uint8Array} data @param {string} type @param {any} options */
    save: async (name, data, type, options) => {
      options.beforeSave();
      saves.push({ name, data });
      return true;
    },
    timer: fakeTimer(),
    progress: (/** @type {any} */ status) => statuses.push(status.en),
    platform: PLATFORM,
    ...overrides,
  };
  return { run, draft, statuses, saves };
}

const en = (/** @type {any} */ outcome) =>
  exportOutcomeStatus(outcome, 20, () => ({ en: "general", el: "γενικό" })).en;

test("a run goes through its stages and saves the patched bytes", async () => {
  const { run, statuses, saves } = harness();
  const outcome = await runExcelExport(run);
  assert.deepEqual(outcome, { kind: "saved" });
  assert.deepEqual(statuses, [
    "Reading the original workbook…",
    "Checking template and preparing Excel…",
    "Preparing the system Save As…",
    "System Save As opened or requested. Choose the destination.",
  ]);
  assert.equal(saves[0].name, workbookFileName(20));
  assert.deepEqual([...saves[0].data], [1, 2, 3, 9]);
});

test("an edit while the patch is held cancels with draft-changed and saves nothing", async () => {
  /** @type {() => void} */
  let release = () => {};
  const held = new Promise((resolve) => {
    release = () => resolve(undefined);
  });
  const { run, draft, saves } = harness({
    patch: async (/** @type {Uint8Array} */ template) => {
      await held;
      return template;
    },
  });
  const running = runExcelExport(run);
  await new Promise((resolve) => setImmediate(resolve));
  draft.version = 2;
  release();
  const outcome = await running;
  assert.equal(outcome.kind, "failed");
  assert.equal(
    en(outcome),
    "Export rejected: Workbook preparation · Draft or selected file changed; review and try again.",
  );
  assert.equal(saves.length, 0);
});

test("another chosen file or another owner during the patch also cancels", async () => {
  for (const change of ["file", "owner"]) {
    let current = true;
    let file = { name: "a.xlsm", size: 3, bytes: async () => new Uint8Array(3), source: {} };
    const { run, saves } = harness({
      stillCurrent: () => current,
      file: () => file,
      patch: async (/** @type {Uint8Array} */ template) => {
        if (change === "file") file = { ...file, source: {} };
        else current = false;
        return template;
      },
    });
    const outcome = await runExcelExport(run);
    assert.match(en(outcome), /Draft or selected file changed/u, change);
    assert.equal(saves.length, 0, change);
  }
});

test("a stall past the local limit fails with local-export-timeout; the dialog has no limit", async () => {
  const timer = fakeTimer();
  const { run } = harness({ timer, patch: () => new Promise(() => {}) });
  const running = runExcelExport(run);
  await new Promise((resolve) => setImmediate(resolve));
  timer.advance(LOCAL_EXPORT_LIMIT_MS - 1);
  timer.advance(1);
  const outcome = await running;
  assert.equal(
    en(outcome),
    "Export rejected: Workbook preparation · Local preparation did not complete within 20 seconds.",
  );

  // The save dialog may stay open beyond the limit.
  const slowTimer = fakeTimer();
  /** @type {(value: boolean) => void} */
  let answer = () => {};
  const { run: slow } = harness({
    timer: slowTimer,
    save: () =>
      new Promise((resolve) => {
        answer = resolve;
      }),
  });
  const saving = runExcelExport(slow);
  await new Promise((resolve) => setImmediate(resolve));
  slowTimer.advance(10 * LOCAL_EXPORT_LIMIT_MS);
  answer(false);
  assert.deepEqual(await saving, { kind: "cancelled" });
});

test("failures name their stage and explanation", async () => {
  const cases = [
    [
      { file: () => null },
      "Export rejected: File reading · Select the original XLSM file, up to 2 MB.",
    ],
    [
      {
        file: () => ({
          name: "big",
          size: 2_000_001,
          bytes: async () => new Uint8Array(),
          source: {},
        }),
      },
      "Export rejected: File reading · Select the original XLSM file, up to 2 MB.",
    ],
    [
      { stillCurrent: () => false },
      "Export rejected: File reading · Draft or selected file changed; review and try again.",
    ],
    [
      { snapshot: () => fail("incomplete-inventory") },
      "Export rejected: File reading · Complete category coverage and review all adjustments in Results before export.",
    ],
    [
      { patch: async () => fail("template-hash-mismatch") },
      "Export rejected: Workbook preparation · Select the exact original blank A20 v2.2 workbook.",
    ],
    [
      { patch: async () => fail("meter-quantity-mismatch") },
      "Export rejected: Workbook preparation · Meter difference does not match the recorded consumption.",
    ],
    [
      { patch: async () => fail("missing-or-duplicate-meter") },
      "Export rejected: Workbook preparation · general",
    ],
    [
      {
        save: async () => {
          throw new Error("Another export is in progress");
        },
      },
      "Export rejected: System save · general",
    ],
  ];
  for (const [overrides, expected] of cases) {
    const { run, saves } = harness(/** @type {any} */ (overrides));
    const outcome = await runExcelExport(run);
    assert.equal(en(outcome), expected);
    assert.equal(saves.length, 0);
  }
});
