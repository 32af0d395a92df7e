import assert from "node:assert/strict";
import { describe, test } from "node:test";

import { ACTIVITY_DEFINITIONS } from "../../../document/estimator/activity-definitions.js";
import { DEFAULT_LIBRARY_PACKS } from "../../../document/libraries/default-library-packs.js";
import { derivedCombustionFactor } from "../../../document/libraries/derived-factor.js";
import { makeGreekScope3, scope3Presets } from "../../../document/libraries/greek-scope3.js";
import { adaptLibraries } from "../../../document/libraries/library-adapter.js";
import { LibraryFailure } from "../../../document/libraries/library-failure.js";
import { validateLibrary } from "../../../document/libraries/library-pack.js";

/** A deep, editable copy of the built-in set. */
const copySet = () => structuredClone(/** @type {any[]} */ (DEFAULT_LIBRARY_PACKS));
const adapt = (packs = copySet()) => adaptLibraries(packs, ACTIVITY_DEFINITIONS);

/** @param {any} pack @param {string} id */
const factor = (pack, id) => {
  const found = pack.factors.find((f) => f.id === id);
  assert.ok(found, id);
  return found;
};
/** @param {any} pack @param {string} id @param {Record<string, unknown>} fields */
const edit = (pack, id, fields) => Object.assign(factor(pack, id), fields);
/** @param {any} pack @param {(f: any) => boolean} keep */
const keepFactors = (pack, keep) => (pack.factors = pack.factors.filter(keep));

