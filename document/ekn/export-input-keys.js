// The export inputs that the Excel export asks for beside the recorded sources: stock
// balances, meter periods, volumetric NCV, vehicle details and the template's own list choices
// for the special categories, plus the gas allocation of an adjustment. A saved draft may
// store these keys only, each as the text the user typed.

export const EXPORT_INPUT_KEYS = Object.freeze([
  "gas",
  "opening",
  "purchases",
  "sales",
  "closing",
  "code",
  "startDate",
  "startReading",
  "endDate",
  "endReading",
  "ncv",
  "ncvEvidence",
  "vehicleId",
  "vehicleType",
  "vehicleGroup",
  "startOdometer",
  "endOdometer",
  "flow",
  "balanceMode",
  "treatment",
  "plantType",
  "industry",
  "productionTonnes",
  "drySludgeTonnes",
  "disposal",
]);
