// IDs of workspace objects: a prefix, the time in milliseconds and a running number, so two
// objects made within one millisecond still differ. The clock is passed in.

/**
 * @param {() => number} now milliseconds
 * @returns {(prefix: "source" | "allocation" | "adjustment" | "site") => string}
 */
export function idMaker(now) {
  let sequence = 0;
  return (prefix) => {
    sequence += 1;
    return `${prefix}-${Math.trunc(now())}-${sequence}`;
  };
}
