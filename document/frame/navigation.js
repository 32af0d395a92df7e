// The side navigation: shows one working view at a time. It only installs itself when the page
// structure matches its view table exactly; otherwise the page stays one long scrolling page.
import { NEW_PROJECT } from "./events.js";
import { icon } from "./icons.js";
import { followRootLanguage } from "./lang-watch.js";
import { t } from "./language.js";
import { FIRST_VIEW, VIEWS } from "./views.js";

/**
 * @typedef {object} NavigationParts
 * @property {HTMLElement} workspace
 * @property {HTMLElement} main
 * @property {HTMLElement} sidebar
 * @property {HTMLElement} list
 * @property {HTMLButtonElement} toggle
 */

/** Windows this narrow leave the panels all their room: the menu shows its icons only until the
 * user expands it, and collapses again once a view is chosen. */
const NARROW_WINDOW = "(max-width: 1000px)";

const nav = {
  /** @type {string} */ active: FIRST_VIEW,
  /** the user's choice in a wide window */
  collapsed: false,
  /** whether the window is narrow, and the menu's state there */
  narrow: false,
  narrowCollapsed: true,
  /** @type {Map<string, HTMLButtonElement>} */ buttons: new Map(),
  /** @type {Map<string, HTMLElement[]>} */ sections: new Map(),
  /** @type {NavigationParts | null} */ parts: null,
};

/** @returns {NavigationParts | null} */
function findParts() {
  const workspace = document.querySelector(".carbon-workspace");
  const main = workspace?.querySelector(":scope > main");
  const sidebar = workspace?.querySelector(".carbon-sidebar");
  const list = sidebar?.querySelector(".carbon-nav-list");
  const toggle = sidebar?.querySelector(".carbon-nav-toggle");
  if (!workspace || !main || !sidebar || !list || !(toggle instanceof HTMLButtonElement)) {
    return null;
  }
  return {
    workspace: /** @type {HTMLElement} */ (workspace),
    main: /** @type {HTMLElement} */ (main),
    sidebar: /** @type {HTMLElement} */ (sidebar),
    list: /** @type {HTMLElement} */ (list),
    toggle,
  };
}

/**
 * The top-level section that holds an anchor: the anchor itself when it is a child of `main`,
 * else its nearest enclosing section.
 * @param {HTMLElement} main
 * @param {string} anchorId
 * @returns {HTMLElement | null} null when missing or not a direct child of `main`
 */
function sectionOf(main, anchorId) {
  const anchor = document.getElementById(anchorId);
  if (!anchor) return null;
  const section = anchor.parentElement === main ? anchor : anchor.closest("section");
  return section instanceof HTMLElement && section.parentElement === main ? section : null;
}

/**
 * Resolves every view's sections; null when any is missing, misplaced or shared by two views.
 * @param {HTMLElement} main
 * @returns {Map<string, HTMLElement[]> | null}
 */
function resolveSections(main) {
  /** @type {Map<string, HTMLElement[]>} */
  const byView = new Map();
  /** @type {Set<HTMLElement>} */
  const claimed = new Set();
  for (const view of VIEWS) {
    /** @type {HTMLElement[]} */
    const sections = [];
    for (const anchorId of view.anchors) {
      const section = sectionOf(main, anchorId);
      if (!section) return null;
      if (sections.includes(section)) continue;
      if (claimed.has(section)) return null;
      claimed.add(section);
      sections.push(section);
    }
    byView.set(view.id, sections);
  }
  return byView;
}

/**
 * Shows the sections of one view.
 * @param {string} viewId
 * @param {{ scroll?: boolean }} [options] scroll to the top (when the user chose the view)
 */
export function selectView(viewId, { scroll = false } = {}) {
  const parts = nav.parts;
  if (!parts || !nav.sections.has(viewId)) return;
  nav.active = viewId;
  parts.main.dataset.activeView = viewId;
  for (const [id, sections] of nav.sections) {
    for (const section of sections) section.toggleAttribute("data-carbon-active", id === viewId);
  }
  for (const [id, button] of nav.buttons) {
    button.setAttribute("aria-pressed", String(id === viewId));
  }
  if (scroll) window.scrollTo({ top: 0, left: 0, behavior: "auto" });
}

