// The library manager over a recording environment: switching with and without the question,
// the session list and its limit of 30, and the catalogue intake.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import { createLibraryManager } from "../../../document/libraries/library-manager.js";
import { sameLibrary } from "../../../document/libraries/canonical-form.js";
import { BUILT_IN, factor, greekCopy } from "./library-fixtures.mjs";

/** @typedef {import("./library-fixtures.mjs").LibraryPack} LibraryPack */

/** A valid library that differs from the built-in one by its grid factor. */
function variant(/** @type {number} */ n) {
  const pack = greekCopy();
  factor(pack, "electric.gridProduction").value = 200 + n;
  return pack;
}

/**
 * @param {{blank?: boolean, answer?: boolean}} [options]
 */
function setup({ blank = false, answer = true } = {}) {
  /** @type {string[]} */
  const calls = [];
  /** @type {LibraryPack} */
  let active = BUILT_IN;
  let projectBlank = blank;
  /** @type {((value: boolean) => void) | null} */
  let pendingAnswer = null;
  let refuse = false;
  const env = {
    activePack: () => active,
    /** @param {LibraryPack} pack @param {unknown} _adapted @param {unknown} [project] */
    install(pack, _adapted, project) {
      active = pack;
      calls.push("install " + pack.metadata.id + (project ? " with a project" : ""));
    },
    /** @param {LibraryPack} pack */
    switchProject(pack) {
      if (refuse) throw new Error("refused");
      active = pack;
      projectBlank = true;
      calls.push("switch " + pack.metadata.id);
    },
    projectIsBlank: () => projectBlank,
    /** @param {{el: string}} message @param {{el: string}} action */
    confirm(message, action) {
      calls.push(`ask ${message.el} | ${action.el}`);
      if (answer !== undefined) return Promise.resolve(answer);
      return new Promise((resolve) => (pendingAnswer = resolve));
    },
    redrawPanel: () => calls.push("panel"),
    /** @param {string} en @param {string} el */
    report: (en, el) => calls.push(`status ${en} / ${el}`),
  };
  const manager = createLibraryManager(env);
  return {
    manager,
    calls,
    active: () => active,
    isBlank: () => projectBlank,
    answerLater: () => (answer = /** @type {any} */ (undefined)),
    answer: (/** @type {boolean} */ yes) => pendingAnswer?.(yes),
    refuseSwitch: () => (refuse = true),
  };
}

const QUESTION =
  "ask Η αλλαγή βιβλιοθήκης ξεκινά νέο έργο. Αποθηκεύστε πρώτα το τρέχον έργο. Συνέχεια; | Αλλαγή βιβλιοθήκης";

describe("switching libraries", () => {
  test("with a project entered: asks, then switches, lists the pack and reports", async () => {
    const { manager, calls, active } = setup();
    const pack = variant(1);
    assert.equal(await manager.selectAnnualLibrary(pack), true);
    assert.deepEqual(calls, [
      QUESTION,
      "switch gr-2025",
      "status Library activated. / Η βιβλιοθήκη ενεργοποιήθηκε.",
    ]);
    assert.ok(sameLibrary(active(), pack));
    assert.ok(Object.isFrozen(active()), "the active pack is the session's frozen copy");
    assert.equal(manager.sessionLibraries().length, 2);
    assert.equal(manager.isReferenceLibrary(), false);
    pack.metadata.name = "changed after the switch";
    assert.notEqual(active().metadata.name, pack.metadata.name);
  });

  test("cancelled: redraws the panel only and changes nothing", async () => {
    const { manager, calls, active, isBlank } = setup({ answer: false });
    assert.equal(await manager.selectAnnualLibrary(variant(1)), false);
    assert.deepEqual(calls, [QUESTION, "panel", "status  / "]);
    assert.equal(active(), BUILT_IN);
    assert.equal(isBlank(), false);
    assert.equal(manager.sessionLibraries().length, 1);
  });

  test("with a blank project: no question", async () => {
    const { manager, calls } = setup({ blank: true });
    await manager.selectAnnualLibrary(variant(1));
    assert.deepEqual(calls, [
      "switch gr-2025",
      "status Library activated. / Η βιβλιοθήκη ενεργοποιήθηκε.",
    ]);
  });

  test("the active library again: the panel is redrawn, nothing asked", async () => {
    const { manager, calls } = setup();
    assert.equal(await manager.selectAnnualLibrary(greekCopy()), false);
    assert.deepEqual(calls, [
      "panel",
      "status This library is already active. / Η βιβλιοθήκη είναι ήδη ενεργή.",
    ]);
    assert.equal(manager.isReferenceLibrary(), true);
  });

  test("an invalid pack fails before anything is asked or changed", async () => {
    const { manager, calls } = setup();
    const pack = variant(1);
    factor(pack, "gwp.CH4").value = 0;
    await assert.rejects(manager.selectAnnualLibrary(pack), { message: "Invalid GWP gwp.CH4" });
    assert.deepEqual(calls, []);
  });

  test("a switch the session refuses leaves the list as it was", async () => {
    const context = setup({ blank: true });
    const { manager } = context;
    context.refuseSwitch();
    await assert.rejects(manager.selectAnnualLibrary(variant(1)), { message: "refused" });
    assert.equal(manager.sessionLibraries().length, 1);
    assert.equal(context.active(), BUILT_IN);
  });

  test("restoring the built-in pack makes it the reference library again", async () => {
    const { manager } = setup({ blank: true });
    await manager.selectAnnualLibrary(variant(1));
    await manager.selectAnnualLibrary(BUILT_IN);
    assert.equal(manager.isReferenceLibrary(), true);
    assert.equal(manager.sessionLibraries().length, 2);
  });

  test("applyGreekLibrary validates and installs without touching the project", () => {
    const { manager, calls } = setup();
    const adapted = manager.applyGreekLibrary(variant(3));
    assert.equal(adapted.greece.electricity.gridProductionCO2gPerKWh, 203);
    manager.applyGreekLibrary(variant(4), { year: 2025 });
    assert.deepEqual(calls, ["install gr-2025", "install gr-2025 with a project"]);
    assert.throws(() => manager.applyGreekLibrary({}), { message: "Invalid or oversized library" });
  });
});

