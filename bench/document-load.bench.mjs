// Start-up of the built page in headless Chromium: time from navigation start to the root's
// `engine` attribute (median of 10 loads), and the size of index.html raw and Brotli-compressed.
import fs from "node:fs";
import { pathToFileURL } from "node:url";
import zlib from "node:zlib";
import { launchBrowser } from "../tests/support/browser.mjs";
import { buildOutput } from "../tests/support/paths.mjs";

const LOADS = 10;
const file = buildOutput("index.html");

const raw = fs.readFileSync(file);
const brotli = zlib.brotliCompressSync(raw, {
  params: {
    [zlib.constants.BROTLI_PARAM_QUALITY]: zlib.constants.BROTLI_MAX_QUALITY,
    [zlib.constants.BROTLI_PARAM_SIZE_HINT]: raw.length,
  },
});

const { context, close } = await launchBrowser();
const page = await context.newPage();
// Records, in the page's own clock (0 = navigation start), when the engine attribute appears.
await page.addInitScript(() => {
  new MutationObserver((_, observer) => {
    if (document.documentElement?.dataset.engine) {
      /** @type {any} */ (window).__engineAt = performance.now();
      observer.disconnect();
    }
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ["data-engine"] });
});

/** @type {number[]} */
const times = [];
await page.goto(pathToFileURL(file).href); // warm-up: profile and caches
for (let i = 0; i < LOADS; i += 1) {
  await page.goto(pathToFileURL(file).href);
  await page.waitForFunction(() => /** @type {any} */ (window).__engineAt !== undefined);
  times.push(await page.evaluate(() => /** @type {any} */ (window).__engineAt));
}
await close();

times.sort((a, b) => a - b);
const median = (times[LOADS / 2 - 1] + times[LOADS / 2]) / 2;
const kib = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;
console.log(
  `navigation start -> engine attribute: median ${median.toFixed(1)} ms over ${LOADS} loads ` +
    `(min ${times[0].toFixed(1)}, max ${times[LOADS - 1].toFixed(1)}); target under 150 ms`,
);
console.log(`index.html: ${raw.length} bytes (${kib(raw.length)}) raw`);
console.log(
  `index.html: ${brotli.length} bytes (${kib(brotli.length)}) Brotli quality 11 ` +
    `(${((brotli.length / raw.length) * 100).toFixed(1)} % of raw)`,
);
