// Library CSV import in headless Chromium, with the largest library that imports: 592 data rows
// (the 87 fixed rows and 505 suppliers, 600 factors with the derived rows), long names,
// references and source details, just under the 1,000,000-byte file limit.
//   1. reading, importing and validating the CSV text (importAnnualCsv), in a page of its own;
//   2. the file chosen in the built page's library panel until "Library activated." with the
//      page redrawn (blank project, so no question is asked).
import * as esbuild from "esbuild";
import { pathToFileURL } from "node:url";
import { launchBrowser } from "../tests/support/browser.mjs";
import { buildOutput, repoRoot } from "../tests/support/paths.mjs";
import { DEFAULT_LIBRARY_PACKS } from "../document/libraries/default-library-packs.js";
import { importAnnualCsv } from "../document/libraries/csv-import.js";
import { libraryCsv } from "../document/libraries/library-csv.js";

const RUNS = 40;
const TERMS_KEY = "esg-carbon-v2-professional-terms-2026-12-11";
const BASE = DEFAULT_LIBRARY_PACKS[0];
const FILE_LIMIT = 1_000_000;

/** Text of a given length, Greek and Latin mixed. @param {number} length @param {string} seed */
const filler = (length, seed) =>
  (seed + " " + "Residual mix μείγμα ".repeat(Math.ceil(length / 20))).slice(0, length);

/**
 * The 592-row CSV: long source details on every row, long supplier names and references; the
 * supplier references shortened just enough to stay under the file limit.
 * @param {number} referenceLength
 */
function largeCsv(referenceLength) {
  const pack = structuredClone(BASE);
  pack.sources.ypen.name = filler(160, "YPEN");
  pack.sources.ypen.licence = filler(500, "Licence");
  // the YPEN address also goes into every Greek Scope 3 entry's source text, limited to 350
  pack.sources.dapeep.name = filler(160, "DAPEEP");
  pack.sources.dapeep.url = "https://www.dapeep.gr/" + "a".repeat(478);
  pack.sources.dapeep.licence = filler(500, "Licence");
  // YPEN references are kept: they too go into the Scope 3 entries' source text
  for (const factor of pack.factors) {
    if (factor.source !== "ypen" && factor.reference) {
      factor.reference = filler(250, factor.reference);
    }
  }
  pack.factors = pack.factors.filter((f) => !f.id.startsWith("electric.supplier."));
  const derived = pack.factors.filter((f) => f.derivedFrom);
  pack.factors = pack.factors.filter((f) => !f.derivedFrom);
  for (let i = 0; i < 505; i += 1) {
    pack.factors.push({
      id: `electric.supplier.bench-${String(i).padStart(3, "0")}`,
      name: filler(160, `Supplier ${i}`),
      value: 250 + i / 1000,
      unit: "g CO2/kWh",
      source: "dapeep",
      activity: "electric",
      scope: 2,
      gas: "CO2",
      method: "supplier residual mix",
      reference: filler(referenceLength, `Table ${i}`),
    });
  }
  pack.factors.push(...derived);
  return libraryCsv(pack, true);
}

const bytes = (/** @type {string} */ text) => Buffer.byteLength(text, "utf8");
let referenceLength = 250;
let csv = largeCsv(referenceLength);
while (bytes(csv) >= FILE_LIMIT && referenceLength > 20) csv = largeCsv(--referenceLength);
if (bytes(csv) >= FILE_LIMIT) throw new Error("the bench library does not fit the file limit");
const imported = importAnnualCsv(csv, BASE);
if (imported.factors.length !== 600) throw new Error("the bench library must hold 600 factors");

const bundle = await esbuild.build({
  stdin: {
    contents: `import { importAnnualCsv } from "./document/libraries/csv-import.js";
import { DEFAULT_LIBRARY_PACKS } from "./document/libraries/default-library-packs.js";
globalThis.bench = { importAnnualCsv, base: DEFAULT_LIBRARY_PACKS[0] };`,
    resolveDir: repoRoot,
  },
  bundle: true,
  format: "iife",
  write: false,
});