function isCollapsed() {
  return nav.narrow ? nav.narrowCollapsed : nav.collapsed;
}

function localise() {
  const parts = nav.parts;
  if (!parts) return;
  const sidebarNav = parts.sidebar.querySelector("nav") ?? parts.sidebar;
  sidebarNav.setAttribute("aria-label", t("Tool navigation", "Πλοήγηση εργαλείου"));
  const toggleLabel = isCollapsed()
    ? t("Expand menu", "Εμφάνιση μενού")
    : t("Collapse menu", "Σύμπτυξη μενού");
  parts.toggle.setAttribute("aria-label", toggleLabel);
  parts.toggle.title = toggleLabel;
  const caption = parts.toggle.querySelector(".carbon-nav-caption");
  if (caption) caption.textContent = t("Navigation", "Πλοήγηση");
  for (const view of VIEWS) {
    const button = nav.buttons.get(view.id);
    if (!button) continue;
    const label = t(view.en, view.el);
    button.setAttribute("aria-label", label);
    button.title = label;
    const text = button.querySelector(".carbon-nav-label");
    if (text) text.textContent = label;
  }
}

function showCollapsed() {
  const parts = nav.parts;
  if (!parts) return;
  const collapsed = isCollapsed();
  parts.workspace.classList.toggle("carbon-nav-collapsed", collapsed);
  parts.toggle.setAttribute("aria-expanded", String(!collapsed));
  localise();
}

function toggleCollapsed() {
  if (nav.narrow) nav.narrowCollapsed = !nav.narrowCollapsed;
  else nav.collapsed = !nav.collapsed;
  showCollapsed();
}

/** Entering a narrow window collapses the menu there; a wide window keeps the user's choice. */
function followWindowWidth() {
  const query = window.matchMedia(NARROW_WINDOW);
  nav.narrow = query.matches;
  query.addEventListener("change", () => {
    nav.narrow = query.matches;
    nav.narrowCollapsed = true;
    showCollapsed();
  });
}

/** @param {string} viewId */
function chooseView(viewId) {
  selectView(viewId, { scroll: true });
  if (nav.narrow && !nav.narrowCollapsed) {
    nav.narrowCollapsed = true;
    showCollapsed();
  }
}

/** @param {string} viewId */
function createButton(viewId) {
  const item = document.createElement("li");
  const button = document.createElement("button");
  button.type = "button";
  button.className = "carbon-nav-button";
  button.dataset.carbonNav = viewId;
  const label = document.createElement("span");
  label.className = "carbon-nav-label";
  button.append(icon(viewId), label);
  button.addEventListener("click", () => chooseView(viewId));
  item.append(button);
  return { item, button };
}

/**
 * Installs the navigation once. Returns false, leaving the page as one long page, when the
 * structure does not match the view table.
 * @returns {boolean}
 */
export function installNavigation() {
  document.addEventListener(NEW_PROJECT, () => {
    selectView(FIRST_VIEW);
    window.scrollTo({ top: 0, left: 0, behavior: "auto" });
  });
  const parts = findParts();
  if (!parts) return false;
  const sections = resolveSections(parts.main);
  if (!sections) return false;

  nav.parts = parts;
  nav.sections = sections;
  for (const [viewId, viewSections] of sections) {
    for (const section of viewSections) section.dataset.carbonView = viewId;
  }
  parts.list.replaceChildren();
  for (const view of VIEWS) {
    const { item, button } = createButton(view.id);
    nav.buttons.set(view.id, button);
    parts.list.append(item);
  }
  if (!parts.toggle.querySelector("svg")) parts.toggle.prepend(icon("toggle"));
  parts.toggle.addEventListener("click", toggleCollapsed);

  selectView(FIRST_VIEW);
  followWindowWidth();
  showCollapsed();
  parts.sidebar.hidden = false;
  parts.workspace.classList.add("carbon-nav-ready");
  followRootLanguage(localise);
  return true;
}
