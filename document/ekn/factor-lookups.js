// The workspace's factors by exact reporting year: the built-in 2025 Greek pack for 2025, the
// historical packs for 2019-2024, nothing for any other year. A missing value is refused, never
// taken from a neighbouring year or read as zero.

import { fail } from "./code-failure.js";
import {
  getHistoricalElectricity,
  getHistoricalFuel,
  getHistoricalGwp,
  getHistoricalPack,
} from "../libraries/historical-lookup.js";

/**
 * @typedef {{ id: string, en: string, el: string, category: string }} OfferedFuel
 * @typedef {{ id: string, en: string, el: string }} OfferedSupplier
 * @typedef {Record<string, any>} Evidence
 * @typedef {{ factors: Evidence, ncv: Evidence | null, density: Evidence | null }} FuelFactors
 *
 * @typedef {object} FactorLookups
 * @property {(year: number) => boolean} hasLibrary
 * @property {(year: number, category: string) => OfferedFuel[]} fuels
 * @property {(year: number, fuel: string) => FuelFactors} fuelFactors
 * @property {(year: number) => OfferedSupplier[]} suppliers
 * @property {(year: number, supplier: string) => Evidence} electricity
 * @property {(year: number) => Evidence} gwp
 * @property {(year: number) => unknown} factorPack the pack a saved draft records
 */

export const FIRST_EKN_YEAR = 2019;
export const PACK_YEAR = 2025;
const LAST_NATIONAL_MIX_YEAR = 2021;

const NATIONAL = Object.freeze({
  id: "national",
  en: "National residual mix",
  el: "Εθνικό υπολειπόμενο μείγμα",
});

/**
 * @template T
 * @param {T} value
 * @returns {T}
 */
function deepFreeze(value) {
  if (value !== null && typeof value === "object" && !Object.isFrozen(value)) {
    Object.freeze(value);
    for (const child of Object.values(value)) deepFreeze(child);
  }
  return value;
}

/**
 * The entry of `key`, read once; a failure is not remembered.
 * @template T
 * @param {Map<string, T>} cache
 * @param {string} key
 * @param {() => T} read
 * @returns {T}
 */
function cached(cache, key, read) {
  let found = cache.get(key);
  if (found === undefined) {
    found = deepFreeze(read());
    cache.set(key, found);
  }
  return found;
}

/**
 * @param {Record<string, any>} pack the built-in 2025 library pack
 * @returns {FactorLookups}
 */
