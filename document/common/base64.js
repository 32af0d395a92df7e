// Standard Base64 with padding (RFC 4648), in both directions: the embedded kernel comes in as
// Base64 text and every saved file leaves as Base64 text.

/**
 * @param {string} text
 * @returns {Uint8Array}
 */
export function decodeBase64(text) {
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i += 1) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

/**
 * @param {Uint8Array} bytes
 * @returns {string}
 */
export function encodeBase64(bytes) {
  // The engine's own encoder where it has one: several times faster on a large export.
  const native = /** @type {{ toBase64?: () => string }} */ (bytes).toBase64;
  if (typeof native === "function") return native.call(bytes);
  // A multiple of 3 per chunk keeps padding at the very end only, and the argument list of
  // String.fromCharCode within every engine's limit.
  const chunk = 3 * 8192;
  const parts = [];
  for (let i = 0; i < bytes.length; i += chunk) {
    parts.push(
      btoa(String.fromCharCode.apply(null, /** @type {any} */ (bytes.subarray(i, i + chunk)))),
    );
  }
  return parts.join("");
}