/** @param {number[]} times */
function summary(times) {
  const sorted = [...times].sort((a, b) => a - b);
  return {
    median: sorted[Math.floor(sorted.length / 2)],
    p90: sorted[Math.floor(sorted.length * 0.9)],
  };
}

/**
 * @param {string} label
 * @param {number[]} times
 * @param {number} target
 */
function report(label, times, target) {
  const { median, p90 } = summary(times);
  console.log(
    `${label}: median ${median.toFixed(2)} ms, p90 ${p90.toFixed(2)} ms over ${times.length} runs ` +
      `(target <= ${target} ms median) ${median <= target ? "OK" : "OVER TARGET"}`,
  );
}

const { context, close } = await launchBrowser();
try {
  console.log(
    `library CSV: ${bytes(csv)} bytes, ${csv.length} characters, 592 data rows, 600 factors`,
  );

  const pure = await context.newPage();
  await pure.goto("about:blank");
  await pure.addScriptTag({ content: bundle.outputFiles[0].text });
  const pureTimes = await pure.evaluate(
    ({ text, runs }) => {
      const { importAnnualCsv, base } = /** @type {any} */ (globalThis).bench;
      for (let i = 0; i < 5; i += 1) importAnnualCsv(text, base); // warm-up
      const times = [];
      for (let i = 0; i < runs; i += 1) {
        const start = performance.now();
        importAnnualCsv(text, base);
        times.push(performance.now() - start);
      }
      return times;
    },
    { text: csv, runs: RUNS },
  );
  report("importAnnualCsv, read + import + validate", pureTimes, 40);
  await pure.close();

  const page = await context.newPage();
  await page.addInitScript((key) => localStorage.setItem(key, "accepted"), TERMS_KEY);
  await page.goto(pathToFileURL(buildOutput("index.html")).href);
  await page.waitForFunction(() => document.documentElement.dataset.engine);
  await page.click("#lang"); // English
  const panelTimes = await page.evaluate(
    async ({ text, runs }) => {
      const chooser = /** @type {HTMLInputElement} */ (document.getElementById("libraryFile"));
      const status = /** @type {HTMLElement} */ (document.getElementById("libraryStatus"));
      const restore = /** @type {HTMLButtonElement} */ (document.getElementById("libraryRestore"));
      // polled on every task, so the time includes the whole asynchronous import
      const channel = new MessageChannel();
      const nextTask = () =>
        new Promise((resolve) => {
          channel.port1.onmessage = resolve;
          channel.port2.postMessage(null);
        });
      /** @param {string} expected */
      const statusBecomes = async (expected) => {
        while (status.textContent !== expected) {
          if (status.textContent?.startsWith("Library rejected"))
            throw new Error(status.textContent);
          await nextTask();
        }
      };
      const file = new File([text], "carbon-footprint-emission-factors-2025.csv", {
        type: "text/csv",
      });
      const times = [];
      for (let i = 0; i < runs + 3; i += 1) {
        status.textContent = "";
        const transfer = new DataTransfer();
        transfer.items.add(file);
        chooser.files = transfer.files;
        const activated = statusBecomes("Library activated.");
        const start = performance.now();
        chooser.dispatchEvent(new Event("change"));
        await activated;
        void document.body.offsetHeight; // the redrawn page laid out
        if (i >= 3) times.push(performance.now() - start);
        status.textContent = "";
        const restored = statusBecomes("Library activated.");
        restore.click();
        await restored;
      }
      return times;
    },
    { text: csv, runs: RUNS },
  );
  report(
    "library panel, file chosen to 'Library activated.' with the page redrawn",
    panelTimes,
    200,
  );
  await page.close();
} catch (failure) {
  console.error(failure);
  process.exitCode = 1;
} finally {
  await close().catch(() => {});
}
