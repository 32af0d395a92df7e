// Exact-year lookups in the annual national packs. A value is answered for the requested year
// only, never from a neighbouring year or another supplier, and a null value is refused rather
// than read as zero.

import { fail } from "../common/code-failure.js";
import { HISTORICAL_PACKS } from "./historical-packs.js";
import { indexHistoricalPacks } from "./historical-pack-index.js";
import { LAST_NATIONAL_MIX_YEAR } from "./historical-pack-checks.js";
import { historicalProvenance } from "./historical-provenance.js";
import { frozenCopy } from "./historical-frozen.js";

/**
 * @typedef {import("./historical-packs.js").HistoricalPack} HistoricalPack
 * @typedef {import("./historical-provenance.js").HistoricalProvenance} HistoricalProvenance
 */

/** Fuels given in litres take the vehicle density of their kind. */
const DENSITY_KEYS = /** @type {Record<string, "vehiclePetrol" | "vehicleDiesel">} */ ({
  carpetrol: "vehiclePetrol",
  vanpetrol: "vehiclePetrol",
  machpetrol: "vehiclePetrol",
  cardiesel: "vehicleDiesel",
  vandiesel: "vehicleDiesel",
  machdiesel: "vehicleDiesel",
});

/** @type {ReadonlyMap<number, Readonly<HistoricalPack>> | null} */
let loaded = null;

/**
 * Checks and indexes the built-in packs; the document's start calls this so that a broken pack
 * stops the start. Later calls return the same index.
 * @returns {ReadonlyMap<number, Readonly<HistoricalPack>>}
 */
export function loadHistoricalPacks() {
  loaded ??= indexHistoricalPacks(HISTORICAL_PACKS);
  return loaded;
}

/**
 * The whole immutable pack of `year`.
 * @param {unknown} year
 * @returns {Readonly<HistoricalPack>}
 */
export function getHistoricalPack(year) {
  const index = loadHistoricalPacks();
  const pack = Number.isInteger(year) ? index.get(/** @type {number} */ (year)) : undefined;
  if (!pack) fail("historical-year-unavailable");
  return pack;
}

/**
 * The year's GWP record: provenance plus `co2`, `ch4`, `n2o`, `sf6`, `nf3`.
 * @param {unknown} year
 */
export function getHistoricalGwp(year) {
  const pack = getHistoricalPack(year);
  return frozenCopy({
    ...historicalProvenance(pack, "section A, PDF p.1", pack.source),
    ...pack.gwp,
  });
}

/**
 * One fuel of the year: its combustion factors, NCV and, for vehicle petrol and diesel, density,
 * each as evidence with provenance.
 * @param {unknown} year
 * @param {unknown} fuelId
 */
export function getHistoricalFuel(year, fuelId) {
  const pack = getHistoricalPack(year);
  if (typeof fuelId !== "string" || !Object.hasOwn(pack.fuel, fuelId)) {
    fail("historical-fuel-unavailable");
  }
  const fuel = pack.fuel[fuelId];
  const pages = fuel.section !== "B" ? "PDF p.2" : pack.year === 2019 ? "PDF pp.1–2" : "PDF p.1";
  const origin = historicalProvenance(pack, `section ${fuel.section}, ${pages}`, pack.source);
  const densityKey = DENSITY_KEYS[fuelId];
  return frozenCopy({
    id: fuelId,
    label: fuel.label,
    category: fuel.section === "B" ? "1.1" : "1.2",
    factors: { ...origin, unit: "combustion", co2: fuel.co2, ch4: fuel.ch4, n2o: fuel.n2o },
    ncv: fuel.ncvTJPerT === null ? null : { ...origin, unit: "TJ/t", value: fuel.ncvTJPerT },
    density: densityKey
      ? {
          ...historicalProvenance(pack, "section D, PDF p.3", pack.source),
          unit: "kg/L",
          value: pack.densityKgPerL[densityKey],
        }
      : null,
  });
}

/**
 * Purchased-electricity factors of the year for one supplier. The supplier text is required in
 * every year, also where one national factor applies to all suppliers.
 * @param {unknown} year
 * @param {unknown} supplier
 */
export function getHistoricalElectricity(year, supplier) {
  const pack = getHistoricalPack(year);
  if (typeof supplier !== "string" || supplier.trim() === "") fail("missing-electricity-supplier");
  const supplierId = supplier.trim();
  const electricity = pack.electricity;
  /** @type {unknown} */
  let co2;
  if (pack.year > LAST_NATIONAL_MIX_YEAR) {
    const listed = (electricity.suppliers ?? []).find((entry) => entry.id === supplierId);
    if (!listed || listed.co2 === null) fail("historical-supplier-factor-unavailable");
    co2 = listed.co2;
  } else {
    co2 = electricity.co2;
  }
  if (typeof co2 !== "number" || !Number.isFinite(co2) || co2 < 0) {
    fail("historical-national-factor-unavailable");
  }
  const otherGases = historicalProvenance(pack, "section E, PDF p.3", pack.source);
  const co2Origin = historicalProvenance(pack, electricity.co2Reference, electricity.co2Source);
  return frozenCopy({
    ...otherGases,
    source: `${co2Origin.source}; ${otherGases.source}`,
    unit: "purchased-energy",
    method: electricity.method,
    supplier: supplierId,
    co2,
    ch4: electricity.ch4,
    n2o: electricity.n2o,
    gasSources: { co2: co2Origin, ch4: otherGases, n2o: otherGases },
  });
}
