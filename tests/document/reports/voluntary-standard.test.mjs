import { test } from "node:test";
import assert from "node:assert/strict";
import { exampleProject, freshProject, line, reading, row } from "./section-fixture.mjs";
import { setLang } from "../../../document/frame/language.js";
import {
  blankVS,
  REGULATION_ADDRESS,
  vsBlocks,
  vsCsv,
  vsData,
  vsMethodParagraphs,
} from "../../../document/reports/voluntary-standard.js";

const TOTAL = "Total recorded energy: ";
const ELECTRICITY = "Electricity: ";
const FUELS = "Fuels (NCV): ";
const OTHER = "Other purchased energy (heat, steam, cooling): ";
const SELF = "Additional self-generated energy directly consumed: ";
const RENEWABLE_ELECTRICITY = "Renewable / non-renewable electricity: ";
const RENEWABLE_FUELS = "Renewable / non-renewable fuels: ";
const SCOPE1 = "Gross Scope 1: ";
const LOCATION = "Gross location-based Scope 2 (separate estimate): ";
const FACTOR = "Electricity factor: ";
const SUPPLIER =
  "Supplier-based Scope 2 (existing calculation; not added to location-based emissions): ";
const PARTIAL = " (partial / unresolved sources)";

/** @param {Record<string, string>} fields */
const vs = (fields = {}) => ({ ...blankVS(), ...fields });

test("B3 on the example inventory: energy groups, location-based estimate and factor", () => {
  setLang("en");
  exampleProject();
  const blocks = vsBlocks(
    vs({ electricRenew: "30", mixSource: "guarantees of origin" }),
    reading(),
  );
  assert.equal(blocks[0].title, "VS B3 | Energy and greenhouse gas emissions");
  const expected = [
    [TOTAL, "134.1984 MWh"],
    [ELECTRICITY, "50 MWh"],
    [FUELS, "84.1984 MWh"],
    [OTHER, "0 MWh"],
    [SELF, "—"],
    ["Self-generated energy documentation: ", "—"],
    [RENEWABLE_ELECTRICITY, "15 MWh / 35 MWh"],
    [RENEWABLE_FUELS, "—"],
    ["Energy mix documentation: ", "guarantees of origin"],
    [SCOPE1, "21.2152 t CO₂e"],
    [LOCATION, "11.2833 t CO₂e"],
    [
      FACTOR,
      "225.6651 g CO₂e/kWh · Greek generation mix proxy 2025 (DAPEEP); CH₄ and N₂O, YPEN 2025 factors from 2024 data",
    ],
    [SUPPLIER, "13.7381 t CO₂e"],
    ["Scope 3 recorded subtotal: ", "—"],
    ["Scope 3 relevance / exclusions: ", "—"],
  ];
  for (const [label, shown] of expected) assert.equal(line(blocks, label), shown, label);

  const d = vsData(vs(), reading());
  // energy × factor, the factor in t CO₂e per MWh
  assert.equal(d.location.sum, 50 * ((225.1139 + 0.0052525 * 28 + 0.0015249 * 265) / 1000));
  assert.deepEqual([d.unresolved, d.location.missing, d.scope1Unresolved], [0, 0, false]);

  const other = vsBlocks(vs(), reading({ builtIn: false }));
  assert.equal(
    line(other, FACTOR),
    "225.6651 g CO₂e/kWh · Active Greek generation mix proxy 2025; CH₄ and N₂O from the active library",
  );
});

test("a documented grid factor replaces the library's, an undocumented one leaves electricity unresolved", () => {
  setLang("en");
  exampleProject();
  const cases = [
    // [fields, factor line, location-based line]
    [
      { gridFactor: "300", gridSource: "National registry 2024" },
      "300 g CO₂e/kWh · National registry 2024",
      "15 t CO₂e",
    ],
    [{ gridFactor: "300" }, "Unresolved", "0 t CO₂e" + PARTIAL],
    [{ gridFactor: "high", gridSource: "registry" }, "Unresolved", "0 t CO₂e" + PARTIAL],
    // White space is a source for the factor line, not for the figures.
    [{ gridFactor: "300", gridSource: "  " }, "300 g CO₂e/kWh ·   ", "0 t CO₂e" + PARTIAL],
  ];
  for (const [fields, factor, location] of cases) {
    const blocks = vsBlocks(vs(fields), reading());
    assert.equal(line(blocks, FACTOR), factor, JSON.stringify(fields));
    assert.equal(line(blocks, LOCATION), location, JSON.stringify(fields));
  }
  // With heat, steam and cooling unresolved as well, nothing of the estimate is known.
  for (const id of ["heat", "steam", "cooling"]) row(id).status = "unknown";
  assert.equal(line(vsBlocks(vs({ gridFactor: "300" }), reading()), LOCATION), "—");
});

