// Fills an inventory through the page's own fields and events, as the panels receive them; a
// self-contained function, so that it runs in Chromium (page.evaluate) and in the real host's
// page (as script text). Language-independent: rows are found by their activity ids' order.

/**
 * @param {{org: string, boundary: string, entriesPerCategory?: number, long?: boolean}} options
 *   without entriesPerCategory the example inventory; with it every Scope 1/2 row is entered and
 *   every Scope 3 category gets that many entries, each with a label and a source (of the
 *   largest lengths the fields take when `long`)
 */
export function fillInventoryInPage(options) {
  /** @param {Element | null | undefined} el @param {string} value @param {string} type */
  const set = (el, value, type) => {
    if (!el) throw new Error("field missing");
    /** @type {HTMLInputElement} */ (el).value = value;
    el.dispatchEvent(new Event(type, { bubbles: true }));
  };
  const field = (/** @type {number} */ i, /** @type {string} */ name) =>
    document.querySelector(`#rows [data-row="${i}"][data-field="${name}"]`);
  set(document.getElementById("org"), options.org, "input");
  set(document.getElementById("boundary"), options.boundary, "input");
  set(document.getElementById("revenue"), "1500000", "input");
  set(document.getElementById("employees"), "25", "input");
  // table order: gas 0, petrol (passenger) 3, diesel (commercial) 6, electricity 8
  const example = /** @type {Record<number, string>} */ ({ 0: "20000", 3: "3000", 6: "4000" });
  const electric = 8;
  const heavy = options.entriesPerCategory !== undefined;
  const count = document.querySelectorAll("#rows [data-field='status']").length;
  for (let i = 0; i < count; i += 1) {
    if (i === electric) continue;
    const entered = heavy || i in example;
    set(field(i, "status"), entered ? "entered" : "na", "change");
    if (!entered) continue;
    set(field(i, "amount"), example[i] ?? String(1000 + i), "input");
    if (field(i, "factor")) set(field(i, "factor"), "2", "input");
    if (heavy && field(i, "source") && !field(i, "density")) {
      set(field(i, "source"), `Metered invoices ${i}`, "input");
    }
  }
  set(field(electric, "supplier"), "dei", "change");
  set(field(electric, "amount"), "50000", "input");
  if (!heavy) return;
  const perCategory = /** @type {number} */ (options.entriesPerCategory);
  // every status change and every added entry re-renders the panel: controls are looked up afresh
  for (let c = 0; c < 15; c += 1) {
    set(document.querySelectorAll("[data-cat-status]")[c], "entered", "change");
    for (let k = 1; k < perCategory; k += 1) {
      /** @type {HTMLButtonElement} */ (document.querySelectorAll("#s3Rows [data-add]")[c]).click();
    }
  }
  const words =
    "supplier invoices and metered deliveries for the reporting year, checked against contracts";
  /** @param {string} text @param {number} limit */
  const fill = (text, limit) => {
    if (!options.long) return text;
    let out = text;
    while (out.length < limit) out += ` ${words}`;
    return out.slice(0, limit);
  };
  let k = 0;
  for (const block of document.querySelectorAll(".entry-block")) {
    k += 1;
    set(block.querySelector('[data-field="label"]'), fill(`Supplier contract ${k}:`, 160), "input");
    set(block.querySelector('[data-field="amount"]'), String(10 + (k % 7)), "input");
    set(
      block.querySelector('[data-field="source"]'),
      fill(`Invoice batch ${k}, 2025:`, 350),
      "input",
    );
  }
}
