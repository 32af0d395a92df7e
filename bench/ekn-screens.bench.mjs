// The climate-law screens in headless Chromium (medians): a redraw after a refreshing choice with
// 200 sources (and up to the frame that shows it), a keystroke in a source field, the draft
// report from the button to the request for about 10 pages and for 200 sources (with its page
// count), and the Excel export from the button to the save_export request with the workbook
// bench's maximal Article 20 draft and large workbook. Drafts are loaded as a user would,
// through "Load EKN draft".
import { createHash } from "node:crypto";
import { launchBrowser } from "../tests/support/browser.mjs";
import { buildLargeEknWorkbook } from "../tests/support/ekn-workbooks.mjs";
import { LARGE_TEMPLATE } from "../tests/document/ekn/maximal-drafts.mjs";
import { maximalA20Workspace } from "../tests/document/ekn/maximal-workspace.mjs";
import { builtPage, pageCopy, repinScriptHash } from "../tests/browser/frame-support.mjs";
import {
  acceptDialog,
  control,
  landUseDraft,
  openEknPage,
  press,
  showView,
} from "../tests/browser/ekn-support.mjs";

/** @param {number[]} values */
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (/** @type {number} */ value) => `${value.toFixed(2)} ms`;

const template = buildLargeEknWorkbook(20, LARGE_TEMPLATE.bytes, LARGE_TEMPLATE.formulaBytes);
const digest = createHash("sha256").update(template).digest("hex");
const placeholder = "unpinned: digest of the official Article 20 v2.2 workbook";
const url = pageCopy(repinScriptHash(builtPage().replaceAll(placeholder, digest)));