test("purchased heat needs its own documented factor; its line appears only when entered", () => {
  setLang("en");
  exampleProject();
  Object.assign(row("heat"), {
    status: "entered",
    amount: "10",
    unit: "MWh",
    factor: "0.2",
    source: "district network",
  });
  const documented = vsBlocks(vs({ heatFactor: "0,25", heatSource: "Network 2025" }), reading());
  assert.equal(line(documented, OTHER), "10 MWh");
  assert.equal(line(documented, "Purchased heat: "), "0.25 kg CO₂e/kWh · Network 2025");
  assert.equal(line(documented, LOCATION), "13.7833 t CO₂e");
  assert.equal(line(documented, TOTAL), "144.1984 MWh");

  const undocumented = vsBlocks(vs({ heatFactor: "0.25" }), reading());
  assert.equal(line(undocumented, "Purchased heat: "), "—");
  assert.equal(line(undocumented, LOCATION), "11.2833 t CO₂e" + PARTIAL);
  assert.equal(line(undocumented, OTHER), "10 MWh");

  const spaced = vsBlocks(vs({ heatFactor: "0.25", heatSource: " " }), reading());
  assert.equal(line(spaced, "Purchased heat: "), "0.25 kg CO₂e/kWh ·  ");
  assert.equal(line(spaced, LOCATION), "11.2833 t CO₂e" + PARTIAL);

  row("heat").status = "na";
  const hidden = vsBlocks(vs({ heatFactor: "0.25", heatSource: "Network 2025" }), reading());
  assert.equal(hidden[0].lines.filter((l) => l.startsWith("Purchased heat")).length, 0);
});

test("missing energy sources mark their group and the total partial and withhold the renewable share", () => {
  setLang("en");
  exampleProject();
  Object.assign(row("oil"), { status: "entered", amount: "lots", unit: "L" });
  const fields = { fuelRenew: "10", electricRenew: "30", mixSource: "supplier statements" };
  const blocks = vsBlocks(vs(fields), reading());
  assert.equal(line(blocks, FUELS), "84.1984 MWh" + PARTIAL);
  assert.equal(line(blocks, TOTAL), "134.1984 MWh" + PARTIAL);
  assert.equal(line(blocks, RENEWABLE_FUELS), "—");
  assert.equal(line(blocks, RENEWABLE_ELECTRICITY), "15 MWh / 35 MWh");
  assert.equal(line(blocks, SCOPE1), "21.2152 t CO₂e" + PARTIAL);

  const csv = new Map(vsCsv(vs(fields), reading()).map(([k, ...v]) => [k, v]));
  assert.deepEqual(csv.get("Unresolved energy sources"), ["1"]);
  assert.deepEqual(csv.get("Scope 1 unresolved"), ["true"]);
  assert.deepEqual(csv.get("Renewable fuels MWh"), [""]);

  // Shares above 100 % or without documentation give no split either.
  exampleProject();
  for (const change of [{ electricRenew: "101" }, { mixSource: "" }, { electricRenew: "x" }]) {
    const shown = line(vsBlocks(vs({ ...fields, ...change }), reading()), RENEWABLE_ELECTRICITY);
    assert.equal(shown, "—", JSON.stringify(change));
  }
});

test("electricity not applicable is a known zero with a zero renewable share", () => {
  setLang("en");
  exampleProject();
  row("electric").status = "na";
  const blocks = vsBlocks(vs({ electricRenew: "30", mixSource: "none" }), reading());
  assert.equal(line(blocks, ELECTRICITY), "0 MWh");
  assert.equal(line(blocks, RENEWABLE_ELECTRICITY), "0 MWh / 0 MWh");
  assert.equal(line(blocks, LOCATION), "0 t CO₂e");
  assert.equal(line(blocks, SUPPLIER), "—");
});