describe("the session list of 30", () => {
  test("rememberLibrary: an equal pack keeps its place; the 31st drops the oldest imported", () => {
    const { manager } = setup();
    assert.equal(manager.rememberLibrary(greekCopy()), 0);
    for (let n = 1; n < 30; n += 1) assert.equal(manager.rememberLibrary(variant(n)), n);
    assert.equal(manager.rememberLibrary(variant(5)), 5);
    assert.equal(manager.rememberLibrary(variant(30)), 29);
    const list = manager.sessionLibraries();
    assert.equal(list.length, 30);
    assert.ok(sameLibrary(list[0], BUILT_IN));
    assert.ok(sameLibrary(list[1], variant(2)), "variant 1 was dropped");
  });

  test("selectAnnualLibrary: a 31st pack fails with the limit; a listed one still switches", async () => {
    const { manager, calls } = setup({ blank: true });
    for (let n = 1; n < 30; n += 1) manager.rememberLibrary(variant(n));
    await assert.rejects(manager.selectAnnualLibrary(variant(30)), {
      message: "Session library limit reached; reload the application after saving your work",
    });
    assert.deepEqual(calls, []);
    assert.equal(await manager.selectAnnualLibrary(variant(7)), true);
    assert.equal(manager.sessionLibraries().length, 30);
  });

  test("the limit is checked again after the question", async () => {
    const context = setup();
    context.answerLater();
    const { manager } = context;
    for (let n = 1; n < 29; n += 1) manager.rememberLibrary(variant(n));
    const switching = manager.selectAnnualLibrary(variant(40));
    manager.addPacks([variant(29)]); // the catalogue fills the list meanwhile
    context.answer(true);
    await assert.rejects(switching, { message: /^Session library limit reached/ });
    assert.equal(context.active(), BUILT_IN);
  });

  test("addPacks counts new packs, skips known ones and stops counting at 30", () => {
    const { manager, calls, active } = setup();
    assert.equal(manager.addPacks([variant(1), variant(1), greekCopy(), variant(2)]), 2);
    assert.deepEqual(calls, ["panel"]);
    assert.equal(active(), BUILT_IN, "never activates");
    const many = Array.from({ length: 30 }, (_, i) => variant(10 + i));
    assert.equal(manager.addPacks(many), 27);
    assert.equal(manager.sessionLibraries().length, 30);
    assert.equal(manager.addPacks([variant(99)]), 0);
  });

  test("addPacks: a list over 30 or no list fails; an invalid pack ends the intake", () => {
    const { manager, calls } = setup();
    assert.throws(() => manager.addPacks(Array(31).fill(variant(1))), {
      message: "Invalid catalog",
    });
    assert.throws(() => manager.addPacks({}), { message: "Invalid catalog" });
    const bad = variant(3);
    bad.metadata.year = 2150;
    assert.throws(() => manager.addPacks([variant(1), bad, variant(2)]), {
      message: "Expected Greek annual library, 1900–2100",
    });
    assert.equal(manager.sessionLibraries().length, 2, "the pack before it stays added");
    assert.deepEqual(calls, ["panel"], "the panel is redrawn all the same");
  });
});
