// Every emission figure of the inventory comes from the kernel: one `calc` request per Scope 1/2
// row, one `category` request per Scope 3 category, one `entry` request per shown entry. Kernel
// errors are not caught here: they mean a broken definition or context, not bad user data.
//
// A `calc` request is the activity's definition, the session's factor context and the row. The
// first two are constant for the life of a session, so their JSON text is made and encoded once
// per session and joined with the row's JSON at every call; the text is the same standard
// serialisation, only with "context" before "row".

import { requestBytes } from "./kernel-client.js";
import { entries } from "./scope3-entries.js";

/** @typedef {import("./scope3-entries.js").CategoryItem} CategoryItem */
/** @typedef {import("./session.js").Session} Session */

/**
 * @typedef {{status: string, value?: number, missing?: number, records?: number,
 *   biogenic?: number, co2?: number, ch4?: number, n2o?: number, energy?: number | null,
 *   factor?: number}} RowResult
 */

/** @type {WeakMap<object, WeakMap<object, Uint8Array>>} */
const REQUEST_HEADS = new WeakMap();

/**
 * The request text of a `calc` up to the row: `{"op":"calc","definition":…,"context":…,"row":`.
 * @param {object} definition adapted activity definition
 * @param {object} context factor context
 */
export function calcRequestHead(definition, context) {
  return `{"op":"calc","definition":${JSON.stringify(definition)},"context":${JSON.stringify(context)},"row":`;
}

/**
 * Serialises the constant parts of the session's requests; called once when a session is made.
 * @param {Readonly<Session>} session
 */
export function prepareRequests(session) {
  /** @type {WeakMap<object, Uint8Array>} */
  const heads = new WeakMap();
  for (const f of session.F) {
    if (f.scope !== 3) heads.set(f, requestBytes(calcRequestHead(f, session.context)));
  }
  REQUEST_HEADS.set(session, heads);
}

/**
 * One Scope 1/2 row through the kernel's `calc` operation.
 * @param {Readonly<Session>} session
 * @param {object} f adapted activity definition
 * @param {object} r inventory row
 * @returns {RowResult}
 */
export function calc(session, f, r) {
  const head =
    REQUEST_HEADS.get(session)?.get(f) ?? requestBytes(calcRequestHead(f, session.context));
  return session.kernel.callJoined(head, `${JSON.stringify(r)}}`);
}

/**
 * @param {Readonly<Session>} session
 * @param {import("./scope3-entries.js").Entry} e
 * @returns {number | null} t CO2e, or null when the entry cannot be valued
 */
export function entryCalc(session, e) {
  return session.kernel.call({ op: "entry", row: e });
}

/**
 * @param {Readonly<Session>} session
 * @param {CategoryItem} r
 * @returns {RowResult}
 */
export function categoryCalc(session, r) {
  return session.kernel.call({ op: "category", status: r.status, rows: entries(r) });
}

/**
 * The result of one row of the activity table.
 * @param {Readonly<Session>} session
 * @param {{id: string, scope: number}} f
 * @param {{status: string, unit?: string, density?: string, source?: string}} r
 * @returns {RowResult}
 */
export function evaluate(session, f, r) {
  if (f.scope === 3) return categoryCalc(session, /** @type {CategoryItem} */ (r));
  // An undocumented density override is refused here, whatever the definition carries.
  if (
    f.id === "oil" &&
    r.status === "entered" &&
    r.unit === "L" &&
    String(r.density ?? "").trim() !== "" &&
    String(r.source ?? "").trim() === ""
  ) {
    return { status: "missingDensity" };
  }
  return calc(session, f, r);
}
