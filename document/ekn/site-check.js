// Installations of the shared directory: once the directory has entries, every source must name
// one of them, with its name and address, in the source's own country.

import { issueCode } from "./issue-code.js";
import { isObject, text } from "./source-checks.js";

/**
 * @param {unknown} source a workspace source form
 * @param {unknown} installations the installation directory
 * @returns {string | null} the installation code, or null when the source passes
 */
export function siteCheck(source, installations) {
  const siteId = isObject(source) && typeof source.siteId === "string" ? source.siteId : "";
  const directory = Array.isArray(installations) ? installations : [];
  if (directory.length === 0) {
    return siteId.trim() === "" ? null : issueCode("unknown-installation");
  }
  const site =
    siteId === "" ? undefined : directory.find((entry) => isObject(entry) && entry.id === siteId);
  if (site === undefined) return issueCode("installation-required");
  if (text(site.name) === undefined || text(site.address) === undefined) {
    return issueCode("installation-details-required");
  }
  if (site.country !== /** @type {Record<string, any>} */ (source).country) {
    return issueCode("installation-country-mismatch");
  }
  return null;
}
