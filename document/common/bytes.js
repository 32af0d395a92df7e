// Byte arrays laid end to end: files and parts written in pieces.

/**
 * One array holding `pieces` one after the other.
 * @param {ReadonlyArray<Uint8Array>} pieces
 * @returns {Uint8Array<ArrayBuffer>}
 */
export function concatBytes(pieces) {
  const out = new Uint8Array(pieces.reduce((total, piece) => total + piece.length, 0));
  let at = 0;
  for (const piece of pieces) {
    out.set(piece, at);
    at += piece.length;
  }
  return out;
}