const { context, close } = await launchBrowser();
try {
  // A saved one-source draft, the seed of the large ones.
  const { page } = await openEknPage(context, { language: "en", url });
  const id = await landUseDraft(page, 20);
  await page.locator("#ekn-workspace .ekn-legacy summary").click();
  await press(page, "saveDraftFile");
  const call = await page.evaluate(() => /** @type {any} */ (window).hostCalls.at(-1));
  const seed = JSON.parse(Buffer.from(call.args.base64, "base64").toString("utf8"));
  const row = seed.drafts["20"].rows.find((/** @type {any} */ entry) => entry.id === id);

  /** @param {number} count */
  const loadSources = async (count) => {
    const saved = structuredClone(seed);
    // Other purchased energy: a unit choice that redraws at once, and a full factor block.
    const plain = { ...row };
    delete plain.special;
    saved.drafts["20"].rows = Array.from({ length: count }, (_, n) => ({
      ...plain,
      id: `source-1-${n}`,
      category: "2.2",
      label: `Steam supply ${n + 1}`,
      unit: "kWh",
      amount: String(1000 + n),
      energyType: "steam",
      co2: "210",
      ch4: "0.02",
      n2o: "0.004",
      factorEvidence: "Supplier declaration 2025",
    }));
    await control(page, "loadDraftChosen").setInputFiles({
      name: "draft.json",
      mimeType: "application/json",
      buffer: Buffer.from(JSON.stringify(saved)),
    });
    await acceptDialog(page);
    await press(page, "article", { id: 20 });
  };

  // A refreshing choice redraws the sources step of 200 sources.
  await loadSources(200);
  await press(page, "step", { id: "sources" });
  const redraws = await page.evaluate(async () => {
    const root = /** @type {HTMLElement} */ (document.getElementById("ekn-workspace"));
    const times = [];
    const framed = [];
    for (let run = 0; run < 15; run++) {
      const select = /** @type {HTMLSelectElement} */ (
        root.querySelector('select[data-op="specialField"], select[data-refresh]')
      );
      const choice = /** @type {HTMLSelectElement} */ (
        root.querySelector('select[data-op="coverage"]')
      );
      const target = select ?? choice;
      const began = performance.now();
      const redrawn = new Promise((resolve) => {
        const observer = new MutationObserver(() => {
          observer.disconnect();
          resolve(undefined);
        });
        observer.observe(root, { childList: true });
      });
      target.dispatchEvent(new Event("change", { bubbles: true }));
      await redrawn;
      times.push(performance.now() - began);
      // The frame that shows it: style and layout of what changed.
      await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve)));
      framed.push(performance.now() - began);
    }
    return { times, framed };
  });
  console.log(
    `redraw after a refreshing choice, 200 sources: ${ms(median(redraws.times))} (limit 100 ms); up to the next frame ${ms(median(redraws.framed))}`,
  );

  if (process.env.EKN_PROFILE) {
    const cdp = await page.context().newCDPSession(page);
    await cdp.send("Profiler.enable");
    await cdp.send("Profiler.start");
    await page.evaluate(async () => {
      const root = /** @type {HTMLElement} */ (document.getElementById("ekn-workspace"));
      for (let run = 0; run < 3; run++) {
        const target = /** @type {HTMLSelectElement} */ (
          root.querySelector('select[data-op="sourceField"][data-key="unit"]')
        );
        target.value = target.value === "kWh" ? "MWh" : "kWh";
        const redrawn = new Promise((resolve) => {
          const observer = new MutationObserver(() => {
            observer.disconnect();
            resolve(undefined);
          });
          observer.observe(root, { childList: true });
        });
        target.dispatchEvent(new Event("change", { bubbles: true }));
        await redrawn;
      }
    });
    const { profile } = await cdp.send("Profiler.stop");
    const self = new Map();
    const dt = profile.timeDeltas ?? [];
    const byId = new Map(profile.nodes.map((node) => [node.id, node]));
    (profile.samples ?? []).forEach((id, at) => {
      const node = byId.get(id);
      const key = `${node.callFrame.functionName}:${node.callFrame.lineNumber}:${node.callFrame.columnNumber}`;
      self.set(key, (self.get(key) ?? 0) + (dt[at] ?? 0) / 1000);
    });
    console.log([...self].sort((a, b) => b[1] - a[1]).slice(0, 15));
  }
  if (process.env.EKN_PROFILE) {
    const parse = await page.evaluate(() => {
      const root = /** @type {HTMLElement} */ (document.getElementById("ekn-workspace"));
      const text = root.innerHTML;
      const began = performance.now();
      root.innerHTML = text;
      const parsed = performance.now() - began;
      void root.offsetHeight;
      return { parsed, layout: performance.now() - began - parsed, bytes: text.length };
    });
    console.log("profile", parse);
  }
  const keystrokes = await page.evaluate(async () => {
    const field = /** @type {HTMLInputElement} */ (
      document.querySelector('#ekn-workspace input[data-op="sourceField"][data-key="label"]')
    );
    // Ten keystrokes per sample: one is below the clock's resolution.
    const times = [];
    for (let run = 0; run < 20; run++) {
      const began = performance.now();
      for (let key = 0; key < 10; key++) {
        field.value += "x";
        field.dispatchEvent(new Event("input", { bubbles: true }));
        await Promise.resolve();
        await Promise.resolve();
      }
      times.push((performance.now() - began) / 10);
    }
    return times;
  });
  console.log(`keystroke in a source field, 200 sources: ${ms(median(keystrokes))} (limit 4 ms)`);

  /** The draft report from the button to the save request. @returns {Promise<{ ms: number, pages: number }>} */
  const timeReport = () =>
    page.evaluate(async () => {
      const w = /** @type {any} */ (window);
      const before = w.hostCalls.length;
      const began = performance.now();
      /** @type {HTMLButtonElement} */ (document.querySelector('[data-op="draftReport"]')).click();
      while (w.hostCalls.length === before) await new Promise((resolve) => setTimeout(resolve, 1));
      const took = performance.now() - began;
      const text = atob(w.hostCalls.at(-1).args.base64);
      const pages = Number(/\/Type \/Pages \/Count (\d+)/u.exec(text)?.[1]);
      while (document.querySelector('[data-op="draftReport"]')?.hasAttribute("disabled")) {
        await new Promise((resolve) => setTimeout(resolve, 1));
      }
      return { ms: took, pages };
    });

  await loadSources(28);
  await press(page, "step", { id: "overview" });
  const tenPages = [];
  let pages = 0;
  for (let run = 0; run < 5; run++) {
    const figures = await timeReport();
    tenPages.push(figures.ms);
    pages = figures.pages;
  }
  console.log(`draft report, ${pages} pages: ${ms(median(tenPages))} (limit 1500 ms for 10 pages)`);

  await loadSources(200);
  await press(page, "step", { id: "overview" });
  const large = await timeReport();
  console.log(`draft report, 200 sources: ${ms(large.ms)}, ${large.pages} pages`);
  await page.close();

  // The Excel export of the workbook bench's maximal Article 20 draft into its 2,000,000-byte
  // workbook, from the button to the save request. The draft is loaded into a blank project as
  // a user would; loading withdraws its confirmations, which are given again here.
  const maximal = maximalA20Workspace();
  const walk = await openEknPage(context, { language: "en", url });
  const p = walk.page;
  await showView(p, "ekn");
  await p.locator("#ekn-workspace .ekn-legacy summary").click();
  await control(p, "loadDraftChosen").setInputFiles({
    name: "maximal-a20.json",
    mimeType: "application/json",
    buffer: Buffer.from(JSON.stringify(maximal.file)),
  });
  await acceptDialog(p);
  await press(p, "article", { id: 20 });
  // An adjustment's assessment is offered only while the adjustments are reviewed, and every
  // confirmation changes what the review covered: one review per adjustment assessment.
  await p.evaluate(async (ids) => {
    const root = /** @type {HTMLElement} */ (document.getElementById("ekn-workspace"));
    const settle = () => new Promise((resolve) => setTimeout(resolve, 0));
    /** @param {string} selector */
    const click = async (selector) => {
      const control = /** @type {HTMLElement | null} */ (root.querySelector(selector));
      if (control === null) throw new Error(`Missing ${selector}`);
      control.click();
      await settle();
    };
    const review = async () => {
      await click('[data-op="step"][data-id="targets"]');
      const boxes = root.querySelectorAll(
        'input[data-op="adjustmentField"][data-key="noDoubleCount"]',
      );
      for (const box of /** @type {NodeListOf<HTMLInputElement>} */ (boxes)) {
        if (!box.checked) {
          box.click();
          await settle();
        }
      }
      const all = /** @type {HTMLInputElement} */ (
        root.querySelector('[data-op="adjustmentReview"]')
      );
      if (!all.checked) await click('[data-op="adjustmentReview"]');
    };
    for (const id of ids) {
      if (id.startsWith("adjustment:")) await review();
      await click('[data-op="step"][data-id="uncertainty"]');
      await click(`[data-op="confirmUncertainty"][data-id="${id}"]`);
    }
    await review();
  }, maximal.assessments);
  await press(p, "step", { id: "excel" });
  await control(p, "exportConfirmation", { key: "comparable" }).check();
  await control(p, "chooseWorkbook").setInputFiles({
    name: "a20.xlsm",
    mimeType: "application/octet-stream",
    buffer: Buffer.from(template),
  });
  const exports = [];
  for (let run = 0; run < 7; run++) {
    const took = await p.evaluate(async () => {
      const w = /** @type {any} */ (window);
      const before = w.hostCalls.length;
      const began = performance.now();
      /** @type {HTMLButtonElement} */ (
        document.querySelector('[data-op="exportWorkbook"]')
      ).click();
      while (w.hostCalls.length === before) {
        const status = document.querySelector("[data-export-status]")?.textContent ?? "";
        if (performance.now() - began > 30_000) throw new Error(`No save_export: ${status}`);
        await new Promise((resolve) => setTimeout(resolve, 1));
      }
      const ms = performance.now() - began;
      while (document.querySelector('[data-op="exportWorkbook"]')?.hasAttribute("disabled")) {
        await new Promise((resolve) => setTimeout(resolve, 1));
      }
      return ms;
    });
    exports.push(took);
  }
  const status = await p.locator("[data-export-status]").textContent();
  const saved = await p.evaluate(() => /** @type {any} */ (window).hostCalls.at(-1).args);
  const bytes = Buffer.from(saved.base64, "base64").length;
  console.log(
    `Excel export, maximal Article 20 draft (${maximal.sources} sources, ${maximal.adjustments} adjustments), ${template.length}-byte workbook, button to save_export: ${ms(median(exports))} (limit 500 ms) · ${bytes} bytes saved · ${status?.trim()}`,
  );
} finally {
  await close();
}
