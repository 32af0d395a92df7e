// The new-version notice of the desktop edition: placed directly after the version line, hidden
// until the release check names a newer version, and hidden for the page's life by "Later".
import { DISPLAY_VERSION } from "./display-version.js";
import { invokeHost } from "./host-bridge.js";
import { followRootLanguage } from "./lang-watch.js";
import { lang, t } from "./language.js";

/** @returns {{ show: (version: unknown) => void }} */
export function installReleaseNotice() {
  const notice = document.createElement("div");
  notice.id = "releaseNotice";
  notice.className = "notice release-notice no-print";
  notice.setAttribute("role", "status");
  notice.hidden = true;
  const message = document.createElement("p");
  message.id = "releaseNoticeMessage";
  const actions = document.createElement("div");
  actions.className = "release-notice-actions";
  /** @param {string} id */
  const button = (id) => {
    const made = document.createElement("button");
    made.type = "button";
    made.id = id;
    actions.append(made);
    return made;
  };
  const website = button("releaseNoticeWebsite");
  website.classList.add("primary");
  const notes = button("releaseNoticeNotes");
  const later = button("releaseNoticeLater");
  notice.append(message, actions);
  const version = document.getElementById("version");
  if (version) version.after(notice);
  else document.querySelector("main")?.prepend(notice);

  /** @type {string | null} */
  let newer = null;
  let dismissed = false;

  function draw() {
    notice.hidden = newer === null || dismissed;
    message.textContent = t(
      `New software version ${newer ?? ""} is available. Your version: ${DISPLAY_VERSION}.`,
      `Διαθέσιμη νέα έκδοση ${newer ?? ""}. Η έκδοσή σας: ${DISPLAY_VERSION}.`,
    );
    website.textContent = t("Go to website", "Μετάβαση στο site");
    notes.textContent = t("Release notes", "Ιστορικό εκδόσεων");
    later.textContent = t("Later", "Αργότερα");
  }

  website.addEventListener("click", () => {
    invokeHost("open_release_page").catch(() => {});
  });
  notes.addEventListener("click", () => {
    invokeHost("open_release_notes", { greek: lang === "el" }).catch(() => {});
  });
  later.addEventListener("click", () => {
    dismissed = true;
    draw();
  });
  followRootLanguage(draw);
  draw();

  return {
    show(version) {
      if (typeof version !== "string" || version === "") return;
      newer = version;
      draw();
    },
  };
}
