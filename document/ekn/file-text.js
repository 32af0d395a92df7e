// Saved JSON files are written with two-space indentation, and compactly when that would pass
// the file limit; only a value whose compact form is also too large is refused. So a draft that
// fits is never refused for its indentation.

/**
 * Whether `text` takes at most `limit` bytes in UTF-8 (a lone surrogate as the three bytes of
 * its replacement character), counted without encoding it.
 * @param {string} text
 * @param {number} limit
 */
function fitsUtf8(text, limit) {
  // Every UTF-16 unit is at least one byte and at most three.
  if (text.length > limit) return false;
  if (text.length * 3 <= limit) return true;
  let bytes = text.length;
  for (let at = 0; at < text.length; at += 1) {
    const code = text.charCodeAt(at);
    if (code < 0x80) continue;
    if (code < 0x800) {
      bytes += 1;
    } else if (code >= 0xd800 && code <= 0xdbff && at + 1 < text.length) {
      const next = text.charCodeAt(at + 1);
      // a pair of two units is four bytes; a lone surrogate three
      if (next >= 0xdc00 && next <= 0xdfff) at += 1;
      bytes += 2;
    } else {
      bytes += 2;
    }
    if (bytes > limit) return false;
  }
  return true;
}

/**
 * @param {unknown} value
 * @param {number} limit bytes
 * @returns {string | null} null when even the compact form exceeds the limit
 */
export function fileText(value, limit) {
  const indented = JSON.stringify(value, null, 2);
  if (fitsUtf8(indented, limit)) return indented;
  const compact = JSON.stringify(value);
  return fitsUtf8(compact, limit) ? compact : null;
}
