// The terms-of-use dialog: modal until the user accepts, never dismissed with Escape, and bound
// to one storage key so that a new version of the terms asks again.
import { switchLanguage } from "./language-switch.js";
import { followRootLanguage } from "./lang-watch.js";
import { lang, t } from "./language.js";

export const TERMS_STORAGE_KEY = "esg-carbon-v2-professional-terms-2026-12-11";
const ACCEPTED = "accepted";

/** Storage may be disabled or full; the dialog then simply asks at every start. */
const storage = {
  accepted() {
    try {
      return globalThis.localStorage?.getItem(TERMS_STORAGE_KEY) === ACCEPTED;
    } catch {
      return false;
    }
  },
  /** @param {boolean} accepted */
  record(accepted) {
    try {
      if (accepted) globalThis.localStorage?.setItem(TERMS_STORAGE_KEY, ACCEPTED);
      else globalThis.localStorage?.removeItem(TERMS_STORAGE_KEY);
    } catch {
      // ignored: acceptance then only lasts for this page
    }
  },
};

const terms = {
  declined: false,
  /** set from the accept button until the dialog's close event, the only close let through */
  accepting: false,
  /** @type {Array<() => void>} */ waiting: [],
};

/** @param {string} id */
function part(id) {
  const element = document.getElementById(id);
  if (!element) throw new Error(`Terms dialog element missing: ${id}`);
  return element;
}

function elements() {
  return {
    dialog: /** @type {HTMLDialogElement} */ (part("termsDialog")),
    check: /** @type {HTMLInputElement} */ (part("termsCheck")),
    accept: /** @type {HTMLButtonElement} */ (part("termsAccept")),
    decline: /** @type {HTMLButtonElement} */ (part("termsDecline")),
    language: /** @type {HTMLButtonElement} */ (part("termsLanguage")),
  };
}

function untick() {
  const { check, accept } = elements();
  check.checked = false;
  accept.disabled = true;
}

function localise() {
  const { accept, decline, language } = elements();
  part("termsTitle").textContent = t("Software terms of use", "Όροι χρήσης λογισμικού");
  part("termsSummary").textContent = t(
    "Tallyfern Professional produces preliminary, unverified estimates from the data you enter. Please read the terms below; the software can be used once you accept them.",
    "Το Tallyfern Professional παράγει προκαταρκτικές, μη επαληθευμένες εκτιμήσεις από τα δεδομένα που καταχωρίζετε. Διαβάστε τους παρακάτω όρους· το λογισμικό χρησιμοποιείται μετά την αποδοχή τους.",
  );
  const source = part(lang === "el" ? "termsEL" : "termsEN");
  part("termsText").replaceChildren(...[...source.childNodes].map((node) => node.cloneNode(true)));
  part("termsCheckLabel").textContent = t(
    "I have read and accept the terms of use.",
    "Έχω διαβάσει και αποδέχομαι τους όρους χρήσης.",
  );
  accept.textContent = t("Accept & continue", "Αποδοχή και συνέχεια");
  decline.textContent = t("Decline", "Απόρριψη");
  language.textContent = t("Ελληνικά", "English");
  language.lang = lang === "el" ? "en" : "el";
  const message = part("termsDeclined");
  message.hidden = !terms.declined;
  message.textContent = terms.declined
    ? t(
        "The terms were declined. Close this tab to exit, or read the terms and accept to continue.",
        "Οι όροι απορρίφθηκαν. Κλείστε την καρτέλα για έξοδο ή διαβάστε και αποδεχθείτε τους όρους για να συνεχίσετε.",
      )
    : "";
}

function release() {
  for (const resolve of terms.waiting.splice(0)) resolve();
}

/** Opens the dialog with the box unticked (at start, and from "Review terms of use"). */
export function openTerms() {
  const { dialog } = elements();
  terms.declined = false;
  untick();
  localise();
  if (!dialog.open) dialog.showModal();
}

/**
 * Resolves once the dialog is closed by acceptance, at once when it is not open.
 * @returns {Promise<void>}
 */
export function whenTermsClosed() {
  const { dialog } = elements();
  if (!dialog.open) return Promise.resolve();
  return new Promise((resolve) => terms.waiting.push(resolve));
}

/** Wires the dialog and opens it unless the terms were accepted before. */
export function initTerms() {
  const { dialog, check, accept, decline, language } = elements();

  check.addEventListener("change", () => {
    accept.disabled = !check.checked;
  });
  accept.addEventListener("click", () => {
    if (!check.checked) return;
    storage.record(true);
    terms.declined = false;
    terms.accepting = true;
    dialog.close();
  });
  decline.addEventListener("click", () => {
    storage.record(false);
    terms.declined = true;
    untick();
    localise();
  });
  language.addEventListener("click", () => {
    switchLanguage();
    untick();
  });

  // Escape must not dismiss the dialog: refuse the cancel request, and should the browser close
  // it anyway (repeated close requests without user activation), open it again at once.
  dialog.addEventListener("cancel", (event) => event.preventDefault());
  dialog.addEventListener("keydown", (event) => {
    if (event.key === "Escape") event.preventDefault();
  });
  dialog.addEventListener("close", () => {
    if (terms.accepting) {
      terms.accepting = false;
      release();
    } else if (dialog.isConnected) {
      dialog.showModal();
    }
  });

  document.getElementById("reviewTerms")?.addEventListener("click", openTerms);
  followRootLanguage(() => {
    if (dialog.open) localise();
  });

  localise();
  if (!storage.accepted()) openTerms();
}
