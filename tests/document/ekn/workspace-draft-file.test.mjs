// The separate EKN draft file: save, load and new, with a recording save routine and a scripted
// confirmation dialog, and every status line in both languages.
import { test } from "node:test";
import assert from "node:assert/strict";

import { addSource, identify, makeWorkspace, OWNER, readyDraft } from "./workspace-fixtures.mjs";

/** @param {string} text */
const file = (text, size = Buffer.byteLength(text)) => ({ size, text: async () => text });

/** A saved draft file of the default owner. */
function savedFile(change = (/** @type {any} */ saved) => saved) {
  const { ws } = makeWorkspace();
  readyDraft(ws);
  const saved = ws.snapshot();
  change(saved);
  return JSON.stringify(saved, null, 2);
}

test("saving: the snapshot as indented JSON through the save routine, with its statuses", async (t) => {
  for (const greek of [false, true]) {
    await t.test(greek ? "Greek" : "English", async () => {
      const { ws, calls, general } = makeWorkspace({ greek });
      readyDraft(ws);
      assert.equal(await ws.saveDraftFile(), true);
      const [saved] = calls.downloads;
      assert.equal(saved.name, "carbon-footprint-ekn-draft.json");
      assert.equal(saved.type, "application/json");
      assert.deepEqual(saved.options, { reportError: true });
      assert.equal(saved.data, JSON.stringify(ws.snapshot(), null, 2));
      assert.equal(
        ws.state.status?.[greek ? "el" : "en"],
        greek ? "Το προσχέδιο αποθηκεύτηκε." : "Draft saved.",
      );

      general.identity.taxId = "088888888";
      assert.equal(await ws.saveDraftFile(), false);
      assert.deepEqual(ws.state.status, {
        en: "Restore the original organisation before saving.",
        el: "Επαναφέρετε τον αρχικό οργανισμό πριν την αποθήκευση.",
      });
      assert.equal(calls.downloads.length, 1);
    });
  }
});

test("saving: cancelled, failed, invalid and too large", async () => {
  const cancelled = makeWorkspace({ download: () => false });
  readyDraft(cancelled.ws);
  assert.equal(await cancelled.ws.saveDraftFile(), false);
  assert.deepEqual(cancelled.ws.state.status, {
    en: "Save cancelled.",
    el: "Η αποθήκευση ακυρώθηκε.",
  });

  const failing = makeWorkspace({
    download: () => {
      throw new Error("Another export is in progress");
    },
  });
  readyDraft(failing.ws);
  assert.equal(await failing.ws.saveDraftFile(), false);
  assert.equal(failing.ws.state.status?.en, "Could not save the file.");

  const invalid = makeWorkspace();
  identify(invalid.ws);
  // a text longer than any form admits can only come from outside; the parser refuses it
  invalid.ws.state.drafts[19].scopeEvidence = "x".repeat(1001);
  assert.equal(await invalid.ws.saveDraftFile(), false);
  assert.deepEqual(invalid.ws.state.status, {
    en: "Invalid draft. Check entries before saving.",
    el: "Μη έγκυρο προσχέδιο. Ελέγξτε τις εγγραφές.",
  });

  const large = makeWorkspace();
  identify(large.ws);
  for (let at = 0; at < 200; at += 1) {
    const id = addSource(large.ws, "1.4", { label: "x".repeat(1000), evidence: "y".repeat(1000) });
    for (let gas = 0; gas < 6; gas += 1) {
      large.ws.addGas(id);
      large.ws.setGasField(id, gas, "name", "n".repeat(1000));
      large.ws.setGasField(id, gas, "source", "z".repeat(1000));
    }
  }
  assert.equal(await large.ws.saveDraftFile(), false);
  assert.deepEqual(large.ws.state.status, {
    en: "Draft exceeds the 2 MB file limit.",
    el: "Το προσχέδιο υπερβαίνει το όριο αρχείου των 2 MB.",
  });
  assert.equal(large.calls.downloads.length, 0);
});

test("saving writes compact JSON when the indented text passes 2,000,000 bytes", async () => {
  const { ws, calls } = makeWorkspace();
  identify(ws);
  for (let at = 0; at < 200; at += 1) {
    const id = addSource(ws, "1.4", {
      label: "x".repeat(1000),
      evidence: "y".repeat(1000),
      bioEvidence: "b".repeat(1000),
      factorEvidence: "f".repeat(1000),
    });
    for (let gas = 0; gas < 4; gas += 1) ws.addGas(id);
    ws.setGasField(id, 0, "source", "z".repeat(1000));
    ws.setGasField(id, 1, "source", "z".repeat(1000));
    ws.setGasField(id, 2, "source", "z".repeat(1000));
  }
  const indented = Buffer.byteLength(JSON.stringify(ws.snapshot(), null, 2));
  assert.ok(indented > 2_000_000, `indented ${indented}`);
  assert.equal(await ws.saveDraftFile(), true);
  assert.equal(calls.downloads[0].data, JSON.stringify(ws.snapshot()));
});

