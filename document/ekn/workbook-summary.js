// The summary sheet (sheet 12) of either workbook: uncertainty notes for purchased energy, and
// the documented adjustments (removals, storage and, in the Article 19 workbook, carbon
// credits and energy certificates) with their gas split, uncertainty and evidence.
import { fail } from "./code-failure.js";
import { isObject } from "./source-checks.js";
import { isCellText, isNonNegative, SUMMARY_TEXT_LENGTH } from "./export-values.js";
import { appendA20Progress } from "./a20-progress-cells.js";
import { numberText } from "./xlsm-cells.js";
import {
  REPORTING_YEAR,
  sheetPart,
  SHEET,
  UNCERTAINTY_LABELS,
  UNCERTAINTY_ORDER,
} from "./workbook-template.js";

/** @typedef {import("./workbook-cell-map.js").WorkbookCellMap} WorkbookCellMap */
/** @typedef {import("./xlsm-cells.js").CellValue} CellValue */

const ADJUSTMENT_GASES = Object.freeze(["co2", "ch4", "n2o", "hfc", "pfc", "sf6", "nf3"]);
const MAX_ADJUSTMENTS = 200;
const MWH_PER_TJ = 1 / 0.0036;

/**
 * Rows and columns of the summary inputs in each workbook.
 * @typedef {object} SummaryLayout
 * @property {Record<string, number>} rows
 * @property {string[]} gasColumns in the order of the seven gases
 * @property {string} numeric
 * @property {string} qualitative
 * @property {string} storageLevelOld shared-string index held by the storage level cell
 * @property {string[]} kinds adjustment kinds the workbook takes
 */

/** @type {Record<19 | 20, SummaryLayout>} */
const LAYOUTS = {
  19: {
    rows: {
      2.1: 34,
      2.2: 35,
      removal: 41,
      storage: 44,
      "carbon-credit": 47,
      "energy-certificate": 48,
    },
    gasColumns: ["G", "I", "J", "K", "L", "M", "N"],
    numeric: "O",
    qualitative: "P",
    storageLevelOld: "370",
    kinds: ["removal", "storage", "carbon-credit", "energy-certificate"],
  },
  20: {
    rows: { 2.1: 33, 2.2: 34, removal: 37, storage: 40 },
    gasColumns: ["G", "H", "I", "J", "K", "L", "M"],
    numeric: "N",
    qualitative: "O",
    storageLevelOld: "426",
    kinds: ["removal", "storage"],
  },
};

const A19_SEPARATE_LINE =
  "Παρουσιάζεται χωριστά. Ο αρχικός τύπος I14 δεν αφαιρεί το ποσό. Απαιτείται επαληθευτής.";

const greekPercent = new Intl.NumberFormat("el-GR", { maximumFractionDigits: 6 });

/**
 * The uncertainty of a group of sources or adjustments, weighted by `weight`: nothing when none
 * is assessed, the highest level when all are qualitative, else the weighted percentage.
 * @param {{ uncertainty: unknown, weight: unknown }[]} entries
 * @returns {null | { pct: number } | { level: string }}
 */
export function groupUncertainty(entries) {
  const assessed = entries.filter(
    ({ uncertainty }) => uncertainty !== null && uncertainty !== undefined,
  );
  if (assessed.length === 0) return null;
  if (
    assessed.length !== entries.length ||
    entries.some(
      ({ uncertainty }) =>
        !isObject(uncertainty) ||
        uncertainty.confirmed !== true ||
        typeof uncertainty.evidence !== "string" ||
        uncertainty.evidence.trim() === "",
    )
  ) {
    fail("incomplete-summary-uncertainty");
  }
  const assessments = entries.map(
    ({ uncertainty }) => /** @type {Record<string, any>} */ (uncertainty),
  );
  if (
    assessments.every((a) => a.mode === "qualitative" && Object.hasOwn(UNCERTAINTY_LABELS, a.level))
  ) {
    const highest = Math.max(...assessments.map((a) => UNCERTAINTY_ORDER.indexOf(a.level)));
    return { level: UNCERTAINTY_ORDER[highest] };
  }
  if (!assessments.every((a) => a.mode === "quantitative" && isNonNegative(a.pct)))
    fail("mixed-summary-uncertainty");
  let total = 0;
  for (const { weight } of entries) {
    if (!isNonNegative(weight)) fail("zero-summary-uncertainty-weight");
    total += weight;
  }
  if (!(total > 0 && Number.isFinite(total))) fail("zero-summary-uncertainty-weight");
  let sum = 0;
  entries.forEach(({ weight }, index) => {
    sum += assessments[index].pct * /** @type {number} */ (weight);
  });
  const pct = sum / total;
  if (!isNonNegative(pct)) fail("invalid-summary-uncertainty");
  return { pct };
}

