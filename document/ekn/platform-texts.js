// Texts that name the operating system's save dialog. They name Windows exactly when the host
// says it runs there; the Linux host and a page without a host get the neutral wording.

/**
 * @param {any} [scope] the page's global object
 * @returns {boolean}
 */
export function onWindows(scope = globalThis) {
  return scope?.__TALLYFERN__?.platform === "windows";
}

/** @typedef {Readonly<{ en: string, el: string }>} Message */

/**
 * @param {string} en
 * @param {string} el
 * @returns {Message}
 */
const message = (en, el) => Object.freeze({ en, el });

const WINDOWS = Object.freeze({
  preparingSave: message("Preparing Windows Save As…", "Προετοιμασία αποθήκευσης στα Windows…"),
  saveOpened: message(
    "Windows Save As opened or requested. Choose the destination.",
    "Ζητήθηκε το παράθυρο Αποθήκευση ως των Windows. Επιλέξτε θέση αποθήκευσης.",
  ),
  saveStage: message("Windows save", "Αποθήκευση Windows"),
  formatRejected: message(
    "Windows rejected the export format. Use the application's export button and original file extension; retry.",
    "Τα Windows απέρριψαν τη μορφή εξαγωγής. Χρησιμοποιήστε το κουμπί εξαγωγής της εφαρμογής και την αρχική επέκταση αρχείου. Δοκιμάστε ξανά.",
  ),
});

const SYSTEM = Object.freeze({
  preparingSave: message("Preparing the system Save As…", "Προετοιμασία αποθήκευσης συστήματος…"),
  saveOpened: message(
    "System Save As opened or requested. Choose the destination.",
    "Ζητήθηκε το παράθυρο αποθήκευσης του συστήματος. Επιλέξτε θέση αποθήκευσης.",
  ),
  saveStage: message("System save", "Αποθήκευση συστήματος"),
  formatRejected: message(
    "The system rejected the export format. Use the application's export button and original file extension; retry.",
    "Το σύστημα απέρριψε τη μορφή εξαγωγής. Χρησιμοποιήστε το κουμπί εξαγωγής της εφαρμογής και την αρχική επέκταση αρχείου. Δοκιμάστε ξανά.",
  ),
});

/**
 * The texts for the platform the page runs on.
 * @param {any} [scope]
 */
export function platformTexts(scope = globalThis) {
  return onWindows(scope) ? WINDOWS : SYSTEM;
}

/**
 * The guidance of a climate-law code or failure, with the texts that name the save dialog's
 * system following the platform.
 * @param {unknown} codeOrFailure
 * @param {(en: string, el: string) => string} translate
 * @param {(code: unknown, translate: (en: string, el: string) => string) => string} guidance
 * @param {any} [scope]
 */
export function platformGuidance(codeOrFailure, translate, guidance, scope = globalThis) {
  const code =
    typeof codeOrFailure === "string"
      ? codeOrFailure
      : codeOrFailure instanceof Error
        ? codeOrFailure.message
        : "";
  if (code === "Invalid export format") {
    const text = platformTexts(scope).formatRejected;
    return translate(text.en, text.el);
  }
  return guidance(codeOrFailure, translate);
}
