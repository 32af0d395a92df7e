// The library check on its own: one run at a time, the intake's answer or failure, the stored
// time of the last successful check and the texts of both languages.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { test } from "node:test";
import {
  LAST_CHECK_KEY,
  checkStatusText,
  createLibraryCheck,
  formatCheckTime,
  lastCheckText,
  readLastCheck,
} from "../../../document/frame/library-check.js";
import { repoRoot } from "../../support/paths.mjs";

/** @param {Record<string, string>} [values] */
function memoryStorage(values = {}) {
  const store = new Map(Object.entries(values));
  return {
    getItem: (/** @type {string} */ k) => store.get(k) ?? null,
    setItem: (/** @type {string} */ k, /** @type {string} */ v) => void store.set(k, v),
    store,
  };
}

/** A command whose answer the test gives later. */
function pending() {
  /** @type {(v: unknown) => void} */ let resolve = () => {};
  /** @type {(e: unknown) => void} */ let reject = () => {};
  const promise = new Promise((res, rej) => {
    resolve = res;
    reject = rej;
  });
  return { promise, resolve, reject };
}

const en = (/** @type {any} */ a) => a;
const el = (/** @type {any} */ _a, /** @type {any} */ b) => b;

test("a run is ignored while one is under way, then records the time and the count", async () => {
  const storage = memoryStorage();
  const answer = pending();
  const calls = [];
  const states = [];
  const check = createLibraryCheck({
    invoke: (name) => {
      calls.push(name);
      return answer.promise;
    },
    intake: (packs) => /** @type {unknown[]} */ (packs).length,
    now: () => new Date(2026, 11, 21, 9, 5),
    storage,
    changed: (s) => states.push(s.status),
  });
  const first = check.run();
  const second = check.run();
  assert.equal(check.busy(), true);
  assert.deepEqual(calls, ["sync_libraries"]);
  answer.resolve([{}, {}]);
  await Promise.all([first, second]);
  assert.deepEqual(states, ["running", "done"]);
  assert.equal(check.state().added, 2);
  assert.equal(check.busy(), false);
  assert.equal(storage.store.get(LAST_CHECK_KEY), new Date(2026, 11, 21, 9, 5).toISOString());
  assert.equal(lastCheckText(check.state(), en), "Last successful check: 21/12/2026 09:05");
  assert.equal(
    checkStatusText(check.state(), en),
    "2 new libraries added. Select a library to use it. Your current project is unchanged.",
  );
  // A second run is possible once the first has ended.
  await check.run();
  assert.deepEqual(calls, ["sync_libraries", "sync_libraries"]);
});

test("a failure of the command or of the intake gives the error status and keeps the time", async () => {
  const earlier = "2026-01-02T03:04:00.000Z";
  for (const [name, env] of [
    ["command", { invoke: () => Promise.reject("Server unavailable"), intake: () => 0 }],
    [
      "intake",
      {
        invoke: () => Promise.resolve([]),
        intake: () => {
          throw new Error("Invalid catalog");
        },
      },
    ],
  ]) {
    const storage = memoryStorage({ [LAST_CHECK_KEY]: earlier });
    const check = createLibraryCheck({ ...env, storage });
    await check.run();
    assert.equal(check.state().status, "error", name);
    assert.equal(storage.store.get(LAST_CHECK_KEY), earlier, name);
    assert.equal(check.state().lastCheck?.toISOString(), earlier, name);
    assert.equal(
      checkStatusText(check.state(), el),
      "Οι ενημερώσεις δεν είναι διαθέσιμες. Οι υπάρχουσες βιβλιοθήκες παραμένουν διαθέσιμες.",
    );
  }
});

test("a stored time is kept only when it parses; storage that throws is no time", async () => {
  const cases = [
    [null, null],
    ["", null],
    ["yesterday", null],
    ["2026-13-45T00:00:00Z", null],
    ["2026-03-04T05:06:00.000Z", "2026-03-04T05:06:00.000Z"],
  ];
  for (const [stored, expected] of cases) {
    const storage = memoryStorage(stored === null ? {} : { [LAST_CHECK_KEY]: stored });
    assert.equal(readLastCheck(storage)?.toISOString() ?? null, expected, String(stored));
  }
  const throwing = {
    getItem() {
      throw new Error("disabled");
    },
    setItem() {
      throw new Error("full");
    },
  };
  assert.equal(readLastCheck(throwing), null);
  const check = createLibraryCheck({
    invoke: async () => [],
    intake: () => 0,
    storage: throwing,
  });
  assert.equal(lastCheckText(check.state(), en), "Last successful check: Not yet checked");
  assert.equal(
    lastCheckText(check.state(), el),
    "Τελευταίος επιτυχής έλεγχος: Δεν έχει γίνει έλεγχος",
  );
  await check.run();
  assert.equal(check.state().status, "done");
  assert.equal(
    checkStatusText(check.state(), en),
    "Libraries are up to date. Your current project is unchanged.",
  );
});

test("times read day/month/year hour:minute with two-digit fields on a 24-hour clock", () => {
  assert.equal(formatCheckTime(new Date(2026, 0, 5, 0, 7)), "05/01/2026 00:07");
  assert.equal(formatCheckTime(new Date(2031, 10, 30, 23, 59)), "30/11/2031 23:59");
});

test("the About links use the host's addresses", () => {
  const config = fs.readFileSync(path.join(repoRoot, "src/config.h"), "utf8");
  const source = fs.readFileSync(path.join(repoRoot, "document/frame/site-addresses.js"), "utf8");
  /** @param {string} text @param {RegExp} pattern */
  const value = (text, pattern) => pattern.exec(text)?.[1];
  const pairs = [
    ["kAuthorSiteUrl", "AUTHOR_SITE_URL"],
    ["kReleaseNotesUrlEnglish", "RELEASE_NOTES_URL_EN"],
    ["kReleaseNotesUrlGreek", "RELEASE_NOTES_URL_EL"],
  ];
  for (const [host, page] of pairs) {
    const hostValue = value(config, new RegExp(`${host}\\s*=\\s*"([^"]+)"`));
    assert.ok(hostValue, host);
    assert.equal(value(source, new RegExp(`${page}\\s*=\\s*"([^"]+)"`)), hostValue, page);
  }
});
