// The only entry points for a user's workbook: the file must be byte for byte the pinned
// official template before any of its structure is read, then its input cells are patched.
import { fail } from "./code-failure.js";
import { A19_TEMPLATE_HASH, A20_TEMPLATE_HASH } from "./template-hashes.js";
import { sha256Hex, zipApisAvailable } from "./xlsm-platform.js";
import { checkTemplateSize, patchZipPackage } from "./xlsm-zip.js";

/** @typedef {import("./xlsm-zip.js").CellMap} CellMap */

/**
 * Patches `template` when its SHA-256 is `expectedHash`.
 * @param {Uint8Array} template
 * @param {CellMap} cellMap
 * @param {string} expectedHash lower-case hexadecimal SHA-256
 * @returns {Promise<Uint8Array>}
 */
export async function patchPinnedTemplate(template, cellMap, expectedHash) {
  checkTemplateSize(template);
  if (!zipApisAvailable()) fail("local-zip-api-unavailable");
  // Digest and patch the same private copy, so a caller changing its array meanwhile cannot
  // slip unchecked bytes into the patch.
  const copy = new Uint8Array(template);
  if ((await sha256Hex(copy)) !== expectedHash) fail("template-hash-mismatch");
  return patchZipPackage(copy, cellMap);
}

/**
 * @param {Uint8Array} template the user's blank Article 19 v1.3 workbook
 * @param {CellMap} cellMap
 * @returns {Promise<Uint8Array>} the patched package
 */
export function exportA19MappedPreview(template, cellMap) {
  return patchPinnedTemplate(template, cellMap, A19_TEMPLATE_HASH);
}

/**
 * @param {Uint8Array} template the user's blank Article 20 v2.2 workbook
 * @param {CellMap} cellMap
 * @returns {Promise<Uint8Array>} the patched package
 */
export function exportA20MappedPreview(template, cellMap) {
  return patchPinnedTemplate(template, cellMap, A20_TEMPLATE_HASH);
}