test("self-generated energy: blank adds no source, undocumented is missing, documented counts", () => {
  setLang("en");
  exampleProject();
  const cases = [
    [{}, "—", "134.1984 MWh", 0],
    [{ selfEnergySource: "rooftop PV" }, "—", "134.1984 MWh", 0],
    [{ selfEnergy: "12" }, "—", "134.1984 MWh" + PARTIAL, 1],
    [{ selfEnergy: "twelve", selfEnergySource: "rooftop PV" }, "—", "134.1984 MWh" + PARTIAL, 1],
    [{ selfEnergy: "12", selfEnergySource: "rooftop PV" }, "12 MWh", "146.1984 MWh", 0],
  ];
  for (const [fields, self, total, unresolved] of cases) {
    const v = vs(fields);
    const blocks = vsBlocks(v, reading());
    assert.equal(line(blocks, SELF), self, JSON.stringify(fields));
    assert.equal(line(blocks, TOTAL), total, JSON.stringify(fields));
    assert.equal(vsData(v, reading()).unresolved, unresolved, JSON.stringify(fields));
  }
});

test("a blank project: no energy known, Scope 1 unresolved and withheld", () => {
  setLang("en");
  freshProject();
  const blocks = vsBlocks(vs(), reading());
  for (const label of [TOTAL, ELECTRICITY, FUELS, OTHER, SELF, SCOPE1, LOCATION, SUPPLIER]) {
    assert.equal(line(blocks, label), "—", label);
  }
  // One included Scope 1 row shows the subtotal, marked partial.
  Object.assign(row("gas"), { status: "entered", amount: "20000", unit: "kWh GCV" });
  assert.equal(line(vsBlocks(vs(), reading()), SCOPE1), "3.6181 t CO₂e" + PARTIAL);
});

test("included Scope 3 categories are listed by emissions after the screening sentence", () => {
  setLang("en");
  exampleProject();
  Object.assign(row("s3-6"), {
    status: "entered",
    entries: [
      { label: "flights", amount: "2", unit: "t CO₂e", factor: "", preset: "", source: "agency" },
    ],
  });
  Object.assign(row("s3-1"), {
    status: "entered",
    entries: [
      { label: "paper", amount: "5", unit: "t CO₂e", factor: "", preset: "", source: "supplier" },
      { label: "toner", amount: "", unit: "t CO₂e", factor: "", preset: "", source: "" },
    ],
  });
  const lines = vsBlocks(vs({ scope3Basis: "travel and purchases only" }), reading())[0].lines;
  const at = lines.findIndex((l) => l.startsWith("Scope 3 recorded subtotal: "));
  assert.deepEqual(lines.slice(at, at + 5), [
    "Scope 3 recorded subtotal: 7 t CO₂e",
    "Scope 3: 1/15 categories with resolved status; 2 with emission estimates. An asterisk marks a category with incomplete data. Status classification does not establish full coverage or data quality.",
    "1. Purchased goods and services: 5 t CO₂e" + PARTIAL,
    "6. Business travel: 2 t CO₂e",
    "Scope 3 relevance / exclusions: travel and purchases only",
  ]);
});

test("C3 lines follow the choices", () => {
  setLang("en");
  exampleProject();
  const closing = [
    "Supporting estimate only; not a full VS sustainability report or a statement of compliance. B3 and C3 paragraphs 32, 33 and 53 are voluntary for undertakings with 10 employees or fewer.",
    REGULATION_ADDRESS,
  ];
  const c3 = (/** @type {Record<string, string>} */ fields) => vsBlocks(vs(fields), reading())[1];
  assert.equal(c3({}).title, "VS C3 | GHG reduction targets and climate transition");
  assert.deepEqual(c3({ targetStatus: "no", baseYear: "2019", s1base: "5" }).lines, [
    "Established targets: No",
    "High climate impact sector: Unknown / not assessed",
    ...closing,
  ]);

  const targets = {
    targetStatus: "yes",
    baseYear: "2019",
    targetYear: "2030",
    targetBasis: "operational control",
    s1base: "20",
    s1target: "10",
    s1share: "100",
    s2base: "14",
    s2target: "15",
    s2share: "80",
    actions: "heat pumps",
    highImpact: "yes",
    planStatus: "adopted",
    planDetails: "board plan 2024",
  };
  assert.deepEqual(c3(targets).lines, [
    "Established targets: Yes",
    "Base year / target year: 2019 / 2030",
    "Boundary / basis: operational control",
    "Scope 1 · base / target / coverage: 20 t CO₂e / 10 t CO₂e / 100%",
    "Scope 2 · base / target / coverage: 14 t CO₂e / 15 t CO₂e / 80%" + PARTIAL,
    "Significant Scope 3 categories covered: —",
    "Main actions: heat pumps",
    "High climate impact sector: Yes",
    "Transition plan: Adopted",
    "Plan details: board plan 2024",
    ...closing,
  ]);

  const other = c3({
    ...targets,
    targetYear: "2019",
    s1share: "120",
    s3share: "40",
    planStatus: "planned",
    planWhen: "2027",
  }).lines;
  assert.equal(other[1], "Base year / target year: Unresolved");
  assert.equal(other[3], "Scope 1 · base / target / coverage: 20 t CO₂e / 10 t CO₂e / —" + PARTIAL);
  assert.equal(other[5], "Scope 3 · base / target / coverage: — / — / 40%" + PARTIAL);
  assert.deepEqual(other.slice(-4, -2), ["Transition plan: Planned", "Expected adoption: 2027"]);
  assert.deepEqual(c3({ ...targets, planStatus: "none" }).lines.slice(-3, -2), [
    "Transition plan: No adoption planned",
  ]);
  assert.deepEqual(c3({ ...targets, highImpact: "no" }).lines.slice(-3), [
    "High climate impact sector: No",
    ...closing,
  ]);
});