// Each case breaks one rule on a copy of the built-in set; [greek, ademe, eu, uk] = packs.
/** @type {[string, (packs: any[]) => void, string][]} */
const FAILURES = [
  ["three packs", (p) => p.pop(), "Expected four reference libraries"],
  ["Greek year null", ([g]) => (g.metadata.year = null), "Unsupported library set"],
  ["Greek year 2101", ([g]) => (g.metadata.year = 2101), "Unsupported library set"],
  ["Greek geography", ([g]) => (g.metadata.geography = "CY"), "Unsupported library set"],
  ["ADEME id", ([, a]) => (a.metadata.id = "ademe-v24"), "Unsupported library set"],
  ["UK pack missing", (p) => (p[3] = null), "Unsupported library set"],
  ["schema version", ([g]) => (g.schemaVersion = 2), "Invalid library"],
  ["no factors", ([, , e]) => (e.factors = []), "Invalid library"],
  ["sources an array", ([, , , u]) => (u.sources = []), "Invalid library"],
  ["ADEME year key missing", ([, a]) => delete a.metadata.year, "Invalid library metadata"],
  ["EU year 2201", ([, , e]) => (e.metadata.year = 2201), "Invalid library metadata"],
  ["EU year 2023.5", ([, , e]) => (e.metadata.year = 2023.5), "Invalid library metadata"],
  ["blank name", ([g]) => (g.metadata.name = "  "), "Invalid library metadata"],
  ["pack id pattern", ([g]) => (g.metadata.id = "gr 2025"), "Invalid library metadata"],
  ["ftp source", ([g]) => (g.sources.ipcc.url = "ftp://x.org"), "Invalid source ipcc"],
  ["bare scheme", ([g]) => (g.sources.ypen.url = "https://"), "Invalid source ypen"],
  ["space in URL", ([, a]) => (a.sources.ademe.url = "https://a b"), "Invalid source ademe"],
  ["string value", ([g]) => edit(g, "gas.co2", { value: "55.78" }), "Invalid factor gas.co2"],
  ["negative value", ([g]) => edit(g, "oil.n2o", { value: -0.6 }), "Invalid factor oil.n2o"],
  ["blank unit", ([g]) => edit(g, "lpg.ch4", { unit: " " }), "Invalid factor lpg.ch4"],
  ["unknown source", ([g]) => edit(g, "hfo.co2", { source: "ipcc2" }), "Invalid factor hfo.co2"],
  [
    "inherited source key",
    ([g]) => edit(g, "hfo.co2", { source: "toString" }),
    "Invalid factor hfo.co2",
  ],
  ["duplicate id", ([, , e]) => e.factors.push({ ...e.factors[0] }), "Invalid factor eu-wtt-gas"],
  [
    "Scope 3 unit MWh NCV",
    ([, , e]) => edit(e, "eu-wtt-gas", { unit: "kg CO2e/MWh NCV" }),
    "Invalid Scope 3 factor eu-wtt-gas",
  ],
  [
    "repeated category",
    ([, a]) => edit(a, "ademe-26731", { categories: [1, 1] }),
    "Invalid Scope 3 factor ademe-26731",
  ],
  [
    "category 16",
    ([, , , u]) => edit(u, "car", { categories: [6, 16] }),
    "Invalid Scope 3 factor car",
  ],
  [
    "depends on itself",
    ([g]) => factor(g, "gr-gas").derivedFrom.push("gr-gas"),
    "Invalid dependencies gr-gas",
  ],
  [
    "depends on an absent id",
    ([g]) => (factor(g, "gr-oil").derivedFrom[0] = "oil.co3"),
    "Invalid dependencies gr-oil",
  ],
  [
    "empty dependencies",
    ([g]) => edit(g, "gr-lpg", { derivedFrom: [] }),
    "Invalid dependencies gr-lpg",
  ],
  [
    "GWP absent",
    ([g]) => keepFactors(g, (f) => f.id !== "gwp.SF6"),
    "Missing or incompatible factor gwp.SF6",
  ],
  [
    "GWP unit",
    ([g]) => edit(g, "gwp.N2O", { unit: "kg CO2e/kg" }),
    "Missing or incompatible factor gwp.N2O",
  ],
  ["CO2 GWP 2", ([g]) => edit(g, "gwp.CO2", { value: 2 }), "Invalid GWP"],
  ["SF6 GWP 0", ([g]) => edit(g, "gwp.SF6", { value: 0 }), "Invalid GWP"],
  ["NF3 GWP 0", ([g]) => edit(g, "gwp.NF3", { value: 0 }), "Invalid GWP"],
  [
    "combustion factor source",
    ([g]) => edit(g, "shiphfo.ch4", { source: "ipcc" }),
    "Missing or incompatible factor shiphfo.ch4",
  ],
  [
    "electricity factor absent",
    ([g]) => keepFactors(g, (f) => f.id !== "electric.n2o"),
    "Missing or incompatible factor electric.n2o",
  ],
  [
    "factor of another activity",
    ([g]) => edit(g, "oil.co2", { activity: "gas" }),
    "Incompatible activity oil.co2",
  ],
  [
    "blank reference",
    ([g]) => edit(g, "petcoke.n2o", { reference: " " }),
    "Incompatible activity petcoke.n2o",
  ],
  ["NCV 0", ([g]) => edit(g, "oil.ncv", { value: 0 }), "Invalid conversion oil.ncv"],
  [
    "density 0",
    ([g]) => edit(g, "carpetrol.density", { value: 0 }),
    "Invalid conversion carpetrol.density",
  ],
  [
    "supplier without key",
    ([g]) => edit(g, "electric.supplier.nrg", { id: "electric.supplier." }),
    "Invalid supplier electric.supplier.",
  ],
  [
    "supplier method",
    ([g]) => edit(g, "electric.supplier.dei", { method: "production-mix proxy" }),
    "Invalid supplier electric.supplier.dei",
  ],
  [
    "no suppliers",
    ([g]) => keepFactors(g, (f) => !f.id.startsWith("electric.supplier.")),
    "No suppliers",
  ],
  [
    "grid source",
    ([g]) => edit(g, "electric.gridProduction", { source: "ypen" }),
    "Missing or incompatible factor electric.gridProduction",
  ],
  ["ratio 1.01", ([g]) => edit(g, "gas.gcvToNcv", { value: 1.01 }), "Invalid fuel conversion"],
  ["ratio 0", ([g]) => edit(g, "gas.gcvToNcv", { value: 0 }), "Invalid fuel conversion"],
  [
    "oil density 2.01",
    ([g]) => edit(g, "oil.defaultDensity", { value: 2.01 }),
    "Invalid fuel conversion",
  ],
  [
    "derived method",
    ([g]) => edit(g, "gr-gas", { method: "lifecycle" }),
    "Invalid derived factor gr-gas",
  ],
  [
    "derived name suffix",
    ([g]) => edit(g, "gr-oil", { name: "Stationary heating oil" }),
    "Invalid derived factor gr-oil",
  ],
  [
    "derived Greek name absent",
    ([g]) => delete factor(g, "gr-lpg").nameEl,
    "Invalid derived factor gr-lpg",
  ],
  [
    "derived id of another activity",
    ([g]) => edit(g, "gr-lpg", { activity: "oil" }),
    "Invalid derived factor gr-lpg",
  ],
  ...["refrigerants", "electric", "sf6"].map(
    (a) =>
      /** @type {[string, (packs: any[]) => void, string]} */ ([
        `derived from ${a}, which has no fuel factors`,
        ([g]) => edit(g, "gr-lpg", { id: "gr-" + a, activity: a }),
        "Stale derived factor gr-" + a,
      ]),
  ),
  [
    "electricity per litre",
    ([g]) => edit(g, "gr-lpg", { id: "gr-electric", activity: "electric", unit: "kg CO2e/L" }),
    "Invalid derived unit gr-electric",
  ],
  ["gas per kg", ([g]) => edit(g, "gr-gas", { unit: "kg CO2e/kg" }), "Invalid derived unit gr-gas"],
  [
    "oil per litre without a fixed density",
    ([g]) => edit(g, "gr-oil", { unit: "kg CO2e/L" }),
    "Invalid derived unit gr-oil",
  ],
  [
    "petrol per kWh NCV",
    ([g]) => edit(g, "gr-carpetrol", { unit: "kg CO2e/kWh NCV" }),
    "Invalid derived unit gr-carpetrol",
  ],
  [
    "twelfth digit off",
    ([g]) => edit(g, "gr-carpetrol", { value: 2.36223561393 }),
    "Stale derived factor gr-carpetrol",
  ],
  [
    "unrounded value stored",
    ([g]) => edit(g, "gr-lpg", { value: 2.9872078500000003 }),
    "Stale derived factor gr-lpg",
  ],
  [
    "input changed without refresh",
    ([g]) => edit(g, "vehiclelpg.co2", { value: 63.93 }),
    "Stale derived factor gr-vehiclelpg",
  ],
  [
    "ADEME geography DE",
    ([, a]) => edit(a, "ademe-24267", { geography: "DE" }),
    "Invalid ADEME geography",
  ],
  [
    "ADEME geography absent",
    ([, a]) => delete factor(a, "ademe-43445").geography,
    "Invalid ADEME geography",
  ],
  [
    "UK source renamed",
    ([, , , u]) => {
      u.sources.uk = u.sources.desnz;
      delete u.sources.desnz;
      for (const f of u.factors) f.source = "uk";
    },
    "Missing source desnz",
  ],
  [
    "EU row without Greek name",
    ([, , e]) => delete factor(e, "eu-chem-urea").nameEl,
    "Invalid library row eu-chem-urea",
  ],
  [
    "EU row of scope 2",
    ([, , e]) => edit(e, "eu-wtt-coal", { scope: 2 }),
    "Invalid library row eu-wtt-coal",
  ],
  [
    "UK row without reference",
    ([, , , u]) => delete factor(u, "hgv").reference,
    "Invalid library row hgv",
  ],
  [
    "ADEME row citing another source",
    ([, a]) => {
      a.sources.other = { name: "Other", url: "https://example.org" };
      edit(a, "ademe-34652", { source: "other" });
    },
    "Invalid library row ademe-34652",
  ],
];

