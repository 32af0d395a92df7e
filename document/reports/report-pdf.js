// The report PDF: six sections drawn with the report's rules, footers counting all pages, and
// the file saved through the save routine. Every text comes from the one place that shows it
// on the page.

import { DISPLAY_VERSION } from "../frame/display-version.js";
import { t } from "../frame/language.js";
import { BASE_COUNT } from "../estimator/activity-table.js";
import { coverageLine, scenarioNote, scope3Line } from "../estimator/results-notes.js";
import { interpretationParagraphs } from "../estimator/interpretation.js";
import { name } from "../estimator/activity-name.js";
import { factorDetails, GROUPS } from "../estimator/inventory.js";
import { fmt, n } from "../estimator/numbers.js";
import { yearNote } from "../estimator/organisation-panel.js";
import { categoryDetail, qtyText } from "../estimator/scope3-texts.js";
import { entries } from "../estimator/scope3-entries.js";
import { assessmentBlocks, qualityLines } from "./assessment.js";
import { makeImagePdf } from "./image-pdf.js";
import { methodParagraphText } from "./methodology.js";
import { currentMethodology } from "./methodology-section.js";
import { inventoryReading } from "./section-reading.js";
import { chosenSupplier, noticeText, statusText } from "./report-texts.js";
import { PAGE_HEIGHT, PAGE_WIDTH, pageCanvas, reportFont } from "./pdf-page.js";
import { COLOURS, MARGIN, paintedPages, ReportLayout } from "./report-layout.js";
import { vsBlocks, vsMethodParagraphs } from "./voluntary-standard.js";

/** @typedef {import("../estimator/inventory.js").ResultsSummary} ResultsSummary */
/** @typedef {import("../estimator/inventory.js").DerivedFigures} DerivedFigures */
/** @typedef {import("../estimator/inventory.js").InventoryRow} InventoryRow */
/** @typedef {import("../estimator/activity-table.js").Activity} Activity */
/** @typedef {import("../estimator/calculation.js").RowResult} RowResult */
/** @typedef {import("./pdf-page.js").DrawingContext} DrawingContext */
/** @typedef {import("./pdf-page.js").PageCanvas} PageCanvas */
/** @typedef {import("../estimator/session.js").Session} Session */
/** @typedef {import("../estimator/inventory.js").InventoryState} InventoryState */
/** @typedef {import("../estimator/recalculate.js").Results} Results */

/**
 * What the report is drawn from: the open pair and its results.
 * @typedef {{session: Readonly<Session>, project: Readonly<InventoryState>,
 *   results: Readonly<Results>}} ReportInput
 */

const SCOPE_COLOURS = ["", COLOURS.gold, COLOURS.teal, COLOURS.scope3];
const NONE = "—";

/** @param {number | null | undefined} value */
const shown = (value) => (value === null || value === undefined ? NONE : fmt(value));

/**
 * The applied-factor text of an entered activity in the report.
 * @param {Readonly<Session>} session
 * @param {Activity} f
 * @param {InventoryRow} row
 * @param {RowResult} result
 * @param {readonly (number | null)[] | null} values the row's Scope 3 entry values
 */
function appliedFactors(session, f, row, result, values) {
  const { context, library } = session;
  if (f.scope === 3) return categoryDetail(session, row, values ?? []);
  if (("gwp" in f && f.gwp !== undefined) || ("custom" in f && f.custom)) {
    return factorDetails(f, row);
  }
  const a = /** @type {import("../libraries/library-adapter.js").AdaptedDefinition} */ (f);
  if (f.id === "electric") {
    const supplier = chosenSupplier(session, row);
    const base = supplier
      ? `${supplier[1]}: ${fmt(supplier[2])} g CO₂/kWh`
      : `${t("Custom: ", "Χειροκίνητα: ")}${row.factor} g CO₂/kWh; ${row.source}`;
    return `${base}; CH₄ ${a.ch4} g/kWh; N₂O ${a.n2o} g/kWh.`;
  }
  let text = `CO₂ ${a.co2} t/TJ; CH₄ ${a.ch4} kg/TJ; N₂O ${a.n2o} kg/TJ.`;
  if (a.biogenic) {
    const biogenic =
      result.status === "included" && result.biogenic !== undefined
        ? `${fmt(result.biogenic)} t CO₂`
        : NONE;
    text += `${t(" Biogenic CO₂ (outside subtotal): ", " Βιογενές CO₂ (εκτός υποσυνόλου): ")}${biogenic}.`;
  }
  if (a.ncv !== undefined) text += ` NCV ${a.ncv} TJ/t.`;
  if (row.unit === "L") {
    const own = n(row.density);
    const density = a.density ?? own ?? context.oilDensity;
    text += `${t(" Density: ", " Πυκνότητα: ")}${density} kg/L. `;
    if (f.id === "oil") text += own !== null ? row.source : library.greece.sources.oilReference;
  }
  if (f.id === "gas" && row.unit.includes("GCV")) {
    text += ` NCV/GCV = ${context.gasRatio} (${t("approximation", "προσέγγιση")}).`;
  }
  return `${text}${t(" YPEN section ", " ΥΠΕΝ ενότητα ")}${a.ref}.`;
}

