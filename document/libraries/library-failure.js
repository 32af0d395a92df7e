// Every library rule fails with one short English message; the library panel maps the message
// to user guidance by pattern, so the texts must stay stable.

/** A rejected library pack or library set. */
export class LibraryFailure extends Error {
  /** @param {string} message */
  constructor(message) {
    super(message);
    this.name = "LibraryFailure";
  }
}

/**
 * Raises a library failure carrying `message` unless `condition` holds.
 * @param {unknown} condition
 * @param {string} message
 * @returns {asserts condition}
 */
export function requireFactor(condition, message) {
  if (!condition) throw new LibraryFailure(message);
}
