// Whether a recorded source belongs to an article's boundary. Article 20 covers one legal entity
// (its tax ID) on Greek territory, ETS sources included; Article 19 covers the confirmed boundary
// of one environmental permit outside the ETS. A source that may belong is a review, never
// silently dropped, and a source shared by several permits must be split by the user.

import { fail } from "./code-failure.js";
import { isObject, text } from "./source-checks.js";

/** @typedef {"included" | "excluded" | "review"} Membership */

/**
 * @param {unknown} ids
 * @returns {string[] | undefined} the trimmed IDs, when every entry is a non-blank string
 */
function permitList(ids) {
  if (!Array.isArray(ids)) return undefined;
  /** @type {string[]} */
  const trimmed = [];
  for (let at = 0; at < ids.length; at += 1) {
    const id = text(ids[at]);
    if (id === undefined) return undefined;
    trimmed.push(id);
  }
  return trimmed;
}

/**
 * IDs are compared trimmed and otherwise exactly: a tax ID or permit number that differs in any
 * other way names another entity.
 * @param {unknown} source
 * @param {{article: 19 | 20, taxId: string, permitId?: string}} boundary trimmed IDs
 * @returns {Membership}
 */
export function sourceMembership(source, boundary) {
  if (!isObject(source)) fail("invalid-source");
  if (text(source.id) === undefined) fail("missing-source-id");
  if (source.country === "outside-GR") return "excluded";
  if (source.country !== "GR") return "review";
  const taxId = text(source.taxId);
  if (taxId === undefined) return "review";
  if (taxId !== boundary.taxId) return "excluded";

  if (boundary.article === 19) {
    const permits = permitList(source.permitIds);
    if (permits === undefined || permits.length !== 1) return "review";
    if (permits[0] !== boundary.permitId) return "excluded";
    if (source.etsStatus !== "non-ets") return "review";
  } else if (source.etsStatus !== "ets" && source.etsStatus !== "non-ets") {
    return "review";
  }

  if (source.boundaryStatus === "excluded") {
    if (text(source.boundaryEvidence) === undefined) fail("missing-exclusion-evidence");
    return "excluded";
  }
  if (source.boundaryStatus !== "included") return "review";
  if (text(source.boundaryEvidence) === undefined) fail("missing-boundary-evidence");
  return "included";
}