/**
 * Whether some Scope 3 entry cites the UK source.
 * @param {ReportInput} input
 */
function citesUkSource({ session: { library }, project }) {
  const url = library.scope3.sources.ukLegacy;
  const ids = new Set(library.scope3.ukLegacy.map((row) => String(row[0])));
  return project.items
    .slice(BASE_COUNT)
    .some((row) =>
      entries(row).some((e) => (url && e.source.includes(url)) || (e.preset && ids.has(e.preset))),
    );
}

/**
 * The header of every page: the band, the product, the section title, the year line.
 * @param {number} year
 * @param {ReportLayout} layout
 * @param {string} title
 */
function pageHeader(year, layout, title) {
  layout.rect(0, 0, PAGE_WIDTH, 75, COLOURS.band);
  layout.text("Tallyfern", MARGIN, 20, 10, true, COLOURS.product);
  layout.text(title, MARGIN, 38, 19, true, COLOURS.white);
  layout.text(
    `${year}  •  ${t("PRELIMINARY ESTIMATE", "ΠΡΟΚΑΤΑΡΚΤΙΚΗ ΕΚΤΙΜΗΣΗ")}`,
    MARGIN,
    88,
    9,
    true,
    COLOURS.blue,
  );
  layout.y = 109;
}

/**
 * @param {ReportLayout} L
 * @param {ReportInput} input
 */
function overview(L, { session, project: state, results: { r, d } }) {
  const { F } = session;
  L.newPage(t("Assessment overview", "Σύνοψη εκπομπών"));
  L.paragraph(t("Organisation: ", "Οργανισμός: ") + (state.org.trim() || NONE), {
    size: 12,
    bold: true,
  });
  L.paragraph(
    t("Facilities / boundary: ", "Εγκαταστάσεις / όρια: ") + (state.boundary.trim() || NONE),
    {
      colour: COLOURS.muted,
    },
  );
  L.paragraph(noticeText(), { size: 9, colour: COLOURS.notice });
  for (const text of [yearNote(session, state), coverageLine(r), scope3Line(r)]) {
    L.paragraph(text, { size: 9, colour: COLOURS.muted });
  }
  L.metricRow([
    {
      label: t("Estimated total", "Σύνολο εκτίμησης"),
      value: r.included > 0 ? fmt(r.total) : NONE,
      unit: "t CO₂e",
    },
    ...[1, 2, 3].map((scope) => ({
      label: `Scope ${scope}`,
      value: r.counts[scope] > 0 ? fmt(r.totals[scope]) : NONE,
      unit: "t CO₂e",
    })),
  ]);
  L.heading(t("Emissions by scope", "Κατανομή ανά Scope"));
  if (r.total > 0) {
    L.room(87);
    const top = L.y;
    let from = 0;
    for (const scope of [1, 2, 3]) {
      const share = r.totals[scope] / r.total;
      if (share > 0) L.arc(MARGIN + 40, top + 36, 26, 15, from, from + share, SCOPE_COLOURS[scope]);
      from += share;
    }
    for (const scope of [1, 2, 3]) {
      const row = 23 * (scope - 1);
      L.rect(MARGIN + 91, top + 8 + row, 9, 9, SCOPE_COLOURS[scope]);
      L.text(
        `Scope ${scope}: ${fmt((r.totals[scope] / r.total) * 100)}%`,
        MARGIN + 107,
        top + 7 + row,
        11,
        true,
        COLOURS.ink,
      );
    }
    L.y += 84;
  } else {
    L.paragraph(
      t(
        "No positive calculated emissions.",
        "Δεν υπάρχουν υπολογισμένες εκπομπές μεγαλύτερες του μηδενός.",
      ),
    );
  }
  const biomass = F.findIndex((f) => f.id === "biomass");
  L.paragraph(
    t(
      "Biogenic CO₂ from biomass (outside subtotal): ",
      "Βιογενές CO₂ από βιομάζα (εκτός υποσυνόλου): ",
    ) + (r.a[biomass]?.status === "included" ? `${fmt(r.biogenic)} t CO₂` : NONE),
    { size: 9, colour: COLOURS.muted },
  );
  L.heading(t("Intensity and alternative estimate", "Δείκτες έντασης και εναλλακτική εκτίμηση"));
  L.metricRow([
    {
      label: t("Turnover intensity", "Ένταση ανά κύκλο εργασιών"),
      value: shown(d.intensity),
      unit: t("t CO₂e / €1m", "t CO₂e / €1 εκατ."),
    },
    { label: t("Per employee", "Ανά εργαζόμενο"), value: shown(d.perEmployee), unit: "t CO₂e" },
    {
      label: t("Grid production proxy", "Εκτίμηση βάσει παραγωγής"),
      value: shown(d.grid),
      unit: "t CO₂e",
    },
  ]);
  L.paragraph(
    `${t("Turnover (€): ", "Κύκλος εργασιών (€): ")}${shown(d.rev)}  •  ${t("Employees: ", "Εργαζόμενοι: ")}${shown(d.emp)}`,
    { size: 9, colour: COLOURS.muted },
  );
  L.paragraph(
    t(
      "The grid production proxy is separate and is not included in the subtotal.",
      "Η εκτίμηση μείγματος παραγωγής εμφανίζεται χωριστά και δεν προστίθεται στο υποσύνολο.",
    ),
    { size: 9, colour: COLOURS.muted },
  );
  L.heading(t("Emission sources, ranked", "Κατάταξη πηγών εκπομπών"));
  if (r.ranked.length === 0) {
    L.paragraph(t("No calculated sources.", "Δεν υπάρχουν υπολογισμένες πηγές."));
  }
  for (const [result, f] of r.ranked) {
    bar(L, name(f), /** @type {number} */ (result.value), r.total, SCOPE_COLOURS[f.scope]);
  }
}

