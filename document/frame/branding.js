// The desktop edition's branding: the header's brand and the page title, the footer hidden, a
// header control group holding the About button, the language button and (added by the
// appearance step) the appearance switch, and the About dialog.
import { DISPLAY_VERSION } from "./display-version.js";
import { hostPresent, invokeHost } from "./host-bridge.js";
import { followRootLanguage } from "./lang-watch.js";
import { lang, t } from "./language.js";
import {
  AUTHOR_SITE_LABEL,
  AUTHOR_SITE_URL,
  METHOD_DOI,
  releaseNotesUrl,
} from "./site-addresses.js";

export const BRAND = "Tallyfern";
export const PAGE_TITLE = "Tallyfern Professional";

/**
 * @param {string} tag
 * @param {Record<string, string>} [attributes]
 */
function make(tag, attributes = {}) {
  const element = document.createElement(tag);
  for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, value);
  return element;
}

/**
 * A link that opens in a new browsing context, or, with the host present, sends `command`.
 * @param {string} id
 * @param {() => [string, Record<string, unknown>?]} command
 */
function externalLink(id, command) {
  const link = /** @type {HTMLAnchorElement} */ (
    make("a", { id, target: "_blank", rel: "noopener noreferrer" })
  );
  link.addEventListener("click", (event) => {
    if (!hostPresent()) return;
    event.preventDefault();
    const [name, args] = command();
    invokeHost(name, args).catch(() => {});
  });
  return link;
}

function buildAboutDialog() {
  const dialog = /** @type {HTMLDialogElement} */ (
    make("dialog", {
      id: "desktopAboutDialog",
      class: "about-dialog no-print",
      "aria-labelledby": "desktopAboutTitle",
    })
  );
  const title = make("h2", { id: "desktopAboutTitle" });
  title.textContent = BRAND;
  const edition = make("p", { id: "desktopAboutEdition", class: "about-edition" });
  const maker = make("p", { id: "desktopAboutMaker" });
  const licence = make("p", { id: "desktopAboutLicence" });
  const doi = make("p", { id: "desktopAboutDoi" });
  const site = externalLink("desktopAboutSite", () => ["open_author_site"]);
  site.href = AUTHOR_SITE_URL;
  site.textContent = AUTHOR_SITE_LABEL;
  const notes = externalLink("desktopAboutNotes", () => [
    "open_release_notes",
    { greek: lang === "el" },
  ]);
  const links = make("p", { class: "about-links" });
  links.append(site, notes);
  const close = /** @type {HTMLButtonElement} */ (
    make("button", { type: "button", id: "desktopAboutClose" })
  );
  close.addEventListener("click", () => dialog.close());
  const actions = make("div", { class: "dialog-actions" });
  actions.append(close);
  dialog.append(title, edition, maker, licence, doi, links, actions);

  function localise() {
    edition.textContent = `${t("Professional edition", "Επαγγελματική έκδοση")} · ${DISPLAY_VERSION}`;
    maker.textContent = t(
      "Developed and maintained by the Tallyfern team, Athens.",
      "Ανάπτυξη και συντήρηση: ομάδα Tallyfern, Αθήνα.",
    );
    licence.textContent = t(
      "See software licence and data rights.",
      "Βλ. άδεια λογισμικού και δικαιώματα δεδομένων.",
    );
    doi.textContent = t("Reference edition DOI: ", "DOI έκδοσης αναφοράς: ") + METHOD_DOI;
    notes.textContent = t("Release notes", "Ιστορικό εκδόσεων");
    notes.href = releaseNotesUrl(lang === "el");
    close.textContent = t("Close", "Κλείσιμο");
  }
  followRootLanguage(localise);
  localise();
  return { dialog, localise };
}

/**
 * Applies the branding and returns the header control group, where the appearance switch goes.
 * @returns {HTMLElement}
 */
export function installBranding() {
  const brand = document.getElementById("brand");
  if (brand) brand.textContent = BRAND;
  document.title = PAGE_TITLE;
  const footer = document.getElementById("footer");
  if (footer) footer.hidden = true;

  const controls = make("div", {
    id: "desktopHeaderControls",
    class: "desktop-header-controls no-print",
  });
  const about = /** @type {HTMLButtonElement} */ (
    make("button", { type: "button", id: "desktopAbout" })
  );
  const { dialog, localise } = buildAboutDialog();
  document.body.append(dialog);
  about.addEventListener("click", () => {
    localise();
    if (!dialog.open) dialog.showModal();
  });
  const drawAbout = () => {
    about.textContent = t("About", "Σχετικά");
  };
  followRootLanguage(drawAbout);
  drawAbout();
  controls.append(about);
  const language = document.getElementById("lang");
  if (language) controls.append(language);
  document.querySelector("header")?.append(controls);
  return controls;
}