export function createFactorLookups(pack) {
  /** @type {Map<string, Record<string, any>>} */
  const byId = new Map(pack.factors.map((/** @type {any} */ factor) => [factor.id, factor]));
  const libraryId = pack.metadata.id;

  /**
   * @param {string} reference
   * @param {string} [sourceKey]
   */
  const evidence = (reference, sourceKey = "ypen") => {
    const source = pack.sources[sourceKey];
    return {
      year: PACK_YEAR,
      source: `${source.name}; ${reference}; ${source.url}`,
      reference,
      libraryId,
    };
  };
  /** @param {string} id */
  const value = (id) => {
    const factor = byId.get(id);
    if (!factor || typeof factor.value !== "number" || !Number.isFinite(factor.value)) {
      fail("factor-unavailable");
    }
    return /** @type {{ value: number, reference?: string }} */ (factor);
  };

  /** @type {OfferedFuel[]} */
  const fuels2025 = pack.factors
    .filter(
      (/** @type {any} */ factor) => factor.activity && factor.scope === 1 && factor.gas === "CO2",
    )
    .map((/** @type {any} */ factor) => ({
      id: factor.activity,
      en: factor.name,
      el: factor.nameEl ?? factor.name,
      category: factor.reference === "B" ? "1.1" : "1.2",
    }));
  const suppliers2025 = pack.factors
    .filter((/** @type {any} */ factor) => factor.id.startsWith("electric.supplier."))
    .map((/** @type {any} */ factor) => ({
      id: factor.id.slice("electric.supplier.".length),
      en: factor.name,
      el: factor.name,
    }));

  /** @param {number} year */
  const hasLibrary = (year) => year >= FIRST_EKN_YEAR && year <= PACK_YEAR;

  /** @param {number} year @returns {OfferedSupplier[]} */
  const suppliers = (year) => {
    if (year === PACK_YEAR) return suppliers2025;
    if (!hasLibrary(year)) return [];
    if (year <= LAST_NATIONAL_MIX_YEAR) return [NATIONAL];
    return (getHistoricalPack(year).electricity.suppliers ?? [])
      .filter((supplier) => supplier.co2 !== null)
      .map((supplier) => ({ id: supplier.id, en: supplier.label, el: supplier.label }));
  };

  /**
   * @param {number} year
   * @param {string} fuel
   * @returns {FuelFactors}
   */
  function readFuelFactors(year, fuel) {
    if (year !== PACK_YEAR) {
      const found = getHistoricalFuel(year, fuel);
      return {
        factors: { ...found.factors },
        ncv: found.ncv && { ...found.ncv },
        density: found.density && { ...found.density },
      };
    }
    const co2 = value(`${fuel}.co2`);
    const factors = {
      ...evidence(co2.reference ?? ""),
      unit: "combustion",
      co2: co2.value,
      ch4: value(`${fuel}.ch4`).value,
      n2o: value(`${fuel}.n2o`).value,
    };
    const ncv = byId.has(`${fuel}.ncv`) ? value(`${fuel}.ncv`) : null;
    const density = byId.has(`${fuel}.density`) ? value(`${fuel}.density`) : null;
    return {
      factors,
      ncv: ncv && { ...evidence(ncv.reference ?? ""), unit: "TJ/t", value: ncv.value },
      density: density && { ...evidence("D"), unit: "kg/L", value: density.value },
    };
  }

  /**
   * @param {number} year
   * @param {string} supplier one the year offers
   * @returns {Evidence}
   */
  function readElectricity(year, supplier) {
    if (year !== PACK_YEAR) {
      /** @type {Record<string, unknown>} */
      const factors = { ...getHistoricalElectricity(year, supplier) };
      delete factors.gasSources;
      return factors;
    }
    const dapeep = evidence("Table 5", "dapeep");
    return {
      ...dapeep,
      source: `${dapeep.source}; ${evidence("E").source}`,
      unit: "purchased-energy",
      method: "supplier-residual-mix",
      supplier,
      co2: value(`electric.supplier.${supplier}`).value,
      ch4: value("electric.ch4").value,
      n2o: value("electric.n2o").value,
    };
  }

  /**
   * @param {number} year
   * @returns {Evidence}
   */
  function readGwp(year) {
    if (year !== PACK_YEAR) return { ...getHistoricalGwp(year) };
    return {
      ...evidence("A"),
      co2: value("gwp.CO2").value,
      ch4: value("gwp.CH4").value,
      n2o: value("gwp.N2O").value,
      sf6: value("gwp.SF6").value,
      nf3: value("gwp.NF3").value,
    };
  }

  // Every render reads the same factors for every source: each is read once, and handed out
  // frozen so that no caller can change what the next one gets.
  /** @type {Map<string, any>} */
  const fuelCache = new Map();
  /** @type {Map<string, any>} */
  const electricityCache = new Map();
  /** @type {Map<string, any>} */
  const gwpCache = new Map();

  return {
    hasLibrary,
    fuels(year, category) {
      if (year === PACK_YEAR) return fuels2025.filter((fuel) => fuel.category === category);
      if (!hasLibrary(year)) return [];
      return Object.entries(getHistoricalPack(year).fuel)
        .map(([id, fuel]) => ({
          id,
          en: fuel.label,
          el: fuel.label,
          category: fuel.section === "B" ? "1.1" : "1.2",
        }))
        .filter((/** @type {OfferedFuel} */ fuel) => fuel.category === category);
    },
    fuelFactors(year, fuel) {
      return cached(fuelCache, `${year}:${fuel}`, () => readFuelFactors(year, fuel));
    },
    suppliers,
    electricity(year, supplier) {
      if (!suppliers(year).some((offered) => offered.id === supplier)) fail("supplier-required");
      return cached(electricityCache, `${year}:${supplier}`, () => readElectricity(year, supplier));
    },
    gwp(year) {
      return cached(gwpCache, String(year), () => readGwp(year));
    },
    factorPack(year) {
      if (year === PACK_YEAR) {
        return {
          metadata: pack.metadata,
          sources: pack.sources,
          factors: pack.factors.filter(
            (/** @type {any} */ factor) =>
              factor.scope === 1 ||
              factor.id.startsWith("electric.") ||
              factor.id.startsWith("gwp."),
          ),
        };
      }
      return hasLibrary(year) ? getHistoricalPack(year) : null;
    },
  };
}
