import { test } from "node:test";
import assert from "node:assert/strict";

import {
  getHistoricalElectricity,
  getHistoricalFuel,
  getHistoricalGwp,
  getHistoricalPack,
  loadHistoricalPacks,
} from "../../../document/libraries/historical-lookup.js";
import { HISTORICAL_PACKS } from "../../../document/libraries/historical-packs.js";

/** @param {string} code */
const failure = (code) => ({ name: "CodeFailure", code, message: code });

test("the document's start loads the built-in packs once", () => {
  const index = loadHistoricalPacks();
  assert.equal(loadHistoricalPacks(), index);
  assert.equal(getHistoricalPack(2022), index.get(2022));
});

test("only the years 2019-2024 are available, by exact integer year", () => {
  const lookups = [
    (y) => getHistoricalPack(y),
    (y) => getHistoricalGwp(y),
    (y) => getHistoricalFuel(y, "gas"),
    (y) => getHistoricalElectricity(y, "dei"),
  ];
  for (const year of [2018, 2025, "2020", 2020.5, null, undefined]) {
    for (const lookup of lookups) {
      assert.throws(() => lookup(year), failure("historical-year-unavailable"), String(year));
    }
  }
});

test("the GWP record carries section A provenance", () => {
  assert.deepEqual(getHistoricalGwp(2019), {
    year: 2019,
    source: "YPEN/DAPEEP 2019; section A, PDF p.1; https://ypen.gov.gr/",
    sourceUrl: "https://ypen.gov.gr/",
    reference: "section A, PDF p.1",
    libraryId: "ekn-gr-2019-2026-12-14-draft1",
    reviewStatus: "draft-transcription-pending-independent-review",
    co2: 1,
    ch4: 28,
    n2o: 265,
    sf6: 23500,
    nf3: 16100,
  });
});

test("ship fuels are unavailable for 2019 and available from 2020", () => {
  assert.throws(() => getHistoricalFuel(2019, "shiphfo"), failure("historical-fuel-unavailable"));
  const ship = getHistoricalFuel(2020, "shiphfo");
  assert.equal(ship.category, "1.2");
  assert.equal(ship.factors.reference, "section C.4, PDF p.2");
  assert.equal(ship.density, null);
  for (const id of ["coal", "toString", "__proto__", "", 7]) {
    assert.throws(() => getHistoricalFuel(2024, id), failure("historical-fuel-unavailable"));
  }
});

test("stationary gas has no NCV and no density; vehicle diesel takes the diesel density", () => {
  const gas = getHistoricalFuel(2022, "gas");
  assert.equal(gas.category, "1.1");
  assert.equal(gas.ncv, null);
  assert.equal(gas.density, null);
  assert.equal(gas.factors.co2, 55.78);
  assert.equal(gas.factors.unit, "combustion");

  const machine = getHistoricalFuel(2022, "machdiesel");
  assert.equal(machine.density?.value, 0.8325);
  assert.equal(machine.density?.unit, "kg/L");
  assert.equal(machine.density?.reference, "section D, PDF p.3");
  assert.equal(machine.density?.year, 2022);
  assert.equal(getHistoricalFuel(2023, "vanpetrol").density?.value, 0.7475);
  assert.equal(getHistoricalFuel(2023, "carlpg").density, null);
});

test("fuel factors and NCV cite the section and page of their year", () => {
  const cases = [
    [2019, "biomass", "section B, PDF pp.1–2"],
    [2020, "biomass", "section B, PDF p.1"],
    [2024, "carpetrol", "section C.1, PDF p.2"],
    [2021, "machlpg", "section C.3, PDF p.2"],
  ];
  for (const [year, id, reference] of cases) {
    const fuel = getHistoricalFuel(year, id);
    assert.equal(fuel.factors.reference, reference);
    assert.equal(fuel.ncv?.reference, reference);
    assert.equal(fuel.ncv?.unit, "TJ/t");
    assert.equal(fuel.factors.source, `YPEN/DAPEEP ${year}; ${reference}; https://ypen.gov.gr/`);
  }
});

