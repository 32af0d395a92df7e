// Greek labels of the Article 19 characteristic units, as the official workbooks name them.
// The English labels belong to the interface texts.

/** @type {Readonly<Record<string, string>>} */
export const UNIT_LABELS = Object.freeze({
  "waste-t": "t εισερχόμενων αποβλήτων",
  "waste-m3": "m³ εισερχόμενων αποβλήτων",
  "energy-kwh": "kWh κατανάλωσης ενέργειας",
  overnight: "διανυκτερεύσεις",
  "livestock-unit": "μονάδες ζωικού κεφαλαίου",
  "product-t": "t παραγόμενων προϊόντων",
  "product-m3": "m³ παραγόμενων προϊόντων",
  "raw-t": "t εισερχόμενης πρώτης ύλης",
  "milk-t": "t εισερχόμενου γάλακτος",
  "cotton-t": "t ανεπεξέργαστου βαμβακιού",
  "metal-t": "t ακατέργαστου μετάλλου",
  "print-t": "t εκτυπωμένων εντύπων",
  "fuel-mwh": "MWh εισερχόμενης πρώτης ύλης (καυσίμων)",
  "water-m3": "m³ αφαλατωμένου νερού",
});

/** Shown for an unknown or absent unit. */
export const NO_UNIT_LABEL = "—";

/**
 * The Greek label of a unit key, or the dash.
 * @param {unknown} unit
 * @returns {string}
 */
export function unitLabel(unit) {
  return typeof unit === "string" && Object.hasOwn(UNIT_LABELS, unit)
    ? UNIT_LABELS[unit]
    : NO_UNIT_LABEL;
}
