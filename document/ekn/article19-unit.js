// The characteristic unit of an Article 19 installation, read from its environmental
// classification group and activity number (Annexes I and II). Nothing is inferred from the
// economic activity code; an identifier that is not listed needs classification first.

/**
 * @typedef {object} UnitFinding
 * @property {"mapped" | "annex-II-exempt" | "review"} status
 * @property {string | null} unit a key of `UNIT_LABELS`, when mapped
 */

/** Greek capitals that users type for the Latin suffix letters. */
const GREEK_SUFFIX = /** @type {Record<string, string>} */ ({ Α: "A", Β: "B", Γ: "G" });

const CODE_FORM = /^(\d+)([ABG]?)$/;

/** Group 9, plain numbers only, in the order of Annex I; the first unit listing the number wins. */
const INDUSTRY_TABLE = /** @type {ReadonlyArray<[string, string]>} */ ([
  [
    "product-t",
    "1-5, 8-17, 20-22, 24, 26-28, 34-40, 43, 46, 49, 59, 71-73, 84-85, 89, 91, 92-101, 104-109, " +
      "111-112, 114-116, 117-122, 124-126, 130-131, 135-137, 138-142, 147-157, 159-163, 169-170, " +
      "173, 180",
  ],
  ["energy-kwh", "176-177, 186-190, 192-197, 203-208"],
  ["raw-t", "6-7, 83, 86, 88"],
  ["milk-t", "18-19"],
  ["cotton-t", "45"],
  ["metal-t", "171"],
  ["product-m3", "66-67, 128"],
  ["print-t", "79-80"],
  ["fuel-mwh", "87"],
  ["water-m3", "202"],
  ["waste-t", "218-220"],
]);

/**
 * "1-5, 8" as inclusive ranges.
 * @param {string} list
 * @returns {Array<[number, number]>}
 */
function ranges(list) {
  return list.split(",").map((part) => {
    const [low, high = low] = part.trim().split("-").map(Number);
    return [low, high];
  });
}

/** Group 4 plain numbers by unit; 9A and 9G also count in tonnes. */
const WASTE_TONNES = ranges("1-8, 10-18, 23");
const WASTE_VOLUME = ranges("19-21, 24");

const INDUSTRY_UNITS = INDUSTRY_TABLE.map(
  ([unit, list]) => /** @type {const} */ ([unit, ranges(list)]),
);

/** @param {number} number @param {ReadonlyArray<[number, number]>} ranges */
const within = (number, ranges) => ranges.some(([low, high]) => number >= low && number <= high);

/**
 * The activity number in canonical form: trimmed, upper case, Greek suffix letters as Latin ones
 * (after upper-casing, so a small alpha counts too), no leading zeros before a digit.
 * @param {unknown} activityCode
 * @returns {string}
 */
export function normaliseActivityCode(activityCode) {
  const raw =
    typeof activityCode === "string"
      ? activityCode
          .trim()
          .toUpperCase()
          .replace(/[ΑΒΓ]/g, (letter) => GREEK_SUFFIX[letter])
      : activityCode === undefined || activityCode === null
        ? ""
        : String(activityCode);
  return raw.replace(/^0+(?=\d)/, "");
}

/** @param {string | null} unit @returns {UnitFinding} */
const mapped = (unit) => (unit === null ? { ...REVIEW } : { status: "mapped", unit });
/** @type {UnitFinding} */
const REVIEW = { status: "review", unit: null };

/**
 * @param {unknown} group
 * @param {unknown} activityCode
 * @param {unknown} qualifyingHotel
 * @returns {UnitFinding}
 */
export function characteristicUnit(group, activityCode, qualifyingHotel) {
  if (![4, 6, 7, 8, 9].includes(/** @type {number} */ (group))) return { ...REVIEW };
  const code = normaliseActivityCode(activityCode);
  const parts = CODE_FORM.exec(code);
  if (!parts) return { ...REVIEW };
  const number = Number(parts[1]);
  const suffix = parts[2];
  if (number < 1) return { ...REVIEW };

  if (group === 6) {
    if (code === "18B" || code === "25" || code === "26") {
      return { status: "annex-II-exempt", unit: null };
    }
    const listed = code === "18A" || (suffix === "" && number <= 24);
    if (!listed || typeof qualifyingHotel !== "boolean") return { ...REVIEW };
    return mapped(qualifyingHotel ? "overnight" : "energy-kwh");
  }
  if (group === 7) return mapped("livestock-unit");
  if (group === 8) return mapped("product-t");
  if (group === 4) {
    if (code === "9A" || code === "9G") return mapped("waste-t");
    if (suffix !== "") return { ...REVIEW };
    if (within(number, WASTE_TONNES)) return mapped("waste-t");
    if (within(number, WASTE_VOLUME)) return mapped("waste-m3");
    return { ...REVIEW };
  }
  if (suffix !== "") return { ...REVIEW };
  const found = INDUSTRY_UNITS.find(([, listed]) => within(number, listed));
  return mapped(found ? found[0] : null);
}
