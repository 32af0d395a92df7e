// The units of a Scope 3 entry, defined once for the panels, the project rules and the library
// packs; the kernel holds the same list. The first two are emission figures already.

/** Units of a Scope 3 entry, in selector order. */
export const SCOPE3_UNITS = Object.freeze([
  "t CO₂e",
  "kg CO₂e",
  "EUR",
  "kg",
  "t",
  "km",
  "passenger-km",
  "tonne-km",
  "kWh",
  "MWh",
  "L",
  "unit",
  "night",
  "m³",
  "kWh NCV",
  "MJ NCV",
]);

/** The units whose quantity is an emission figure. */
export const SCOPE3_DIRECT_UNITS = Object.freeze(SCOPE3_UNITS.slice(0, 2));

/** The activity units: every unit a Scope 3 factor can be given per. */
export const SCOPE3_ACTIVITY_UNITS = Object.freeze(SCOPE3_UNITS.slice(2));
