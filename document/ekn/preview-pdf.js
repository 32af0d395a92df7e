// The structured preview PDF of the climate-law draft report (also the financing summary's):
// a header band with the title, the subtitle, titled sections of text lines, and a footer that
// counts all pages. Every page is laid out first with one measuring context, since the footers
// need the page count; the pages are then painted one at a time as the writer asks for them, so
// at most the page being encoded and the one being painted hold a canvas.

import {
  CANVAS_UNAVAILABLE,
  PAGE_HEIGHT,
  PAGE_WIDTH,
  createPdfPage,
  recordReportText,
  reportFont,
} from "../reports/pdf-page.js";
import { makeImagePdf } from "../reports/image-pdf.js";
import { wrapText } from "../reports/text-wrap.js";

/**
 * @typedef {{ title: string, lines: string[] }} PreviewSection
 * @typedef {{ text: string, x: number, y: number, size: number, bold: boolean, colour: string, align?: "right" }} LaidText
 * @typedef {{ x: number, y: number, w: number, h: number, colour: string }} LaidRect
 * @typedef {{ texts: LaidText[], rects: LaidRect[] }} LaidPage
 * @typedef {{ font: string, measureText: (text: string) => { width: number } }} Measurer
 */

const MARGIN = 39;
const CONTENT = 517;
const BOTTOM = 786;
const INK = "#17243a";
const MUTED = "#52647a";
const RULE = "#dce4ee";

export const TITLE_TOO_LONG = "Report title too long";

/**
 * Lays out the document: every text and rectangle of every page, in points.
 * @param {string} title
 * @param {string} subtitle
 * @param {PreviewSection[]} sections
 * @param {string} version
 * @param {Measurer} measurer
 * @returns {LaidPage[]}
 */
export function layoutPreview(title, subtitle, sections, version, measurer) {
  /** @param {number} size @param {boolean} bold */
  const measureWith = (size, bold) => {
    measurer.font = reportFont(size, bold);
    return (/** @type {string} */ text) => measurer.measureText(text).width;
  };
  const titleLines = wrapText(title, CONTENT, measureWith(16, true));
  if (titleLines.length > 2) throw new Error(TITLE_TOO_LONG);
  /** @type {LaidPage[]} */
  const pages = [];
  /** @type {LaidPage} */
  let page = { texts: [], rects: [] };
  let y = 0;
  const newPage = () => {
    page = { texts: [], rects: [] };
    pages.push(page);
    page.rects.push({ x: 0, y: 0, w: PAGE_WIDTH, h: 90, colour: "#16233b" });
    page.texts.push({
      text: "Tallyfern Professional",
      x: MARGIN,
      y: 15,
      size: 10,
      bold: true,
      colour: "#d9c198",
    });
    titleLines.forEach((text, at) =>
      page.texts.push({
        text,
        x: MARGIN,
        y: 34 + 20 * at,
        size: 16,
        bold: true,
        colour: "#ffffff",
      }),
    );
    y = 101;
  };
  /** @param {string} text @param {number} size @param {boolean} bold @param {string} colour @param {number} gap */
  const paragraph = (text, size, bold, colour, gap) => {
    for (const lineText of wrapText(text, CONTENT, measureWith(size, bold))) {
      if (y + 1.45 * size > BOTTOM) newPage();
      page.texts.push({ text: lineText, x: MARGIN, y, size, bold, colour });
      y += 1.45 * size;
    }
    y += gap;
  };
  newPage();
  paragraph(subtitle, 9, true, MUTED, 9);
  for (const section of sections) {
    if (section.lines.length === 0) continue;
    if (BOTTOM - y < 46) newPage();
    paragraph(section.title, 12, true, "#284e79", 3);
    page.rects.push({ x: MARGIN, y, w: CONTENT, h: 0.7, colour: RULE });
    y += 6;
    for (const text of section.lines) paragraph(text, 10, false, INK, 5);
    y += 4;
  }
  pages.forEach((laid, at) => {
    laid.rects.push({ x: MARGIN, y: 803, w: CONTENT, h: 0.7, colour: RULE });
    laid.texts.push({ text: version, x: MARGIN, y: 811, size: 8, bold: false, colour: MUTED });
    laid.texts.push({
      text: `${at + 1} / ${pages.length}`,
      x: MARGIN + CONTENT,
      y: 811,
      size: 8,
      bold: false,
      colour: MUTED,
      align: "right",
    });
  });
  return pages;
}

/**
 * Paints one laid-out page on a new page canvas.
 * @param {LaidPage} laid
 * @param {() => import("../reports/pdf-page.js").PageCanvas} [newCanvas]
 */
export function paintPreviewPage(laid, newCanvas) {
  const page = createPdfPage(newCanvas);
  const { ctx } = page;
  for (const rect of laid.rects) {
    ctx.fillStyle = rect.colour;
    ctx.fillRect(rect.x, rect.y, rect.w, rect.h);
  }
  for (const text of laid.texts) {
    ctx.font = reportFont(text.size, text.bold);
    ctx.fillStyle = text.colour;
    const x = text.align === "right" ? text.x - ctx.measureText(text.text).width : text.x;
    recordReportText(ctx, text.text, x, text.y, text.size);
  }
  return page;
}

/**
 * The structured preview PDF.
 * @param {string} title
 * @param {string} subtitle
 * @param {PreviewSection[]} sections
 * @param {string} version the application's display version
 * @returns {Promise<Blob>}
 */
export async function makePreviewPdf(title, subtitle, sections, version) {
  if (typeof document === "undefined") throw new Error(CANVAS_UNAVAILABLE);
  const measuring = document.createElement("canvas").getContext("2d");
  if (!measuring) throw new Error(CANVAS_UNAVAILABLE);
  const laid = layoutPreview(title, subtitle, sections, version, measuring);
  function* pages() {
    for (const page of laid) yield paintPreviewPage(page);
  }
  return makeImagePdf(pages(), PAGE_WIDTH, PAGE_HEIGHT);
}
