import assert from "node:assert/strict";
import { describe, test } from "node:test";

import { DEFAULT_LIBRARY_PACKS } from "../../../document/libraries/default-library-packs.js";
import { validateLibrary } from "../../../document/libraries/library-pack.js";

const [greek, ademe, eu, uk] = DEFAULT_LIBRARY_PACKS;

// The full reference lists; rows whose values are not available are left out of the packs and
// must then be named in the pack notes.
const ADEME_RECORDS = [
  24309, 24295, 26737, 26738, 26729, 26730, 26731, 26732, 24267, 24265, 20719, 20723, 20845, 27002,
  27003, 27010, 43791, 43787, 43788, 43807, 43809, 43739, 43740, 43746, 43744, 43742, 43748, 43750,
  43643, 43735, 28158, 28193, 28225, 34650, 34652, 34636, 34638, 34480, 34472, 34460, 34492, 43445,
  43545, 43510, 43490, 43475,
];
const UK_ROWS = [
  "water",
  "paper",
  "paper-recycled",
  "board",
  "plastics",
  "plastics-recycled",
  "film",
  "rigid",
  "hdpe",
  "pet",
  "hgv",
  "hgv-rigid",
  "hgv-artic",
  "bulk",
  "w-water",
  "w-paper-land",
  "w-paper-recycle",
  "w-plastic-land",
  "w-plastic-recycle",
  "w-glass-land",
  "w-glass-recycle",
  "w-wood-land",
  "car",
  "flight-uk",
  "uk-td",
];

/**
 * @param {readonly string[]} all the reference list, in order
 * @param {import("../../../document/libraries/library-pack.js").LibraryPack} pack
 * @param {(id: string) => RegExp} mention how the notes name a left-out row
 */
function checkLeftOut(all, pack, mention) {
  const held = pack.factors.map((f) => f.id);
  assert.deepEqual(
    held,
    all.filter((id) => held.includes(id)),
    "pack order follows the list",
  );
  const leftOut = all.filter((id) => !held.includes(id));
  const notes = pack.metadata.notes ?? "";
  assert.match(notes, new RegExp(`Only ${held.length} of the ${all.length} `));
  assert.match(notes, new RegExp(`other ${leftOut.length} `));
  for (const id of leftOut) assert.match(notes, mention(id), id);
  for (const id of held) assert.doesNotMatch(notes, mention(id), id);
}

describe("the built-in packs", () => {
  test("pass the general rules, in the order Greek, ADEME, EU, UK", () => {
    assert.deepEqual(
      DEFAULT_LIBRARY_PACKS.map((p) => [p.metadata.id, p.metadata.geography, p.metadata.year]),
      [
        ["gr-2025", "GR", 2025],
        ["ademe-v23.6", "mixed", null],
        ["eu-2023", "EU", 2023],
        ["desnz-2025-legacy", "GB", 2025],
      ],
    );
    for (const pack of DEFAULT_LIBRARY_PACKS) validateLibrary(pack);
  });

  test("the Greek pack is complete: 120 factors, 25 suppliers, eight derived rows last", () => {
    assert.equal(greek.factors.length, 120);
    const suppliers = greek.factors.filter((f) => f.id.startsWith("electric.supplier."));
    assert.equal(suppliers.length, 25);
    assert.deepEqual(
      greek.factors.slice(-8).map((f) => f.id),
      ["carpetrol", "cardiesel", "vanpetrol", "vandiesel", "vehiclelpg", "gas", "oil", "lpg"].map(
        (a) => "gr-" + a,
      ),
    );
    assert.deepEqual(greek.factors.find((f) => f.id === "gr-carpetrol")?.derivedFrom, [
      "carpetrol.co2",
      "carpetrol.ch4",
      "carpetrol.n2o",
      "gwp.CH4",
      "gwp.N2O",
      "carpetrol.ncv",
      "carpetrol.density",
    ]);
    assert.deepEqual(greek.factors.find((f) => f.id === "gr-gas")?.derivedFrom, [
      "gas.co2",
      "gas.ch4",
      "gas.n2o",
      "gwp.CH4",
      "gwp.N2O",
    ]);
    const biomassNotes = greek.factors.filter((f) => f.activity === "biomass" && f.notes);
    assert.deepEqual(
      biomassNotes.map((f) => f.id),
      ["biomass.co2", "biomass.ch4", "biomass.n2o"],
    );
  });

  test("ADEME holds the records with documented values and names the others in its notes", () => {
    assert.equal(ademe.factors.length, 9);
    checkLeftOut(
      ADEME_RECORDS.map((n) => "ademe-" + n),
      ademe,
      (id) => new RegExp(`\\b${id.slice("ademe-".length)}\\b`),
    );
  });

  test("UK holds the rows with documented values and names the others in its notes", () => {
    assert.equal(uk.factors.length, 7);
    checkLeftOut(UK_ROWS, uk, (id) => new RegExp(`(^|[ (])${id}[,)]`));
    assert.ok(uk.factors.every((f) => f.reference?.includes(" / ")));
  });

  test("EU holds all 24 rows, each value recomputed from the figure its reference cites", () => {
    assert.equal(eu.factors.length, 24);
    for (const row of eu.factors) {
      const fuel = /upstream ([\d.]+) g CO2e\/MJ NCV × 3\.6 \/ 1000/.exec(row.reference ?? "");
      const chemical = /; ([\d.]+) g CO2e\/kg ÷ 1000;/.exec(row.reference ?? "");
      const figure = Number((fuel ?? chemical)?.[1]);
      const expected = fuel ? (figure * 3.6) / 1000 : figure / 1000;
      assert.equal(row.value, Number(expected.toPrecision(12)), row.id);
      assert.equal(row.unit, fuel ? "kg CO2e/kWh NCV" : "kg CO2e/kg", row.id);
      assert.deepEqual(row.categories, fuel ? [3] : [1], row.id);
      assert.match(
        row.reference ?? "",
        /^Annex B; (upstream [\d.]+ g CO2e\/MJ NCV × 3\.6 \/ 1000|[\d.]+ g CO2e\/kg ÷ 1000; standard input intensity)$/,
        row.id,
      );
    }
    assert.deepEqual(
      ["eu-wtt-gas", "eu-wtt-diesel", "eu-wtt-lignite", "eu-chem-ammonia"].map((id) => {
        const row = eu.factors.find((f) => f.id === id);
        return [row?.value, row?.reference];
      }),
      [
        [0.03492, "Annex B; upstream 9.7 g CO2e/MJ NCV × 3.6 / 1000"],
        [0.07884, "Annex B; upstream 21.9 g CO2e/MJ NCV × 3.6 / 1000"],
        [0.00612, "Annex B; upstream 1.7 g CO2e/MJ NCV × 3.6 / 1000"],
        [2.3513, "Annex B; 2351.3 g CO2e/kg ÷ 1000; standard input intensity"],
      ],
    );
    assert.match(eu.metadata.notes ?? "", /OJ L 157, 20\.6\.2023, p\. 20–33/);
  });

  test("are frozen", () => {
    assert.throws(() => {
      /** @type {any} */ (greek.factors[0]).value = 0;
    }, TypeError);
    assert.throws(() => /** @type {any} */ (DEFAULT_LIBRARY_PACKS).push(greek), TypeError);
  });
});
