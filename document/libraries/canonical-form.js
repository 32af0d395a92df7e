// The canonical form of a JSON value: its JSON text with the keys of every object sorted in
// ascending code-unit order, recursively, arrays in their own order. Two libraries (or any two
// JSON values) are the same exactly when their canonical forms are equal, whatever order their
// keys were written in.

/** @typedef {import("./library-pack.js").LibraryPack} LibraryPack */

/**
 * Values frozen through and through by `freezeLibrary`, and the canonical texts computed for
 * them: such a value cannot change, so its text is computed once.
 */
const deeplyFrozen = new WeakSet();
/** @type {WeakMap<object, string>} */
const frozenTexts = new WeakMap();

/**
 * @param {unknown} value a JSON value
 * @returns {string}
 */
export function canonicalJson(value) {
  if (typeof value !== "object" || value === null) return JSON.stringify(value) ?? "null";
  const cached = frozenTexts.get(value);
  if (cached !== undefined) return cached;
  let text;
  if (Array.isArray(value)) {
    text = "[" + value.map((member) => canonicalMember(member) ?? "null").join(",") + "]";
  } else {
    // Object.keys lists integer-like keys first, so the order is imposed here, not by insertion.
    const record = /** @type {Record<string, unknown>} */ (value);
    const parts = [];
    for (const key of Object.keys(record).sort()) {
      const member = canonicalMember(record[key]);
      if (member !== undefined) parts.push(JSON.stringify(key) + ":" + member);
    }
    text = "{" + parts.join(",") + "}";
  }
  if (deeplyFrozen.has(value)) frozenTexts.set(value, text);
  return text;
}

/**
 * A member as JSON writes it; undefined where JSON leaves the member out.
 * @param {unknown} member
 * @returns {string | undefined}
 */
function canonicalMember(member) {
  if (member === undefined || typeof member === "function" || typeof member === "symbol") {
    return undefined;
  }
  return canonicalJson(member);
}

/**
 * @param {unknown} a
 * @param {unknown} b
 * @returns {boolean} whether the two values have the same canonical form
 */
export function sameLibrary(a, b) {
  return a === b || canonicalJson(a) === canonicalJson(b);
}

/**
 * A deep copy through a JSON round trip, so the copy shares nothing with the original.
 * @template T
 * @param {T} pack
 * @returns {T}
 */
export function cloneLibrary(pack) {
  return JSON.parse(JSON.stringify(pack));
}

/**
 * Freezes a value and everything inside it, so that its canonical text is computed only once.
 * @template T
 * @param {T} value
 * @returns {T}
 */
export function freezeLibrary(value) {
  if (typeof value === "object" && value !== null && !deeplyFrozen.has(value)) {
    for (const member of Object.values(value)) freezeLibrary(member);
    Object.freeze(value);
    deeplyFrozen.add(value);
  }
  return value;
}

/**
 * A deeply frozen copy of a library, or the library itself when it is one already.
 * @template T
 * @param {T} pack
 * @returns {T}
 */
export function frozenLibrary(pack) {
  if (typeof pack === "object" && pack !== null && deeplyFrozen.has(pack)) return pack;
  return freezeLibrary(cloneLibrary(pack));
}
