// What the category tables of one export share while the sources are mapped: the cells, the
// fuel rows already written, the meter periods and electricity factors, the process GWPs.
import { WorkbookCells } from "./workbook-cell-map.js";

/**
 * @typedef {object} ExportSource one recorded source as the export sees it
 * @property {Record<string, any>} item the export item
 * @property {Record<string, any>} row its normalised source record
 * @property {Record<string, any>} result its result record
 * @property {Record<string, any>} extra its export inputs (texts as typed)
 * @property {string} label
 *
 * @typedef {object} MeterPeriod
 * @property {string} code trimmed
 * @property {string} key code compared without case
 * @property {string} startDate
 * @property {string} endDate
 * @property {number} startSerial
 * @property {number} endSerial
 * @property {number} startReading
 * @property {number} endReading
 * @property {string} supplierLabel
 * @property {string} supplier
 * @property {number} kwh
 * @property {number} co2 g/kWh
 *
 * @typedef {object} MappingContext
 * @property {19 | 20} article
 * @property {number} year
 * @property {Record<string, any>} gwp
 * @property {WorkbookCells} cells
 * @property {Map<number, import("./workbook-fuel-parameters.js").FuelFactorSet>} fuelSets
 * @property {MeterPeriod[]} meterPeriods
 * @property {Map<string, number>} supplierCo2 supplier → its CO2 factor
 * @property {Map<string, number>} processGwp hfc or pfc → the shared GWP
 */

/**
 * @param {19 | 20} article
 * @param {number} year
 * @param {Record<string, any>} gwp
 * @returns {MappingContext}
 */
export function createMappingContext(article, year, gwp) {
  return {
    article,
    year,
    gwp,
    cells: new WorkbookCells(),
    fuelSets: new Map(),
    meterPeriods: [],
    supplierCo2: new Map(),
    processGwp: new Map(),
  };
}
