// The report PDF from the real host: the example entered in the page, the report button, the
// GTK save dialog answered with Enter, and the file on disk read by qpdf and pdftotext (the
// host's web view must encode JPEG as well).
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";
import { fillInventoryInPage } from "../browser/report-inventory.mjs";
import { startHost, until } from "./host-session.mjs";

/** @type {import("./host-session.mjs").HostSession} */
let host;
before(async () => {
  host = await startHost();
  // the page has started once its root carries the engine attribute
  await until(
    () => host.page("return document.documentElement.dataset.engine ?? null;"),
    10_000,
    "the started page",
  );
});
after(async () => {
  await host?.close();
});

test("the report button saves the report PDF through the GTK dialog", async () => {
  await host.page(
    `(${fillInventoryInPage})(${JSON.stringify({ org: "Παράδειγμα Α.Ε.", boundary: "Έδρα" })}); return true;`,
  );
  await host.page('document.getElementById("print").click(); return true;');
  const found = await until(
    () => host.xdotool("search", "--onlyvisible", "--name", "^Αποθήκευση ως$").catch(() => ""),
    30_000,
    "the save dialog",
  );
  await host.xdotool("windowactivate", "--sync", found.split("\n")[0]);
  await host.screenshot("report-save-dialog");
  await host.xdotool("key", "Return");
  const status = await until(
    async () => {
      const text = await host.page('return document.getElementById("msg").textContent;');
      return text !== "Προετοιμασία της έκθεσης PDF…" && text;
    },
    30_000,
    "the saved status",
  );
  assert.equal(status, "Η έκθεση PDF αποθηκεύτηκε.");
  const file = path.join(host.exports, "carbon-footprint-2025.pdf");
  assert.equal(fs.readFileSync(file).subarray(0, 8).toString("latin1"), "%PDF-1.4");
  const check = spawnSync("qpdf", ["--check", file], { encoding: "utf8" });
  assert.equal(check.status, 0, check.stdout + check.stderr);
  assert.doesNotMatch(check.stdout + check.stderr, /warning/i);
  const text = execFileSync("pdftotext", [file, "-"], { encoding: "utf8" });
  assert.ok(text.includes("34,9533"), text.slice(0, 400));
  assert.ok(text.includes("Σύνοψη εκπομπών"));
});