/**
 * @param {ReportLayout} L
 * @param {string} label
 * @param {number} value
 * @param {number} base
 * @param {string} colour
 */
function bar(L, label, value, base, colour) {
  const percent = base > 0 ? (value / base) * 100 : 0;
  const text = `${fmt(value)} t CO₂e${base > 0 ? `  (${fmt(percent)}%)` : ""}`;
  L.bar(label, text, percent, colour);
}

/**
 * @param {ReportLayout} L
 * @param {ReportInput} input
 */
function interpretationAndScenario(L, { session, project: state, results: { r, d } }) {
  L.newPage(t("Interpretation and scenario", "Ερμηνεία και σενάριο"));
  L.heading(t("Interpretation and next steps", "Ερμηνεία και επόμενα βήματα"));
  for (const text of interpretationParagraphs(session, r)) L.paragraph(text);
  L.heading(t("Reduction scenario", "Σενάριο μείωσης εκπομπών"));
  L.paragraph(scenarioNote(), { size: 9, colour: COLOURS.muted });
  const any = r.included > 0;
  L.metricRow([
    {
      label: t("Emissions before reduction", "Εκπομπές πριν από τη μείωση"),
      value: any ? fmt(r.total) : NONE,
      unit: "t CO₂e",
    },
    {
      label: t("Potential reduction", "Δυνητική μείωση"),
      value: any ? fmt(d.saved) : NONE,
      unit: "t CO₂e",
    },
    {
      label: t("Scenario emissions", "Εκπομπές βάσει σεναρίου"),
      value: any ? fmt(d.remaining) : NONE,
      unit: "t CO₂e",
    },
  ]);
  if (r.total > 0) {
    bar(L, t("Baseline", "Αρχικό"), r.total, r.total, COLOURS.gold);
    bar(L, t("Scenario", "Σενάριο"), d.remaining, r.total, COLOURS.teal);
  }
  for (const [id, en, el] of GROUPS) {
    L.room(22);
    L.text(t(en, el), MARGIN, L.y, 10, true, COLOURS.ink);
    L.text(`${state.scenario[id] ?? 0}%`, MARGIN + 517 - 42, L.y, 10, true, COLOURS.ink);
    L.y += 17;
    L.rule();
    L.y += 5;
  }
}

/**
 * @param {ReportLayout} L
 * @param {ReportInput} input
 */
