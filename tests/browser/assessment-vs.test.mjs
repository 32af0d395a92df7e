// The assessment and the voluntary-standard sections as a user meets them in the built page:
// the example typed by hand, the progress figures after confirming comparability, the edits that
// withdraw the confirmation, the uncertainty table, number entry in Greek, the fields that the
// form shows and hides, the energy table, the focus while typing and the language switch.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launchBrowser } from "../support/browser.mjs";
import {
  enterExample,
  openEstimator,
  setStatus,
  showView,
  typeInto,
} from "./estimator-support.mjs";

/** @type {Awaited<ReturnType<typeof launchBrowser>>} */
let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser.close();
});

/**
 * The lines of the assessment and VS results, as shown.
 * @param {import("playwright-core").Page} page
 * @param {"assessmentResults" | "vsResults"} box
 */
const resultLines = (page, box) => page.locator(`#${box} .result-lines li`).allTextContents();

/**
 * The shown line that starts with a label, without the label.
 * @param {import("playwright-core").Page} page
 * @param {"assessmentResults" | "vsResults"} box
 * @param {string} label
 */
async function resultLine(page, box, label) {
  const lines = (await resultLines(page, box)).filter((l) => l.startsWith(label));
  assert.equal(lines.length, 1, `one line starting with ${label}`);
  return lines[0].slice(label.length);
}

/**
 * Types a documented 2019 baseline with a 2030 target of 50 % and ticks the confirmation.
 * @param {import("playwright-core").Page} page
 */
async function enterBaseline(page) {
  await showView(page, "assessment");
  await typeInto(page.locator("#assessment-baseYear"), "2019");
  await typeInto(page.locator("#assessment-baseEmissions"), "40");
  await typeInto(page.locator("#assessment-baseSource"), "2019 inventory, same sites");
  await typeInto(page.locator("#assessment-targetYear"), "2030");
  await typeInto(page.locator("#assessment-targetRate"), "50");
  await page.locator("#assessment-comparable").check();
}

const TEXTS = {
  en: {
    progress: "Change from base year (positive = reduction): ",
    target: "Target emissions: ",
    gap: "Remaining reduction to reach target (positive = outstanding): ",
    figures: ["12.6168%", "20 t CO₂e", "14.9533 t CO₂e"],
  },
  el: {
    progress: "Μεταβολή έναντι έτους βάσης (θετική τιμή = μείωση): ",
    target: "Εκπομπές στόχου: ",
    gap: "Υπολειπόμενη μείωση για επίτευξη στόχου (θετική τιμή = απαιτούμενη πρόσθετη μείωση): ",
    figures: ["12,6168%", "20 t CO₂e", "14,9533 t CO₂e"],
  },
};

for (const language of /** @type {const} */ (["en", "el"])) {
  test(`progress and target appear once comparability is confirmed (${language})`, async () => {
    const page = await openEstimator(browser.context, "en");
    await enterExample(page);
    if (language === "el") await page.click("#lang");
    const texts = TEXTS[language];
    await enterBaseline(page);
    await showView(page, "dashboard");
    const shown = [
      await resultLine(page, "assessmentResults", texts.progress),
      await resultLine(page, "assessmentResults", texts.target),
      await resultLine(page, "assessmentResults", texts.gap),
    ];
    assert.deepEqual(shown, texts.figures);
    await page.close();
  });
}

