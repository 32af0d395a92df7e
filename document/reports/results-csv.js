// The results export: the open project, its evaluation and the assessment and voluntary-standard
// rows as one CSV in the library CSV's dialect (every cell quoted by the same cell writer, ";"
// between cells, CR LF between rows, a byte-order mark in front) but with no line break after
// the last row. Numbers are written in their shortest "." form in either language; names follow
// the interface language.

import { BASE_COUNT } from "../estimator/activity-table.js";
import { name } from "../estimator/activity-name.js";
import { scope3Line } from "../estimator/dashboard.js";
import { factorDetails, GROUPS } from "../estimator/inventory.js";
import { yearNote } from "../estimator/organisation-panel.js";
import { n } from "../estimator/quantity.js";
import { direct, entries } from "../estimator/scope3-entries.js";
import { DISPLAY_VERSION } from "../frame/display-version.js";
import { csvCell } from "../libraries/library-csv.js";
import { assessmentCsv } from "./assessment.js";
import { chosenSupplier } from "./report-texts.js";
import { csvNumber, inventoryReading } from "./section-reading.js";
import { vsCsv } from "./voluntary-standard.js";

/** @typedef {import("../estimator/session.js").Session} Session */
/** @typedef {import("../estimator/inventory.js").InventoryState} InventoryState */
/** @typedef {import("../estimator/recalculate.js").Results} Results */
/** @typedef {import("../estimator/inventory.js").Activity} Activity */

export const RESULTS_HEADER = Object.freeze([
  "Source",
  "Scope",
  "Status",
  "Quantity",
  "Unit",
  "NCV TJ/t",
  "CO2 t/TJ (fuel) or g/kWh (electricity)",
  "CH4 kg/TJ (fuel) or g/kWh (electricity)",
  "N2O kg/TJ (fuel) or g/kWh (electricity)",
  "Density kg/L",
  "Additional factor source",
  "Reference",
  "t CO2",
  "t CO2e CH4",
  "t CO2e N2O",
  "t CO2e total",
  "Scope 3 factor kg CO2e/unit or direct",
  "Scope 3 documentation",
  "Biogenic t CO2 outside subtotal",
  "Custom factor / GWP",
]);

const STATEMENT =
  "Fossil carbon assumed for fossil fuels; biomass CO2 reported separately; Scope 3 is limited to documented entered estimates; unlisted sources excluded. Electricity CO2: active DAPEEP library or documented custom factor. Gas GCV to NCV and default heating oil density are recorded in the active library. No regulatory compliance claim.";

/**
 * A number as a cell: its shortest round-trip decimal, or empty.
 * @param {number | null | undefined} value
 */
const cellNumber = (value) => (typeof value === "number" ? String(value) : "");

/** The result rounded to 12 significant digits, in the shortest form. @param {number} value */
const twelveDigits = (value) => String(Number(value.toPrecision(12)));

/**
 * The row of one activity.
 * @param {Readonly<Session>} session
 * @param {Readonly<InventoryState>} project
 * @param {Readonly<Results>} results
 * @param {number} i
 * @returns {string[]}
 */
function activityRow(session, project, results, i) {
  const f = /** @type {Activity} */ (session.F[i]);
  const row = project.items[i];
  const result = results.r.a[i];
  const greece = session.library.greece;
  const scope3 = f.scope === 3;
  const status =
    result.status === "included" && (result.missing ?? 0) > 0 ? "partial" : result.status;
  const supplier = f.id === "electric" ? chosenSupplier(session, row) : undefined;
  const co2 = f.id === "electric" ? (supplier ? supplier[2] : row.factor) : f.co2;
  let density = cellNumber(f.density);
  if (density === "") {
    density =
      f.id === "oil" && row.unit === "L"
        ? row.density || String(session.context.oilDensity)
        : row.density;
  }
  let additional = row.source;
  if (supplier) additional = `DAPEEP ${greece.factorYear} · ${supplier[1]}`;
  else if (f.id === "oil" && row.unit === "L" && n(row.density) === null) {
    additional = greece.sources.oilReference;
  } else if (f.id === "gas" && row.unit.includes("GCV")) {
    additional = `IPCC GCV × ${session.context.gasRatio} (approximation)`;
  }
  const included = result.status === "included";
  return [
    name(f),
    String(f.scope),
    status,
    !scope3 && row.status === "entered" ? row.amount : "",
    scope3 ? "" : row.unit,
    cellNumber(f.ncv),
    scope3 ? "" : String(co2 ?? ""),
    scope3 ? "" : cellNumber(f.ch4),
    scope3 ? "" : cellNumber(f.n2o),
    scope3 ? "" : density,
    scope3 ? "" : additional,
    scope3 ? (f.ref ?? "") : `YPEN ${greece.factorYear} ${f.ref ?? ""}`,
    included ? cellNumber(result.co2) : "",
    included ? cellNumber(result.ch4) : "",
    included ? cellNumber(result.n2o) : "",
    included ? cellNumber(result.value) : "",
    scope3 ? "See activity detail below" : "",
    scope3 ? "See activity detail below" : "",
    cellNumber(result.biogenic),
    factorDetails(f, row),
  ];
}

