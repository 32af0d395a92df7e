// Limits of the climate-law workspace. Every saved draft, loaded file and edit is held to them,
// so that a file this application writes always opens again.

export const LIMITS = Object.freeze({
  sources: 200,
  adjustments: 200,
  uncertaintyRecords: 400,
  /** Article 19 permit drafts in all: the active one and up to 19 others. */
  permitDrafts: 20,
  installations: 100,
  gases: 30,
  formText: 1000,
  /** A source field read from a saved file may be longer than a typed one. */
  loadedSourceText: 2000,
  uncertaintySnapshot: 30000,
  exportInputs: 400,
  exportFingerprint: 2_000_000,
  fileBytes: 2_000_000,
});

/** Identity text limits, by field. */
export const IDENTITY_LIMITS = Object.freeze({
  org: 160,
  year: 160,
  taxId: 40,
  registeredOffice: 300,
  kad: 160,
});
