// Collects the cells of one workbook export in the order they are added: each cell once (an
// equal second value is accepted, another one is a conflict), five rows per input table, and
// note lines per note cell that become one text when the map is finished.
import { fail } from "./code-failure.js";
import { SUMMARY_TEXT_LENGTH } from "./export-values.js";
import { sheetPart, TABLE_ROWS } from "./workbook-template.js";

/** @typedef {import("./xlsm-cells.js").CellValue} CellValue */
/** @typedef {Map<string, Map<string, CellValue>>} WorkbookCellMap part path → reference → value */

/**
 * @param {CellValue} a
 * @param {CellValue} b
 */
export function sameCellValue(a, b) {
  if (typeof a !== "object" || typeof b !== "object") return a === b;
  return a.value === b.value && a.old === b.old && (a.oldType ?? "n") === (b.oldType ?? "n");
}

export class WorkbookCells {
  constructor() {
    /** @type {WorkbookCellMap} */
    this.map = new Map();
    /** @type {Map<string, { sheet: number, reference: string, lines: string[] }>} */
    this.notes = new Map();
    /** @type {Map<string, number>} */
    this.tables = new Map();
  }

  /**
   * Writes one cell; a different value for a cell already written fails.
   * @param {number} sheet
   * @param {string} reference
   * @param {CellValue} value
   */
  set(sheet, reference, value) {
    const part = sheetPart(sheet);
    let cells = this.map.get(part);
    if (!cells) {
      cells = new Map();
      this.map.set(part, cells);
    }
    const existing = cells.get(reference);
    if (existing !== undefined) {
      if (!sameCellValue(existing, value)) fail(`conflicting-shared-cell-${sheet}!${reference}`);
      return;
    }
    cells.set(reference, value);
  }

  /**
   * @param {number} sheet
   * @param {string} reference
   * @returns {CellValue | undefined}
   */
  get(sheet, reference) {
    return this.map.get(sheetPart(sheet))?.get(reference);
  }

  /**
   * The next free row of the input table that starts at `start`; a sixth source fails, since
   * the template has five rows and no source may be dropped.
   * @param {number} sheet
   * @param {number} start
   * @returns {number}
   */
  nextRow(sheet, start) {
    const key = `${sheet}:${start}`;
    const used = this.tables.get(key) ?? 0;
    if (used >= TABLE_ROWS) fail(`template-capacity-${key}`);
    this.tables.set(key, used + 1);
    return start + used;
  }

  /**
   * Adds one line to the note of a cell.
   * @param {number} sheet
   * @param {string} reference
   * @param {string} line
   */
  note(sheet, reference, line) {
    const key = `${sheet}!${reference}`;
    let note = this.notes.get(key);
    if (!note) {
      note = { sheet, reference, lines: [] };
      this.notes.set(key, note);
    }
    note.lines.push(line);
  }

  /** Writes every collected note, its lines joined by line feeds. */
  writeNotes() {
    for (const { sheet, reference, lines } of this.notes.values()) {
      const text = lines.join("\n");
      if (text.length > SUMMARY_TEXT_LENGTH) fail("export-evidence-too-long");
      this.set(sheet, reference, text);
    }
    this.notes.clear();
  }
}