test("loading: refused unread above 2,000,000 bytes; invalid files; another factor version", async () => {
  const { ws } = makeWorkspace();
  readyDraft(ws);
  const before = structuredClone(ws.state);
  let read = false;
  const big = { size: 2_000_001, text: async () => ((read = true), savedFile()) };
  assert.equal(await ws.loadDraftFile(big), false);
  assert.equal(read, false);
  assert.deepEqual(ws.state.status, {
    en: "Invalid or incompatible EKN draft.",
    el: "Μη έγκυρο ή ασύμβατο προσχέδιο ΕΚΝ.",
  });
  for (const text of [
    "{",
    "[]",
    savedFile((saved) => (saved.drafts["19"].rows[0].category = "9.9")),
  ]) {
    assert.equal(await ws.loadDraftFile(file(text)), false);
    assert.equal(ws.state.status?.en, "Invalid or incompatible EKN draft.");
  }
  const otherFactors = savedFile((saved) => {
    saved.factorSnapshot.pack.factors.find(
      (/** @type {any} */ factor) => factor.id === "gwp.CH4",
    ).value = 29.8;
  });
  assert.equal(await ws.loadDraftFile(file(otherFactors)), false);
  assert.deepEqual(ws.state.status, {
    en: "Factor versions differ. Open with the original application version.",
    el: "Διαφορετικοί συντελεστές. Ανοίξτε με την αρχική έκδοση εφαρμογής.",
  });
  assert.deepEqual({ ...ws.state, status: null }, { ...before, status: null });
});

test("loading into a project of another owner is refused; into the same owner it replaces", async () => {
  const { ws, calls } = makeWorkspace();
  identify(ws);
  const other = savedFile((saved) => (saved.identity.taxId = "088888888"));
  assert.equal(await ws.loadDraftFile(file(other)), false);
  assert.deepEqual(ws.state.status, {
    en: "This EKN file belongs to another tax ID or year. Open the corresponding general project or start a new one.",
    el: "Το αρχείο ΕΚΝ αφορά διαφορετικό ΑΦΜ ή έτος. Ανοίξτε το αντίστοιχο γενικό έργο ή δημιουργήστε νέο.",
  });
  assert.equal(calls.confirms.length, 0);

  // the same owner with another registered office: the live identity becomes the owner
  const sameOwner = savedFile((saved) => (saved.identity.registeredOffice = "Sparta"));
  assert.equal(await ws.loadDraftFile(file(sameOwner)), true);
  assert.deepEqual(calls.confirms, [["Replace current EKN draft?", "Load"]]);
  assert.deepEqual(ws.state.owner, OWNER);
  assert.deepEqual(ws.state.status, { en: "Draft loaded.", el: "Το προσχέδιο φορτώθηκε." });
  assert.equal(ws.state.drafts[19].rows.length, 2);
});

test("a blank general project takes the file's identity only after confirming", async () => {
  const identity = { ...OWNER, taxId: "077777777", registeredOffice: "Volos" };
  const text = savedFile((saved) => (saved.identity = identity));
  let answer = false;
  const { ws, general, calls } = makeWorkspace({ blank: true, confirm: () => answer });
  assert.equal(await ws.loadDraftFile(file(text)), false);
  assert.deepEqual(calls.confirms, [
    ["Load EKN draft and its common organisation details into the empty general project?", "Load"],
  ]);
  assert.deepEqual(calls.adopted, []);
  assert.deepEqual(general.identity, OWNER);
  answer = true;
  assert.equal(await ws.loadDraftFile(file(text)), true);
  assert.deepEqual(calls.adopted, [identity]);
  assert.deepEqual(ws.state.owner, identity);
  assert.equal(ws.state.drafts[19].rows.length, 2);
});

test("loading fails when the project stopped being blank or the owner changed during the dialog", async (t) => {
  await t.test("no longer blank", async () => {
    const context = makeWorkspace({
      blank: true,
      confirm: () => {
        context.general.blank = false;
        return true;
      },
    });
    const before = structuredClone(context.ws.state);
    assert.equal(await context.ws.loadDraftFile(file(savedFile())), false);
    assert.equal(
      context.ws.state.status?.en,
      "The general project changed while loading. Review and try again.",
    );
    assert.deepEqual({ ...context.ws.state, status: null }, { ...before, status: null });
    assert.deepEqual(context.calls.adopted, []);
  });
  await t.test("owner changed", async () => {
    const context = makeWorkspace({
      confirm: () => {
        context.general.identity.taxId = "066666666";
        return true;
      },
    });
    assert.equal(await context.ws.loadDraftFile(file(savedFile())), false);
    assert.equal(
      context.ws.state.status?.el,
      "Το γενικό έργο άλλαξε κατά τη φόρτωση. Ελέγξτε και δοκιμάστε ξανά.",
    );
    assert.equal(context.ws.hasWork(), false);
  });
  await t.test("an edit of the office alone is no change of owner", async () => {
    const context = makeWorkspace({
      confirm: () => {
        context.general.identity.registeredOffice = "Tripoli";
        return true;
      },
    });
    assert.equal(await context.ws.loadDraftFile(file(savedFile())), true);
    assert.equal(context.ws.state.owner?.registeredOffice, "Tripoli");
  });
  await t.test("the adoption refused", async () => {
    const context = makeWorkspace({ blank: true, adopt: () => false });
    assert.equal(await context.ws.loadDraftFile(file(savedFile())), false);
    assert.equal(context.ws.hasWork(), false);
  });
});

test("a new EKN draft clears everything after confirming and forgets the owner", async () => {
  let answer = false;
  const { ws, calls, general } = makeWorkspace({ confirm: () => answer });
  readyDraft(ws);
  ws.addInstallation();
  ws.addPermit();
  general.identity.taxId = "088888888";
  assert.equal(ws.synchronise(), false);
  assert.equal(await ws.newDraftFile(), false);
  assert.equal(ws.hasWork(), true);
  answer = true;
  assert.equal(await ws.newDraftFile(), true);
  assert.deepEqual(calls.confirms.at(-1), ["Clear all EKN drafts and installations?", "Clear"]);
  assert.equal(ws.hasWork(), false);
  assert.equal(ws.state.owner, null);
  assert.equal(ws.state.active, 19);
  // the way out of a conflict: the new owner is adopted at once
  assert.equal(ws.synchronise(), true);
  assert.equal(ws.state.owner?.taxId, "088888888");
});