function assessment(L, input) {
  L.newPage(t("Progress, uncertainty and removals", "Πρόοδος, αβεβαιότητα και απορροφήσεις"));
  const x = /** @type {import("./assessment.js").Assessment} */ (input.project.assessment);
  const reading = inventoryReading(input);
  for (const block of assessmentBlocks(x, reading)) {
    L.heading(block.title);
    for (const line of block.lines) L.paragraph(line);
  }
  L.heading(t("Source-level uncertainty", "Αβεβαιότητα ανά πηγή"));
  for (const line of qualityLines(x, reading)) L.paragraph(line, { size: 9 });
}

/**
 * @param {ReportLayout} L
 * @param {ReportInput} input
 */
function voluntaryStandard(L, input) {
  L.newPage(t("Voluntary Standard B3 / C3", "Εθελοντικό πρότυπο B3 / C3"));
  const v = /** @type {import("./voluntary-standard.js").VoluntaryStandard} */ (input.project.vs);
  for (const block of vsBlocks(v, inventoryReading(input))) {
    L.heading(block.title);
    for (const line of block.lines) L.paragraph(line);
  }
}

/**
 * @param {ReportLayout} L
 * @param {ReportInput} input
 */
function activityData(L, { session, project: state, results: { r, entries } }) {
  const { F } = session;
  const title = t("Activity data and results", "Δεδομένα και αποτελέσματα");
  L.newPage(title);
  L.heading(t("Activity data and results", "Δεδομένα δραστηριότητας και αποτελέσματα"));
  const rows = F.map((f, i) => {
    const result = r.a[i];
    return [
      `${name(f)} / S${f.scope}`,
      statusText(result),
      qtyText(f, state.items[i]),
      result.status === "included" ? fmt(/** @type {number} */ (result.value)) : NONE,
    ];
  });
  L.table(
    [
      t("Source / scope", "Πηγή / Scope"),
      t("Status", "Κατάσταση"),
      t("Quantity", "Ποσότητα"),
      "t CO₂e",
    ],
    [0.42, 0.2, 0.18, 0.2],
    rows,
    3,
  );
  L.y += 12;
  L.heading(t("Applied factors and assumptions", "Συντελεστές και παραδοχές"));
  F.forEach((f, i) => {
    const row = state.items[i];
    if (row.status !== "entered") return;
    L.room(38);
    L.paragraph(name(f), { bold: true, gap: 2 });
    L.paragraph(appliedFactors(session, f, row, r.a[i], entries[i]), {
      size: 9,
      colour: COLOURS.muted,
    });
  });
}

/**
 * @param {ReportLayout} L
 * @param {ReportInput} input
 */
function methodology(L, input) {
  const { library } = input.session;
  L.newPage(t("Methodology and sources", "Μεθοδολογία και πηγές"));
  L.heading(t("Calculation methods", "Μέθοδοι υπολογισμού"));
  for (const p of [...currentMethodology(input.session), ...vsMethodParagraphs()]) {
    L.paragraph(methodParagraphText(p), { size: 9 });
  }
  if (citesUkSource(input)) {
    L.paragraph(
      `DESNZ 2025: ${library.scope3.sources.ukLegacy}; ${library.scope3.sources.ukLegacyLicence ?? ""}`,
      { size: 9 },
    );
  }
}

/**
 * A measuring context on a small canvas of its own.
 * @param {() => PageCanvas} newCanvas
 */
function measuringContext(newCanvas) {
  const canvas = newCanvas();
  canvas.width = 1;
  canvas.height = 1;
  const ctx = canvas.getContext("2d");
  if (!ctx) throw new Error("PDF canvas unavailable");
  ctx.font = reportFont(10);
  return ctx;
}

/**
 * Lays out the whole report.
 * @param {ReportInput} input
 * @param {() => PageCanvas} newCanvas
 */
export function layoutReport(input, newCanvas) {
  const L = new ReportLayout(measuringContext(newCanvas), (layout, title) =>
    pageHeader(input.project.year, layout, title),
  );
  overview(L, input);
  interpretationAndScenario(L, input);
  assessment(L, input);
  voluntaryStandard(L, input);
  activityData(L, input);
  methodology(L, input);
  L.footers((page, pages) => ({
    left: t("Version ", "Έκδοση ") + DISPLAY_VERSION,
    right: `${page} / ${pages}`,
  }));
  return L.pages;
}

/**
 * The report PDF of the open pair and its results.
 * @param {ReportInput} input
 * @param {() => PageCanvas} [newCanvas]
 * @returns {Promise<Blob>}
 */
export async function reportPdf(input, newCanvas = pageCanvas) {
  const pages = layoutReport(input, newCanvas);
  return makeImagePdf(paintedPages(pages, newCanvas), PAGE_WIDTH, PAGE_HEIGHT);
}