test("Greek texts and number formats", () => {
  exampleProject();
  setLang("el");
  const blocks = vsBlocks(
    vs({ electricRenew: "30", mixSource: "x", targetStatus: "yes" }),
    reading(),
  );
  assert.equal(blocks[0].title, "VS B3 | Ενέργεια και εκπομπές αερίων του θερμοκηπίου");
  assert.equal(line(blocks, "Καύσιμα (NCV): "), "84,1984 MWh");
  assert.equal(line(blocks, "Ανανεώσιμη / μη ανανεώσιμη ηλεκτρική ενέργεια: "), "15 MWh / 35 MWh");
  assert.equal(
    line(blocks, "Συντελεστής ηλεκτρισμού: "),
    "225,6651 g CO₂e/kWh · Προσέγγιση ελληνικού μείγματος παραγωγής 2025 (ΔΑΠΕΕΠ)· CH₄ και N₂O, συντελεστές ΥΠΕΝ 2025 βάσει δεδομένων 2024",
  );
  assert.equal(line(blocks, "Έτος βάσης / έτος στόχου: "), "Εκκρεμεί");
  const method = vsMethodParagraphs();
  assert.equal(method[0].heading, "Εθελοντικό πρότυπο B3 και C3");
  assert.deepEqual(method[2].link, {
    text: "Κατ’ εξουσιοδότηση Κανονισμός (ΕΕ) 2026/1560, Παράρτημα I",
    href: REGULATION_ADDRESS,
  });
  setLang("en");
  assert.equal(vsMethodParagraphs()[0].heading, "Voluntary Standard B3 and C3");
});

test("CSV rows: raw numbers, empty cells for none, then the blocks one line per row", () => {
  setLang("en");
  exampleProject();
  const v = vs({ electricRenew: "30", mixSource: "guarantees of origin" });
  const rows = vsCsv(v, reading());
  assert.deepEqual(rows.slice(0, 15), [
    ["VS B3 / C3", "Regulation (EU) 2026/1560", "http://data.europa.eu/eli/reg_del/2026/1560/oj"],
    ["Recorded total energy MWh", "134.19835416666666"],
    ["Unresolved energy sources", "0"],
    ["Electricity MWh", "50"],
    ["Fuels MWh NCV", "84.19835416666668"],
    ["Other purchased energy MWh", "0"],
    ["Additional self-generated energy MWh", ""],
    ["Renewable electricity MWh", "15"],
    ["Non-renewable electricity MWh", "35"],
    ["Renewable fuels MWh", ""],
    ["Non-renewable fuels MWh", ""],
    ["Gross Scope 1 t CO2e", "21.21523169652525"],
    ["Scope 1 unresolved", "false"],
    ["Location-based Scope 2 t CO2e", "11.283253425"],
    ["Unresolved location-based sources", "0"],
  ]);
  const blocks = vsBlocks(v, reading());
  assert.deepEqual(
    rows.slice(15),
    blocks.flatMap((b) => [[b.title], ...b.lines.map((l) => [l])]),
  );

  freshProject();
  const blank = new Map(vsCsv(vs(), reading()).map(([k, ...rest]) => [k, rest]));
  assert.deepEqual(blank.get("Recorded total energy MWh"), [""]);
  assert.deepEqual(blank.get("Gross Scope 1 t CO2e"), [""]);
  assert.deepEqual(blank.get("Scope 1 unresolved"), ["true"]);
  assert.deepEqual(blank.get("Location-based Scope 2 t CO2e"), [""]);
  assert.deepEqual(blank.get("Unresolved location-based sources"), ["4"]);
});
