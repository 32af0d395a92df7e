// Moves category cells from the Article 20 layout to the Article 19 v1.3 workbook, whose input
// tables hold the same columns at other rows. Only cells whose place is known move; anything
// else means mapping and template disagree, and the export stops.
import { fail } from "./code-failure.js";

/** @typedef {import("./xlsm-cells.js").CellValue} CellValue */
/** @typedef {import("./workbook-cell-map.js").WorkbookCellMap} WorkbookCellMap */
/** @typedef {(column: string, row: number, value: CellValue, reference: string) => [number, CellValue]} RowMove */

const PART = /^xl\/worksheets\/sheet([1-9][0-9]*)\.xml$/;
const REFERENCE = /^([A-Z]+)([1-9][0-9]*)$/;

/** @param {number} row @param {number} from @param {number} to */
const within = (row, from, to) => row >= from && row <= to;

/** @param {number} row */
const isFuelRow = (row) =>
  within(row, 30, 35) || within(row, 46, 49) || within(row, 58, 61) || within(row, 71, 73);

const SOURCE_INDICES = Object.freeze(["132", "133", "134"]);
// The Article 19 workbook's shared-string table holds the same source texts 22 entries earlier.
const SOURCE_INDEX_SHIFT = 22;

/** @param {CellValue} value */
function lowerSourceIndex(value) {
  if (typeof value !== "object" || (value.oldType ?? "n") !== "s") return value;
  if (!SOURCE_INDICES.includes(value.old)) fail("a19-unknown-parameter-source");
  return { ...value, old: String(Number(value.old) - SOURCE_INDEX_SHIFT) };
}

/** @type {Record<number, RowMove>} */
const MOVES = {
  4: (_column, row, value, reference) => {
    if (row === 23) return [21, value];
    if (row === 17 || row === 18) return [row - 2, value];
    if (isFuelRow(row)) return [row - 1, lowerSourceIndex(value)];
    if (within(row, 135, 137)) return [row - 3, value];
    return fail(`a19-unknown-parameter-${reference}`);
  },
  5: (_column, row, value, reference) => {
    if (within(row, 30, 34)) return [row - 15, value];
    if (reference === "E40") return [25, value];
    return fail(`a19-unknown-stationary-${reference}`);
  },
  6: (_column, row, value, reference) => {
    if (within(row, 15, 19) || within(row, 32, 36) || within(row, 49, 53)) return [row, value];
    return fail(`a19-unknown-mobile-${reference}`);
  },
  7: (_column, row, value, reference) => {
    if (within(row, 26, 30)) return [row - 14, value];
    if (reference === "E35") return [21, value];
    return fail(`a19-unknown-process-${reference}`);
  },
  8: (_column, row, value, reference) => {
    if (within(row, 11, 15)) return [row + 1, value];
    if (within(row, 30, 34) || within(row, 46, 50)) return [row, value];
    if (within(row, 64, 68)) return [row - 1, value];
    if (within(row, 81, 85) || within(row, 97, 101)) return [row - 2, value];
    return fail(`a19-unknown-fugitive-${reference}`);
  },
};
/** Sheets whose tables sit at the same rows in both workbooks. */
const UNCHANGED_SHEETS = Object.freeze([9, 10, 11]);

/** Cells of the Article 19 map, each written once. */
export class A19Cells {
  constructor() {
    /** @type {WorkbookCellMap} */
    this.map = new Map();
  }

  /**
   * @param {number} sheet
   * @param {string} reference
   * @param {CellValue} value
   */
  set(sheet, reference, value) {
    const part = `xl/worksheets/sheet${sheet}.xml`;
    let cells = this.map.get(part);
    if (!cells) {
      cells = new Map();
      this.map.set(part, cells);
    }
    if (cells.has(reference)) fail(`a19-duplicate-cell-${sheet}!${reference}`);
    cells.set(reference, value);
  }
}

/**
 * The category cells of `map` (Article 20 layout) at their Article 19 places, in the same
 * order; the identification sheet is left out, since the Article 19 one is written anew.
 * @param {WorkbookCellMap} map
 * @returns {A19Cells}
 */
export function moveToA19Layout(map) {
  const moved = new A19Cells();
  for (const [part, cells] of map) {
    const sheet = Number(PART.exec(part)?.[1]);
    if (sheet === 2) continue;
    if (UNCHANGED_SHEETS.includes(sheet)) {
      for (const [reference, value] of cells) moved.set(sheet, reference, value);
      continue;
    }
    const move = Object.hasOwn(MOVES, sheet) ? MOVES[sheet] : fail("a19-unknown-sheet");
    for (const [reference, value] of cells) {
      // An unreadable reference (row 0) has no known place.
      const match = REFERENCE.exec(reference);
      const [column, row] = match ? [match[1], Number(match[2])] : ["", 0];
      const [targetRow, targetValue] = move(column, row, value, reference);
      moved.set(sheet, `${column}${targetRow}`, targetValue);
    }
  }
  return moved;
}