test("the values read for each year are the ones handed out", () => {
  // [year, fuel, field of the factors or "ncv", value]
  const cases = [
    [2019, "gas", "co2", 55.71],
    [2020, "gas", "co2", 55.69],
    [2021, "gas", "co2", 55.68],
    [2022, "gas", "co2", 55.78],
    [2023, "gas", "co2", 55.79],
    [2019, "carpetrol", "ch4", 9.72],
    [2019, "carpetrol", "n2o", 1.47],
    [2020, "carpetrol", "ch4", 9.55],
    [2021, "carpetrol", "n2o", 1.39],
    [2022, "carpetrol", "ch4", 9.34],
    [2023, "carpetrol", "n2o", 1.31],
    [2019, "vanpetrol", "n2o", 8],
    [2019, "cardiesel", "ncv", 0.0428],
    [2019, "cardiesel", "co2", 73.78],
    [2019, "vandiesel", "ch4", 3.9],
    [2019, "machlpg", "ch4", 62],
    [2019, "vancng", "ch4", 92],
    [2019, "machpetrol", "ch4", 150],
    [2019, "hfo", "ncv", 0.04014],
    [2019, "petcoke", "co2", 95.24],
    [2024, "shipdiesel", "n2o", 30],
    [2024, "petcoke", "ncv", 0.03151],
  ];
  for (const [year, id, field, value] of cases) {
    const fuel = getHistoricalFuel(year, id);
    const actual = field === "ncv" ? fuel.ncv?.value : fuel.factors[field];
    assert.equal(actual, value, `${year} ${id} ${field}`);
  }
});

test("every value carried from 2024 is listed in the year's audit, and only those", () => {
  const fields = ["label", "ncvTJPerT", "co2", "ch4", "n2o"];
  const pack2024 = HISTORICAL_PACKS.find((p) => p.year === 2024);
  for (const pack of HISTORICAL_PACKS) {
    const carried = pack.sourceAudit.carriedFrom2024;
    if (pack.year === 2024) {
      assert.deepEqual(carried, []);
      continue;
    }
    const listed = new Set(carried.map((c) => `${c.fuel}.${c.field}`));
    assert.equal(listed.size, carried.length, "no value listed twice");
    for (const [id, fuel] of Object.entries(pack.fuel)) {
      for (const field of fields) {
        if (id === "gas" && field === "ncvTJPerT") continue;
        const same = fuel[field] === pack2024.fuel[id][field];
        // A value read for the year may equal the 2024 value, but a carried one always does.
        if (listed.has(`${id}.${field}`)) assert.ok(same, `${pack.year} ${id}.${field}`);
      }
    }
    for (const c of carried) assert.equal(c.value, pack.fuel[c.fuel][c.field]);
  }
  const count = (year) =>
    HISTORICAL_PACKS.find((p) => p.year === year).sourceAudit.carriedFrom2024.length;
  // 2019: 17 fuels x 5 fields - gas NCV - 22 values read = 62; later years 20 x 5 - 1 - 3 = 96.
  assert.deepEqual([2019, 2020, 2021, 2022, 2023].map(count), [62, 96, 96, 96, 96]);
});

test("electricity of a national-mix year answers the national factor for any supplier text", () => {
  for (const supplier of ["dei", "national", "any text at all", "  zenith "]) {
    const value = getHistoricalElectricity(2020, supplier);
    assert.equal(value.co2, 487.22);
    assert.equal(value.method, "national-residual-mix");
  }
  assert.equal(getHistoricalElectricity(2019, "x").co2, 601.4);
  assert.equal(getHistoricalElectricity(2021, "x").co2, 436.889);
});

test("a blank or missing supplier is refused in every year", () => {
  for (const [year, supplier] of [
    [2021, "   "],
    [2021, ""],
    [2019, undefined],
    [2022, null],
    [2024, 17],
  ]) {
    assert.throws(
      () => getHistoricalElectricity(year, supplier),
      failure("missing-electricity-supplier"),
    );
  }
});

