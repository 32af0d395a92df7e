// The ZIP checksum (reflected polynomial 0xEDB88320). Eight tables let the loop take eight
// bytes per step ("slicing by eight"): an export checksums some ten megabytes of sheets. The
// checksum of two texts joined follows from theirs (`crc32Combine`), so a rewritten sheet's
// unchanged stretches are read once for the old and the new checksum alike.

const TABLES = (() => {
  const tables = Array.from({ length: 8 }, () => new Uint32Array(256));
  for (let n = 0; n < 256; n++) {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    tables[0][n] = c >>> 0;
  }
  for (let n = 0; n < 256; n++) {
    for (let k = 1; k < 8; k++) {
      const previous = tables[k - 1][n];
      tables[k][n] = (tables[0][previous & 0xff] ^ (previous >>> 8)) >>> 0;
    }
  }
  return tables;
})();

/**
 * CRC-32 of `bytes` as an unsigned 32-bit number.
 * @param {Uint8Array} bytes
 * @returns {number}
 */
export function crc32(bytes) {
  const [t0, t1, t2, t3, t4, t5, t6, t7] = TABLES;
  let c = 0xffffffff;
  let i = 0;
  for (const end = bytes.length - 7; i < end; i += 8) {
    const low = c ^ (bytes[i] | (bytes[i + 1] << 8) | (bytes[i + 2] << 16) | (bytes[i + 3] << 24));
    c =
      t7[low & 0xff] ^
      t6[(low >>> 8) & 0xff] ^
      t5[(low >>> 16) & 0xff] ^
      t4[low >>> 24] ^
      t3[bytes[i + 4]] ^
      t2[bytes[i + 5]] ^
      t1[bytes[i + 6]] ^
      t0[bytes[i + 7]];
  }
  for (; i < bytes.length; i++) c = t0[(c ^ bytes[i]) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

const POLYNOMIAL = 0xedb88320;

/**
 * The product of two polynomials modulo the CRC polynomial, both in the reflected form.
 * @param {number} a
 * @param {number} b
 */
function multiplyModulo(a, b) {
  let product = 0;
  for (let bit = 0x80000000; bit !== 0; bit >>>= 1) {
    if (a & bit) product ^= b;
    b = b & 1 ? (b >>> 1) ^ POLYNOMIAL : b >>> 1;
  }
  return product >>> 0;
}

/** x^(2^k) modulo the polynomial, for k = 0 … 31. */
const SQUARES = (() => {
  const squares = new Uint32Array(32);
  squares[0] = 0x40000000;
  for (let k = 1; k < 32; k++) squares[k] = multiplyModulo(squares[k - 1], squares[k - 1]);
  return squares;
})();

/**
 * CRC-32 of A followed by B, from the CRC-32 of each and the length of B.
 * @param {number} crcA
 * @param {number} crcB
 * @param {number} lengthB bytes
 * @returns {number}
 */
export function crc32Combine(crcA, crcB, lengthB) {
  // x^(8 · lengthB), built from the squares of x along the bits of 8 · lengthB.
  let shift = 0x80000000;
  for (let k = 3, n = lengthB; n > 0; k++, n = Math.floor(n / 2)) {
    if (n % 2 === 1) shift = multiplyModulo(SQUARES[k & 31], shift);
  }
  return (multiplyModulo(shift, crcA) ^ crcB) >>> 0;
}