describe("adaptLibraries refuses a broken set with its message", () => {
  for (const [name, breakIt, message] of FAILURES) {
    test(`${name} → ${message}`, () => {
      const packs = copySet();
      breakIt(packs);
      assert.throws(
        () => adapt(packs),
        (error) => error instanceof LibraryFailure && error.message === message,
      );
    });
  }
});

describe("adaptLibraries accepts the boundary values", () => {
  /** @type {[string, (packs: any[]) => void][]} */
  const PASSES = [
    ["ratio exactly 1", ([g]) => edit(g, "gas.gcvToNcv", { value: 1 })],
    ["oil density exactly 2 kg/L", ([g]) => edit(g, "oil.defaultDensity", { value: 2 })],
    [
      "CH4 GWP 0",
      ([g]) => {
        edit(g, "gwp.CH4", { value: 0 });
        refreshDerived(g);
      },
    ],
    ["a value of 0", ([, , e]) => edit(e, "eu-chem-nacl", { value: 0 })],
    [
      "one supplier left",
      ([g]) =>
        keepFactors(g, (f) => !f.id.startsWith("electric.supplier.") || f.id.endsWith(".dei")),
    ],
    ["Greek year 1900", ([g]) => (g.metadata.year = 1900)],
  ];
  for (const [name, change] of PASSES) {
    test(name, () => {
      const packs = copySet();
      change(packs);
      assert.doesNotThrow(() => adapt(packs));
    });
  }
});

