// The drawing rules of the report PDF, laid out before anything is painted: one measuring
// context decides every position and page break, and each page keeps the list of what is drawn
// on it. A page is painted (footer included) only when the writer asks for it, so a long report
// keeps one page canvas alive at a time, with the same bytes as painting all pages first.

import { createPdfPage, recordReportText, reportFont } from "./pdf-page.js";
import { justifyLine, wrapText } from "./text-wrap.js";

/** @typedef {import("./pdf-page.js").DrawingContext} DrawingContext */
/** @typedef {import("./pdf-page.js").PageCanvas} PageCanvas */
/** @typedef {import("./pdf-page.js").PdfPage} PdfPage */

export const MARGIN = 39;
export const CONTENT_WIDTH = 517;
export const CONTENT_END = 785;
const RIGHT = MARGIN + CONTENT_WIDTH;

export const COLOURS = Object.freeze({
  ink: "#17243a",
  muted: "#52647a",
  blue: "#284e79",
  teal: "#388c88",
  gold: "#a87943",
  rule: "#dce4ee",
  band: "#16233b",
  product: "#d9c198",
  notice: "#795c2d",
  firstBox: "#eaf0f8",
  box: "#f4f6f9",
  track: "#eaf0f4",
  scope3: "#5279ae",
  tableHead: "#eaf0f8",
  zebra: "#f4f6f9",
  white: "#ffffff",
});

/**
 * What a page draws, in order.
 * @typedef {{kind: "rect", x: number, y: number, w: number, h: number, colour: string}
 *   | {kind: "text", text: string, x: number, y: number, size: number, bold: boolean,
 *      colour: string}
 *   | {kind: "arc", x: number, y: number, r: number, width: number, from: number, to: number,
 *      colour: string}} DrawOp
 */

/**
 * @typedef {object} ParagraphStyle
 * @property {number} [size]
 * @property {boolean} [bold]
 * @property {string} [colour]
 * @property {number} [gap]
 * @property {number} [x]
 * @property {number} [width]
 */

/** @typedef {{label: string, value: string, unit: string}} MetricBox */

/**
 * The header of a new page, drawn by the layout at each page start.
 * @typedef {(layout: ReportLayout, title: string) => void} PageHeader
 */

export class ReportLayout {
  /**
   * @param {DrawingContext} measuring a context used only for measuring text
   * @param {PageHeader} header draws a new page's header and sets y
   */
  constructor(measuring, header) {
    this.measuring = measuring;
    this.header = header;
    /** @type {DrawOp[][]} */
    this.pages = [];
    this.title = "";
    this.y = 0;
    /** @type {string} */
    this.font = "";
  }

  /** @returns {DrawOp[]} */
  get page() {
    return this.pages[this.pages.length - 1];
  }

  /**
   * @param {string} text
   * @param {number} size
   * @param {boolean} [bold]
   */
  measure(text, size, bold = false) {
    const font = reportFont(size, bold);
    if (this.font !== font) {
      this.measuring.font = font;
      this.font = font;
    }
    return this.measuring.measureText(text).width;
  }

  /**
   * @param {string} text
   * @param {number} width
   * @param {number} size
   * @param {boolean} [bold]
   */
  wrap(text, width, size, bold = false) {
    return wrapText(text, width, (part) => this.measure(part, size, bold));
  }

  /** @param {string} title the section title the page carries */
  newPage(title) {
    this.pages.push([]);
    this.title = title;
    this.header(this, title);
  }

  /**
   * Starts a new page with the same title when a block of this height no longer fits.
   * @param {number} height
   * @returns {boolean} whether a page was started
   */
  room(height) {
    if (this.y + height <= CONTENT_END) return false;
    this.newPage(this.title);
    return true;
  }

  /**
   * @param {number} x
   * @param {number} y
   * @param {number} w
   * @param {number} h
   * @param {string} colour
   */
  rect(x, y, w, h, colour) {
    this.page.push({ kind: "rect", x, y, w, h, colour });
  }

  /**
   * @param {string} text
   * @param {number} x
   * @param {number} y
   * @param {number} size
   * @param {boolean} bold
   * @param {string} colour
   */
  text(text, x, y, size, bold, colour) {
    if (text.trim() === "") return;
    this.page.push({ kind: "text", text, x, y, size, bold, colour });
  }

