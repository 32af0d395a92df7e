// The appearance switch: light, dark or the system's colour scheme, kept in local storage and
// applied to the root element as `data-desktop-theme` (the effective theme) and
// `data-desktop-theme-preference`. A disclosure control in the header; never printed.
import { outlineIcon } from "./icons.js";
import { followRootLanguage } from "./lang-watch.js";
import { t } from "./language.js";

export const THEME_STORAGE_KEY = "carbon-v2-professional-theme";
/** @typedef {"light" | "dark" | "system"} ThemePreference */
/** @type {readonly ThemePreference[]} */
export const THEME_PREFERENCES = Object.freeze(["light", "dark", "system"]);

/** @type {Record<ThemePreference, string[]>} */
const ICONS = {
  light: [
    "M8.5 12a3.5 3.5 0 1 0 7 0a3.5 3.5 0 1 0-7 0",
    "M12 2.5v2M12 19.5v2M2.5 12h2M19.5 12h2M5.3 5.3l1.4 1.4M17.3 17.3l1.4 1.4M5.3 18.7l1.4-1.4M17.3 6.7l1.4-1.4",
  ],
  dark: ["M20 14.5A8 8 0 0 1 9.5 4a8 8 0 1 0 10.5 10.5Z"],
  system: ["M3.5 5h17v11h-17z", "M9 20h6M12 16v4"],
};

/** @param {ThemePreference} preference */
const preferenceName = (preference) =>
  ({
    light: t("Light", "Φωτεινή"),
    dark: t("Dark", "Σκοτεινή"),
    system: t("System", "Συστήματος"),
  })[preference];

/** @param {unknown} value @returns {value is ThemePreference} */
const isPreference = (value) => THEME_PREFERENCES.includes(/** @type {any} */ (value));

/** @returns {ThemePreference} */
function storedPreference() {
  try {
    const value = globalThis.localStorage?.getItem(THEME_STORAGE_KEY);
    return isPreference(value) ? value : "system";
  } catch {
    return "system";
  }
}

/** @param {ThemePreference} preference */
function storePreference(preference) {
  try {
    globalThis.localStorage?.setItem(THEME_STORAGE_KEY, preference);
  } catch {
    // storage disabled or full: the choice lasts for this page only
  }
}

/** @param {ThemePreference} name */
function themeIcon(name) {
  return outlineIcon(ICONS[name], { size: 19, className: "theme-icon" });
}

/**
 * Builds the switch, applies the stored preference and returns the control for the header.
 * @returns {HTMLDetailsElement}
 */
export function installAppearanceSwitch() {
  const root = document.documentElement;
  const darkQuery = globalThis.matchMedia?.("(prefers-color-scheme: dark)");
  /** @type {ThemePreference} */
  let preference = storedPreference();

  const control = document.createElement("details");
  control.id = "desktopTheme";
  control.className = "desktop-theme no-print";
  const summary = document.createElement("summary");
  summary.className = "desktop-theme-summary";
  const menu = document.createElement("div");
  menu.className = "desktop-theme-menu";
  menu.setAttribute("role", "group");
  /** @type {Map<ThemePreference, { button: HTMLButtonElement, label: HTMLSpanElement }>} */
  const entries = new Map();
  for (const choice of THEME_PREFERENCES) {
    const button = document.createElement("button");
    button.type = "button";
    button.dataset.theme = choice;
    const label = document.createElement("span");
    label.className = "desktop-theme-name";
    button.append(themeIcon(choice), label);
    button.addEventListener("click", () => choose(choice));
    menu.append(button);
    entries.set(choice, { button, label });
  }
  control.append(summary, menu);

  function drawLabels() {
    const title = t("Appearance", "Εμφάνιση");
    const label = `${title}: ${preferenceName(preference)}`;
    summary.replaceChildren(themeIcon(preference));
    summary.setAttribute("aria-label", label);
    summary.title = label;
    menu.setAttribute("aria-label", title);
    for (const [choice, entry] of entries) {
      const current = choice === preference;
      entry.label.textContent = preferenceName(choice);
      entry.button.setAttribute("aria-pressed", String(current));
      entry.button.classList.toggle("current", current);
    }
  }

  function apply() {
    const dark = preference === "dark" || (preference === "system" && darkQuery?.matches === true);
    root.dataset.desktopTheme = dark ? "dark" : "light";
    root.dataset.desktopThemePreference = preference;
    drawLabels();
  }

  /** @param {unknown} value */
  function choose(value) {
    if (!isPreference(value)) return;
    preference = value;
    storePreference(value);
    apply();
    control.open = false;
    summary.focus();
  }

  control.addEventListener("keydown", (event) => {
    if (event.key !== "Escape" || !control.open) return;
    control.open = false;
    summary.focus();
    event.preventDefault();
    event.stopPropagation();
  });
  document.addEventListener("click", (event) => {
    if (control.open && !control.contains(/** @type {Node} */ (event.target))) control.open = false;
  });
  darkQuery?.addEventListener?.("change", () => {
    if (preference === "system") apply();
  });
  followRootLanguage(drawLabels);
  apply();
  return control;
}
