// The EKN draft report from the real host: a one-source Article 20 draft entered in the page,
// the report button, the GTK save dialog answered with Enter, and the file on disk read by qpdf
// and pdftotext.
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";
import { startHost, until } from "./host-session.mjs";

/** @type {import("./host-session.mjs").HostSession} */
let host;
before(async () => {
  host = await startHost();
  await until(
    () => host.page("return document.documentElement.dataset.engine ?? null;"),
    10_000,
    "the started page",
  );
});
after(async () => {
  await host?.close();
});

/** In the page: the organisation fields and a land-use source, through the page's own events. */
async function enterDraft() {
  const settle = () => new Promise((resolve) => setTimeout(resolve, 20));
  /** @param {string} selector @param {string} value */
  const type = async (selector, value) => {
    const field = /** @type {HTMLInputElement} */ (document.querySelector(selector));
    field.value = value;
    field.dispatchEvent(new Event("input", { bubbles: true }));
    field.dispatchEvent(new Event("change", { bubbles: true }));
    await settle();
  };
  /** @param {string} selector @param {string} value */
  const choose = async (selector, value) => {
    const field = /** @type {HTMLSelectElement} */ (document.querySelector(selector));
    field.value = value;
    field.dispatchEvent(new Event("change", { bubbles: true }));
    await settle();
  };
  /** @param {string} selector */
  const click = async (selector) => {
    /** @type {HTMLElement} */ (document.querySelector(selector)).click();
    await settle();
  };
  await type("#org", "Παράδειγμα Α.Ε.");
  await type("#taxId", "123456789");
  await click('[data-carbon-nav="ekn"]');
  const ws = "#ekn-workspace ";
  await click(`${ws}[data-op="article"][data-id="20"]`);
  await choose(`${ws}[data-op="draftField"][data-key="scopeStatus"]`, "confirmed");
  await type(`${ws}[data-op="draftField"][data-key="scopeEvidence"]`, "Εταιρική απογραφή");
  await click(`${ws}[data-op="step"][data-id="sources"]`);
  await click(`${ws}[data-op="addSource"][data-id="1.5"]`);
  const id = /** @type {HTMLElement} */ (
    document.querySelector(`${ws}[data-op="sourceField"][data-key="label"]`)
  ).dataset.id;
  const source = `${ws}[data-id="${id}"]`;
  await type(`${source}[data-key="label"]`, "Δασική έκταση");
  await type(`${source}[data-key="evidence"]`, "Μελέτη 2025");
  await choose(`${source}[data-key="ets"]`, "non-ets");
  await choose(`${source}[data-key="boundary"]`, "included");
  await type(`${source}[data-key="boundaryEvidence"]`, "Ιδιόκτητη γη");
  await type(`${source}[data-key="delta"]`, "3");
  await click(`${ws}[data-op="step"][data-id="overview"]`);
  await click(`${ws}[data-op="draftReport"]`);
}

test("the EKN draft report is saved through the GTK dialog into a file qpdf accepts", async () => {
  await host.page(`(${enterDraft})(); return true;`);
  const found = await until(
    () => host.xdotool("search", "--onlyvisible", "--name", "^Αποθήκευση ως$").catch(() => ""),
    30_000,
    "the save dialog",
  );
  await host.xdotool("windowactivate", "--sync", found.split("\n")[0]);
  await host.xdotool("key", "Return");
  const status = await until(
    () => host.page('return document.querySelector("[data-report-status]")?.textContent || null;'),
    30_000,
    "the saved status",
  );
  assert.equal(status, "Το PDF αποθηκεύτηκε.");
  const file = path.join(host.exports, "carbon-footprint-ekn-a20-2025-draft.pdf");
  assert.equal(fs.readFileSync(file).subarray(0, 8).toString("latin1"), "%PDF-1.4");
  const check = spawnSync("qpdf", ["--check", file], { encoding: "utf8" });
  assert.equal(check.status, 0, check.stdout + check.stderr);
  const text = execFileSync("pdftotext", [file, "-"], { encoding: "utf8" });
  assert.ok(text.includes("Κλιματικός Νόμος · Άρθρο 20"), text.slice(0, 400));
  assert.ok(text.includes("ΑΦΜ: 123456789"));
  assert.ok(text.includes("Πηγή 1.5 · Δασική έκταση"));
});
