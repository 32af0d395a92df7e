// A source form of a draft read into the source record that the calculation takes: the common
// boundary fields, then the category's quantity and factors from the year's library. Nothing is
// filled in for a blank; the calculation rejects what is missing with its own code.

import { SPECIAL_CATEGORIES } from "./categories.js";
import { fail } from "./code-failure.js";
import { decimalEntry } from "./decimal-entry.js";
import { normaliseSpecial } from "./normalise-special.js";

/**
 * @typedef {import("./draft-forms.js").Draft} Draft
 * @typedef {import("./draft-forms.js").SourceForm} SourceForm
 * @typedef {import("./factor-lookups.js").FactorLookups} FactorLookups
 * @typedef {import("./owner-identity.js").Identity} Identity
 */

/**
 * @param {Draft} draft
 * @param {SourceForm} form
 * @param {{ year: number, owner: Identity, lookups: FactorLookups }} context
 * @returns {Record<string, any>}
 */
export function normaliseSource(draft, form, { year, owner, lookups }) {
  /** @type {Record<string, any>} */
  const record = {
    id: form.id,
    category: form.category,
    year,
    evidence: form.evidence,
    taxId: owner.taxId,
    country: form.country,
    permitIds: draft.article === 19 ? [draft.permitId] : [],
    etsStatus: form.ets,
    boundaryStatus: form.boundary,
    boundaryEvidence: form.boundaryEvidence,
    quantity: { mode: "direct", unit: form.unit, value: decimalEntry(form.amount) },
  };
  const category = form.category;
  if (SPECIAL_CATEGORIES.includes(category)) {
    return Object.assign(
      record,
      normaliseSpecial(category, form.special ?? fail("special-data"), year),
    );
  }
  if (category === "1.1" || category === "1.2") {
    const offered = lookups.fuels(year, category).some((fuel) => fuel.id === form.fuel);
    if (!offered) fail("fuel-required");
    const { factors, ncv, density } = lookups.fuelFactors(year, form.fuel);
    if (ncv) record.quantity.ncv = ncv;
    if (density) {
      record.quantity.density = density;
    } else if (form.unit === "L") {
      record.quantity.density = {
        year,
        source: form.densityEvidence,
        unit: "kg/L",
        value: decimalEntry(form.density),
      };
    }
    record.factors = factors;
    record.biogenicFraction = decimalEntry(form.bio);
    record.biogenicEvidence = form.bioEvidence;
  } else if (category === "2.1") {
    record.supplier = form.supplier;
    record.factors = lookups.electricity(year, form.supplier);
  } else if (category === "2.2") {
    record.energyType = form.energyType;
    record.factors = {
      year,
      source: form.factorEvidence,
      unit: "purchased-energy",
      co2: decimalEntry(form.co2),
      ch4: decimalEntry(form.ch4),
      n2o: decimalEntry(form.n2o),
    };
  }
  return record;
}