  /**
   * A text whose right edge is at x.
   * @param {string} text
   * @param {number} x
   * @param {number} y
   * @param {number} size
   * @param {boolean} bold
   * @param {string} colour
   */
  textRight(text, x, y, size, bold, colour) {
    this.text(text, x - this.measure(text, size, bold), y, size, bold, colour);
  }

  /** A rule across the content width at the current position. */
  rule(y = this.y) {
    this.rect(MARGIN, y, CONTENT_WIDTH, 0.7, COLOURS.rule);
  }

  /**
   * Wrapped, justified text; each line makes room for itself.
   * @param {string} text
   * @param {ParagraphStyle} [style]
   */
  paragraph(text, style = {}) {
    const size = style.size ?? 10;
    const bold = style.bold ?? false;
    const colour = style.colour ?? COLOURS.ink;
    const x = style.x ?? MARGIN;
    const width = style.width ?? CONTENT_WIDTH;
    const step = size * 1.45;
    const lines = this.wrap(text, width, size, bold);
    lines.forEach((line, i) => {
      this.room(step);
      const words = justifyLine(line, i === lines.length - 1, x, width, size, (part) =>
        this.measure(part, size, bold),
      );
      if (words) for (const word of words) this.text(word.text, word.x, this.y, size, bold, colour);
      else this.text(line, x, this.y, size, bold, colour);
      this.y += step;
    });
    this.y += style.gap ?? 7;
  }

  /** @param {string} text */
  heading(text) {
    this.room(43);
    this.y += 6;
    this.text(text, MARGIN, this.y, 13, true, COLOURS.blue);
    this.y += 20;
    this.rule();
    this.y += 9;
  }

  /** @param {MetricBox[]} boxes */
  metricRow(boxes) {
    const gap = 9;
    const width = (CONTENT_WIDTH - gap * (boxes.length - 1)) / boxes.length;
    const inner = width - 20;
    const laid = boxes.map((box) => {
      const labels = this.wrap(box.label, inner, 9, true);
      const wide = this.measure(box.value, 18, true) > inner;
      return { box, labels, height: 12 * labels.length + (wide ? 58 : 49) };
    });
    const height = Math.max(64, ...laid.map((entry) => entry.height));
    this.room(height + 9);
    laid.forEach(({ box, labels }, i) => {
      const x = MARGIN + i * (width + gap);
      this.rect(x, this.y, width, height, i === 0 ? COLOURS.firstBox : COLOURS.box);
      labels.forEach((line, k) =>
        this.text(line, x + 10, this.y + 9 + 12 * k, 9, true, COLOURS.muted),
      );
      const after = this.y + 9 + 12 * labels.length;
      let size = 18;
      while (this.measure(box.value, size, true) > inner && size > 8) size -= 1;
      this.text(box.value, x + 10, after + 3, size, true, COLOURS.ink);
      this.text(box.unit, x + 10, after + 26, 8, false, COLOURS.muted);
    });
    this.y += height + 9;
  }

  /**
   * A labelled bar of a value against a base.
   * @param {string} label
   * @param {string} valueText the formatted value with its unit and share
   * @param {number} percent
   * @param {string} colour
   */
  bar(label, valueText, percent, colour) {
    const valueWidth = this.measure(valueText, 9, true);
    const separate = valueWidth > 0.48 * CONTENT_WIDTH;
    const labels = this.wrap(
      label,
      separate ? CONTENT_WIDTH : CONTENT_WIDTH - valueWidth - 12,
      9,
      true,
    );
    this.room(12 * labels.length + 18 + (separate ? 12 : 0));
    labels.forEach((line, k) => this.text(line, MARGIN, this.y + 12 * k, 9, true, COLOURS.ink));
    const valueY = separate ? this.y + 12 * labels.length : this.y;
    this.textRight(valueText, RIGHT, valueY, 9, true, COLOURS.ink);
    const below = this.y + 12 * (labels.length + (separate ? 1 : 0));
    this.rect(MARGIN, below + 2, CONTENT_WIDTH, 7, COLOURS.track);
    const fill = (CONTENT_WIDTH * Math.min(100, Math.max(0, percent))) / 100;
    if (fill > 0) this.rect(MARGIN, below + 2, fill, 7, colour);
    this.y = below + 15;
  }

