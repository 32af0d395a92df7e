// Start-up step 6 on the page: the climate-law workspace on its section, with the page's
// collaborators (the built-in 2025 pack, the save routine, the confirmation dialog, the general
// project's identity and activities, the preview-PDF maker and the workbook patcher).

import { DISPLAY_VERSION } from "../frame/display-version.js";
import { selectView } from "../frame/navigation.js";
import { name } from "../estimator/activity-name.js";
import { BASE_COUNT } from "../estimator/activity-table.js";
import { generalCollaborators } from "../estimator/organisation-panel.js";
import { GREEK_2025_PACK } from "../libraries/greek-2025-pack.js";
import { confirmProject } from "../reports/confirm-project.js";
import { download } from "../reports/download.js";
import { a19InventoryPreviewData } from "./a19-workbook.js";
import { a20InventoryPreviewData } from "./a20-workbook.js";
import { makePreviewPdf } from "./preview-pdf.js";
import { mountEknWorkspace } from "./workspace-screen.js";
import { exportA19MappedPreview, exportA20MappedPreview } from "./xlsm-patcher.js";

/**
 * The workbook of an export snapshot: mapped for its article and patched into the template.
 * @param {19 | 20} article
 * @param {Uint8Array} template
 * @param {Record<string, any>} snapshot
 */
export function patchWorkbook(article, template, snapshot) {
  return article === 19
    ? exportA19MappedPreview(template, a19InventoryPreviewData(snapshot))
    : exportA20MappedPreview(template, a20InventoryPreviewData(snapshot));
}

/**
 * @param {import("../estimator/store.js").Store} store
 */
export function mountEknOnPage(store) {
  const root = document.getElementById("ekn-workspace");
  if (!root) return null;
  return mountEknWorkspace(root, {
    libraryPack: GREEK_2025_PACK,
    download,
    confirmProject,
    ...generalCollaborators(store, { name, baseCount: BASE_COUNT }),
    reportMaker: (title, subtitle, sections) =>
      makePreviewPdf(title, subtitle, sections, DISPLAY_VERSION),
    saveProject: () => document.getElementById("save")?.click(),
    openView: (view) => selectView(view, { scroll: true }),
    patch: patchWorkbook,
  });
}
