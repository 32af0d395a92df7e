// The working views of the side navigation and the page sections each one shows, found through
// the id of a heading inside the section (or of the section itself).

/**
 * @typedef {object} View
 * @property {string} id
 * @property {string} en English label
 * @property {string} el Greek label
 * @property {readonly string[]} anchors ids of headings (or of the elements themselves) that locate the sections
 */

/** @type {readonly View[]} */
export const VIEWS = Object.freeze([
  {
    id: "organisation",
    en: "Organisation details",
    el: "Στοιχεία οργανισμού",
    anchors: ["intro", "orgTitle"],
  },
  { id: "activity", en: "Scope 1 & 2", el: "Scope 1 και 2", anchors: ["activityTitle"] },
  { id: "scope3", en: "Scope 3", el: "Scope 3", anchors: ["s3Title"] },
  { id: "library", en: "Emission factors", el: "Συντελεστές εκπομπών", anchors: ["libraryTitle"] },
  {
    id: "assessment",
    en: "Assessment & quality",
    el: "Αξιολόγηση και ποιότητα",
    anchors: ["assessmentTitle"],
  },
  { id: "vs", en: "VS B3 & C3", el: "VS B3 και C3", anchors: ["vsTitle"] },
  {
    id: "ekn",
    en: "National Climate Law",
    el: "Εθνικός Κλιματικός Νόμος",
    anchors: ["ekn-workspace"],
  },
  {
    id: "dashboard",
    en: "Dashboard & reports",
    el: "Αποτελέσματα και εκθέσεις",
    anchors: ["resultTitle"],
  },
  {
    id: "method",
    en: "Methodology & sources",
    el: "Μεθοδολογία και πηγές",
    anchors: ["methodTitle", "licenseTitle"],
  },
]);

/** The view selected at start and after a new project. */
export const FIRST_VIEW = "organisation";
