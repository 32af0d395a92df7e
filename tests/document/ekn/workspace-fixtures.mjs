// A climate-law workspace on the real 2025 pack with fake collaborators: a general project whose
// identity, blankness and activities a test changes at will, a recording save routine and a
// scripted confirmation dialog. Helpers fill drafts through the workspace's own operations.

import { createEknWorkspace } from "../../../document/ekn/ekn-workspace.js";
import { GREEK_2025_PACK } from "../../../document/libraries/greek-2025-pack.js";

export const OWNER = Object.freeze({
  org: "Kalamata Dairy S.A.",
  year: "2025",
  taxId: "099999999",
  registeredOffice: "Kalamata",
  kad: "10.51",
});

/**
 * @param {{
 *   identity?: Record<string, string>,
 *   blank?: boolean,
 *   rows?: Record<string, unknown>[],
 *   boundary?: string,
 *   confirm?: (message: string, action: string) => boolean | Promise<boolean>,
 *   download?: (name: string, data: string, type: string, options?: unknown) => boolean | Promise<boolean>,
 *   adopt?: (identity: Record<string, string>) => boolean,
 *   greek?: boolean,
 * }} [options]
 */
export function makeWorkspace(options = {}) {
  const general = {
    identity: { ...(options.identity ?? OWNER) },
    blank: options.blank ?? false,
    rows: options.rows ?? [],
    boundary: options.boundary ?? "Head office and plant",
  };
  /** @type {{ confirms: string[][], downloads: Array<{ name: string, data: string, type: string, options: unknown }>, adopted: unknown[] }} */
  const calls = { confirms: [], downloads: [], adopted: [] };
  let clock = 1_766_000_000_000;
  const ws = createEknWorkspace({
    libraryPack: GREEK_2025_PACK,
    async download(name, data, type, saveOptions) {
      calls.downloads.push({ name, data, type, options: saveOptions });
      return options.download ? options.download(name, data, type, saveOptions) : true;
    },
    async confirmProject(message, action) {
      calls.confirms.push([message, action]);
      return options.confirm ? options.confirm(message, action) : true;
    },
    generalIdentity: () => ({ ...general.identity }),
    generalBlank: () => general.blank,
    adoptIdentity(identity) {
      calls.adopted.push(identity);
      if (options.adopt) return options.adopt(identity);
      if (!general.blank) return false;
      general.identity = { ...identity };
      general.blank = false;
      return true;
    },
    generalActivities: () => ({ boundary: general.boundary, rows: general.rows }),
    translate: options.greek ? (_en, el) => el : (en) => en,
    now: () => clock++,
  });
  ws.synchronise();
  return { ws, general, calls };
}

/** A general Scope 1/2 row as the general inventory offers it. */
export function generalRow(id, amount, unit, extra = {}) {
  return {
    id,
    label: id,
    scope: id === "electric" || ["heat", "steam", "cooling"].includes(id) ? 2 : 1,
    status: "entered",
    amount,
    unit,
    supplier: "",
    density: "",
    source: "",
    ...extra,
  };
}

/**
 * Fills the identification of the active draft: an existing group-9 dairy (Article 19) or a
 * confirmed company (Article 20).
 * @param {ReturnType<typeof createEknWorkspace>} ws
 */
export function identify(ws, permitId = "AEPO-123") {
  ws.setDraftField("scopeStatus", "confirmed");
  ws.setDraftField("scopeEvidence", "Permit decision reviewed");
  if (ws.state.active === 19) {
    ws.setDraftField("permitId", permitId);
    ws.setDraftField("permitClass", "A2");
    ws.setDraftField("group", "9");
    ws.setDraftField("activityCode", "18");
    ws.setDraftField("etsStatus", "not-excluded");
    ws.setDraftField("operationDate", "2015-05-01");
    ws.setDraftField("electricityOnly", "no");
  }
}

/**
 * Adds a manual source with the given fields, inside the boundary.
 * @param {ReturnType<typeof createEknWorkspace>} ws
 * @param {string} category
 * @param {Record<string, string>} fields
 * @param {Record<string, string | boolean>} [special]
 */
export function addSource(ws, category, fields, special) {
  const source = /** @type {NonNullable<ReturnType<typeof ws.addSource>>} */ (
    ws.addSource(category)
  );
  const all = {
    label: `Source ${category}`,
    evidence: "Invoices 2025",
    boundary: "included",
    boundaryEvidence: "Inside the boundary",
    ets: "non-ets",
    ...fields,
  };
  for (const [key, value] of Object.entries(all)) ws.setSourceField(source.id, key, value);
  for (const [key, value] of Object.entries(special ?? {})) {
    ws.setSpecialField(source.id, key, value);
  }
  return source.id;
}

/** Diesel 10 t, electricity 50,000 kWh from dei. */
export function addTypicalSources(ws) {
  const oil = addSource(ws, "1.1", {
    fuel: "oil",
    unit: "t",
    amount: "10",
    bio: "0",
    bioEvidence: "Fossil",
  });
  const power = addSource(ws, "2.1", { supplier: "dei", unit: "kWh", amount: "50000" });
  return { oil, power };
}

/**
 * Declares coverage for every category: recorded where a source exists, else not applicable.
 * @param {ReturnType<typeof createEknWorkspace>} ws
 */
export function cover(ws) {
  const draft = ws.state.drafts[ws.state.active];
  for (const category of Object.keys(draft.coverage)) {
    const recorded = draft.rows.some((source) => source.category === category);
    ws.setCoverage(category, "status", recorded ? "recorded" : "na");
    ws.setCoverage(category, "evidence", "Reviewed with the site manager");
  }
}

/**
 * A ready 2025 draft of the active article: identified, two sources, coverage and review.
 * @param {ReturnType<typeof createEknWorkspace>} ws
 */
export function readyDraft(ws) {
  identify(ws);
  const ids = addTypicalSources(ws);
  cover(ws);
  ws.setAdjustmentReview(true);
  return ids;
}
