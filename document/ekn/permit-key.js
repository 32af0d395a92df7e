// Environmental permit numbers must be unique across the Article 19 drafts. Two numbers that
// differ only in letter case, blanks or compatibility forms (full-width digits) name one permit.

import { isObject } from "./source-checks.js";

/**
 * @param {unknown} permitId
 * @returns {string} the normalised key; empty for anything but text
 */
export function permitKey(permitId) {
  if (typeof permitId !== "string") return "";
  return permitId.normalize("NFKC").trim().replace(/\s+/g, " ").toUpperCase();
}

/**
 * Whether another draft of `drafts` (not `draft` itself) has the same non-empty permit key.
 * @param {unknown} draft
 * @param {unknown} drafts the Article 19 drafts, `draft` among them or not
 * @returns {boolean}
 */
export function duplicatePermit(draft, drafts) {
  if (!isObject(draft) || !Array.isArray(drafts)) return false;
  const key = permitKey(draft.permitId);
  return (
    key !== "" &&
    drafts.some((peer) => peer !== draft && isObject(peer) && permitKey(peer.permitId) === key)
  );
}
