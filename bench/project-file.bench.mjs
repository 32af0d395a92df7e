// The project file at its limits in headless Chromium, on the built page with a host double:
// every activity row and 1,500 Scope 3 entries (100 per category) with their texts at the file
// limits, and a climate-law workspace of 20 permit drafts and 100 installations, the active
// draft with 200 sources, 200 adjustments and 400 uncertainty records, the other permits filled
// until the compact file is just under 2,000,000 bytes. Timed, median of several runs: save
// (button to the save_export request), open (file chosen to the confirmation shown) and accept
// (button to the page fully redrawn). The file size is printed.
import fs from "node:fs";
import { pathToFileURL } from "node:url";
import { createEknWorkspace } from "../document/ekn/ekn-workspace.js";
import {
  blankAdjustment,
  blankDraft,
  blankInstallation,
  blankSource,
  blankUncertainty,
} from "../document/ekn/draft-forms.js";
import { factorSnapshot } from "../document/ekn/workspace-bundle.js";
import { createKernel } from "../document/estimator/kernel-client.js";
import { GREEK_2025_PACK } from "../document/libraries/greek-2025-pack.js";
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

const project = maximalProject();
const identity = {
  org: project.org,
  year: String(project.year),
  taxId: project.taxId,
  registeredOffice: project.registeredOffice,
  kad: project.kad,
};
const lookups = createEknWorkspace({
  libraryPack: GREEK_2025_PACK,
  download: async () => true,
  confirmProject: async () => true,
  generalIdentity: () => identity,
  generalBlank: () => false,
  adoptIdentity: () => false,
  generalActivities: () => ({ boundary: project.boundary, rows: [] }),
  translate: (en) => en,
}).lookups;
const sites = Array.from({ length: 100 }, (_, at) => ({
  ...blankInstallation(`site-1-${at}`),
  name: `Installation ${at}`,
  address: `Industrial area, plot ${at}`,
}));

/**
 * An Article 19 permit draft with `count` fuel sources whose labels carry `padding`.
 * @param {string} permit
 * @param {number} count
 * @param {string} padding
 * @param {boolean} active with 200 adjustments and an uncertainty record per source and adjustment
 */
function permitDraft(permit, count, padding, active) {
  const draft = blankDraft(19);
  Object.assign(draft, {
    scopeStatus: "confirmed",
    scopeEvidence: "Permit decision reviewed",
    permitId: permit,
    permitClass: "A2",
    group: "9",
    activityCode: "18",
    etsStatus: "not-excluded",
    operationDate: "2015-05-01",
    electricityOnly: "no",
  });
  for (let at = 0; at < count; at += 1) {
    draft.rows.push({
      ...blankSource(`source-${permit}-${at}`, "1.1"),
      label: `Boiler ${at}${padding}`,
      evidence: "Invoices and meter readings 2025",
      boundary: "included",
      boundaryEvidence: "Inside the permit boundary",
      ets: "non-ets",
      fuel: "oil",
      unit: "t",
      amount: "10",
      bio: "0",
      bioEvidence: "Fossil fuel",
      siteId: sites[at % sites.length].id,
    });
  }
  if (!active) return draft;
  for (let at = 0; at < 200; at += 1) {
    draft.adjustmentRecords.push({
      ...blankAdjustment(`adjustment-${at}`, "removal"),
      claimId: `claim-${at}`,
      amount: "0,001",
      evidence: "Registry statement",
    });
  }
  draft.uncertainty = [
    ...draft.rows.map((source) => ({
      ...blankUncertainty(`source:${source.id}`),
      mode: "quantitative",
      pct: "5",
      evidence: "Meter class",
    })),
    ...draft.adjustmentRecords.map((entry) => ({
      ...blankUncertainty(`adjustment:${entry.id}`),
      mode: "qualitative",
      level: "low",
      evidence: "Registry",
    })),
  ];
  return draft;
}

/** @param {number} others sources of each other permit draft */
function fileWith(others) {
  const ekn = {
    version: "ekn-workspace-draft-5",
    active: 19,
    factorSnapshot: factorSnapshot(lookups, 2025),
    identity,
    drafts: { 19: permitDraft("AEPO-0", 200, "", true), 20: blankDraft(20) },
    otherPermits: Array.from({ length: 19 }, (_, at) =>
      permitDraft(`AEPO-${at + 1}`, others, " · boiler house", false),
    ),
    sites,
  };
  return bundleText(projectBundle(session, project, ekn));
}

// The most sources per other permit that keep the file within the limit.
let others = 0;
while (others < 200 && fileWith(others + 1) !== null) others += 1;
const text = /** @type {string} */ (fileWith(others));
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
      `project file (${bytes} bytes, ${text.includes("\n") ? "pretty" : "compact"}, ${others} sources per other permit): ${label}: median ${m.toFixed(1)} ms over ${RUNS} runs (${Math.min(...times).toFixed(0)}–${Math.max(...times).toFixed(0)} ms) (target <= ${target} ms) ${m <= target ? "OK" : "OVER TARGET"}`,
    );
  };
  report("save, button to save_export request", save, 200);
  report("open, file chosen to confirmation shown", open, 200);
  report("accept to page fully redrawn", accept, 500);
  await page.close();
} finally {
  await close();
}
