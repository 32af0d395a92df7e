// Checks of the climate-law workspace and of the annual factor packs fail with a short
// kebab-case code and nothing else; guidance turns the code into a user message later.
// (ekn/code-failure.js hands on the same failure to the workspace's modules.)
// The failure is a range error: the input lies outside what the check admits.

/** A failure that carries only its code (also its message). */
export class CodeFailure extends RangeError {
  /** @param {string} code */
  constructor(code) {
    super(code);
    this.name = "CodeFailure";
    this.code = code;
  }
}

/**
 * Raises the code failure `code`.
 * @param {string} code
 * @returns {never}
 */
export function fail(code) {
  throw new CodeFailure(code);
}

/**
 * @param {unknown} error
 * @returns {error is CodeFailure}
 */
export function isCodeFailure(error) {
  return error instanceof CodeFailure;
}
