// The hypothetical example inventory of "Load example": four entered Scope 1/2 rows, every other
// Scope 1/2 row not applicable, the Scope 3 categories left unknown, turnover and employees.

/** @typedef {import("../estimator/session.js").Session} Session */
/** @typedef {import("../estimator/inventory.js").InventoryState} InventoryState */

/** The entered rows: activity id and quantity, each in the activity's first unit. */
const ENTERED = Object.freeze([
  ["gas", "20000"],
  ["carpetrol", "3000"],
  ["vandiesel", "4000"],
  ["electric", "50000"],
]);

/** The supplier the example buys its electricity from, when the library lists it. */
const EXAMPLE_SUPPLIER = "dei";

/**
 * The example project, made from a blank one of the session.
 * @param {Readonly<Session>} session
 * @param {Readonly<InventoryState>} blank a blank project of the session (with its sections)
 * @param {string} organisation the organisation name in the interface language
 * @returns {InventoryState}
 */
export function exampleProject(session, blank, organisation) {
  const suppliers = session.context.suppliers;
  const supplier = suppliers.some(([key]) => key === EXAMPLE_SUPPLIER)
    ? EXAMPLE_SUPPLIER
    : (suppliers[0]?.[0] ?? "");
  const items = blank.items.map((row, i) =>
    session.F[i].scope === 3 ? { ...row } : { ...row, status: "na" },
  );
  for (const [id, amount] of ENTERED) {
    const i = session.F.findIndex((f) => f.id === id);
    items[i] = {
      ...items[i],
      status: "entered",
      amount,
      unit: session.F[i].units[0],
      ...(id === "electric" ? { supplier } : {}),
    };
  }
  return {
    ...structuredClone(blank),
    org: organisation,
    revenue: "1500000",
    employees: "25",
    items,
  };
}
