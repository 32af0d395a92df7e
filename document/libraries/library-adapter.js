// Turns one reference library set (the Greek annual pack, then the fixed ADEME, EU and UK packs)
// into the calculation interface: the definitions the kernel evaluates, the GWPs, the conversion
// assumptions, the electricity suppliers and the Scope 3 preset rows. It is all or nothing: the
// first broken rule fails the whole set and the caller keeps what it had.

import { isRecord } from "../common/records.js";
import { isYear } from "../common/year.js";
import { derivedCombustionFactor } from "./derived-factor.js";
import { requireFactor } from "./library-failure.js";
import {
  COMBUSTION_UNITS,
  ELECTRIC_UNITS,
  GWP_UNIT,
  isText,
  scope3ActivityUnit,
  validateLibrary,
} from "./library-pack.js";

/** @typedef {import("./library-pack.js").LibraryPack} LibraryPack */
/** @typedef {import("./library-pack.js").FactorRecord} FactorRecord */
/** @typedef {import("../estimator/activity-definitions.js").ActivityDefinition} ActivityDefinition */

/**
 * An activity definition with the factors of the active library attached.
 * @typedef {ActivityDefinition & {units: string[], co2?: number, ch4?: number, n2o?: number,
 *   ncv?: number, density?: number, gwp?: number}} AdaptedDefinition
 */

/**
 * (activity id, categories, English base name, Greek base name, activity unit)
 * @typedef {[string, number[], string, string, string]} GreekCombustionMapping
 */

/**
 * (factor id, categories, English name, Greek name, activity unit, kg CO2e per unit, reference,
 * region tag)
 * @typedef {[string, number[], string, string, string, number, string, string]} Scope3Preset
 */

/**
 * @typedef {object} CalculationInterface
 * @property {{schemaVersion: 1, jurisdiction: string, factorYear: number,
 *   sources: {ypen: string, dapeep: string, ipcc: string, foen: string, oilReference: string},
 *   units: {combustion: typeof COMBUSTION_UNITS, electricity: typeof ELECTRIC_UNITS, gwp: string},
 *   gwp: {CO2: number, CH4: number, N2O: number, SF6: number, NF3: number},
 *   assumptions: {gasGcvToNcv: number, heatingOilDensityKgPerL: number},
 *   electricity: {gridProductionCO2gPerKWh: number,
 *     supplierResidualFactors: [string, string, number][]},
 *   activities: AdaptedDefinition[]}} greece
 * @property {{schemaVersion: 1, unitConvention: string,
 *   sources: {ademe: string, eu: string, ukLegacy: string, ukLegacyLicence: string | undefined},
 *   greekCombustionMappings: GreekCombustionMapping[], ademe: Scope3Preset[], eu: Scope3Preset[],
 *   ukLegacy: (string | number | number[])[][]}} scope3
 */

export const GREEK_SCOPE3_SUFFIX_EN = " · third-party combustion only";
export const GREEK_SCOPE3_SUFFIX_EL = " · μόνο καύση από τρίτους";
export const GREEK_SCOPE3_METHOD = "third-party combustion only";

const SUPPLIER_PREFIX = "electric.supplier.";
const GWP_GASES = /** @type {const} */ (["CO2", "CH4", "N2O", "SF6", "NF3"]);
const DENSITY_ACTIVITIES = new Set([
  "carpetrol",
  "cardiesel",
  "vanpetrol",
  "vandiesel",
  "machpetrol",
  "machdiesel",
]);
const INTERNATIONAL_IDS = ["ademe-v23.6", "eu-2023", "desnz-2025-legacy"];

/**
 * The factor keys an activity takes from the Greek pack, in the order its reference is built.
 * @param {string} id
 * @returns {(keyof typeof COMBUSTION_UNITS)[]}
 */
function factorKeys(id) {
  if (id === "electric") return ["ch4", "n2o"];
  if (id === "gas") return ["co2", "ch4", "n2o"];
  if (DENSITY_ACTIVITIES.has(id)) return ["co2", "ch4", "n2o", "ncv", "density"];
  return ["co2", "ch4", "n2o", "ncv"];
}

/**
 * @param {AdaptedDefinition} definition
 * @param {FactorRecord[]} attached
 */
function rebuildReference(definition, attached) {
  const references = [
    ...new Set(attached.map((f) => f.reference).filter((r) => typeof r === "string" && r !== "")),
  ];
  if (references.length > 0) definition.ref = references.join(" / ");
}

