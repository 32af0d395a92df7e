import { test } from "node:test";
import assert from "node:assert/strict";

import { HISTORICAL_PACKS } from "../../../document/libraries/historical-packs.js";
import { indexHistoricalPacks } from "../../../document/libraries/historical-pack-index.js";
import { requiredFuelIds } from "../../../document/libraries/historical-pack-checks.js";

/** @param {number} year @param {any[]} packs */
const byYear = (packs, year) => packs.find((p) => p.year === year);

/** @param {string} code */
const failure = (code) => ({ name: "CodeFailure", code, message: code });

test("the built-in packs load into one frozen pack per year", () => {
  const index = indexHistoricalPacks(HISTORICAL_PACKS);
  assert.deepEqual([...index.keys()], [2019, 2020, 2021, 2022, 2023, 2024]);
  for (const [year, pack] of index) {
    assert.equal(Object.keys(pack.fuel).length, year === 2019 ? 17 : 20);
    assert.ok(Object.isFrozen(pack.fuel.gas) && Object.isFrozen(pack.electricity));
    assert.notEqual(pack, byYear(HISTORICAL_PACKS, year), "the index holds copies");
  }
});

// Each case breaks one rule in a copy of the built-in packs; cases with two broken rules show
// that the earlier rule decides the code.
const CASES = [
  ["schema version 2", 2020, (p) => (p.schemaVersion = 2), "invalid-historical-pack"],
  ["year 2018", 2019, (p) => (p.year = 2018), "invalid-historical-pack"],
  ["year as text", 2020, (p) => (p.year = "2020"), "invalid-historical-pack"],
  ["numeric id", 2020, (p) => (p.id = 2020), "invalid-historical-pack"],
  [
    "source off the site",
    2021,
    (p) => (p.source = "https://ypen.gov.gr.example.org/"),
    "invalid-historical-pack",
  ],
  [
    "source on a look-alike host",
    2021,
    (p) => (p.source = "https://notypen.gov.gr/"),
    "invalid-historical-pack",
  ],
  [
    "source without https",
    2021,
    (p) => (p.source = "http://ypen.gov.gr/"),
    "invalid-historical-pack",
  ],
  ["review status", 2022, (p) => (p.reviewStatus = "reviewed"), "invalid-pack-review-status"],
  [
    "review status before GWP",
    2022,
    (p) => ((p.reviewStatus = ""), (p.gwp.ch4 = 0)),
    "invalid-pack-review-status",
  ],
  ["CO2 GWP not 1", 2023, (p) => (p.gwp.co2 = 1.0001), "invalid-pack-gwp"],
  ["SF6 GWP zero", 2023, (p) => (p.gwp.sf6 = 0), "invalid-pack-gwp"],
  ["NF3 GWP missing", 2023, (p) => delete p.gwp.nf3, "invalid-pack-gwp"],
  [
    "ship fuel missing in 2020",
    2020,
    (p) => delete p.fuel.shippetrol,
    "invalid-pack-fuel-coverage",
  ],
  [
    "ship fuel present in 2019",
    2019,
    (p) => (p.fuel.shiphfo = { ...p.fuel.hfo, section: "C.4" }),
    "invalid-pack-fuel-coverage",
  ],
  ["extra fuel", 2024, (p) => (p.fuel.coal = { ...p.fuel.hfo }), "invalid-pack-fuel-coverage"],
  ["unknown section", 2024, (p) => (p.fuel.lpg.section = "C.5"), "invalid-pack-fuel-reference"],
  ["blank label", 2024, (p) => (p.fuel.carlpg.label = "  "), "invalid-pack-fuel-reference"],
  ["negative CO2", 2022, (p) => (p.fuel.biomass.co2 = -1), "invalid-pack-fuel-factor"],
  ["CH4 not a number", 2022, (p) => (p.fuel.cardiesel.ch4 = "0.03"), "invalid-pack-fuel-factor"],
  ["N2O infinite", 2022, (p) => (p.fuel.vancng.n2o = Infinity), "invalid-pack-fuel-factor"],
  [
    "factor before NCV",
    2022,
    (p) => ((p.fuel.hfo.co2 = NaN), (p.fuel.hfo.ncvTJPerT = 0)),
    "invalid-pack-fuel-factor",
  ],
  ["gas with an NCV", 2021, (p) => (p.fuel.gas.ncvTJPerT = 0.0365), "invalid-pack-ncv"],
  [
    "diesel without NCV",
    2021,
    (p) => (p.fuel.stationarydiesel.ncvTJPerT = null),
    "invalid-pack-ncv",
  ],
  ["zero NCV", 2021, (p) => (p.fuel.machlpg.ncvTJPerT = 0), "invalid-pack-ncv"],
  ["zero petrol density", 2020, (p) => (p.densityKgPerL.vehiclePetrol = 0), "invalid-pack-density"],
  [
    "diesel density missing",
    2020,
    (p) => delete p.densityKgPerL.vehicleDiesel,
    "invalid-pack-density",
  ],
  ["negative electricity CH4", 2019, (p) => (p.electricity.ch4 = -0.1), "invalid-pack-electricity"],
  [
    "CO2 source without https",
    2019,
    (p) => (p.electricity.co2Source = "http://www.dapeep.gr/"),
    "invalid-pack-electricity",
  ],
  [
    "CO2 reference empty",
    2023,
    (p) => (p.electricity.co2Reference = ""),
    "invalid-pack-electricity",
  ],
  [
    "supplier method before 2022",
    2020,
    (p) => (p.electricity.method = "supplier-residual-mix"),
    "invalid-pack-national-factor",
  ],
  ["negative national CO2", 2021, (p) => (p.electricity.co2 = -1), "invalid-pack-national-factor"],
  [
    "national method from 2022",
    2022,
    (p) => (p.electricity.method = "national-residual-mix"),
    "invalid-pack-suppliers",
  ],
  ["empty supplier list", 2024, (p) => (p.electricity.suppliers = []), "invalid-pack-suppliers"],
  [
    "repeated supplier id",
    2024,
    (p) => (p.electricity.suppliers[3].id = "dei"),
    "invalid-pack-supplier",
  ],
  [
    "blank supplier id",
    2023,
    (p) => (p.electricity.suppliers[0].id = " "),
    "invalid-pack-supplier",
  ],
  [
    "supplier without label",
    2023,
    (p) => delete p.electricity.suppliers[1].label,
    "invalid-pack-supplier",
  ],
  [
    "supplier CO2 as text",
    2022,
    (p) => (p.electricity.suppliers[0].co2 = "435.13"),
    "invalid-pack-supplier",
  ],
];