/**
 * @param {unknown} text
 * @returns {string}
 */
function summaryNote(text) {
  return isCellText(text, SUMMARY_TEXT_LENGTH) ? text : fail("export-evidence-too-long");
}

/**
 * Appends the summary inputs (and, for Article 20, the progress cells) to a category cell map.
 * @param {WorkbookCellMap} map
 * @param {Record<string, any>} input the export input
 * @param {19 | 20} article
 * @returns {WorkbookCellMap} `map`, with the cells added
 */
export function appendWorkbookSummary(map, input, article) {
  const layout = LAYOUTS[article === 19 ? 19 : 20];
  const part = sheetPart(SHEET.summary);
  /** @param {string} reference @param {CellValue} value */
  const set = (reference, value) => {
    let cells = map.get(part);
    if (!cells) {
      cells = new Map();
      map.set(part, cells);
    }
    if (cells.has(reference)) fail(`duplicate-summary-cell-${reference}`);
    cells.set(reference, value);
  };
  const items = /** @type {Record<string, any>[]} */ (Array.isArray(input.rows) ? input.rows : []);

  for (const category of ["2.1", "2.2"]) {
    const sources = items.filter((item) => item.row.category === category);
    const group = groupUncertainty(
      sources.map((item) => ({ uncertainty: item.uncertainty, weight: item.result.totalCo2e })),
    );
    if (!group) continue;
    const value =
      "pct" in group
        ? `${greekPercent.format(group.pct)}% (σταθμισμένος δείκτης)`
        : UNCERTAINTY_LABELS[/** @type {keyof typeof UNCERTAINTY_LABELS} */ (group.level)];
    const evidence = sources
      .map((item) => `${item.label}: ${item.uncertainty.evidence}`)
      .join(" | ");
    set(
      `E${layout.rows[category]}`,
      summaryNote(
        `Αβεβαιότητα καταγεγραμμένων πηγών: ${value}· τεκμηρίωση ανά πηγή: ${evidence} . Τα πεδία αβεβαιότητας του αρχικού υποδείγματος παραμένουν ανέπαφα.`,
      ),
    );
  }

  appendAdjustments(set, layout, input, items, article);
  if (article !== 19) appendA20Progress(map, input);
  return map;
}

/**
 * @param {(reference: string, value: CellValue) => void} set
 * @param {SummaryLayout} layout
 * @param {Record<string, any>} input
 * @param {Record<string, any>[]} items
 * @param {19 | 20} article
 */
