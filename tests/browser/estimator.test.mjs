// The estimator as a user meets it in the built page: the example inventory typed by hand, the
// blank state, number entry and display in both languages, and the row variants.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launchBrowser } from "../support/browser.mjs";
import {
  cardValue,
  enterExample,
  openEstimator,
  setStatus,
  showView,
  sourceRow,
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

test("a blank project shows nothing calculated", async () => {
  const page = await openEstimator(browser.context, "en");
  await showView(page, "dashboard");
  for (const card of ["metric-total", "metric-scope-1", "metric-scope-2", "metric-scope-3"]) {
    assert.equal(await cardValue(page, card), "—", card);
  }
  assert.equal(
    await page.textContent("#coverage"),
    "0 calculated (including partial) · 42 unresolved or partial · 0 not applicable. Subtotal only; unlisted sources excluded.",
  );
  assert.equal(await page.locator(".ranking li").count(), 0);
  await page.getByText("The ranking appears after emissions data are entered.").waitFor();
  await page.getByText("No emissions to display.").waitFor();
  assert.equal(await cardValue(page, "metric-grid"), "—");
  await page.close();
});

test("the example inventory typed by hand gives the published figures", async () => {
  const page = await openEstimator(browser.context, "en");
  await enterExample(page);
  assert.equal(
    await sourceRow(page, "Purchased electricity").locator(".result-cell").textContent(),
    "13.7381",
  );
  await showView(page, "dashboard");
  const figures = {
    "metric-scope-1": "21.2152",
    "metric-scope-2": "13.7381",
    "metric-total": "34.9533",
    "metric-intensity": "23.3022",
    "metric-employee": "1.3981",
    "metric-grid": "11.2833",
  };
  for (const [card, value] of Object.entries(figures))
    assert.equal(await cardValue(page, card), value, card);
  assert.equal(await cardValue(page, "metric-scope-3"), "—");
  assert.match(
    await page.textContent("#coverage"),
    /^4 calculated \(including partial\) · 15 unresolved or partial · 23 not applicable\./,
  );
  assert.match(
    await page.textContent("#s3Coverage"),
    /^Scope 3: 0\/15 categories with resolved status; 0 with/,
  );
  const ranking = await page.$$eval(".ranking .rank-name", (names) =>
    names.map((n) => n.textContent),
  );
  assert.deepEqual(ranking, [
    "Purchased electricity",
    "Diesel (commercial vehicles)",
    "Petrol (passenger vehicles)",
    "Natural gas (stationary)",
  ]);
  assert.match(
    await page.textContent(".interpretation-lead"),
    /^Largest recorded source: Purchased electricity \(39\.\d+%\)\. Review electricity/,
  );
  assert.match(
    await page.getAttribute(".ring-chart", "aria-label"),
    /^Scope 1 60\.\d+%, Scope 2 39\.\d+%, Scope 3 0%$/,
  );

  // the same figures in the Greek interface
  await page.click("#lang");
  assert.equal(await cardValue(page, "metric-total"), "34,9533");
  assert.equal(await cardValue(page, "metric-intensity"), "23,3022");

  // a reduction of 100 % on every group leaves nothing
  const sliders = page.locator("[data-scenario]");
  for (let i = 0; i < (await sliders.count()); i += 1) {
    const slider = sliders.nth(i);
    if (await slider.isDisabled()) continue;
    await slider.focus();
    await slider.press("End");
  }
  assert.equal(await cardValue(page, "scenario-metrics .metric:nth-child(3)"), "0");
  assert.equal(await cardValue(page, "scenario-metrics .metric:nth-child(2)"), "34,9533");
  assert.equal(
    await page.locator("[data-scenario-bar]").evaluate((bar) => bar.getBoundingClientRect().width),
    0,
  );
  // groups without emissions cannot be moved
  assert.equal(await page.locator('[data-scenario="upstream"]').isDisabled(), true);
  await page.close();
});

test("numbers are typed and shown by the interface language", async () => {
  const page = await openEstimator(browser.context, "el");
  const revenue = page.locator("#revenue");
  const employees = page.locator("#employees");
  await typeInto(revenue, "1.500.000");
  assert.equal(await revenue.inputValue(), "1.500.000");
  await typeInto(employees, "1,5");
  assert.equal(await employees.inputValue(), "1,5");
  await page.click("#lang");
  // the state kept plain number texts; the English interface groups them its own way
  assert.equal(await revenue.inputValue(), "1,500,000");
  assert.equal(await employees.inputValue(), "1.5");
  await typeInto(revenue, "2,500,000");
  await typeInto(employees, "1500000");
  assert.equal(await employees.inputValue(), "1,500,000");
  await page.click("#lang");
  assert.equal(await revenue.inputValue(), "2.500.000");
  assert.equal(await employees.inputValue(), "1.500.000");
  // text that is no number stays as typed
  await typeInto(employees, "πολλοί");
  assert.equal(await employees.inputValue(), "πολλοί");
  await page.close();
});

test("the reporting year refuses values outside 1900-2100", async () => {
  const page = await openEstimator(browser.context, "en");
  const year = page.locator("#year");
  await typeInto(year, "2101");
  assert.equal(await year.inputValue(), "2025");
  await typeInto(year, "2024");
  assert.match(
    await page.textContent("#yearNote"),
    /^Reporting year: 2024\. Active Greek factors: 2025\..* differs from the reporting year/,
  );
  await page.close();
});

test("electricity: a supplier makes the row available; without one it needs checking", async () => {
  const page = await openEstimator(browser.context, "en");
  await showView(page, "activity");
  const row = sourceRow(page, "Purchased electricity");
  const status = page.getByLabel("Purchased electricity status");
  await setStatus(page, "Purchased electricity", "entered");
  await typeInto(page.getByLabel("Purchased electricity quantity"), "1000");
  assert.equal(await row.locator(".result-cell").textContent(), "Check data");
  await showView(page, "dashboard");
  assert.equal(await cardValue(page, "metric-grid"), "0.2257");
  assert.equal(await cardValue(page, "metric-total"), "—");
  await showView(page, "activity");
  await setStatus(page, "Purchased electricity", "unknown");
  await page.getByLabel("Electricity supplier").selectOption("dei");
  assert.equal(await status.inputValue(), "entered");
  assert.equal(await row.locator(".result-cell").textContent(), "0.2748");
  assert.match(await row.locator(".extra-cell").textContent(), /274\.21 g CO₂\/kWh · ΔΑΠΕΕΠ 2025/);
  await page.getByLabel("Electricity supplier").selectOption("custom");
  await typeInto(page.getByLabel("CO2 factor"), "250");
  assert.equal(await row.locator(".result-cell").textContent(), "Check data");
  await typeInto(
    page.getByLabel("Factor source", { exact: true }),
    "Green tariff certificate 2025",
  );
  assert.equal(await row.locator(".result-cell").textContent(), "0.2506");
  await setStatus(page, "Purchased electricity", "na");
  assert.equal(await page.getByLabel("Electricity supplier").isDisabled(), true);
  assert.equal(await page.getByLabel("Purchased electricity quantity").isDisabled(), true);
  assert.equal(await page.getByLabel("Purchased electricity quantity").inputValue(), "1,000");
  await page.close();
});

test("heating oil in litres shows the density inputs, in kg it does not", async () => {
  const page = await openEstimator(browser.context, "en");
  await showView(page, "activity");
  const name = "Heating oil / stationary diesel";
  const row = sourceRow(page, name);
  const density = row.getByLabel("Density kg/L");
  await row.getByLabel("Unit").selectOption("kg");
  assert.equal(await density.count(), 0);
  assert.match(await row.locator(".extra-cell").textContent(), /73\.78 t CO₂\/TJ/);
  await row.getByLabel("Unit").selectOption("L");
  assert.equal(await density.count(), 1);
  assert.equal(await density.getAttribute("placeholder"), "0.839 kg/L");
  await setStatus(page, name, "entered");
  await typeInto(page.getByLabel(`${name} quantity`), "1000");
  assert.equal(await row.locator(".result-cell").textContent(), "2.6581");
  await typeInto(row.getByLabel("Density kg/L"), "0,85");
  assert.equal(await row.getByLabel("Density kg/L").inputValue(), "0.85");
  assert.equal(await row.locator(".result-cell").textContent(), "Check data");
  await typeInto(row.getByPlaceholder("Source if overriding density"), "Supplier sheet");
  assert.notEqual(await row.locator(".result-cell").textContent(), "Check data");
  // back to kg: the inputs go, the typed density and source stay in the row
  await row.getByLabel("Unit").selectOption("kg");
  assert.equal(await density.count(), 0);
  await row.getByLabel("Unit").selectOption("L");
  assert.equal(await row.getByLabel("Density kg/L").inputValue(), "0.85");
  await page.close();
});

test("library reference numbers take the decimal mark of the interface language", async () => {
  const cases = [
    {
      language: "en",
      gas: "Natural gas (stationary)",
      oil: "Heating oil / stationary diesel",
      lines: ["55.78 t CO₂/TJ", "NCV ≈ GCV × 0.9 (IPCC)", "Default 0.839 kg/L (estimate, FOEN)"],
      placeholder: "0.839 kg/L",
    },
    {
      language: "el",
      gas: "Φυσικό αέριο (σταθερές πηγές)",
      oil: "Πετρέλαιο θέρμανσης (σταθερές πηγές)",
      lines: ["55,78 t CO₂/TJ", "NCV ≈ GCV × 0,9 (IPCC)", "Προεπιλογή 0,839 kg/L (εκτίμηση, FOEN)"],
      placeholder: "0,839 kg/L",
    },
  ];
  for (const { language, gas, oil, lines, placeholder } of cases) {
    const page = await openEstimator(browser.context, language);
    await showView(page, "activity");
    const oilRow = sourceRow(page, oil);
    await oilRow.locator('select[data-field="unit"]').selectOption("L");
    const text =
      (await sourceRow(page, gas).locator(".extra-cell").innerText()) +
      "\n" +
      (await oilRow.locator(".extra-cell").innerText());
    for (const line of lines) assert.ok(text.split("\n").includes(line), `${language}: ${line}`);
    assert.equal(
      await oilRow.locator('input[data-field="density"]').getAttribute("placeholder"),
      placeholder,
    );
    await page.close();
  }
});

test("natural gas shows the GCV conversion only for GCV units", async () => {
  const page = await openEstimator(browser.context, "en");
  await showView(page, "activity");
  const row = sourceRow(page, "Natural gas (stationary)");
  assert.match(await row.locator(".extra-cell").textContent(), /NCV ≈ GCV × 0\.9 \(IPCC\)/);
  await row.getByLabel("Unit").selectOption("MWh NCV");
  assert.doesNotMatch(await row.locator(".extra-cell").textContent(), /GCV/);
  await page.close();
});
