// Starts the estimator's pure side as the document does: the real kernel module and the first
// session made from the built-in library set. Projects made here are the tests' own, unfrozen
// copies: a test edits them freely and hands them to the evaluation.
import fs from "node:fs";
import { buildOutput } from "../../support/paths.mjs";
import { createKernel } from "../../../document/estimator/kernel-client.js";
import { DEFAULT_LIBRARY_PACKS } from "../../../document/libraries/default-library-packs.js";
import { createSession } from "../../../document/estimator/session.js";
import { blankProject } from "../../../document/estimator/project-changes.js";

const { instance } = await WebAssembly.instantiate(fs.readFileSync(buildOutput("kernel.wasm")), {});

/** The real kernel client. */
export const kernel = createKernel(instance);

/** The session of the built-in libraries. */
export const session = createSession({ kernel, packs: DEFAULT_LIBRARY_PACKS });

/** Its activity table. */
export const F = session.F;

/** @type {import("../../../document/estimator/inventory.js").InventoryState} */
let current = blankProject(session, {});

/** A new blank project, which `row` then reads. */
export function freshProject() {
  current = blankProject(session, {});
  return current;
}

/**
 * The inventory row of an activity id in the last project made here.
 * @param {string} id
 */
export function row(id) {
  const i = F.findIndex((f) => f.id === id);
  if (i < 0) throw new Error(`no activity ${id}`);
  return current.items[i];
}

/** The example inventory: four entered rows, every other Scope 1/2 row not applicable. */
export function exampleProject() {
  const state = freshProject();
  F.forEach((f, i) => {
    if (f.scope !== 3) state.items[i].status = "na";
  });
  Object.assign(row("gas"), { status: "entered", amount: "20000", unit: "kWh GCV" });
  Object.assign(row("carpetrol"), { status: "entered", amount: "3000", unit: "L" });
  Object.assign(row("vandiesel"), { status: "entered", amount: "4000", unit: "L" });
  Object.assign(row("electric"), {
    status: "entered",
    amount: "50000",
    unit: "kWh",
    supplier: "dei",
  });
  state.revenue = "1500000";
  state.employees = "25";
  return state;
}
