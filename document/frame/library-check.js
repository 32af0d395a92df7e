// The library check of the desktop edition: one run of sync_libraries handed to the catalogue
// intake, the busy flag that keeps a second run from starting, the status it leaves and the time
// of the last successful check kept in local storage. Free of the page so it runs in Node; the
// panel draws what it holds.

export const LAST_CHECK_KEY = "carbon-v2-desktop-last-library-check";

/** @typedef {"idle" | "running" | "done" | "error"} CheckStatus */

/**
 * @typedef {object} CheckState
 * @property {CheckStatus} status
 * @property {number} added how many libraries the last successful run added
 * @property {Date | null} lastCheck the last successful check, when known
 */

/**
 * @typedef {object} LibraryCheckEnv
 * @property {(name: string) => Promise<unknown>} invoke the host command call
 * @property {(packs: unknown) => number} intake the catalogue intake: how many packs were new
 * @property {() => Date} [now]
 * @property {Pick<Storage, "getItem" | "setItem"> | null} [storage] the page's local storage
 * @property {(state: Readonly<CheckState>) => void} [changed] called after every change
 */

/**
 * The stored time, kept only when it parses as a date; storage that throws is no time.
 * @param {Pick<Storage, "getItem"> | null | undefined} storage
 * @returns {Date | null}
 */
export function readLastCheck(storage) {
  let text;
  try {
    text = storage?.getItem(LAST_CHECK_KEY);
  } catch {
    return null;
  }
  if (typeof text !== "string" || text === "") return null;
  const time = new Date(text);
  return Number.isNaN(time.getTime()) ? null : time;
}

/** @param {number} n */
const two = (n) => String(n).padStart(2, "0");

/**
 * Day/month/year hour:minute, two-digit fields, 24-hour clock, in the local time zone; the same
 * in both languages.
 * @param {Date} time
 */
export function formatCheckTime(time) {
  return `${two(time.getDate())}/${two(time.getMonth() + 1)}/${time.getFullYear()} ${two(time.getHours())}:${two(time.getMinutes())}`;
}

/**
 * The status line's text.
 * @param {Readonly<CheckState>} state
 * @param {<T>(en: T, el: T) => T} t
 */
export function checkStatusText(state, t) {
  switch (state.status) {
    case "running":
      return t("Checking for libraries…", "Έλεγχος βιβλιοθηκών…");
    case "done":
      return state.added === 0
        ? t(
            "Libraries are up to date. Your current project is unchanged.",
            "Οι βιβλιοθήκες είναι ενημερωμένες. Η τρέχουσα απογραφή παραμένει αμετάβλητη.",
          )
        : `${state.added}${t(
            " new libraries added. Select a library to use it. Your current project is unchanged.",
            " νέες βιβλιοθήκες προστέθηκαν. Επιλέξτε βιβλιοθήκη για χρήση. Η τρέχουσα απογραφή παραμένει αμετάβλητη.",
          )}`;
    case "error":
      return t(
        "Updates are unavailable. Existing libraries remain usable.",
        "Οι ενημερώσεις δεν είναι διαθέσιμες. Οι υπάρχουσες βιβλιοθήκες παραμένουν διαθέσιμες.",
      );
    default:
      return t(
        "Downloaded libraries remain available offline. Your current inventory is never changed automatically.",
        "Οι βιβλιοθήκες που λαμβάνετε παραμένουν διαθέσιμες χωρίς Internet. Η ενεργή απογραφή δεν αλλάζει αυτόματα.",
      );
  }
}

/**
 * The last-check line's text.
 * @param {Readonly<CheckState>} state
 * @param {<T>(en: T, el: T) => T} t
 */
export function lastCheckText(state, t) {
  return (
    t("Last successful check: ", "Τελευταίος επιτυχής έλεγχος: ") +
    (state.lastCheck
      ? formatCheckTime(state.lastCheck)
      : t("Not yet checked", "Δεν έχει γίνει έλεγχος"))
  );
}

/**
 * @param {LibraryCheckEnv} env
 */
export function createLibraryCheck(env) {
  const now = env.now ?? (() => new Date());
  /** @type {CheckState} */
  let state = { status: "idle", added: 0, lastCheck: readLastCheck(env.storage) };

  /** @param {Partial<CheckState>} next */
  function update(next) {
    state = { ...state, ...next };
    env.changed?.(state);
  }

  /**
   * Downloads the catalogue and hands it to the intake; ignored while a run is under way.
   * @returns {Promise<void>}
   */
  async function run() {
    if (state.status === "running") return;
    update({ status: "running" });
    try {
      const packs = await env.invoke("sync_libraries");
      const added = env.intake(packs);
      const time = now();
      try {
        env.storage?.setItem(LAST_CHECK_KEY, time.toISOString());
      } catch {
        // storage disabled or full: the time lasts for this page only
      }
      update({ status: "done", added, lastCheck: time });
    } catch {
      update({ status: "error" });
    }
  }

  return {
    run,
    /** @returns {Readonly<CheckState>} */
    state: () => state,
    busy: () => state.status === "running",
  };
}

/** @typedef {ReturnType<typeof createLibraryCheck>} LibraryCheck */
