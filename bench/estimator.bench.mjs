// One recalculation after a keystroke in headless Chromium: the time of the quantity field's
// input handler, which applies the typed number as one change of the store (the check, the new
// frozen project, every row through the kernel, then the result cells, the dashboard and the
// assessment and voluntary-standard results). Median of many keystrokes, for the example
// inventory and for a heavy one (all 27 rows entered, all 15 categories with 10 entries each).
import { pathToFileURL } from "node:url";
import { launchBrowser } from "../tests/support/browser.mjs";
import { buildOutput } from "../tests/support/paths.mjs";

const KEYSTROKES = 300;
const TERMS_KEY = "esg-carbon-v2-professional-terms-2026-12-11";

/**
 * Fills the inventory through the page's own fields and events, as the panels receive them.
 * @param {boolean} heavy
 */
function fillInventory(heavy) {
  /** @param {Element | null} el @param {string} value @param {string} type */
  const set = (el, value, type) => {
    if (!el) throw new Error("field missing");
    /** @type {HTMLInputElement} */ (el).value = value;
    el.dispatchEvent(new Event(type, { bubbles: true }));
  };
  const rows = () => [...document.querySelectorAll("#rows tr")];
  const field = (i, name) =>
    document.querySelector(`#rows [data-row="${i}"][data-field="${name}"]`);
  const example = { gas: "20000", carpetrol: "3000", vandiesel: "4000" };
  rows().forEach((_, i) => {
    const label = field(i, "status")?.getAttribute("aria-label") ?? "";
    const id = [
      "Natural gas (stationary)",
      "Petrol (passenger vehicles)",
      "Diesel (commercial vehicles)",
    ].indexOf(label.replace(/ status$/, ""));
    if (label.startsWith("Purchased electricity")) return;
    if (!heavy && id < 0) set(field(i, "status"), "na", "change");
    else set(field(i, "status"), "entered", "change");
    if (heavy || id >= 0)
      set(field(i, "amount"), id >= 0 ? Object.values(example)[id] : "1000", "input");
    if (heavy && field(i, "factor")) set(field(i, "factor"), "2", "input");
    if (heavy && field(i, "source") && !field(i, "density"))
      set(field(i, "source"), "Bench source", "input");
  });
  const electric = rows().findIndex((r) => r.textContent.includes("Purchased electricity"));
  set(field(electric, "supplier"), "dei", "change");
  set(field(electric, "amount"), "50000", "input");
  set(document.getElementById("revenue"), "1500000", "input");
  set(document.getElementById("employees"), "25", "input");
  if (!heavy) return;
  // every status change re-renders the panel, so each control is looked up afresh
  for (let c = 0; c < 15; c += 1) {
    set(document.querySelectorAll("[data-cat-status]")[c], "entered", "change");
    for (let k = 1; k < 10; k += 1) {
      /** @type {HTMLButtonElement} */ (document.querySelectorAll("#s3Rows [data-add]")[c]).click();
    }
  }
  for (const block of document.querySelectorAll(".entry-block")) {
    set(block.querySelector('[data-field="amount"]'), "12", "input");
    set(block.querySelector('[data-field="source"]'), "Bench invoice", "input");
  }
}

/** @param {number} keystrokes */
function timeKeystrokes(keystrokes) {
  const quantity = document.querySelector('#rows [data-row="0"][data-field="amount"]');
  const times = [];
  for (let i = 0; i < keystrokes; i += 1) {
    /** @type {HTMLInputElement} */ (quantity).value = String(20000 + (i % 10));
    const start = performance.now();
    quantity.dispatchEvent(new Event("input", { bubbles: true }));
    times.push(performance.now() - start);
  }
  return {
    times,
    total: document.querySelector(".metric-total .metric-value")?.textContent,
    entries: document.querySelectorAll("[data-entry-result]").length,
    calculated: document.getElementById("coverage")?.textContent?.split(" ")[0],
    sectionLines: document.querySelectorAll("#assessmentResults li, #vsResults li").length,
    fuels: [...document.querySelectorAll("#vsResults li")]
      .find((li) => li.textContent?.startsWith("Fuels (NCV): "))
      ?.textContent?.slice("Fuels (NCV): ".length),
  };
}

const { context, close } = await launchBrowser();
try {
  for (const [label, heavy, target] of [
    ["example inventory", false, 4],
    ["heavy inventory", true, 16],
  ]) {
    const page = await context.newPage();
    await page.addInitScript((key) => localStorage.setItem(key, "accepted"), TERMS_KEY);
    await page.goto(pathToFileURL(buildOutput("index.html")).href);
    await page.waitForFunction(() => document.documentElement.dataset.engine);
    await page.click("#lang"); // English
    await page.evaluate(fillInventory, heavy);
    await page.evaluate(timeKeystrokes, 30); // warm-up
    const { times, total, entries, calculated, sectionLines, fuels } = await page.evaluate(
      timeKeystrokes,
      KEYSTROKES,
    );
    times.sort((a, b) => a - b);
    const median = times[Math.floor(times.length / 2)];
    const p95 = times[Math.floor(times.length * 0.95)];
    console.log(
      `results() after a keystroke, ${label} (${calculated} rows calculated, ${entries} Scope 3 entries shown, total ${total} t CO2e; ` +
        `${sectionLines} assessment and VS result lines, fuels ${fuels}): ` +
        `median ${median.toFixed(3)} ms, p95 ${p95.toFixed(3)} ms over ${KEYSTROKES} keystrokes ` +
        `(target <= ${target} ms median) ${median <= target ? "OK" : "OVER TARGET"}`,
    );
    await page.close();
  }
} finally {
  await close();
}
