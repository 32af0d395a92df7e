// The session: what every calculation of the open project runs with. One kernel client, the
// active reference library set (the Greek annual pack, then ADEME, EU and UK), its calculation
// interface, the activity table `F` built from it, the factor context of `calc` requests, the
// Scope 3 preset list, the library's label and whether it is the built-in one. A session is made
// by one function from the packs and is frozen once made; switching the library makes a new
// session beside the live one, and the store swaps it in whole.

import { deepFreeze } from "../common/deep-freeze.js";
import { adaptLibraries } from "../libraries/library-adapter.js";
import { scope3Presets } from "../libraries/greek-scope3.js";
import { ACTIVITY_DEFINITIONS } from "./activity-definitions.js";
import { buildActivityTable } from "./activity-table.js";
import { prepareRequests } from "./calculation.js";

/** @typedef {import("../libraries/library-adapter.js").CalculationInterface} CalculationInterface */
/** @typedef {import("../libraries/library-adapter.js").Scope3Preset} Scope3Preset */
/** @typedef {import("./activity-table.js").Activity} Activity */

/**
 * The kernel as the estimator uses it (kernel-client.js): `call` takes a request object,
 * `callJoined` a request already serialised as UTF-8 head bytes and a tail text. Both return the
 * response's `data` or throw.
 * @typedef {{call(request: object): any, callJoined(head: Uint8Array, tail: string): any}} Kernel
 */

/**
 * @typedef {object} FactorContext
 * @property {number} ch4Gwp
 * @property {number} n2oGwp
 * @property {number} gasRatio
 * @property {number} oilDensity
 * @property {number} gridCo2
 * @property {[string, string, number][]} suppliers
 */

/**
 * @typedef {object} Session
 * @property {Kernel} kernel the one kernel client
 * @property {readonly unknown[]} packs the active reference library set
 * @property {CalculationInterface} library its calculation interface
 * @property {Activity[]} F the activity table
 * @property {FactorContext} context the factor context of every `calc` request
 * @property {Scope3Preset[]} presets the Scope 3 preset list
 * @property {string} label display name of the active Greek library ("" for the built-in one)
 * @property {boolean} builtIn whether the active Greek library is the built-in one
 */

/** Sessions made by createSession; nothing else is accepted as one. @type {WeakSet<object>} */
const SESSIONS = new WeakSet();

/**
 * Makes a session from a reference library set. Fails, like the adapter, on the first broken
 * rule; nothing is shared with the caller's packs, which stay as they were.
 * @param {{kernel: Kernel, packs: readonly unknown[], label?: string, builtIn?: boolean}} about
 * @returns {Readonly<Session>}
 */
export function createSession({ kernel, packs, label = "", builtIn = true }) {
  if (!kernel || typeof kernel.callJoined !== "function" || typeof kernel.call !== "function") {
    throw new Error("A session needs the kernel client");
  }
  // Built-in packs are frozen already; any other pack is copied so the caller cannot change it.
  const own = Array.isArray(packs)
    ? Object.freeze(
        packs.map((pack) => (Object.isFrozen(pack) ? pack : deepFreeze(structuredClone(pack)))),
      )
    : packs;
  const library = adaptLibraries(own, ACTIVITY_DEFINITIONS);
  const greece = library.greece;
  const F = buildActivityTable(library);
  const presets = scope3Presets(library);
  /** @type {FactorContext} */
  const context = {
    ch4Gwp: greece.gwp.CH4,
    n2oGwp: greece.gwp.N2O,
    gasRatio: greece.assumptions.gasGcvToNcv,
    oilDensity: greece.assumptions.heatingOilDensityKgPerL,
    gridCo2: greece.electricity.gridProductionCO2gPerKWh,
    suppliers: greece.electricity.supplierResidualFactors,
  };
  const session = deepFreeze({
    kernel,
    packs: own,
    library: deepFreeze(library),
    F,
    context,
    presets,
    label: String(label),
    builtIn: Boolean(builtIn),
  });
  prepareRequests(session);
  SESSIONS.add(session);
  return session;
}

/**
 * A session for the same kernel and international packs with another Greek annual pack: the
 * library switch and the opening of a project build their candidate with it.
 * @param {Readonly<Session>} session
 * @param {unknown} greekPack
 * @param {{label?: string, builtIn?: boolean}} [about]
 */
export function withGreekPack(session, greekPack, about = {}) {
  return createSession({
    kernel: session.kernel,
    packs: [greekPack, ...session.packs.slice(1)],
    label: about.label ?? "",
    builtIn: about.builtIn ?? false,
  });
}

/**
 * @param {unknown} value
 * @returns {value is Readonly<Session>}
 */
export function isSession(value) {
  return typeof value === "object" && value !== null && SESSIONS.has(value);
}
