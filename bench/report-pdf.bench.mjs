// The report PDF from the report button to the save_export request, in headless Chromium
// (median of 10) for the example and for a heavy inventory (all 27 rows, 15 categories with
// 17 entries each, labels and sources at their longest: about 40 pages), with pages, ms per
// page and bytes per page; then the example in the real host under Xvfb (median of 3). The
// inventory is entered through the page's fields, one event at a time, which grows with the
// square of the entries; 17 per category keeps that to about half a minute.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { launchBrowser } from "../tests/support/browser.mjs";
import { fillInventoryInPage } from "../tests/browser/report-inventory.mjs";
import { openReportPage } from "../tests/browser/report-support.mjs";
import { startHost, until } from "../tests/window/host-session.mjs";

const RUNS = 10;

/** @param {number[]} values */
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

/**
 * In the page: presses the report button and answers the time until the save request, and the
 * request's bytes in Base64.
 */
async function timeExport() {
  const w = /** @type {any} */ (window);
  const before = w.hostCalls.length;
  const began = performance.now();
  /** @type {HTMLButtonElement} */ (document.getElementById("print")).click();
  while (w.hostCalls.length === before) await new Promise((resolve) => setTimeout(resolve, 1));
  const ms = w.requestedAt - began;
  // the button is free again once the save has answered
  while (/** @type {HTMLButtonElement} */ (document.getElementById("print")).disabled) {
    await new Promise((resolve) => setTimeout(resolve, 1));
  }
  return { ms, base64: w.hostCalls[w.hostCalls.length - 1].args.base64 };
}

/** Remembers when the save request reaches the host. */
function stampRequests() {
  const w = /** @type {any} */ (window);
  const core = w.__TALLYFERN__.core;
  const invoke = core.invoke;
  core.invoke = (/** @type {string} */ name, /** @type {object} */ args) => {
    w.requestedAt = performance.now();
    return invoke(name, args);
  };
}

/** @param {Buffer} bytes */
function pageFigures(bytes) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "tallyfern-bench-"));
  const file = path.join(folder, "report.pdf");
  fs.writeFileSync(file, bytes);
  const pages = Number(
    /Pages:\s+(\d+)/.exec(execFileSync("pdfinfo", [file], { encoding: "utf8" }))?.[1],
  );
  fs.rmSync(folder, { recursive: true, force: true });
  const images = [...bytes.toString("latin1").matchAll(/\/Filter \/DCTDecode \/Length (\d+)/g)].map(
    (m) => Number(m[1]),
  );
  return { pages, images };
}

const { context, close } = await launchBrowser();
try {
  for (const [label, entriesPerCategory, target] of /** @type {const} */ ([
    ["example", undefined, 1000],
    ["heavy", 17, 4000],
  ])) {
    const page = await openReportPage(context, { language: "en" });
    await page.evaluate(stampRequests);
    const filled = Date.now();
    await page.evaluate(fillInventoryInPage, {
      org: "Bench Holdings",
      boundary: "All sites and vehicles",
      entriesPerCategory,
      long: true,
    });
    const fillMs = Date.now() - filled;
    // the report button is pressed in the results view, as a user does
    await page.click('[data-carbon-nav="dashboard"]');
    await page.evaluate(timeExport); // warm-up
    const times = [];
    let base64 = "";
    for (let run = 0; run < RUNS; run += 1) {
      const result = await page.evaluate(timeExport);
      times.push(result.ms);
      base64 = result.base64;
    }
    const bytes = Buffer.from(base64, "base64");
    const { pages, images } = pageFigures(bytes);
    const ms = median(times);
    console.log(
      `report PDF, ${label} (${pages} pages, ${(bytes.length / 1e6).toFixed(2)} MB; filled in ${fillMs} ms): ` +
        `click to save_export median ${ms.toFixed(0)} ms over ${RUNS} (min ${Math.min(...times).toFixed(0)}, ` +
        `max ${Math.max(...times).toFixed(0)}), ${(ms / pages).toFixed(1)} ms per page; page image ` +
        `median ${(median(images) / 1e3).toFixed(0)} kB, largest ${(Math.max(...images) / 1e3).toFixed(0)} kB ` +
        `(target < ${target} ms) ${ms < target ? "OK" : "OVER TARGET"}`,
    );
    await page.close();
  }
} finally {
  await close();
}

// The example in the real host: the click to the save dialog on screen (polled every 100 ms),
// the dialog then cancelled.
const host = await startHost();
try {
  await until(
    () => host.page("return document.documentElement.dataset.engine ?? null;"),
    10_000,
    "the started page",
  );
  await host.page(
    `(${fillInventoryInPage})({ org: "Bench Holdings", boundary: "All sites" }); return true;`,
  );
  const times = [];
  for (let run = 0; run < 3; run += 1) {
    const pressed = Date.now();
    await host.page('document.getElementById("print").click(); return true;');
    const dialog = await until(
      () =>
        host
          .xdotool("search", "--onlyvisible", "--name", "^(Save as|Αποθήκευση ως)$")
          .catch(() => ""),
      30_000,
      "the save dialog",
    );
    times.push(Date.now() - pressed);
    await host.xdotool("windowactivate", "--sync", dialog.split("\n")[0]);
    await host.xdotool("key", "Escape");
    await until(
      () => host.page('return !document.getElementById("print").disabled;'),
      10_000,
      "the report button",
    );
  }
  console.log(
    `report PDF, example in the real host: click to the save dialog on screen median ` +
      `${median(times)} ms (runs: ${times.join(", ")} ms)`,
  );
} finally {
  await host.close();
}
