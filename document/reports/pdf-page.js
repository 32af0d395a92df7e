// One page of a drawn PDF: an A4 canvas at 2.5 pixels per point, painted opaque white first
// (a transparent pixel turns black in JPEG), on which every painted text is also recorded for
// the searchable text layer. Layout, headers and footers belong to the callers.

/** Page size in PDF points (A4 portrait). */
export const PAGE_WIDTH = 595;
export const PAGE_HEIGHT = 842;
/** Canvas pixels per point. */
export const CANVAS_SCALE = 2.5;
export const REPORT_FONT_FAMILY = "Arial, sans-serif";

/**
 * A text as painted: its top-left position and size in points and the width the canvas
 * measured for it.
 * @typedef {{text: string, x: number, y: number, size: number, width: number}} RecordedLine
 */

/**
 * The part of a 2D context the drawings use; a browser canvas context is one.
 * @typedef {object} DrawingContext
 * @property {string | CanvasGradient | CanvasPattern} fillStyle
 * @property {string | CanvasGradient | CanvasPattern} strokeStyle
 * @property {number} lineWidth
 * @property {string} font
 * @property {CanvasTextBaseline} textBaseline
 * @property {(x: number, y: number, w: number, h: number) => void} fillRect
 * @property {(text: string, x: number, y: number) => void} fillText
 * @property {(text: string) => {width: number}} measureText
 * @property {(a: number, b: number, c: number, d: number, e: number, f: number) => void} setTransform
 * @property {() => void} beginPath
 * @property {(x: number, y: number, r: number, start: number, end: number) => void} arc
 * @property {() => void} stroke
 */

/**
 * A canvas as the writer sees it: its size, its context, and one of the two encoders of the
 * page (HTMLCanvasElement.toBlob, OffscreenCanvas.convertToBlob).
 * @typedef {object} PageCanvas
 * @property {number} width
 * @property {number} height
 * @property {(kind: "2d") => DrawingContext | null} getContext
 * @property {(done: (blob: Blob | null) => void, type: string, quality: number) => void} [toBlob]
 * @property {(options: {type: string, quality: number}) => Promise<Blob>} [convertToBlob]
 */

/** @typedef {{canvas: PageCanvas, lines: RecordedLine[]}} PdfPage */
/** @typedef {PdfPage & {ctx: DrawingContext}} DrawnPage */

export const CANVAS_UNAVAILABLE = "PDF canvas unavailable";

/** @type {WeakMap<object, RecordedLine[]>} */
const recordings = new WeakMap();

/** @type {boolean | undefined} */
let offscreenWorks;

/** Whether off-screen canvases draw and encode here (their encoder leaves the page's thread). */
function offscreenAvailable() {
  if (offscreenWorks === undefined) {
    try {
      const probe = new OffscreenCanvas(1, 1);
      offscreenWorks = probe.getContext("2d") !== null && typeof probe.convertToBlob === "function";
    } catch {
      offscreenWorks = false;
    }
  }
  return offscreenWorks;
}

/**
 * A new canvas of the page: an off-screen one where it works, else a canvas element.
 * @returns {PageCanvas}
 */
export function pageCanvas() {
  if (typeof OffscreenCanvas !== "undefined" && offscreenAvailable()) {
    return /** @type {PageCanvas} */ (/** @type {unknown} */ (new OffscreenCanvas(1, 1)));
  }
  if (typeof document === "undefined") throw new Error(CANVAS_UNAVAILABLE);
  return /** @type {PageCanvas} */ (/** @type {unknown} */ (document.createElement("canvas")));
}

/**
 * The CSS font of a report text.
 * @param {number} size in points
 * @param {boolean} [bold]
 */
export function reportFont(size, bold = false) {
  return `${bold ? "bold " : ""}${size}px ${REPORT_FONT_FAMILY}`;
}

/**
 * A new white page, its context scaled to points, texts positioned by the top of their line.
 * @param {() => PageCanvas} [newCanvas] where canvases come from; the page's document by default
 * @returns {DrawnPage}
 */
export function createPdfPage(newCanvas = pageCanvas) {
  const canvas = newCanvas();
  canvas.width = Math.round(PAGE_WIDTH * CANVAS_SCALE);
  canvas.height = Math.round(PAGE_HEIGHT * CANVAS_SCALE);
  const ctx = canvas.getContext("2d");
  if (!ctx) throw new Error(CANVAS_UNAVAILABLE);
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  ctx.fillStyle = "#ffffff";
  ctx.fillRect(0, 0, canvas.width, canvas.height);
  ctx.setTransform(CANVAS_SCALE, 0, 0, CANVAS_SCALE, 0, 0);
  ctx.textBaseline = "top";
  /** @type {RecordedLine[]} */
  const lines = [];
  recordings.set(ctx, lines);
  return { canvas, ctx, lines };
}

/**
 * Paints a text with the context's current font and colour and records it on its page. Blank
 * texts paint nothing and are not recorded.
 * @param {DrawingContext} ctx the context of a page from createPdfPage
 * @param {string} text
 * @param {number} x points from the left
 * @param {number} y points from the top, top of the line box
 * @param {number} size the font size the context is set to
 */
export function recordReportText(ctx, text, x, y, size) {
  if (text.trim() === "") return;
  const lines = recordings.get(ctx);
  if (!lines) throw new Error("Not a PDF page context");
  ctx.fillText(text, x, y);
  lines.push({ text, x, y, size, width: ctx.measureText(text).width });
}
