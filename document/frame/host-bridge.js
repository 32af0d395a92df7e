// Presence of the desktop host and the call into it. The host's page global offers the command
// call as `core.invoke`; the host counts as present exactly while that function exists, so the
// test is made afresh at every use and nothing about it is kept.

/**
 * @typedef {(name: string, args?: Record<string, unknown>) => Promise<unknown>} HostInvoke
 */

/**
 * @param {any} [scope] the page's global object
 * @returns {boolean}
 */
export function hostPresent(scope = globalThis) {
  return typeof scope?.__TALLYFERN__?.core?.invoke === "function";
}

/**
 * Sends one command to the host. Errors of the host arrive as a rejection carrying its text.
 * @param {string} name
 * @param {Record<string, unknown>} [args]
 * @param {any} [scope]
 * @returns {Promise<unknown>}
 */
export function invokeHost(name, args = {}, scope = globalThis) {
  if (!hostPresent(scope)) return Promise.reject(new Error("Desktop host unavailable"));
  return scope.__TALLYFERN__.core.invoke(name, args);
}
