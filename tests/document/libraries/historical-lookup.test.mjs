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

test("a null national factor is refused, not read as zero", async () => {
  const source = HISTORICAL_PACKS.find((p) => p.year === 2021);
  const saved = source.electricity.co2;
  source.electricity.co2 = null;
  try {
    // A second instance of the lookup indexes the changed table on its first call.
    const fresh = await import("../../../document/libraries/historical-lookup.js?national-null");
    assert.throws(
      () => fresh.getHistoricalElectricity(2021, "national"),
      failure("historical-national-factor-unavailable"),
    );
    assert.throws(
      () => fresh.getHistoricalElectricity(2021, " "),
      failure("missing-electricity-supplier"),
    );
    assert.equal(fresh.getHistoricalElectricity(2020, "national").co2, 487.22);
  } finally {
    source.electricity.co2 = saved;
  }
});

// The published 2024 fuel table, transcribed again for this test: section, label, NCV (TJ/t),
// CO2 (t/TJ), CH4 and N2O (kg/TJ).
const FUELS_2024 = [
  ["biomass", "B", "Βιομάζα", 0.0156, 112, 30, 4],
  ["hfo", "B", "Μαζούτ χαμηλού θείου", 0.04102, 78.31, 3, 0.6],
  ["petcoke", "B", "Πετρελαϊκό κωκ", 0.03151, 95.37, 3, 0.6],
  ["stationarydiesel", "B", "Πετρέλαιο diesel", 0.0428, 73.78, 3, 0.6],
  ["lpg", "B", "Υγραέριο", 0.0473, 63.1, 1, 0.1],
  ["gas", "B", "Φυσικό αέριο", null, 55.79, 1, 0.1],
  ["carpetrol", "C.1", "Βενζίνη επιβατικών", 0.04279, 73.26, 8.8, 1.31],
  ["cardiesel", "C.1", "Diesel επιβατικών", 0.04275, 73.23, 0.03, 3.06],
  ["carlpg", "C.1", "Υγραέριο επιβατικών", 0.0473, 63.92, 8.53, 1.64],
  ["carcng", "C.1", "Φυσικό αέριο επιβατικών", 0.048, 55.82, 102.22, 3.33],
  ["vanpetrol", "C.2", "Βενζίνη επαγγελματικών", 0.04279, 73.26, 16.54, 2.68],
  ["vandiesel", "C.2", "Diesel επαγγελματικών", 0.04275, 73.23, 0.48, 2.12],
  ["vanlpg", "C.2", "Υγραέριο επαγγελματικών", 0.0473, 63.92, 8.53, 1.64],
  ["vancng", "C.2", "Φυσικό αέριο επαγγελματικών", 0.048, 55.82, 102.22, 3.33],
  ["machpetrol", "C.3", "Βενζίνη μηχανημάτων", 0.04279, 73.26, 110, 1.2],
  ["machdiesel", "C.3", "Diesel μηχανημάτων", 0.04275, 73.23, 4.15, 28.6],
  ["machlpg", "C.3", "Υγραέριο μηχανημάτων", 0.0473, 63.92, 8.53, 1.64],
  ["shiphfo", "C.4", "Μαζούτ πλοίων", 0.04014, 78.34, 7, 2],
  ["shipdiesel", "C.4", "Diesel πλοίων", 0.04275, 76.93, 4, 30],
  ["shippetrol", "C.4", "Βενζίνη πλοίων", 0.04279, 73.26, 80, 2],
];

test("every 2024 fuel value is the published one", () => {
  assert.deepEqual(
    Object.keys(getHistoricalPack(2024).fuel),
    FUELS_2024.map(([id]) => id),
  );
  for (const [id, section, label, ncv, co2, ch4, n2o] of FUELS_2024) {
    const fuel = getHistoricalFuel(2024, id);
    assert.equal(getHistoricalPack(2024).fuel[id].section, section, id);
    assert.equal(fuel.category, section === "B" ? "1.1" : "1.2", id);
    assert.equal(fuel.label, label, id);
    assert.equal(fuel.ncv === null ? null : fuel.ncv.value, ncv, id);
    assert.deepEqual([fuel.factors.co2, fuel.factors.ch4, fuel.factors.n2o], [co2, ch4, n2o], id);
  }
});

