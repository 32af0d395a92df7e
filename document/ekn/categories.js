// The source categories of the official climate-law workbooks and the fluorinated gas groups.

/** Source categories in workbook order: 1.1-1.5 direct emissions, 2.1-2.2 purchased energy. */
export const CATEGORIES = Object.freeze(["1.1", "1.2", "1.3", "1.4", "1.5", "2.1", "2.2"]);

/** Categories whose records carry their own inputs instead of a quantity of fuel or energy. */
export const SPECIAL_CATEGORIES = Object.freeze(["1.3", "1.4", "1.5"]);

/** Fluorinated gas groups, in the order of the result fields. */
export const FGASES = Object.freeze(["hfc", "pfc", "sf6", "nf3"]);

/** Groups whose GWP always comes from the reporting year's GWP record. */
export const FIXED_GASES = Object.freeze(["sf6", "nf3"]);
