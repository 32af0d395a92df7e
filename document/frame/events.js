// The two document-wide events that tie the panels together.

/** Fired after every full render and whenever a shared organisation field changes. */
export const ORGANISATION_CHANGED = "carbon:organisation-changed";

/** Fired after the project has been cleared. */
export const NEW_PROJECT = "carbon:new-project";

/** @param {string} type */
function dispatch(type) {
  globalThis.document?.dispatchEvent(new CustomEvent(type));
}

export function dispatchOrganisationChanged() {
  dispatch(ORGANISATION_CHANGED);
}

export function dispatchNewProject() {
  dispatch(NEW_PROJECT);
}