test("edits that affect comparability untick the confirmation", async () => {
  const page = await openEstimator(browser.context, "en");
  await enterExample(page);
  const box = page.locator("#assessment-comparable");
  /** @type {[string, () => Promise<void>][]} */
  const edits = [
    [
      "gas quantity",
      async () => {
        await showView(page, "activity");
        await typeInto(page.getByLabel("Natural gas (stationary) quantity"), "21000");
      },
    ],
    [
      "reporting year",
      async () => {
        await showView(page, "organisation");
        await typeInto(page.locator("#year"), "2024");
      },
    ],
    [
      "inventory boundary",
      async () => {
        await showView(page, "organisation");
        await typeInto(page.locator("#boundary"), "Head office");
      },
    ],
    [
      "Scope 3 entry",
      async () => {
        await showView(page, "scope3");
        await typeInto(page.locator("#s3Rows tr").nth(5).getByLabel("Quantity"), "2");
      },
    ],
    [
      "base-year source",
      async () => {
        await showView(page, "assessment");
        await typeInto(page.locator("#assessment-baseSource"), "2019 inventory, revised");
      },
    ],
    [
      "comparison boundary",
      async () => {
        await showView(page, "assessment");
        await page.locator("#assessment-scope").selectOption("123");
        await page.locator("#assessment-scope").selectOption("12");
      },
    ],
  ];
  await showView(page, "scope3");
  await page.getByLabel("6. Business travel", { exact: true }).selectOption("entered");
  await enterBaseline(page);
  for (const [what, edit] of edits) {
    await showView(page, "assessment");
    await box.check();
    await showView(page, "dashboard");
    assert.notEqual(
      await resultLine(page, "assessmentResults", TEXTS.en.progress),
      "—",
      `${what}: confirmed`,
    );
    await edit();
    await showView(page, "assessment");
    assert.equal(await box.isChecked(), false, `${what}: unticked`);
    await showView(page, "dashboard");
    assert.equal(
      await resultLine(page, "assessmentResults", TEXTS.en.progress),
      "—",
      `${what}: no progress`,
    );
  }
  await page.close();
});

test("the uncertainty table lists the entered sources only", async () => {
  const page = await openEstimator(browser.context, "en");
  await showView(page, "assessment");
  await page.getByText("No entered sources.", { exact: true }).waitFor();
  await enterExample(page);
  await showView(page, "assessment");
  const names = await page.locator(".quality-table .source-name").allTextContents();
  assert.deepEqual(names, [
    "Natural gas (stationary)",
    "Petrol (passenger vehicles)",
    "Diesel (commercial vehicles)",
    "Purchased electricity",
  ]);
  const values = await page.locator(".quality-table [data-quality-result]").allTextContents();
  assert.deepEqual(values, ["3.6181", "7.0867", "10.5104", "13.7381"]);

  // Documented percentages for every source, independence and a confidence text.
  for (const [source, percent] of [
    ["Natural gas (stationary)", "10"],
    ["Petrol (passenger vehicles)", "5"],
    ["Diesel (commercial vehicles)", "5"],
    ["Purchased electricity", "5"],
  ]) {
    await typeInto(page.getByLabel(`${source} · Uncertainty (%)`), percent);
    await typeInto(page.getByLabel(`${source} · Source / justification`), "bills");
  }
  await typeInto(page.locator("#assessment-confidence"), "95 % interval");
  await page.locator("#assessment-independent").check();
  await showView(page, "dashboard");
  assert.equal(
    await resultLine(page, "assessmentResults", "Combined absolute uncertainty: "),
    "1.0022 t CO₂e",
  );
  assert.equal(
    await resultLine(page, "assessmentResults", "Combined relative uncertainty: "),
    "2.8673%",
  );

  // A Scope 3 category that becomes available joins the table.
  await showView(page, "scope3");
  await page.getByLabel("6. Business travel", { exact: true }).selectOption("entered");
  await showView(page, "assessment");
  assert.equal(await page.locator(".quality-table .source-name").count(), 5);
  await page.close();
});

