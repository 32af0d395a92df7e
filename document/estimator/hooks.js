// Places where later panels plug into the estimator: the assessment (its blank form, its
// comparability confirmation and its update), the voluntary-standard section (blank form and
// update) and the report. Until a panel registers, its place does nothing and adds nothing.

/**
 * @typedef {object} EstimatorHooks
 * @property {() => object} blankAssessment blank data-quality assessment of a new project
 * @property {() => object} blankVs blank voluntary-standard data of a new project
 * @property {() => void} clearComparability marks the assessment's comparability as no longer
 *   confirmed; called before every edit of inventory data that affects it
 * @property {(r: object) => void} updateAssessment refreshes the assessment from the results
 * @property {(r: object) => void} updateVs refreshes the voluntary-standard section
 * @property {(r: object, d: object) => void} updateReport refreshes the report details
 */

/** @type {EstimatorHooks} */
export const hooks = {
  blankAssessment: () => ({}),
  blankVs: () => ({}),
  clearComparability: () => {},
  updateAssessment: () => {},
  updateVs: () => {},
  updateReport: () => {},
};

/**
 * Fills one place. Each place has one owner.
 * @template {keyof EstimatorHooks} K
 * @param {K} place
 * @param {EstimatorHooks[K]} fn
 */
export function setEstimatorHook(place, fn) {
  if (!(place in hooks)) throw new Error(`Unknown estimator hook: ${place}`);
  if (typeof fn !== "function") throw new Error(`Estimator hook ${place} needs a function`);
  hooks[place] = fn;
}