  /**
   * A ring segment, angles in fractions of the full turn from the top, clockwise.
   * @param {number} x centre
   * @param {number} y centre
   * @param {number} r radius
   * @param {number} width stroke
   * @param {number} from
   * @param {number} to
   * @param {string} colour
   */
  arc(x, y, r, width, from, to, colour) {
    this.page.push({ kind: "arc", x, y, r, width, from, to, colour });
  }

  /**
   * A table; rows that would pass the content end continue on a new page under a repeated
   * header.
   * @param {string[]} head
   * @param {number[]} fractions column widths as fractions of the content width
   * @param {string[][]} rows
   * @param {number} boldColumn the column drawn bold
   */
  table(head, fractions, rows, boldColumn) {
    const widths = fractions.map((f) => CONTENT_WIDTH * f);
    const starts = widths.map((_, i) => MARGIN + widths.slice(0, i).reduce((a, b) => a + b, 0));
    const drawHead = () => {
      this.rect(MARGIN, this.y, CONTENT_WIDTH, 24, COLOURS.tableHead);
      head.forEach((text, i) => this.text(text, starts[i] + 5, this.y + 7, 9, true, COLOURS.blue));
      this.y += 24;
    };
    this.room(34);
    drawHead();
    rows.forEach((row, index) => {
      const cells = row.map((text, i) => this.wrap(text, widths[i] - 10, 9, i === boldColumn));
      const height = 13 * Math.max(...cells.map((lines) => lines.length)) + 10;
      if (this.y + height > CONTENT_END) {
        this.newPage(this.title);
        drawHead();
      }
      if (index % 2 === 0) this.rect(MARGIN, this.y, CONTENT_WIDTH, height, COLOURS.zebra);
      cells.forEach((lines, i) =>
        lines.forEach((line, k) =>
          this.text(line, starts[i] + 5, this.y + 5 + 13 * k, 9, i === boldColumn, COLOURS.ink),
        ),
      );
      this.rule(this.y + height);
      this.y += height;
    });
  }

  /**
   * Adds the footer to every page once all pages exist.
   * @param {(page: number, pages: number) => {left: string, right: string}} texts
   */
  footers(texts) {
    const count = this.pages.length;
    this.pages.forEach((ops, i) => {
      const { left, right } = texts(i + 1, count);
      ops.push({ kind: "rect", x: MARGIN, y: 803, w: CONTENT_WIDTH, h: 0.7, colour: COLOURS.rule });
      ops.push({
        kind: "text",
        text: left,
        x: MARGIN,
        y: 812,
        size: 8,
        bold: false,
        colour: COLOURS.muted,
      });
      const width = this.measure(right, 8);
      ops.push({
        kind: "text",
        text: right,
        x: RIGHT - width,
        y: 812,
        size: 8,
        bold: false,
        colour: COLOURS.muted,
      });
    });
  }
}

/**
 * Paints one laid-out page on a context of a page from createPdfPage.
 * @param {DrawOp[]} ops
 * @param {DrawingContext} ctx
 */
export function paintPage(ops, ctx) {
  for (const op of ops) {
    if (op.kind === "rect") {
      ctx.fillStyle = op.colour;
      ctx.fillRect(op.x, op.y, op.w, op.h);
    } else if (op.kind === "text") {
      ctx.fillStyle = op.colour;
      ctx.font = reportFont(op.size, op.bold);
      recordReportText(ctx, op.text, op.x, op.y, op.size);
    } else {
      const top = -Math.PI / 2;
      ctx.strokeStyle = op.colour;
      ctx.lineWidth = op.width;
      ctx.beginPath();
      ctx.arc(op.x, op.y, op.r, top + 2 * Math.PI * op.from, top + 2 * Math.PI * op.to);
      ctx.stroke();
    }
  }
}

/**
 * The laid-out pages, each painted on a new canvas only when it is asked for.
 * @param {DrawOp[][]} pages
 * @param {() => PageCanvas} [newCanvas]
 * @returns {AsyncGenerator<PdfPage>}
 */
export async function* paintedPages(pages, newCanvas) {
  for (const ops of pages) {
    const page = createPdfPage(newCanvas);
    paintPage(ops, page.ctx);
    yield { canvas: page.canvas, lines: page.lines };
  }
}
