// The project actions on a real store and a real climate-law workspace, without a page: saving
// with EKN work, opening it back whole, the EKN failures of saving and opening with their texts,
// and that a refused or cancelled file changes neither the project, the session nor the
// workspace, and always leaves the chooser empty.
import assert from "node:assert/strict";
import { beforeEach, test } from "node:test";
import { exampleProject, session } from "../estimator/estimator-fixture.mjs";
import { addSource, identify, OWNER } from "../ekn/workspace-fixtures.mjs";
import { createEknWorkspace } from "../../../document/ekn/ekn-workspace.js";
import { createStore } from "../../../document/estimator/store.js";
import { canonicalJson } from "../../../document/libraries/canonical-form.js";
import { GREEK_2025_PACK } from "../../../document/libraries/greek-2025-pack.js";
import { createProjectActions } from "../../../document/reports/project-actions.js";
import { setLang, t } from "../../../document/frame/language.js";
import { registerReportSections } from "../../../document/reports/report-sections.js";

beforeEach(() => {
  globalThis.document = /** @type {any} */ (new EventTarget());
  setLang("en");
});

/**
 * A store with the example project under the identity of the EKN fixtures, a workspace bound
 * to it, and the actions with a recording save routine and a scripted confirmation.
 */
function page({ confirm = true } = {}) {
  const store = createStore();
  store.start(session);
  registerReportSections(store);
  const project = exampleProject();
  Object.assign(project, {
    org: OWNER.org,
    taxId: OWNER.taxId,
    registeredOffice: OWNER.registeredOffice,
    kad: OWNER.kad,
    assessment: store.project.assessment,
    vs: store.project.vs,
  });
  store.apply({ type: "replaceProject", project });
  const generalBlank = () =>
    canonicalJson(store.project) === canonicalJson(store.blank(store.session));
  const ws = createEknWorkspace({
    libraryPack: GREEK_2025_PACK,
    download: async () => true,
    confirmProject: async () => true,
    generalIdentity: () => ({
      org: store.project.org,
      year: String(store.project.year),
      taxId: store.project.taxId,
      registeredOffice: store.project.registeredOffice,
      kad: store.project.kad,
    }),
    generalBlank,
    adoptIdentity: () => false,
    generalActivities: () => ({ boundary: store.project.boundary, rows: [] }),
    translate: (en) => en,
    now: (() => {
      let clock = 1_766_000_000_000;
      return () => clock++;
    })(),
  });
  ws.synchronise();
  /** @type {{name: string, data: string}[]} */
  const saves = [];
  /** @type {string[]} */
  const status = [];
  const state = { confirm };
  const actions = createProjectActions({
    store,
    workspace: () => ({ ...ws, install: (prepared) => ws.install(prepared) }),
    rememberLibrary: () => 0,
    download: async (name, data) => {
      saves.push({ name, data });
      return true;
    },
    confirmProject: async () => state.confirm,
    status: (message) => status.push(t(message.en, message.el)),
  });
  return { store, ws, actions, saves, status, state };
}

/** A chooser holding one file with this text. @param {string} text */
const chooser = (text) => ({
  files: [{ size: Buffer.byteLength(text), text: async () => text }],
  value: "C:\\fakepath\\project.json",
});

/** @param {ReturnType<typeof page>} p */
function withEknWork(p) {
  identify(p.ws);
  addSource(p.ws, "1.1", { fuel: "oil", unit: "t", amount: "10", bio: "0", bioEvidence: "Fossil" });
  assert.ok(p.ws.hasWork());
}

test("a project with EKN work saves and opens back whole", async () => {
  const p = page();
  withEknWork(p);
  assert.equal(await p.actions.save(), true);
  const saved = p.saves[0].data;
  assert.equal(JSON.parse(saved).ekn.version, "ekn-workspace-draft-5");

  const other = page();
  const input = chooser(saved);
  assert.equal(await other.actions.open(/** @type {any} */ (input)), true);
  assert.equal(input.value, "");
  assert.equal(other.ws.state.drafts[19].permitId, "AEPO-123");
  assert.equal(other.ws.state.drafts[19].rows.length, 1);
  await other.actions.save();
  assert.equal(other.saves[0].data, saved);
});

/** @type {[string, (bundle: any) => void, string][]} */
const REFUSED_EKN = [
  [
    "EKN factors of another version",
    (b) => (b.ekn.factorSnapshot.pack.factors[0].value += 1),
    "Different EKN factors. Open the file in the original application version.",
  ],
  [
    "an EKN part of another organisation",
    (b) => (b.ekn.identity.taxId = "011111111"),
    "Invalid or incompatible project file.",
  ],
  [
    "an EKN part of an unknown version",
    (b) => (b.ekn.version = "ekn-workspace-draft-9"),
    "Invalid or incompatible project file.",
  ],
];

test("refused EKN parts and a cancelled question change nothing", async () => {
  const source = page();
  withEknWork(source);
  await source.actions.save();
  const saved = JSON.parse(source.saves[0].data);

  const p = page();
  const before = { project: p.store.project, session: p.store.session, ekn: p.ws.snapshot() };
  const unchanged = () => {
    assert.equal(p.store.project, before.project);
    assert.equal(p.store.session, before.session);
    assert.deepEqual(p.ws.snapshot(), before.ekn);
  };
  for (const [label, change, text] of REFUSED_EKN) {
    const bundle = structuredClone(saved);
    change(bundle);
    const input = chooser(JSON.stringify(bundle));
    assert.equal(await p.actions.open(/** @type {any} */ (input)), false, label);
    assert.equal(p.status.at(-1), text, label);
    assert.equal(input.value, "", label);
    unchanged();
  }
  const big = { files: [{ size: 2_000_001, text: async () => assert.fail("read") }], value: "x" };
  assert.equal(await p.actions.open(/** @type {any} */ (big)), false);
  assert.equal(p.status.at(-1), "Invalid or incompatible project file.");
  assert.equal(big.value, "");

  p.state.confirm = false;
  const input = chooser(JSON.stringify(saved));
  assert.equal(await p.actions.open(/** @type {any} */ (input)), false);
  assert.equal(input.value, "");
  unchanged();
});

test("saving during an EKN owner conflict says what to do and sends nothing", async () => {
  const p = page();
  withEknWork(p);
  p.store.apply({ type: "setOrganisation", field: "taxId", value: "011111111" });
  p.ws.synchronise();
  assert.equal(await p.actions.save(), false);
  assert.deepEqual(p.saves, []);
  assert.equal(
    p.status.at(-1),
    "Cannot save project: restore the matching EKN organisation or resolve its identity first.",
  );
});

test("new project and example reset the workspace", async () => {
  const p = page();
  withEknWork(p);
  assert.equal(await p.actions.demo(), true);
  assert.equal(p.ws.hasWork(), false);
  assert.equal(p.store.project.org, "Illustrative organisation");
  withEknWork(p);
  assert.equal(await p.actions.reset(), true);
  assert.equal(p.ws.hasWork(), false);
  assert.equal(p.actions.generalBlank(), true);
});
