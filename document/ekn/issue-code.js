// Codes that are returned or collected instead of raised: summary issues, rule reasons, blocked
// transfer reasons, installation codes. They are written through this function so that the check
// that every code has guidance finds them as it finds the codes given to `fail`.

/**
 * @template {string} T
 * @param {T} code
 * @returns {T}
 */
export function issueCode(code) {
  return code;
}
