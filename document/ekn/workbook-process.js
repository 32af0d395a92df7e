// Category 1.3 into sheet 7: the mass balance of the process quantity, its CO2, CH4 and N2O
// factors and the fluorinated factors per gas group, whose HFC and PFC GWPs the workbook keeps
// once for all processes.
import { FGASES } from "./categories.js";
import { fail } from "./code-failure.js";
import { isObject } from "./source-checks.js";
import { isClose, isNonNegative, mappingText } from "./export-values.js";
import { checkedFactors } from "./workbook-fuel-parameters.js";
import { writeRowUncertainty } from "./workbook-row-uncertainty.js";
import { stockInputs } from "./workbook-stationary.js";
import { PROCESS_DIRECTIONS, PROCESS_GWP_CELLS, SHEET } from "./workbook-template.js";

/** @typedef {"production-balance" | "consumption-balance"} BalanceMode */

/** @param {unknown} mode @returns {mode is BalanceMode} */
const isBalanceMode = (mode) => mode === "production-balance" || mode === "consumption-balance";

/**
 * @param {Record<string, any>} quantity
 * @param {Record<string, any>} extra
 * @returns {{ mode: BalanceMode, stock: [number, number, number, number] }}
 */
function processBalance(quantity, extra) {
  if (isBalanceMode(quantity.mode)) {
    const stock = [quantity.opening, quantity.purchases, quantity.sales, quantity.closing];
    if (!stock.every(isNonNegative)) fail("missing-process-balance");
    return { mode: quantity.mode, stock: /** @type {[number, number, number, number]} */ (stock) };
  }
  if (quantity.mode !== "direct") fail("missing-process-balance");
  if (!isBalanceMode(extra.balanceMode)) fail("missing-process-balance-mode");
  return { mode: extra.balanceMode, stock: stockInputs(extra) ?? fail("missing-process-balance") };
}

/**
 * @param {import("./workbook-context.js").MappingContext} context
 * @param {import("./workbook-context.js").ExportSource} source
 */
export function mapProcess(context, { item, row, extra, label }) {
  const { cells, year } = context;
  const factors = checkedFactors(row.factors, year);
  const flow = mappingText(extra.flow) ?? fail("missing-process-flow");
  const quantity = isObject(row.quantity) ? row.quantity : {};
  const { mode, stock } = processBalance(quantity, extra);
  const [opening, purchases, sales, closing] = stock;
  const mass =
    mode === "production-balance"
      ? sales + closing - opening - purchases
      : purchases + opening - sales - closing;
  if (!(mass >= 0) || (quantity.mode === "direct" && !isClose(mass, quantity.value)))
    fail("process-balance-mismatch");

  const gases = row.fluorinatedGases;
  if (!Array.isArray(gases)) fail("missing-process-gas-list");
  /** @type {Record<string, number>} */
  const perGroup = { hfc: 0, pfc: 0, sf6: 0, nf3: 0 };
  for (const gas of gases) {
    if (
      !isObject(gas) ||
      !FGASES.includes(gas.group) ||
      !isObject(gas.factor) ||
      !isNonNegative(gas.factor.value)
    ) {
      fail("invalid-process-gas");
    }
    if (gas.group === "hfc" || gas.group === "pfc") {
      const gwp = isObject(gas.gwp) ? gas.gwp.value : undefined;
      if (!(typeof gwp === "number" && Number.isFinite(gwp) && gwp > 0))
        fail("missing-process-gwp");
      const shared = context.processGwp.get(gas.group);
      if (shared !== undefined && shared !== gwp) fail("conflicting-process-gwp");
      context.processGwp.set(gas.group, gwp);
      const cell = PROCESS_GWP_CELLS[/** @type {"hfc" | "pfc"} */ (gas.group)];
      cells.set(SHEET.parameters, cell, gwp);
    }
    perGroup[gas.group] += gas.factor.value;
  }

  const ets = row.etsStatus === "ets";
  const sheet = SHEET.process;
  const r = cells.nextRow(sheet, ets ? 12 : 26);
  /** @type {[string, string | number][]} */
  const values = [
    ["D", label],
    ["E", flow],
    ["F", PROCESS_DIRECTIONS[mode]],
    ["G", opening],
    ["H", purchases],
    ["I", sales],
    ["J", closing],
    ["L", factors.co2],
    ["N", factors.ch4],
    ["P", factors.n2o],
    ["R", perGroup.hfc],
    ["T", perGroup.pfc],
    ["V", perGroup.sf6],
    ["X", perGroup.nf3],
  ];
  for (const [column, value] of values) cells.set(sheet, `${column}${r}`, value);
  writeRowUncertainty(cells, sheet, r, ["AA", "AB"], item.uncertainty);
  cells.note(sheet, ets ? "E21" : "E35", `${label}: ${factors.source}`);
}
