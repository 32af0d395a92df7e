// Outline icons of the page: 24-unit view box, stroke 1.7, round caps and joins.

const SVG_NS = "http://www.w3.org/2000/svg";

/** Path data per icon name. @type {Record<string, string[]>} */
const ICON_PATHS = {
  // building with windows
  organisation: [
    "M4 21V5l8-2v18",
    "M12 8h8v13",
    "M3 21h18",
    "M7 8h2M7 12h2M7 16h2M15 12h2M15 16h2",
  ],
  // flame
  activity: [
    "M12 3c1 3.5 5 5.5 5 10a5 5 0 0 1-10 0c0-2.5 1.5-4 2.5-5 .3 1.8 1.2 2.8 2.5 3 0-3-.5-5.5 0-8Z",
  ],
  // linked nodes of a value chain
  scope3: [
    "M3.5 7.5a2.5 2.5 0 1 0 5 0a2.5 2.5 0 1 0-5 0",
    "M15.5 7.5a2.5 2.5 0 1 0 5 0a2.5 2.5 0 1 0-5 0",
    "M9.5 17.5a2.5 2.5 0 1 0 5 0a2.5 2.5 0 1 0-5 0",
    "M8.5 7.5h7M7.3 9.6l3.4 5.6M16.7 9.6l-3.4 5.6",
  ],
  // stacked books
  library: ["M5 4h4v16H5z", "M9 4h4v16H9z", "M14 5.2l3.8-1 3.3 14.9-3.8 1z"],
  // clipboard with a tick
  assessment: ["M9 4h6v3H9z", "M9 5.5H6v15h12v-15h-3", "M9 13.5l2 2 4-4.5"],
  // document with a bar chart
  vs: ["M6 3h9l3 3v15H6z", "M15 3v3h3", "M9 17v-3M12 17v-6M15 17v-4"],
  // scales of justice
  ekn: ["M12 4v16M7 20h10", "M5 7h14", "M5 7l-3 6a3 3 0 0 0 6 0Z", "M19 7l-3 6a3 3 0 0 0 6 0Z"],
  // dashboard gauge bars
  dashboard: ["M4 20h16", "M6 20V11h3v9M10.5 20V5h3v15M15 20v-6h3v6"],
  // open book
  method: ["M3 5.5c3-1 6-1 9 1v13c-3-2-6-2-9-1z", "M21 5.5c-3-1-6-1-9 1v13c3-2 6-2 9-1z"],
  // sidebar toggle: panel with a column
  toggle: ["M4 5h16v14H4z", "M9 5v14", "M14.5 10l-2 2 2 2"],
};

/**
 * Builds one icon as an inline SVG element (no markup parsing, nothing loaded).
 * @param {string} name
 * @returns {SVGSVGElement}
 */
export function icon(name) {
  const paths = ICON_PATHS[name];
  if (!paths) throw new Error(`Unknown icon: ${name}`);
  return outlineIcon(paths, { size: 20 });
}

/**
 * An outline icon of the page's one drawing style from its path data.
 * @param {readonly string[]} paths
 * @param {{ size: number, className?: string }} options
 * @returns {SVGSVGElement}
 */
export function outlineIcon(paths, { size, className }) {
  const svg = document.createElementNS(SVG_NS, "svg");
  for (const [key, value] of Object.entries({
    viewBox: "0 0 24 24",
    width: String(size),
    height: String(size),
    fill: "none",
    stroke: "currentColor",
    "stroke-width": "1.7",
    "stroke-linecap": "round",
    "stroke-linejoin": "round",
    "aria-hidden": "true",
    focusable: "false",
  })) {
    svg.setAttribute(key, value);
  }
  if (className) svg.setAttribute("class", className);
  for (const d of paths) {
    const path = document.createElementNS(SVG_NS, "path");
    path.setAttribute("d", d);
    svg.append(path);
  }
  return /** @type {SVGSVGElement} */ (svg);
}
