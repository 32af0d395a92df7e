// What the estimator calculates with: the one kernel client and the active library (its
// calculation interface, the activity table built from it, the factor context of `calc`
// requests and the Scope 3 preset list). Replaced whole when another library is applied.

import { buildActivityTable } from "./activity-table.js";
import { scope3Presets } from "../libraries/greek-scope3.js";
import { DEFAULT_LIBRARY_PACKS } from "../libraries/default-library-packs.js";

/** @typedef {import("../libraries/library-adapter.js").CalculationInterface} CalculationInterface */
/** @typedef {import("../libraries/library-adapter.js").Scope3Preset} Scope3Preset */
/** @typedef {import("./activity-table.js").Activity} Activity */
/** @typedef {{call(request: object): any}} Kernel */

/**
 * @typedef {object} FactorContext
 * @property {number} ch4Gwp
 * @property {number} n2oGwp
 * @property {number} gasRatio
 * @property {number} oilDensity
 * @property {number} gridCo2
 * @property {[string, string, number][]} suppliers
 */

/** @type {Kernel} */
export let kernel = {
  call() {
    throw new Error("The calculation kernel is not loaded");
  },
};

/** @type {CalculationInterface} */
export let library;
/** The activity table `F`. @type {Activity[]} */
export let F = [];
/** @type {FactorContext} */
export let context;
/** @type {Scope3Preset[]} */
export let presets = [];
/** Display name of the active Greek library, and whether it is the built-in one. */
export let libraryName = "";
export let builtInLibrary = true;
/** The active Greek annual pack. @type {import("../libraries/library-pack.js").LibraryPack} */
export let greekPack = DEFAULT_LIBRARY_PACKS[0];

/** @param {Kernel} client */
export function useKernel(client) {
  kernel = client;
}

/**
 * Makes a calculation interface the active library and rebuilds everything derived from it.
 * @param {CalculationInterface} calculationInterface
 * @param {{name?: string, builtIn?: boolean,
 *   pack?: import("../libraries/library-pack.js").LibraryPack}} [about]
 */
export function useLibrary(calculationInterface, about = {}) {
  const greece = calculationInterface.greece;
  library = calculationInterface;
  F = buildActivityTable(calculationInterface);
  presets = scope3Presets(calculationInterface);
  context = {
    ch4Gwp: greece.gwp.CH4,
    n2oGwp: greece.gwp.N2O,
    gasRatio: greece.assumptions.gasGcvToNcv,
    oilDensity: greece.assumptions.heatingOilDensityKgPerL,
    gridCo2: greece.electricity.gridProductionCO2gPerKWh,
    suppliers: greece.electricity.supplierResidualFactors,
  };
  libraryName = about.name ?? "";
  builtInLibrary = about.builtIn ?? true;
  greekPack = about.pack ?? DEFAULT_LIBRARY_PACKS[0];
}