describe("validateLibrary", () => {
  test("a Greek pack without a year key fails its metadata; a null year passes", () => {
    const [greek] = copySet();
    greek.metadata.year = null;
    assert.equal(validateLibrary(greek).size, 120);
    delete greek.metadata.year;
    assert.throws(() => validateLibrary(greek), { message: "Invalid library metadata" });
  });

  test("returns the factors by id in pack order", () => {
    const factors = validateLibrary(DEFAULT_LIBRARY_PACKS[2]);
    assert.deepEqual([...factors.keys()].slice(0, 2), ["eu-wtt-gas", "eu-wtt-diesel"]);
    assert.equal(factors.get("eu-chem-ammonia")?.value, 2.3513);
  });
});

/**
 * Recomputes the derived rows of a Greek pack in place from its current factors.
 * @param {any} greek
 */
function refreshDerived(greek) {
  const value = (/** @type {string} */ id) => factor(greek, id).value;
  const gwp = { CH4: value("gwp.CH4"), N2O: value("gwp.N2O") };
  for (const row of greek.factors.filter((f) => f.derivedFrom)) {
    const a = row.activity;
    const unit = row.unit.slice("kg CO2e/".length);
    const fuel = { co2: value(`${a}.co2`), ch4: value(`${a}.ch4`), n2o: value(`${a}.n2o`) };
    if (a !== "gas") fuel.ncv = value(`${a}.ncv`);
    if (unit === "L") fuel.density = value(`${a}.density`);
    row.value = derivedCombustionFactor(a, unit, fuel, gwp);
  }
}