// Year, id, national CO2 (null for supplier years), electricity CH4 and N2O (g/kWh), NIR
// edition; the fluorinated-gas regulation is "EU 2020/1044" for 2019 only.
const PACKS = [
  [2019, "ekn-gr-2019-2026-12-14-draft1", 601.4, 0.006322, 0.0026031, "April 2021"],
  [2020, "ekn-gr-2020-2026-12-14-draft2", 487.22, 0.0073514, 0.003027, "April 2025"],
  [2021, "ekn-gr-2021-2026-12-14-draft1", 436.889, 0.006508, 0.0026032, "April 2025"],
  [2022, "ekn-gr-2022-2026-12-15-draft2", null, 0.006317, 0.0024885, "April 2025"],
  [2023, "ekn-gr-2023-2026-12-15-draft2", null, 0.0056841, 0.002233, "April 2025"],
  [2024, "ekn-gr-2024-2026-12-15-draft2", null, 0.004862, 0.0019101, "April 2025"],
];

test("each year's pack carries its published identity, GWPs, densities and electricity", () => {
  for (const [year, id, national, ch4, n2o, nir] of PACKS) {
    const pack = getHistoricalPack(year);
    const gwpFgas = year === 2019 ? "EU 2020/1044" : "EU 2020/1044 or 2024/573";
    assert.deepEqual([pack.id, pack.nir, pack.gwpFgas], [id, nir, gwpFgas], String(year));
    assert.deepEqual({ ...pack.gwp }, { co2: 1, ch4: 28, n2o: 265, sf6: 23500, nf3: 16100 });
    assert.deepEqual({ ...pack.densityKgPerL }, { vehiclePetrol: 0.7475, vehicleDiesel: 0.8325 });
    const electricity = getHistoricalElectricity(year, "dei");
    assert.deepEqual([electricity.ch4, electricity.n2o], [ch4, n2o], String(year));
    if (national !== null) {
      assert.equal(electricity.method, "national-residual-mix");
      assert.equal(electricity.co2, national);
    } else {
      assert.equal(electricity.method, "supplier-residual-mix");
    }
  }
  assert.equal(getHistoricalElectricity(2019, "x").gasSources.co2.reference, "section E, PDF p.3");
  assert.equal(
    getHistoricalElectricity(2023, "dei").gasSources.co2.reference,
    "Table 5, penultimate column",
  );
});

test("supplier years list the published suppliers, with the published unavailable ones", () => {
  // "*" marks the one sole-trader row.
  const published = {
    2022:
      "dei metlen heron elpedison nrg wattvolt attiki volterra zenith volton ken elin eunice ote " +
      "deian viener * elta elpedison-pky violar melitis geen heron2 nrg-pky megalopoli heron-pky " +
      "solar korinthos metlen-pky dei-pky eunice-self last-resort",
    2023:
      "dei metlen heron elpedison nrg wattvolt attiki volterra zenith volton elin eunice ote " +
      "viener deian * elta elpedison-pky violar nrg-pky heron2 heron-pky solar korinthos ken " +
      "metlen-pky dei-pky eunice-self last-resort",
    2024:
      "dei metlen heron elpedison nrg attiki volterra zenith volton elin eunice ote viener * " +
      "elta elpedison-pky violar nrg-pky heron-pky solar korinthos metlen-pky dei-pky deian " +
      "eunice-self",
  };
  const ids = Object.fromEntries(
    Object.entries(published).map(([year, list]) => [
      year,
      list.split(" ").map((id) => (id === "*" ? "sole-trader" : id)),
    ]),
  );
  const dash = { 2022: [], 2023: ["eunice", "ote"], 2024: ["ote"] };
  for (const year of [2022, 2023, 2024]) {
    const suppliers = getHistoricalPack(year).electricity.suppliers ?? [];
    assert.deepEqual(
      suppliers.map((s) => s.id),
      ids[year],
      String(year),
    );
    const dashed = suppliers.filter((s) => s.note === "Dash in published table");
    assert.deepEqual(
      dashed.map((s) => [s.id, s.co2]),
      dash[year].map((id) => [id, null]),
      String(year),
    );
  }
  const labels = Object.fromEntries(
    (getHistoricalPack(2024).electricity.suppliers ?? []).map((s) => [s.id, s.label]),
  );
  assert.equal(labels.dei, "ΔΗΜΟΣΙΑ ΕΠΙΧΕΙΡΗΣΗ ΗΛΕΚΤΡΙΣΜΟΥ Α.Ε.");
  const lastResort = getHistoricalPack(2022).electricity.suppliers?.find(
    (s) => s.id === "last-resort",
  );
  assert.equal(lastResort?.label, "ΠΡΟΜΗΘΕΥΤΗΣ ΤΕΛΕΥΤΑΙΟΥ ΚΑΤΑΦΥΓΙΟΥ");
});
