// The cell map of the Article 20 v2.2 workbook for a checked 2025 draft. Every recorded source
// goes into the row of its category table with the inputs the workbook's own formulas need, and
// every result is reconciled with what those formulas will compute; anything the template
// cannot reproduce stops the export instead of being written differently. For the Article 19
// workbook the same category cells are produced here and moved by the Article 19 mapping.
import { fail } from "./code-failure.js";
import { isObject } from "./source-checks.js";
import { isCellText, isGiven, isNonNegative, mappingText } from "./export-values.js";
import { createMappingContext } from "./workbook-context.js";
import { mapElectricity, writeElectricityFactors } from "./workbook-electricity.js";
import { FUGITIVE_METHODS } from "./workbook-fugitive.js";
import { mapLandUse } from "./workbook-land-use.js";
import { mapMobile } from "./workbook-mobile.js";
import { mapOtherEnergy } from "./workbook-other-energy.js";
import { mapProcess } from "./workbook-process.js";
import { mapStationary } from "./workbook-stationary.js";
import { appendWorkbookSummary } from "./workbook-summary.js";
import {
  GWP_YEAR_CELL,
  GWP_YEAR_OLD,
  REPORTING_YEAR,
  SHEET,
  TEMPLATE_GWP,
  WARNING_TEXT,
} from "./workbook-template.js";

/** @typedef {import("./workbook-context.js").MappingContext} MappingContext */
/** @typedef {import("./workbook-context.js").ExportSource} ExportSource */
/** @typedef {import("./workbook-cell-map.js").WorkbookCellMap} WorkbookCellMap */

const MAX_SOURCES = 200;
const ASSESSED_CATEGORIES = Object.freeze(["1.1", "1.2", "1.3", "1.4", "1.5"]);

/** @type {Record<string, (context: MappingContext, source: ExportSource) => void>} */
const CATEGORY_TABLES = {
  1.1: mapStationary,
  1.2: mapMobile,
  1.3: mapProcess,
  1.5: mapLandUse,
  2.1: mapElectricity,
  2.2: mapOtherEnergy,
};

/**
 * @template T
 * @param {Record<string, T>} table
 * @param {unknown} key
 * @returns {T | undefined}
 */
const ownEntry = (table, key) =>
  typeof key === "string" && Object.hasOwn(table, key) ? table[key] : undefined;

/** @param {unknown} value */
const isAbsent = (value) => value === null || value === undefined;

/**
 * Within each emission category either no source or every source carries an assessment, all of
 * one mode, so that the workbook's category uncertainty means what it says.
 * @param {unknown[]} items
 * @param {19 | 20} article
 */
function checkUncertaintyCoverage(items, article) {
  for (const category of ASSESSED_CATEGORIES) {
    const sources = /** @type {Record<string, any>[]} */ (
      items.filter((item) => isObject(item) && isObject(item.row) && item.row.category === category)
    );
    const assessed = sources.filter((item) => !isAbsent(item.uncertainty));
    if (assessed.length === 0) continue;
    const modes = new Set(
      assessed.map((item) => (isObject(item.uncertainty) ? item.uncertainty.mode : undefined)),
    );
    if (assessed.length !== sources.length || modes.size !== 1)
      fail(`mixed-or-incomplete-uncertainty-${category}`);
    // The Article 20 summary formulas leave livestock out of the category uncertainty.
    if (
      article === 20 &&
      category === "1.4" &&
      sources.some((item) => item.row.method === "livestock")
    )
      fail("livestock-uncertainty-template-review");
    if (category === "1.5") {
      const signs = new Set();
      for (const item of sources) {
        const change = item.row.carbonStockChangeTonnes;
        if (typeof change === "number" && change !== 0) signs.add(Math.sign(change));
      }
      if (signs.size > 1) fail("land-use-signed-uncertainty-review");
    }
  }
}

/**
 * @param {MappingContext} context
 * @param {unknown} item
 * @param {Set<string>} ids source IDs seen so far
 */
function mapSource(context, item, ids) {
  if (!isObject(item) || !isObject(item.row) || !isObject(item.result))
    fail("invalid-export-source");
  const { row, result, label } = item;
  const id = row.id;
  if (
    !isCellText(label) ||
    !isCellText(id) ||
    ids.has(id.trim()) ||
    typeof result.id !== "string" ||
    result.id.trim() !== id.trim() ||
    result.category !== row.category ||
    row.year !== context.year ||
    row.boundaryStatus !== "included" ||
    row.country !== "GR" ||
    (row.etsStatus !== "ets" && row.etsStatus !== "non-ets")
  ) {
    fail("invalid-export-source");
  }
  ids.add(id.trim());
  if (!isNonNegative(result.energyTJ) || !isNonNegative(result.totalCo2e))
    fail("invalid-export-result");

  /** @type {ExportSource} */
  const source = { item, row, result, extra: isObject(item.extra) ? item.extra : {}, label };
  const category = String(row.category);
  const table =
    category === "1.4"
      ? ownEntry(FUGITIVE_METHODS, row.method)
      : ownEntry(CATEGORY_TABLES, category);
  if (!table) {
    const method = typeof row.method === "string" && row.method !== "" ? `-${row.method}` : "";
    fail(`unsupported-export-source-${category}${method}`);
  }
  table(context, source);
}

/**
 * The cell map of the Article 20 workbook, or, with `article` 19, the category cells in Article
 * 20 layout without the summary (for the Article 19 mapping to move).
 * @param {Record<string, any>} input the export input
 * @returns {WorkbookCellMap}
 */
export function a20InventoryPreviewData(input) {
  const data = isObject(input) ? input : {};
  const article = data.article === 19 ? 19 : 20;
  const { year, gwp } = data;
  if (
    year !== REPORTING_YEAR ||
    !isObject(gwp) ||
    Object.entries(TEMPLATE_GWP).some(([gas, value]) => gwp[gas] !== value)
  ) {
    fail("preview-requires-2025-gwp");
  }
  const identity = isObject(data.identity) ? data.identity : {};
  const organisation = mappingText(identity.org) ?? fail("missing-organisation");
  const taxId = mappingText(identity.taxId) ?? fail("missing-organisation");
  const items = data.rows;
  if (!Array.isArray(items) || items.length < 1 || items.length > MAX_SOURCES)
    fail("missing-recorded-sources");
  checkUncertaintyCoverage(items, article);

  const context = createMappingContext(article, year, gwp);
  const { cells } = context;
  const id = SHEET.identification;
  cells.set(id, "I9", year);
  cells.set(id, "H31", organisation);
  cells.set(id, "H32", taxId);
  cells.set(id, "H33", "ΕΚΝ Άρθρο 20");
  cells.set(id, "H24", WARNING_TEXT);
  if (isGiven(identity.kad)) cells.set(id, "H35", mappingText(identity.kad) ?? fail("invalid-kad"));
  if (isGiven(identity.registeredOffice))
    cells.set(id, "H40", mappingText(identity.registeredOffice) ?? fail("invalid-office"));
  cells.set(SHEET.parameters, GWP_YEAR_CELL, { value: year, old: GWP_YEAR_OLD, oldType: "n" });

  const ids = new Set();
  for (const item of items) mapSource(context, item, ids);
  writeElectricityFactors(context);
  cells.writeNotes();
  return article === 19 ? cells.map : appendWorkbookSummary(cells.map, data, 20);
}