for (const [name, year, change, code] of CASES) {
  test(`loading fails on ${name}`, () => {
    const packs = structuredClone(HISTORICAL_PACKS);
    change(byYear(packs, year));
    assert.throws(() => indexHistoricalPacks(packs), failure(code));
  });
}

test("a second pack of a year, a missing year and a non-list fail as a whole", () => {
  const twice = structuredClone(HISTORICAL_PACKS);
  twice.push(structuredClone(byYear(HISTORICAL_PACKS, 2022)));
  assert.throws(() => indexHistoricalPacks(twice), failure("duplicate-pack-year"));

  const without2024 = structuredClone(HISTORICAL_PACKS).filter((p) => p.year !== 2024);
  assert.throws(() => indexHistoricalPacks(without2024), failure("missing-historical-year"));

  assert.throws(() => indexHistoricalPacks({}), failure("invalid-historical-pack"));
});

test("a null national factor and a null supplier factor are allowed at loading", () => {
  const packs = structuredClone(HISTORICAL_PACKS);
  byYear(packs, 2021).electricity.co2 = null;
  const index = indexHistoricalPacks(packs);
  assert.equal(index.get(2021)?.electricity.co2, null);
  assert.equal(index.get(2024)?.electricity.suppliers?.find((s) => s.id === "ote")?.co2, null);
});

test("fuel ids follow the document's sections, ship fuels only from 2020", () => {
  assert.deepEqual(Object.keys(byYear(HISTORICAL_PACKS, 2019).fuel), requiredFuelIds(2019));
  assert.deepEqual(Object.keys(byYear(HISTORICAL_PACKS, 2024).fuel), requiredFuelIds(2024));
  assert.deepEqual(requiredFuelIds(2020).slice(-3), ["shiphfo", "shipdiesel", "shippetrol"]);
});