describe("derived combustion factors", () => {
  test("the worked values are bit-equal", () => {
    const gwp = { CH4: 28, N2O: 265 };
    assert.equal(
      derivedCombustionFactor("gas", "kWh NCV", { co2: 55.78, ch4: 1, n2o: 0.1 }, gwp),
      0.2010042,
    );
    assert.equal(
      derivedCombustionFactor(
        "carpetrol",
        "L",
        { co2: 73.26, ch4: 8.79, n2o: 1.31, ncv: 0.04279, density: 0.7475 },
        gwp,
      ),
      2.36223561392,
    );
  });

  test("rounding to 12 significant digits makes the stored value current", () => {
    // Unrounded, 0.0473 / 1000 × (63100 + 28 + 26.5) is 2.9872078500000003.
    assert.equal(
      derivedCombustionFactor(
        "lpg",
        "kg",
        { co2: 63.1, ch4: 1, n2o: 0.1, ncv: 0.0473 },
        { CH4: 28, N2O: 265 },
      ),
      2.98720785,
    );
  });

  test("every stored derived row of the Greek pack is current", () => {
    const [greek] = copySet();
    const stored = greek.factors.filter((f) => f.derivedFrom).map((f) => [f.id, f.value]);
    refreshDerived(greek);
    assert.deepEqual(
      greek.factors.filter((f) => f.derivedFrom).map((f) => [f.id, f.value]),
      stored,
    );
  });

  test("the Greek preset rows follow the active GWPs", () => {
    const packs = copySet();
    edit(packs[0], "gwp.CH4", { value: 30 });
    refreshDerived(packs[0]);
    const calculation = adapt(packs);
    const rows = makeGreekScope3(calculation.scope3.greekCombustionMappings, calculation.greece);
    const gas = rows.find((row) => row[0] === "gr-gas");
    assert.deepEqual(gas, [
      "gr-gas",
      [8, 10, 11, 13, 14],
      "Stationary natural gas · third-party combustion only",
      "Φυσικό αέριο σταθερών πηγών · μόνο καύση από τρίτους",
      "kWh NCV",
      factor(packs[0], "gr-gas").value,
      "YPEN 2025 B; derived from NCV, density where relevant and GWP CH4=30, N2O=265; combustion only",
      "GR",
    ]);
    assert.notEqual(gas?.[5], 0.2010042);
  });
});

