// Starts the estimator's pure side as the document does: the real kernel module, the built-in
// library set adapted once, and a blank project.
import fs from "node:fs";
import { buildOutput } from "../../support/paths.mjs";
import { createKernel } from "../../../document/estimator/kernel-client.js";
import { ACTIVITY_DEFINITIONS } from "../../../document/estimator/activity-definitions.js";
import { adaptLibraries } from "../../../document/libraries/library-adapter.js";
import { DEFAULT_LIBRARY_PACKS } from "../../../document/libraries/default-library-packs.js";
import { useKernel, useLibrary, F } from "../../../document/estimator/session.js";
import { blank, setState, state } from "../../../document/estimator/state.js";

const { instance } = await WebAssembly.instantiate(fs.readFileSync(buildOutput("kernel.wasm")), {});
useKernel(createKernel(instance));
useLibrary(adaptLibraries(DEFAULT_LIBRARY_PACKS, ACTIVITY_DEFINITIONS));

/** Replaces the open project by a blank one and returns it. */
export function freshProject() {
  setState(blank());
  return state;
}

/**
 * The inventory row of an activity id.
 * @param {string} id
 */
export function row(id) {
  const i = F.findIndex((f) => f.id === id);
  if (i < 0) throw new Error(`no activity ${id}`);
  return state.items[i];
}

/** The example inventory: four entered rows, every other Scope 1/2 row not applicable. */
export function exampleProject() {
  freshProject();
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