/**
 * @param {readonly unknown[]} packs the reference library set: Greek, ADEME, EU, UK
 * @param {readonly ActivityDefinition[]} definitions the activity definitions table
 * @returns {CalculationInterface}
 */
export function adaptLibraries(packs, definitions) {
  requireFactor(Array.isArray(packs) && packs.length === 4, "Expected four reference libraries");
  const metadata = packs.map((pack) =>
    isRecord(pack) && isRecord(pack.metadata) ? pack.metadata : {},
  );
  requireFactor(
    metadata[0].geography === "GR" &&
      isYear(metadata[0].year) &&
      INTERNATIONAL_IDS.every((id, i) => metadata[i + 1].id === id),
    "Unsupported library set",
  );
  const [greek, ademe, eu, uk] = packs.map(validateLibrary);
  const [greekPack, ademePack, euPack, ukPack] = /** @type {LibraryPack[]} */ (packs);

  /**
   * @param {string} id
   * @param {string} unit
   * @param {string} source
   */
  const take = (id, unit, source) => {
    const factor = greek.get(id);
    requireFactor(
      factor && factor.unit === unit && factor.source === source,
      "Missing or incompatible factor " + id,
    );
    return factor;
  };

  const gwpRows = GWP_GASES.map((gas) => take("gwp." + gas, GWP_UNIT, "ypen"));
  const gwp = {
    CO2: gwpRows[0].value,
    CH4: gwpRows[1].value,
    N2O: gwpRows[2].value,
    SF6: gwpRows[3].value,
    NF3: gwpRows[4].value,
  };
  requireFactor(gwp.CO2 === 1 && gwp.SF6 > 0 && gwp.NF3 > 0, "Invalid GWP");

  const activities = definitions.map((definition) => {
    /** @type {AdaptedDefinition} */
    const adapted = { ...definition, units: [...definition.units] };
    if (definition.id === "sf6" || definition.id === "nf3") {
      const row = definition.id === "sf6" ? gwpRows[3] : gwpRows[4];
      adapted.gwp = row.value;
      rebuildReference(adapted, [row]);
      return adapted;
    }
    if (definition.custom) return adapted;
    const units = definition.id === "electric" ? ELECTRIC_UNITS : COMBUSTION_UNITS;
    const attached = factorKeys(definition.id).map((key) => {
      const id = definition.id + "." + key;
      const factor = take(id, /** @type {Record<string, string>} */ (units)[key], "ypen");
      requireFactor(
        factor.activity === definition.id && isText(factor.reference),
        "Incompatible activity " + id,
      );
      if (key === "ncv" || key === "density") {
        requireFactor(factor.value > 0, "Invalid conversion " + id);
      }
      adapted[key] = factor.value;
      return factor;
    });
    rebuildReference(adapted, attached);
    return adapted;
  });
  const activityById = new Map(activities.map((a) => [a.id, a]));

  /** @type {[string, string, number][]} */
  const suppliers = [];
  for (const [id, factor] of greek) {
    if (!id.startsWith(SUPPLIER_PREFIX)) continue;
    const key = id.slice(SUPPLIER_PREFIX.length);
    requireFactor(
      factor.unit === "g CO2/kWh" &&
        factor.source === "dapeep" &&
        factor.method === "supplier residual mix" &&
        key !== "",
      "Invalid supplier " + id,
    );
    suppliers.push([key, factor.name, factor.value]);
  }
  requireFactor(suppliers.length > 0, "No suppliers");

  const grid = take("electric.gridProduction", "g CO2/kWh", "dapeep");
  const gasRatio = take("gas.gcvToNcv", "ratio", "ipcc");
  const oilDensity = take("oil.defaultDensity", "kg/L", "foen");
  requireFactor(
    gasRatio.value > 0 && gasRatio.value <= 1 && oilDensity.value > 0 && oilDensity.value <= 2,
    "Invalid fuel conversion",
  );

  /** @type {GreekCombustionMapping[]} */
  const mappings = [];
  for (const [id, factor] of greek) {
    if (factor.scope !== 3) continue;
    const activity =
      typeof factor.activity === "string" ? activityById.get(factor.activity) : undefined;
    requireFactor(
      activity &&
        id === "gr-" + activity.id &&
        factor.source === "ypen" &&
        factor.method === GREEK_SCOPE3_METHOD &&
        factor.name.endsWith(GREEK_SCOPE3_SUFFIX_EN) &&
        typeof factor.nameEl === "string" &&
        factor.nameEl.endsWith(GREEK_SCOPE3_SUFFIX_EL),
      "Invalid derived factor " + id,
    );
    const unit = /** @type {string} */ (scope3ActivityUnit(factor.unit));
    const unitFits =
      activity.id === "gas"
        ? unit === "kWh NCV"
        : unit === "kg" || (unit === "L" && (activity.density ?? 0) > 0);
    requireFactor(unitFits, "Invalid derived unit " + id);
    // An activity without fuel factors (electricity, a gas leak, a custom row) yields NaN here,
    // which no stored value equals, so such a row can never pass as current.
    requireFactor(
      factor.value ===
        derivedCombustionFactor(
          activity.id,
          unit,
          /** @type {import("./derived-factor.js").CombustionFactors} */ (activity),
          gwp,
        ),
      "Stale derived factor " + id,
    );
    mappings.push([
      activity.id,
      [.../** @type {number[]} */ (factor.categories)],
      factor.name.slice(0, -GREEK_SCOPE3_SUFFIX_EN.length),
      factor.nameEl.slice(0, -GREEK_SCOPE3_SUFFIX_EL.length),
      unit,
    ]);
  }

  for (const factor of ademe.values()) {
    requireFactor(
      factor.geography === "FR" || factor.geography === "EU",
      "Invalid ADEME geography",
    );
  }

  /**
   * @param {LibraryPack} pack
   * @param {string} key
   */
  const source = (pack, key) => {
    requireFactor(Object.hasOwn(pack.sources, key), "Missing source " + key);
    return pack.sources[key];
  };
  const [ypen, dapeep, ipcc, foen] = ["ypen", "dapeep", "ipcc", "foen"].map((key) =>
    source(greekPack, key),
  );
  const ademeSource = source(ademePack, "ademe");
  const euSource = source(euPack, "eu");
  const ukSource = source(ukPack, "desnz");

  return {
    greece: {
      schemaVersion: 1,
      jurisdiction: greekPack.metadata.geography,
      factorYear: /** @type {number} */ (greekPack.metadata.year),
      sources: {
        ypen: ypen.url,
        dapeep: dapeep.url,
        ipcc: ipcc.url,
        foen: foen.url,
        oilReference: oilDensity.reference ?? "",
      },
      units: {
        combustion: COMBUSTION_UNITS,
        electricity: ELECTRIC_UNITS,
        gwp: GWP_UNIT,
      },
      gwp,
      assumptions: {
        gasGcvToNcv: gasRatio.value,
        heatingOilDensityKgPerL: oilDensity.value,
      },
      electricity: {
        gridProductionCO2gPerKWh: grid.value,
        supplierResidualFactors: suppliers,
      },
      activities,
    },
    scope3: {
      schemaVersion: 1,
      unitConvention: "kg CO2e per stated activity unit",
      sources: {
        ademe: ademeSource.url,
        eu: euSource.url,
        ukLegacy: ukSource.url,
        ukLegacyLicence: ukSource.licence,
      },
      greekCombustionMappings: mappings,
      ademe: presetRows(ademe, "ademe", (f) => "ADEME-" + f.geography),
      eu: presetRows(eu, "eu", () => "EU"),
      ukLegacy: presetRows(uk, "desnz", null),
    },
  };
}

/**
 * The Scope 3 preset rows of one international pack, in pack order.
 * @param {Map<string, FactorRecord>} factors
 * @param {string} sourceKey
 * @param {((factor: FactorRecord) => string) | null} regionTag null for the seven-column rows
 * @returns {any[]}
 */
function presetRows(factors, sourceKey, regionTag) {
  return [...factors.values()].map((factor) => {
    requireFactor(
      factor.scope === 3 &&
        factor.source === sourceKey &&
        typeof factor.reference === "string" &&
        typeof factor.nameEl === "string",
      "Invalid library row " + factor.id,
    );
    const row = [
      factor.id,
      [.../** @type {number[]} */ (factor.categories)],
      factor.name,
      factor.nameEl,
      scope3ActivityUnit(factor.unit),
      factor.value,
      factor.reference,
    ];
    return regionTag ? [...row, regionTag(factor)] : row;
  });
}