test("numbers typed in Greek are stored plainly and shown grouped", async () => {
  const page = await openEstimator(browser.context, "el");
  await showView(page, "assessment");
  const base = page.locator("#assessment-baseEmissions");
  await typeInto(base, "1.234,5");
  assert.equal(await base.inputValue(), "1.234,5");
  await typeInto(page.locator("#assessment-baseYear"), "2019");
  await typeInto(page.locator("#assessment-baseSource"), "Απογραφή 2019");
  await showView(page, "dashboard");
  assert.equal(
    await resultLine(page, "assessmentResults", "Έτος βάσης / ακαθάριστες εκπομπές: "),
    "2019 / 1.234,5 t CO₂e",
  );
  // the state holds "1234.5": the English interface shows it its own way
  await page.click("#lang");
  await showView(page, "assessment");
  assert.equal(await base.inputValue(), "1,234.5");
  await showView(page, "vs");
  const self = page.locator("#vs-selfEnergy");
  await typeInto(self, "12000,75");
  assert.equal(await self.inputValue(), "12,000.75");
  await page.click("#lang");
  assert.equal(await self.inputValue(), "12.000,75");
  await page.close();
});

test("heat, steam and cooling factors are asked for only when entered or filled", async () => {
  const page = await openEstimator(browser.context, "en");
  await showView(page, "vs");
  assert.equal(await page.locator("#vs-heatFactor").count(), 0);
  await showView(page, "activity");
  await setStatus(page, "Purchased heat", "entered");
  await showView(page, "vs");
  await page.getByLabel("Purchased heat · location-based (kg CO₂e/kWh)").waitFor();
  assert.equal(await page.locator("#vs-steamFactor").count(), 0);
  await typeInto(page.locator("#vs-heatSource"), "District network 2025");
  // no longer entered, but filled: the field stays with its text
  await showView(page, "activity");
  await setStatus(page, "Purchased heat", "na");
  await showView(page, "vs");
  assert.equal(await page.locator("#vs-heatSource").inputValue(), "District network 2025");
  await page.close();
});

test("targets 'no' hides the target fields, 'yes' shows them with their values", async () => {
  const page = await openEstimator(browser.context, "en");
  await showView(page, "vs");
  const status = page.locator("#vs-targetStatus");
  assert.equal(await page.locator("#vs-baseYear").count(), 0);
  await status.selectOption("yes");
  await typeInto(page.locator("#vs-baseYear"), "2019");
  await typeInto(page.locator("#vs-s1base"), "20000");
  await typeInto(page.locator("#vs-actions"), "Heat pumps");
  await status.selectOption("no");
  for (const id of ["vs-baseYear", "vs-s1base", "vs-actions"]) {
    assert.equal(await page.locator(`#${id}`).count(), 0, id);
  }
  await showView(page, "dashboard");
  const c3 = await page.locator("#vsResults .result-block").nth(1).locator("li").allTextContents();
  assert.deepEqual(c3.slice(0, 2), [
    "Established targets: No",
    "High climate impact sector: Unknown / not assessed",
  ]);
  await showView(page, "vs");
  await status.selectOption("yes");
  assert.equal(await page.locator("#vs-baseYear").inputValue(), "2019");
  assert.equal(await page.locator("#vs-s1base").inputValue(), "20,000");
  assert.equal(await page.locator("#vs-actions").inputValue(), "Heat pumps");
  // the sector's plan fields follow the same rule
  await page.locator("#vs-highImpact").selectOption("yes");
  await page.locator("#vs-planStatus").selectOption("planned");
  await typeInto(page.locator("#vs-planWhen"), "2027");
  await page.locator("#vs-planStatus").selectOption("adopted");
  assert.equal(await page.locator("#vs-planWhen").count(), 0);
  await page.locator("#vs-planDetails").waitFor();
  await page.close();
});

