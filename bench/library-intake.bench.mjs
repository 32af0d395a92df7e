// The catalogue intake of the desktop start in headless Chromium: the built page with a
// scripted host whose cached_libraries answers 26 Greek annual libraries; the time from that
// answer until the library panel has been redrawn with all of them (layout included).
import { pathToFileURL } from "node:url";
import { GREEK_2025_PACK } from "../document/libraries/greek-2025-pack.js";
import { launchBrowser } from "../tests/support/browser.mjs";
import { buildOutput } from "../tests/support/paths.mjs";

const RUNS = 15;
const TERMS_KEY = "esg-carbon-v2-professional-terms-2026-12-11";

const packs = Array.from({ length: 26 }, (_, i) => {
  const pack = structuredClone(GREEK_2025_PACK);
  const year = 2026 + i;
  pack.metadata = {
    ...pack.metadata,
    id: `gr-${year}`,
    year,
    name: `Greek annual library ${year}`,
  };
  return pack;
});

const browser = await launchBrowser();
try {
  const page = await browser.context.newPage();
  await page.addInitScript(
    ({ key, list }) => {
      localStorage.setItem(key, "accepted");
      const w = /** @type {any} */ (window);
      w.__TALLYFERN__ = {
        core: {
          invoke: (/** @type {string} */ name) =>
            name === "cached_libraries"
              ? new Promise((resolve) => {
                  w.answerCached = () => {
                    const start = performance.now();
                    resolve(structuredClone(list));
                    return new Promise((done) =>
                      setTimeout(() => {
                        void document.body.offsetHeight;
                        done({
                          ms: performance.now() - start,
                          options: document.querySelectorAll("#librarySelect option").length,
                        });
                      }, 0),
                    );
                  };
                })
              : new Promise(() => {}),
        },
      };
    },
    { key: TERMS_KEY, list: packs },
  );
  const url = pathToFileURL(buildOutput("index.html")).href;
  /** @type {number[]} */
  const times = [];
  let options = 0;
  for (let run = 0; run < RUNS; run += 1) {
    await page.goto(url);
    await page.waitForFunction(() => /** @type {any} */ (window).answerCached);
    const before = await page.evaluate(
      () => document.querySelectorAll("#librarySelect option").length,
    );
    const result = await page.evaluate(() => /** @type {any} */ (window).answerCached());
    if (result.options < before + 26) {
      throw new Error(`the intake listed ${result.options - before} of 26 libraries`);
    }
    options = result.options;
    times.push(result.ms);
  }
  times.sort((a, b) => a - b);
  console.log(
    `catalogue intake of 26 cached libraries with the library panel redrawn (${options} options): median ${times[Math.floor(RUNS / 2)].toFixed(1)} ms, max ${times[RUNS - 1].toFixed(1)} ms (target <= 100 ms)`,
  );
} finally {
  await browser.close();
}
