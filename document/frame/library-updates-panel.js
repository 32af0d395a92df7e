// The library-updates panel of the desktop edition: a notice section in the library panel's
// slot after the library summary, with the check button, the last-check line and a live status
// line. It draws the library check's state and follows the interface language.
import { followRootLanguage } from "./lang-watch.js";
import { t } from "./language.js";
import { checkStatusText, lastCheckText } from "./library-check.js";

/** @typedef {import("./library-check.js").LibraryCheck} LibraryCheck */

/**
 * Where the panel goes: the library panel's slot; without one, directly after the library
 * summary, or at the end of the library section.
 * @returns {HTMLElement | null}
 */
function slot() {
  const own = document.getElementById("libraryUpdates");
  if (own) return own;
  const made = document.createElement("div");
  made.id = "libraryUpdates";
  const summary = document.getElementById("librarySummary");
  const section = document.getElementById("libraryTitle")?.parentElement;
  if (summary) summary.after(made);
  else if (section) section.append(made);
  else return null;
  return made;
}

/**
 * Builds the panel and wires its button to the check.
 * @param {LibraryCheck} check
 * @returns {{ draw: () => void }}
 */
export function installLibraryUpdatesPanel(check) {
  const host = slot();
  const section = document.createElement("section");
  section.className = "library-updates notice";
  section.setAttribute("aria-labelledby", "libraryUpdatesTitle");
  const heading = document.createElement("h3");
  heading.id = "libraryUpdatesTitle";
  const button = document.createElement("button");
  button.type = "button";
  button.id = "libraryUpdatesCheck";
  const last = document.createElement("p");
  last.id = "libraryUpdatesLast";
  last.className = "library-updates-last";
  const status = document.createElement("p");
  status.id = "libraryUpdatesStatus";
  status.className = "library-updates-status";
  status.setAttribute("role", "status");
  status.setAttribute("aria-live", "polite");
  section.append(heading, button, last, status);
  host?.replaceChildren(section);

  function draw() {
    const state = check.state();
    heading.textContent = t("Library updates", "Ενημερώσεις βιβλιοθηκών");
    button.textContent = t(
      "Check and download available libraries",
      "Έλεγχος και λήψη διαθέσιμων βιβλιοθηκών",
    );
    button.disabled = state.status === "running";
    last.textContent = lastCheckText(state, t);
    status.textContent = checkStatusText(state, t);
    status.dataset.status = state.status;
  }

  button.addEventListener("click", () => void check.run());
  followRootLanguage(draw);
  draw();
  return { draw };
}