test("supplier years refuse a null or unlisted supplier instead of reading zero", () => {
  const unavailable = [
    [2024, "ote"],
    [2023, "ote"],
    [2022, "ote"],
    [2023, "eunice"],
    [2024, "unknown-supplier"],
    [2022, "metlen"],
    [2024, "zenith-2023"],
  ];
  for (const [year, supplier] of unavailable) {
    assert.throws(
      () => getHistoricalElectricity(year, supplier),
      failure("historical-supplier-factor-unavailable"),
      `${year} ${supplier}`,
    );
  }
  const ote = getHistoricalPack(2022).electricity.suppliers?.find((s) => s.id === "ote");
  assert.equal(ote?.publishedCo2, 0);
  assert.match(ote?.note ?? "", /^Published 0\.00 with all residual mix shares 0%/);
});

test("supplier factors are the year's own, the sole-trader row at the shared residual value", () => {
  const cases = [
    [2022, "dei", 435.13],
    [2022, "zenith", 214.63],
    [2022, "eunice", 11.65],
    [2022, "sole-trader", 435.37],
    [2023, "dei", 363.19],
    [2023, "zenith", 398.83],
    [2023, "sole-trader", 363.11],
    [2024, "dei", 271.618],
    [2024, "zenith", 290.887],
    [2024, "volton", 256.456],
    [2024, "eunice", 24.705],
    [2024, "sole-trader", 270.672],
  ];
  for (const [year, supplier, co2] of cases) {
    assert.equal(getHistoricalElectricity(year, supplier).co2, co2, `${year} ${supplier}`);
  }
});

test("electricity values carry the CO2 and the section E provenance", () => {
  const value = getHistoricalElectricity(2024, " dei ");
  assert.equal(value.supplier, "dei");
  assert.equal(value.unit, "purchased-energy");
  assert.equal(value.method, "supplier-residual-mix");
  assert.equal(value.ch4, 0.004862);
  assert.equal(value.n2o, 0.0019101);
  assert.equal(value.reference, "section E, PDF p.3");
  assert.equal(value.sourceUrl, "https://ypen.gov.gr/");
  assert.equal(
    value.source,
    "YPEN/DAPEEP 2024; Table 5, penultimate column; https://www.dapeep.gr/; " +
      "YPEN/DAPEEP 2024; section E, PDF p.3; https://ypen.gov.gr/",
  );
  assert.equal(value.gasSources.co2.reference, "Table 5, penultimate column");
  assert.equal(value.gasSources.co2.sourceUrl, "https://www.dapeep.gr/");
  assert.equal(value.gasSources.ch4.reference, "section E, PDF p.3");
  assert.deepEqual(value.gasSources.n2o, value.gasSources.ch4);
  assert.equal(
    getHistoricalElectricity(2022, "dei").gasSources.co2.reference,
    "Table 4, penultimate column",
  );
});

test("results and packs cannot be changed in place", () => {
  const fuel = getHistoricalFuel(2024, "cardiesel");
  const electricity = getHistoricalElectricity(2024, "dei");
  const pack = getHistoricalPack(2024);
  const writes = [
    () => (fuel.factors.co2 = 0),
    () => (fuel.density.value = 1),
    () => (fuel.label = ""),
    () => (electricity.gasSources.co2.source = ""),
    () => (electricity.co2 = 0),
    () => (pack.fuel.gas.co2 = 0),
    () => (pack.electricity.suppliers[0].co2 = 0),
    () => pack.electricity.suppliers.push({}),
    () => (getHistoricalGwp(2024).ch4 = 1),
  ];
  for (const write of writes) assert.throws(write, TypeError);
  assert.equal(getHistoricalFuel(2024, "cardiesel").factors.co2, 73.23);
  assert.equal(getHistoricalElectricity(2024, "dei").co2, 271.618);
});

test("changing the source table after loading does not reach the lookups", () => {
  const source = HISTORICAL_PACKS.find((p) => p.year === 2021);
  loadHistoricalPacks();
  const saved = source.electricity.co2;
  source.electricity.co2 = 0;
  try {
    assert.equal(getHistoricalElectricity(2021, "dei").co2, 436.889);
  } finally {
    source.electricity.co2 = saved;
  }
});
