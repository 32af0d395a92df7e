// The maker's addresses the About dialog links to; the host opens the same ones (a test compares
// them with the host's configuration), and the method's DOI, which a release sets.

export const AUTHOR_SITE_URL = "https://tallyfern.gr/";
export const AUTHOR_SITE_LABEL = "tallyfern.gr";
export const RELEASE_NOTES_URL_EN = "https://tallyfern.gr/en/release-notes/";
export const RELEASE_NOTES_URL_EL = "https://tallyfern.gr/el/release-notes/";

/** Placeholder until the reference edition of the method is registered; a release sets it. */
export const METHOD_DOI = "10.0000/tallyfern-method-unregistered";

/** @param {boolean} greek */
export function releaseNotesUrl(greek) {
  return greek ? RELEASE_NOTES_URL_EL : RELEASE_NOTES_URL_EN;
}
