// The save routine against a scripted host: outcome messages, failures raised or reported, the
// busy flag, the 64 MiB limit and the browser fallback.
import assert from "node:assert/strict";
import { test } from "node:test";
import { setLang, t } from "../../../document/frame/language.js";
import { makeDownload, MAX_EXPORT_BYTES } from "../../../document/reports/download.js";

/**
 * A host whose answers the test decides; records everything the routine does.
 * @param {{ present?: boolean, answer?: (args: any) => Promise<unknown> }} [script]
 */
function scriptedHost(script = {}) {
  const log = { calls: [], statuses: [], alerts: [], downloads: [], order: [] };
  const env = {
    hostPresent: () => script.present ?? true,
    invoke(name, args) {
      log.order.push("invoke");
      log.calls.push({ name, args });
      return (script.answer ?? (() => Promise.resolve(true)))(args);
    },
    browserDownload: (name, bytes, type) => log.downloads.push({ name, bytes, type }),
    status: (message) => log.statuses.push(t(message.en, message.el)),
    alert: (text) => log.alerts.push(text),
  };
  return { download: makeDownload(env), log };
}

test("a saved file sends name, Base64 bytes and the language flag, then reports success", async () => {
  for (const [language, greek, message] of [
    ["en", false, "File saved successfully."],
    ["el", true, "Το αρχείο αποθηκεύτηκε επιτυχώς."],
  ]) {
    setLang(language);
    const { download, log } = scriptedHost();
    const saved = await download("carbon-footprint-2025.csv", "α;b\n", "text/csv", {
      beforeSave: () => log.order.push("beforeSave"),
    });
    assert.equal(saved, true);
    assert.deepEqual(log.calls, [
      {
        name: "save_export",
        args: {
          filename: "carbon-footprint-2025.csv",
          base64: Buffer.from("α;b\n").toString("base64"),
          greek,
        },
      },
    ]);
    assert.deepEqual(log.order, ["beforeSave", "invoke"]);
    assert.deepEqual(log.statuses, [message]);
  }
  setLang("el");
});

test("cancelling the host's dialog returns no with the cancel message", async () => {
  setLang("en");
  const { download, log } = scriptedHost({ answer: async () => false });
  assert.equal(await download("carbon-footprint-2025.json", "{}", "application/json"), false);
  assert.deepEqual(log.statuses, ["Save cancelled."]);
  assert.deepEqual(log.alerts, []);
  setLang("el");
});

test("failures are raised to callers that ask for them and alerted otherwise", async () => {
  setLang("en");
  const cases = [
    { answer: async () => "yes", message: "Invalid save response" },
    { answer: async () => null, message: "Invalid save response" },
    {
      answer: () => Promise.reject("Choose the matching file extension"),
      message: "Choose the matching file extension",
    },
    {
      answer: () => Promise.reject(new Error("Cannot save export")),
      message: "Cannot save export",
    },
    { answer: () => Promise.reject(""), message: "Native save failed" },
    { answer: () => Promise.reject(undefined), message: "Native save failed" },
  ];
  for (const { answer, message } of cases) {
    const raised = scriptedHost({ answer });
    await assert.rejects(
      raised.download("carbon-footprint-x.pdf", new Uint8Array([37]), "application/pdf", {
        reportError: true,
      }),
      { message },
    );
    assert.deepEqual(raised.log.statuses, ["Could not save the file."]);
    assert.deepEqual(raised.log.alerts, []);

    const reported = scriptedHost({ answer });
    assert.equal(
      await reported.download("carbon-footprint-x.pdf", "%PDF-", "application/pdf"),
      false,
    );
    assert.deepEqual(reported.log.statuses, ["Could not save the file."]);
    assert.deepEqual(reported.log.alerts, [message]);
  }
  setLang("el");
});

test("a raised failure keeps the host's own rejection as its cause", async () => {
  const hostError = new Error("Cannot save export");
  for (const rejection of ["Invalid export format", hostError]) {
    const { download } = scriptedHost({ answer: () => Promise.reject(rejection) });
    const raised = await download("carbon-footprint-x.pdf", "%PDF-", "application/pdf", {
      reportError: true,
    }).catch((error) => error);
    assert.ok(raised instanceof Error);
    assert.equal(raised.cause, rejection);
  }
});

test("a second save while the first is open fails at once, and the flag clears afterwards", async () => {
  /** @type {(value: unknown) => void} */
  let answerFirst = () => {};
  const { download, log } = scriptedHost({
    answer: () => new Promise((resolve) => (answerFirst = resolve)),
  });
  const first = download("carbon-footprint-a.json", "{}", "application/json");
  await assert.rejects(
    download("carbon-footprint-b.json", "{}", "application/json", { reportError: true }),
    {
      message: "Another export is in progress",
    },
  );
  assert.equal(await download("carbon-footprint-c.json", "{}", "application/json"), false);
  assert.equal(log.calls.length, 1);
  answerFirst(true);
  assert.equal(await first, true);
  const again = download("carbon-footprint-d.json", "{}", "application/json");
  while (log.calls.length < 2) await new Promise((resolve) => setImmediate(resolve));
  answerFirst(false);
  assert.equal(await again, false);
  assert.equal(log.calls.length, 2);
});

test("exactly 64 MiB is handed to the host; one byte more fails before it is asked", async () => {
  const { download, log } = scriptedHost();
  const limit = new Uint8Array(MAX_EXPORT_BYTES).fill(0x61);
  assert.equal(await download("carbon-footprint-big.csv", limit, "text/csv"), true);
  assert.equal(log.calls[0].args.base64.length, 89_478_488);
  assert.equal(Buffer.from(log.calls[0].args.base64, "base64").equals(Buffer.from(limit)), true);
  const over = scriptedHost();
  await assert.rejects(
    over.download("carbon-footprint-big.csv", new Uint8Array(MAX_EXPORT_BYTES + 1), "text/csv", {
      reportError: true,
    }),
    { message: "Export too large" },
  );
  assert.equal(over.log.calls.length, 0);
});

test("without the host the data become a browser download", async () => {
  const { download, log } = scriptedHost({ present: false });
  const bytes = new Uint8Array([1, 2, 3]);
  assert.equal(await download("carbon-footprint-2025.pdf", bytes, "application/pdf"), true);
  assert.deepEqual(log.calls, []);
  assert.deepEqual(log.downloads, [
    { name: "carbon-footprint-2025.pdf", bytes, type: "application/pdf" },
  ]);
});