function appendAdjustments(set, layout, input, items, article) {
  const adjustments = input.adjustments;
  if (!Array.isArray(adjustments) || adjustments.length > MAX_ADJUSTMENTS)
    fail("invalid-export-adjustments");
  if (adjustments.length > 0 && input.adjustmentsConfirmed !== true)
    fail("unconfirmed-export-adjustments");
  const ids = new Set();
  const claims = new Set();
  for (const adjustment of adjustments) {
    if (
      !isObject(adjustment) ||
      !isCellText(adjustment.id, SUMMARY_TEXT_LENGTH) ||
      !isCellText(adjustment.claimId, SUMMARY_TEXT_LENGTH) ||
      !isCellText(adjustment.evidence, SUMMARY_TEXT_LENGTH) ||
      adjustment.year !== (input.year ?? REPORTING_YEAR) ||
      adjustment.confirmed !== true ||
      adjustment.noDoubleCount !== true ||
      !isNonNegative(adjustment.amount) ||
      ids.has(adjustment.id.trim()) ||
      claims.has(adjustment.claimId.trim())
    ) {
      fail("invalid-export-adjustment");
    }
    ids.add(adjustment.id.trim());
    claims.add(adjustment.claimId.trim());
    if (!layout.kinds.includes(adjustment.kind)) fail("invalid-export-adjustment-kind");
    if (adjustment.unit !== (adjustment.kind === "energy-certificate" ? "MWh" : "t CO2e"))
      fail("invalid-export-adjustment-unit");
  }

  /** @param {string} kind */
  const ofKind = (kind) => adjustments.filter((adjustment) => adjustment.kind === kind);
  /** @param {Record<string, any>[]} list */
  const total = (list) => list.reduce((sum, adjustment) => sum + adjustment.amount, 0);

  let electricityEnergy = 0;
  let electricityCo2e = 0;
  let net = 0;
  for (const { row, result } of items) {
    if (row.category === "2.1") {
      electricityEnergy += result.energyTJ;
      electricityCo2e += result.totalCo2e;
    }
    net += result.netAfterLandUseCo2e;
  }
  const electricityMWh = electricityEnergy * MWH_PER_TJ;
  const certificateMWh = total(ofKind("energy-certificate"));
  const credits = total(ofKind("carbon-credit"));
  if (certificateMWh > electricityMWh + 1e-9 * Math.max(1, electricityMWh))
    fail("invalid-export-offset-total");
  const certificateCo2e =
    electricityMWh > 0 ? (certificateMWh * electricityCo2e) / electricityMWh : 0;
  if (!(credits + certificateCo2e <= Math.max(0, net) + 1e-9 * Math.max(1, Math.abs(net))))
    fail("invalid-export-offset-total");

  for (const kind of layout.kinds) {
    const records = ofKind(kind);
    if (records.length === 0) continue;
    const row = layout.rows[kind];
    const separate = kind === "removal" || kind === "storage";
    if (kind === "energy-certificate") {
      set(`G${row}`, total(records));
    } else if (kind === "carbon-credit") {
      if (records.some((record) => record.gas !== "co2")) fail("credit-co2-allocation-required");
      set(`G${row}`, total(records));
    } else {
      if (records.some((record) => !ADJUSTMENT_GASES.includes(record.gas)))
        fail("adjustment-gas-allocation-required");
      ADJUSTMENT_GASES.forEach((gas, index) => {
        const ofGas = records.filter((record) => record.gas === gas);
        if (ofGas.length > 0) set(`${layout.gasColumns[index]}${row}`, total(ofGas));
      });
    }
    if (!separate) {
      const assessed = records.some(
        (record) => record.uncertainty !== null && record.uncertainty !== undefined,
      );
      if (assessed) fail("offset-uncertainty-template-review");
    } else {
      const group = groupUncertainty(
        records.map((record) => ({ uncertainty: record.uncertainty, weight: record.amount })),
      );
      if (group && "pct" in group) {
        set(`${layout.numeric}${row}`, group.pct / 100);
      } else if (group) {
        const label =
          UNCERTAINTY_LABELS[/** @type {keyof typeof UNCERTAINTY_LABELS} */ (group.level)];
        set(
          `${layout.qualitative}${row}`,
          kind === "storage" ? { value: label, old: layout.storageLevelOld, oldType: "s" } : label,
        );
      }
    }
    const lines = records.map((record) => {
      let line = `${record.claimId} | ${numberText(record.amount)} ${record.unit}`;
      if (kind !== "energy-certificate") line += ` | ${record.gas}`;
      line += ` | ${record.evidence}`;
      const evidence = isObject(record.uncertainty) ? record.uncertainty.evidence : undefined;
      if (typeof evidence === "string" && evidence.trim() !== "")
        line += ` | Αβεβαιότητα: ${evidence}`;
      return line;
    });
    if (article === 19 && separate) lines.push(A19_SEPARATE_LINE);
    set(`E${row}`, summaryNote(lines.join("\n")));
  }
}