test("the energy table shows the groups and marks missing sources", async () => {
  const page = await openEstimator(browser.context, "en");
  await enterExample(page);
  await showView(page, "dashboard");
  const table = page.locator("#vsResults .energy-table");
  const rows = async () =>
    table
      .locator("tbody tr")
      .evaluateAll((trs) => trs.map((tr) => [...tr.children].map((cell) => cell.textContent)));
  assert.deepEqual(await table.locator("thead th").allTextContents(), [
    "Energy (MWh)",
    "Renewable",
    "Non-renewable",
    "Total",
  ]);
  assert.deepEqual(await rows(), [
    ["Electricity", "—", "—", "50"],
    ["Fuels (NCV)", "—", "—", "84.1984"],
  ]);
  await showView(page, "vs");
  await typeInto(page.locator("#vs-electricRenew"), "30");
  await typeInto(page.locator("#vs-mixSource"), "Guarantees of origin");
  await showView(page, "activity");
  await setStatus(page, "Heating oil / stationary diesel", "entered");
  await typeInto(page.getByLabel("Heating oil / stationary diesel quantity"), "some");
  await showView(page, "dashboard");
  assert.deepEqual(await rows(), [
    ["Electricity", "15", "35", "50"],
    ["Fuels (NCV)", "—", "—", "84.1984 *"],
  ]);
  assert.equal(
    await resultLine(page, "vsResults", "Total recorded energy: "),
    "134.1984 MWh (partial / unresolved sources)",
  );
  await page.close();
});

test("typing keeps the focus in both forms and the figures follow every keystroke", async () => {
  const page = await openEstimator(browser.context, "en");
  await enterExample(page);
  await showView(page, "assessment");
  const base = page.locator("#assessment-baseEmissions");
  await base.click();
  await base.pressSequentially("45", { delay: 20 });
  assert.equal(await page.evaluate(() => document.activeElement?.id), "assessment-baseEmissions");
  await showView(page, "vs");
  const basis = page.locator("#vs-scope3Basis");
  await basis.click();
  await basis.pressSequentially("Travel only", { delay: 10 });
  assert.equal(await page.evaluate(() => document.activeElement?.id), "vs-scope3Basis");
  const self = page.locator("#vs-selfEnergy");
  await typeInto(page.locator("#vs-selfEnergySource"), "Rooftop PV meter");
  await self.click();
  await self.pressSequentially("12", { delay: 10 });
  assert.equal(await page.evaluate(() => document.activeElement?.id), "vs-selfEnergy");
  assert.equal(await resultLine(page, "vsResults", "Total recorded energy: "), "146.1984 MWh");
  assert.equal(
    await resultLine(page, "vsResults", "Scope 3 relevance / exclusions: "),
    "Travel only",
  );
  await page.close();
});

test("the language button redraws both sections with the same values", async () => {
  const page = await openEstimator(browser.context, "en");
  await enterExample(page);
  await enterBaseline(page);
  await page.getByLabel("Natural gas (stationary) · Qualitative uncertainty").selectOption("high");
  await showView(page, "vs");
  await page.locator("#vs-targetStatus").selectOption("yes");
  await typeInto(page.locator("#vs-s1share"), "80.5");
  await page.click("#lang");
  await showView(page, "assessment");
  assert.equal(
    await page.locator("#assessment-baseSource").inputValue(),
    "2019 inventory, same sites",
  );
  assert.equal(await page.locator("#assessment-comparable").isChecked(), true);
  assert.equal(
    await page.getByLabel("Φυσικό αέριο (σταθερές πηγές) · Ποιοτική αβεβαιότητα").inputValue(),
    "high",
  );
  await page.getByText("Έτος βάσης και στόχος μείωσης (προαιρετικά)").waitFor();
  await showView(page, "vs");
  assert.equal(await page.locator("#vs-s1share").inputValue(), "80,5");
  assert.equal(await page.locator("#vs-targetStatus").inputValue(), "yes");
  await showView(page, "dashboard");
  assert.equal(await resultLine(page, "assessmentResults", TEXTS.el.progress), TEXTS.el.figures[0]);
  assert.equal(await resultLine(page, "vsResults", "Καύσιμα (NCV): "), "84,1984 MWh");
  await showView(page, "method");
  await page.getByText("Εθελοντικό πρότυπο B3 και C3", { exact: true }).waitFor();
  await page.close();
});
