// Every value handed out of an annual pack carries where it comes from, so that the workspace can
// cite year, document section and address for each factor.

/**
 * @typedef {object} HistoricalProvenance
 * @property {number} year
 * @property {string} source
 * @property {string} sourceUrl
 * @property {string} reference
 * @property {string} libraryId
 * @property {string} reviewStatus
 */

/**
 * @param {{year: number, id: string, reviewStatus: string}} pack
 * @param {string} reference section, table or page of the document
 * @param {string} address the document's address
 * @returns {HistoricalProvenance}
 */
export function historicalProvenance(pack, reference, address) {
  return {
    year: pack.year,
    source: `YPEN/DAPEEP ${pack.year}; ${reference}; ${address}`,
    sourceUrl: address,
    reference,
    libraryId: pack.id,
    reviewStatus: pack.reviewStatus,
  };
}
