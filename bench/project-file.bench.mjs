// The project file at its limits in headless Chromium, on the built page with a host double:
// every activity row and 1,500 Scope 3 entries (100 per category) with their texts at the file
// limits. Timed, median of several runs: save (button to the save_export request), open (file
// chosen to the confirmation shown) and accept (button to the page fully redrawn). The file
// size is printed.
import fs from "node:fs";
import { pathToFileURL } from "node:url";
import { createKernel } from "../document/estimator/kernel-client.js";
import { blankProject } from "../document/estimator/project-changes.js";
import { createSession } from "../document/estimator/session.js";
import { DEFAULT_LIBRARY_PACKS } from "../document/libraries/default-library-packs.js";
import { blankAssessment } from "../document/reports/assessment.js";
import { bundleText, projectBundle } from "../document/reports/project-bundle.js";
import { blankVS } from "../document/reports/voluntary-standard.js";
import { launchBrowser } from "../tests/support/browser.mjs";
import { buildOutput } from "../tests/support/paths.mjs";

const RUNS = 7;
const TERMS_KEY = "esg-carbon-v2-professional-terms-2026-12-11";

const { instance } = await WebAssembly.instantiate(fs.readFileSync(buildOutput("kernel.wasm")), {});
const session = createSession({ kernel: createKernel(instance), packs: DEFAULT_LIBRARY_PACKS });

/** A project with every text at its limit that still calculates. */
function maximalProject() {
  const project = blankProject(session, { assessment: blankAssessment(), vs: blankVS() });
  const longSource = (/** @type {number} */ i) => `Invoice ${i} `.padEnd(350, "x");
  project.org = "O".repeat(160);
  project.boundary = "B".repeat(300);
  project.items = project.items.map((row, i) => {
    const f = session.F[i];
    if (f.scope === 3) {
      const entry = (/** @type {number} */ k) => ({
        label: `Activity ${k} `.padEnd(160, "l"),
        amount: "1".repeat(12),
        unit: "t CO₂e",
        factor: "",
        source: longSource(k),
        preset: "",
      });
      return {
        ...row,
        status: "entered",
        entries: Array.from({ length: 100 }, (_, k) => entry(k)),
      };
    }
    return { ...row, status: "entered", amount: "1".repeat(12), source: longSource(i) };
  });
  return project;
}

const text = bundleText(projectBundle(session, maximalProject(), undefined));
if (text === null) throw new Error("the bench project is over the file limit");
const bytes = Buffer.byteLength(text);

/** @param {number[]} times */
const median = (times) => [...times].sort((a, b) => a - b)[Math.floor(times.length / 2)];

const { context, close } = await launchBrowser();
try {
  const page = await context.newPage();
  await page.addInitScript((key) => {
    localStorage.setItem(key, "accepted");
    const w = /** @type {any} */ (window);
    w.saveAt = [];
    w.__TALLYFERN__ = {
      core: {
        invoke: async (/** @type {string} */ name) => {
          if (name === "save_export") w.saveAt.push(performance.now());
          return name === "save_export" ? true : null;
        },
      },
    };
  }, TERMS_KEY);
  await page.goto(pathToFileURL(buildOutput("index.html")).href);
  await page.waitForFunction(() => document.documentElement.dataset.engine);
  await page.click("#lang");

  const open = [];
  const accept = [];
  const save = [];
  for (let run = 0; run < RUNS; run += 1) {
    await page.evaluate(() => {
      const w = /** @type {any} */ (window);
      const dialog = /** @type {HTMLDialogElement} */ (document.getElementById("projectConfirm"));
      document
        .getElementById("upload")
        ?.addEventListener("change", () => (w.chosenAt = performance.now()), {
          once: true,
          capture: true,
        });
      w.shownAt = new Promise((resolve) => {
        const observer = new MutationObserver(() => {
          if (!dialog.open) return;
          observer.disconnect();
          resolve(performance.now());
        });
        observer.observe(dialog, { attributes: true, attributeFilter: ["open"] });
      });
    });
    await page.setInputFiles("#upload", {
      name: "project.json",
      mimeType: "application/json",
      buffer: Buffer.from(text),
    });
    open.push(
      await page.evaluate(
        async () =>
          (await /** @type {any} */ (window).shownAt) - /** @type {any} */ (window).chosenAt,
      ),
    );
    accept.push(
      await page.evaluate(
        () =>
          new Promise((resolve) => {
            const start = performance.now();
            document.getElementById("projectConfirmAccept")?.click();
            // The swap and the redraw run once the dialog's answer is taken; the next frame
            // after them shows the page.
            const wait = () => {
              if (/** @type {HTMLInputElement} */ (document.getElementById("org")).value === "") {
                setTimeout(wait, 0);
                return;
              }
              requestAnimationFrame(() => resolve(performance.now() - start));
            };
            setTimeout(wait, 0);
          }),
      ),
    );
    save.push(
      await page.evaluate(async () => {
        const w = /** @type {any} */ (window);
        const before = w.saveAt.length;
        const start = performance.now();
        document.getElementById("save")?.click();
        while (w.saveAt.length === before) await new Promise((go) => setTimeout(go, 0));
        return w.saveAt[before] - start;
      }),
    );
    // back to a blank project for the next run
    await page.evaluate(() => document.getElementById("reset")?.click());
    await page.click("#projectConfirmAccept");
  }
  /** @param {string} label @param {number[]} times @param {number} target */
  const report = (label, times, target) => {
    const m = median(times);
    console.log(
      `project file (${bytes} bytes, ${text.includes("\n") ? "pretty" : "compact"}): ${label}: median ${m.toFixed(1)} ms over ${RUNS} runs (target <= ${target} ms) ${m <= target ? "OK" : "OVER TARGET"}`,
    );
  };
  report("save, button to save_export request", save, 200);
  report("open, file chosen to confirmation shown", open, 200);
  report("accept to page fully redrawn", accept, 500);
  await page.close();
} finally {
  await close();
}
