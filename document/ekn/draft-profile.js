// The profile that the article rules read: every draft field and every owner field, with the
// year and group as numbers and the yes/no choices as booleans (absent while unanswered).

/**
 * @typedef {import("./draft-forms.js").Draft} Draft
 * @typedef {import("./owner-identity.js").Identity} Identity
 */

/** @param {unknown} choice */
const yesNo = (choice) => (choice === "yes" ? true : choice === "no" ? false : undefined);

/**
 * @param {Draft} draft
 * @param {Identity} owner
 * @returns {Record<string, any>}
 */
export function draftProfile(draft, owner) {
  /** @type {Record<string, any>} */
  const profile = {
    ...draft,
    ...owner,
    year: Number(owner.year),
    group: draft.group === "" ? null : Number(draft.group),
  };
  for (const key of ["qualifyingHotel", "electricityOnly"]) {
    const value = yesNo(draft[key]);
    if (value === undefined) delete profile[key];
    else profile[key] = value;
  }
  return profile;
}