/**
 * The rows of the results CSV.
 * @param {Readonly<Session>} session
 * @param {Readonly<InventoryState>} project
 * @param {Readonly<Results>} results
 * @returns {string[][]}
 */
export function resultsRows(session, project, results) {
  const { F, library } = session;
  const { greece, scope3 } = library;
  const { r, d } = results;
  const pack = /** @type {import("../libraries/library-pack.js").LibraryPack} */ (session.packs[0]);
  const rows = [
    ["PRELIMINARY PARTIAL ESTIMATE / NOT VERIFIED"],
    ["Version", DISPLAY_VERSION],
    ["Organisation", project.org],
    ["Year", String(project.year)],
    ["Greek factor year", String(greece.factorYear)],
    ["Active Greek library", String(pack.metadata.id), String(pack.metadata.name)],
    ["GCV to NCV ratio", String(greece.assumptions.gasGcvToNcv)],
    ["Default heating oil density kg/L", String(greece.assumptions.heatingOilDensityKgPerL)],
    ["Factor year note", yearNote(session, project)],
    ["Boundary", project.boundary],
    ["Unresolved rows", String(r.unknown)],
    [...RESULTS_HEADER],
  ];
  F.forEach((_, i) => rows.push(activityRow(session, project, results, i)));

  rows.push(["Scope 3 activity details"]);
  rows.push([
    "Category",
    "Activity",
    "Quantity",
    "Unit",
    "kg CO2e/unit",
    "Source",
    "t CO2e",
    "Factor ID",
  ]);
  for (let i = BASE_COUNT; i < F.length; i++) {
    const row = project.items[i];
    if (row.status !== "entered") continue;
    const values = results.entries[i] ?? [];
    entries(row).forEach((e, k) => {
      const value = values[k];
      rows.push([
        name(F[i]),
        e.label,
        e.amount,
        e.unit,
        direct(e.unit) ? "direct" : e.factor,
        e.source,
        typeof value === "number" ? twelveDigits(value) : "",
        e.preset,
      ]);
    });
  }

  const subtotal = (/** @type {number} */ scope) =>
    r.counts[scope] > 0 ? String(r.totals[scope]) : "";
  const biomass = F.findIndex((f) => f.id === "biomass");
  rows.push(
    ["Subtotal", r.included > 0 ? String(r.total) : ""],
    ["Scope 1", subtotal(1)],
    ["Scope 2", subtotal(2)],
    ["Scope 3", subtotal(3)],
    ["Scope 3 screening", scope3Line(r)],
    ["Turnover EUR", project.revenue],
    ["Average annual employees", project.employees],
    ["Partial t CO2e per million EUR", csvNumber(d.intensity)],
    ["Partial t CO2e per employee", csvNumber(d.perEmployee)],
    ["Alternative electricity production proxy t CO2e (not included)", csvNumber(d.grid)],
    [
      "Greek production CO2 g/kWh (active DAPEEP library)",
      String(greece.electricity.gridProductionCO2gPerKWh),
    ],
    ["Scenario baseline", r.included > 0 ? String(r.total) : ""],
    ["Scenario reduction", r.included > 0 ? String(d.saved) : ""],
    ["Scenario remaining", r.included > 0 ? String(d.remaining) : ""],
  );
  for (const [id, en] of GROUPS) {
    rows.push([`Scenario ${en} reduction %`, String(project.scenario[id] ?? 0)]);
  }
  rows.push([
    "Biogenic CO2 outside subtotal",
    r.a[biomass]?.status === "included" ? String(r.biogenic) : "",
  ]);

  const reading = inventoryReading({ session, project, results });
  rows.push(...assessmentCsv(/** @type {any} */ (project.assessment), reading));
  rows.push(...vsCsv(/** @type {any} */ (project.vs), reading));

  rows.push(
    ["GWP CH4", String(greece.gwp.CH4)],
    ["GWP N2O", String(greece.gwp.N2O)],
    ["GWP SF6", String(greece.gwp.SF6)],
    ["GWP NF3", String(greece.gwp.NF3)],
    [STATEMENT],
    ["YPEN", greece.sources.ypen],
    ["DAPEEP", greece.sources.dapeep],
    ["IPCC", greece.sources.ipcc],
    ["FOEN", greece.sources.foen],
    ["EU 2023/1185 Annex B", scope3.sources.eu],
    ["ADEME Base Carbone v23.6", scope3.sources.ademe],
  );
  const uk = scope3.sources.ukLegacy;
  const citesUk =
    Boolean(uk) &&
    project.items.some(
      (row, i) =>
        F[i].scope === 3 &&
        row.status === "entered" &&
        entries(row).some((e) => e.source.includes(uk)),
    );
  if (citesUk) {
    rows.push(["DESNZ 2025", uk], ["DESNZ licence", scope3.sources.ukLegacyLicence ?? ""]);
  }
  return rows;
}

/**
 * The results CSV text.
 * @param {Readonly<Session>} session
 * @param {Readonly<InventoryState>} project
 * @param {Readonly<Results>} results
 */
export function resultsCsv(session, project, results) {
  return (
    "\uFEFF" +
    resultsRows(session, project, results)
      .map((cells) => cells.map(csvCell).join(";"))
      .join("\r\n")
  );
}

/** @param {{year: number}} project */
export const resultsFileName = (project) => `carbon-footprint-${project.year}.csv`;