describe("the calculation interface of the built-in set", () => {
  const calculation = adapt();
  const { greece, scope3 } = calculation;

  test("carries the Greek factor set", () => {
    assert.equal(greece.jurisdiction, "GR");
    assert.equal(greece.factorYear, 2025);
    assert.deepEqual(greece.gwp, { CO2: 1, CH4: 28, N2O: 265, SF6: 23500, NF3: 16100 });
    assert.deepEqual(greece.assumptions, { gasGcvToNcv: 0.9, heatingOilDensityKgPerL: 0.839 });
    assert.equal(greece.electricity.gridProductionCO2gPerKWh, 225.1139);
    assert.match(greece.sources.oilReference, /^Swiss FOEN, .*\(839 kg\/m3\)$/);
  });

  test("lists the 25 suppliers in pack order", () => {
    const suppliers = greece.electricity.supplierResidualFactors;
    assert.equal(suppliers.length, 25);
    assert.deepEqual(suppliers[0], ["dei", "PPC / ΔΕΗ", 274.21]);
    assert.deepEqual(suppliers[10], ["eunice", "Eunice Trading", 32.417]);
    const keys = suppliers.map(([key]) => key);
    assert.equal(keys.indexOf("korinthos") - keys.indexOf("solar"), 2);
    assert.equal(keys.at(-1), "eunice-self");
  });

  test("attaches to each definition exactly the factors of its kind", () => {
    const byId = new Map(greece.activities.map((a) => [a.id, a]));
    const added = (/** @type {string} */ id) => {
      const adapted = /** @type {Record<string, unknown>} */ (byId.get(id));
      const original = ACTIVITY_DEFINITIONS.find((d) => d.id === id);
      return Object.keys(adapted)
        .filter((k) => !Object.hasOwn(original ?? {}, k))
        .sort();
    };
    assert.deepEqual(
      greece.activities.map((a) => a.id),
      ACTIVITY_DEFINITIONS.map((d) => d.id),
    );
    assert.deepEqual(added("sf6"), ["gwp"]);
    assert.deepEqual(added("refrigerants"), []);
    assert.deepEqual(added("heat"), []);
    assert.deepEqual(added("electric"), ["ch4", "n2o"]);
    assert.deepEqual(added("gas"), ["ch4", "co2", "n2o"]);
    assert.deepEqual(added("machdiesel"), ["ch4", "co2", "density", "n2o", "ncv"]);
    assert.deepEqual(added("shippetrol"), ["ch4", "co2", "n2o", "ncv"]);
    assert.equal(byId.get("nf3")?.gwp, 16100);
    assert.equal(byId.get("biomass")?.biogenic, true);
    assert.deepEqual(
      { ...byId.get("cardiesel") },
      {
        ...ACTIVITY_DEFINITIONS[4],
        units: ["L", "kg"],
        co2: 73.23,
        ch4: 0.03,
        n2o: 3.05,
        ncv: 0.04275,
        density: 0.8325,
      },
    );
  });

  test("rebuilds each reference from the distinct references of its factors", () => {
    const packs = copySet();
    edit(packs[0], "oil.ncv", { reference: "B.2" });
    edit(packs[0], "oil.co2", { reference: "B.1" });
    edit(packs[0], "gwp.SF6", { reference: "AR5" });
    const byId = new Map(adapt(packs).greece.activities.map((a) => [a.id, a.ref]));
    assert.equal(byId.get("oil"), "B.1 / B / B.2");
    assert.equal(byId.get("sf6"), "AR5");
    assert.equal(byId.get("vanpetrol"), "Γ.2 / Δ");
    assert.equal(byId.get("process"), "1.3");
  });

  test("shares nothing with the packs or the definitions", () => {
    const first = adapt();
    first.greece.activities[0].units.push("t");
    first.scope3.ademe[0][1].push(15);
    const second = adapt();
    assert.deepEqual(second.greece.activities[0].units, ACTIVITY_DEFINITIONS[0].units);
    assert.deepEqual(second.scope3.ademe[0][1], [1]);
    assert.ok(Object.isFrozen(DEFAULT_LIBRARY_PACKS[0].factors[0]));
  });

  test("maps the eight Greek derived rows", () => {
    assert.deepEqual(
      scope3.greekCombustionMappings.map(([a, , , , unit]) => [a, unit]),
      [
        ["carpetrol", "L"],
        ["cardiesel", "L"],
        ["vanpetrol", "L"],
        ["vandiesel", "L"],
        ["vehiclelpg", "kg"],
        ["gas", "kWh NCV"],
        ["oil", "kg"],
        ["lpg", "kg"],
      ],
    );
    assert.deepEqual(scope3.greekCombustionMappings[4], [
      "vehiclelpg",
      [4, 6, 7, 9, 11],
      "Vehicle LPG",
      "Υγραέριο οχημάτων",
      "kg",
    ]);
  });

  test("offers the Greek, then the ADEME, then the EU rows as presets; UK rows have seven columns", () => {
    const presets = scope3Presets(calculation);
    const tags = presets.map((row) => row[7]);
    assert.equal(presets.length, 8 + scope3.ademe.length + scope3.eu.length);
    assert.deepEqual(
      presets.slice(0, 8).map((row) => row[5]),
      [
        2.36223561392, 2.63500493867, 2.38106101451, 2.62761231369, 3.055032266, 0.2010042,
        3.1681844, 2.98720785,
      ],
    );
    const groups = tags.filter((tag, i) => tag !== tags[i - 1]);
    assert.deepEqual(groups, ["GR", "ADEME-FR", "ADEME-EU", "ADEME-FR", "EU"]);
    assert.equal(tags.indexOf("EU"), 8 + scope3.ademe.length);
    assert.deepEqual(
      presets.find((row) => row[0] === "ademe-43643"),
      [
        "ademe-43643",
        [4, 9],
        "Articulated diesel truck, 34–40 t",
        "Αρθρωτό φορτηγό diesel, 34–40 t",
        "tonne-km",
        0.0837,
        "Base Carbone v23.6, ID 43643",
        "ADEME-FR",
      ],
    );
    assert.ok(scope3.ukLegacy.every((row) => row.length === 7));
    assert.deepEqual(scope3.ukLegacy.find((row) => row[0] === "hgv")?.slice(1, 6), [
      [4, 9],
      "HGV (all diesel), average laden",
      "Βαρύ φορτηγό (diesel), μέση φόρτωση",
      "tonne-km",
      0.10163,
    ]);
    assert.equal(
      scope3.sources.ukLegacyLicence,
      "Contains public sector information licensed under the Open Government Licence v3.0.",
    );
  });
});
