// The one image-PDF writer of the document: every page a JPEG image with the invisible text
// layer over it. Pages are encoded one by one as they arrive and their canvases released at
// once, so a long report never holds more than the page being drawn; the byte assembly itself
// is a pure function of the JPEG bytes and the recorded lines.

import { concatBytes } from "../common/bytes.js";
import { CANVAS_UNAVAILABLE } from "./pdf-page.js";
import { reportTextLayer } from "./text-layer.js";

/** @typedef {import("./pdf-page.js").PdfPage} PdfPage */
/** @typedef {import("./pdf-page.js").PageCanvas} PageCanvas */
/** @typedef {import("./pdf-page.js").RecordedLine} RecordedLine */

/**
 * An encoded page: its JPEG bytes, pixel size and recorded lines.
 * @typedef {{jpeg: Uint8Array, width: number, height: number, lines: RecordedLine[]}} EncodedPage
 */

export const JPEG_QUALITY = 0.94;

const encoder = new TextEncoder();

/**
 * Assembles the PDF file.
 * @param {EncodedPage[]} pages
 * @param {number} W page width in points
 * @param {number} H page height in points
 * @returns {Uint8Array}
 */
export function assembleImagePdf(pages, W, H) {
  /** @type {Uint8Array[]} */
  const chunks = [];
  let length = 0;
  /** @type {number[]} */
  const offsets = [];
  /** @param {string | Uint8Array} part */
  const put = (part) => {
    const bytes = typeof part === "string" ? encoder.encode(part) : part;
    chunks.push(bytes);
    length += bytes.length;
  };
  /**
   * @param {number} number
   * @param {string} body
   * @param {Uint8Array} [data] stream data written after the body's dictionary
   */
  const object = (number, body, data) => {
    offsets[number] = length;
    put(`${number} 0 obj\n${body}`);
    if (data) {
      put("\nstream\n");
      put(data);
      put(data[data.length - 1] === 0x0a ? "endstream" : "\nendstream");
    }
    put("\nendobj\n");
  };

  put("%PDF-1.4\n");
  put(new Uint8Array([0x25, 0xe2, 0xe3, 0xcf, 0xd3, 0x0a]));

  const layer = reportTextLayer(pages, H, (number, body) => object(number, body));
  object(1, "<< /Type /Catalog /Pages 2 0 R >>");
  const kids = pages.map((_, i) => `${3 + 3 * i} 0 R`).join(" ");
  object(2, `<< /Type /Pages /Count ${pages.length} /Kids [${kids}] >>`);
  pages.forEach((page, i) => {
    const [pageObject, image, contents] = [3 + 3 * i, 4 + 3 * i, 5 + 3 * i];
    object(
      pageObject,
      `<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ${W} ${H}] /Resources << /Font << ${layer.fonts} >> /XObject << /Im0 ${image} 0 R >> >> /Contents ${contents} 0 R >>`,
    );
    object(
      image,
      `<< /Type /XObject /Subtype /Image /Width ${page.width} /Height ${page.height} /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /DCTDecode /Length ${page.jpeg.length} >>`,
      page.jpeg,
    );
    const content = encoder.encode(`q\n${W} 0 0 ${H} 0 0 cm\n/Im0 Do\nQ\n${layer.commands[i]}`);
    object(contents, `<< /Length ${content.length} >>`, content);
  });
  layer.writeFonts();

  const count = 3 + 3 * pages.length + layer.objects;
  const xref = length;
  let table = `xref\n0 ${count}\n0000000000 65535 f \n`;
  for (let number = 1; number < count; number += 1) {
    table += `${String(offsets[number]).padStart(10, "0")} 00000 n \n`;
  }
  put(`${table}trailer\n<< /Size ${count} /Root 1 0 R >>\nstartxref\n${xref}\n%%EOF\n`);

  return concatBytes(chunks);
}

/**
 * The canvas as JPEG bytes; anything else (a web view without JPEG encoding silently gives
 * PNG) means the PDF cannot be drawn.
 * @param {PageCanvas} canvas
 * @returns {Promise<Uint8Array>}
 */
export async function encodeJpeg(canvas) {
  /** @type {Blob | null} */
  let blob = null;
  if (typeof canvas.convertToBlob === "function") {
    blob = await canvas.convertToBlob({ type: "image/jpeg", quality: JPEG_QUALITY });
  } else if (typeof canvas.toBlob === "function") {
    const toBlob = canvas.toBlob.bind(canvas);
    blob = await new Promise((resolve) => toBlob(resolve, "image/jpeg", JPEG_QUALITY));
  }
  if (!blob) throw new Error(CANVAS_UNAVAILABLE);
  const bytes = new Uint8Array(await blob.arrayBuffer());
  if (bytes.length < 3 || bytes[0] !== 0xff || bytes[1] !== 0xd8 || bytes[2] !== 0xff) {
    throw new Error(CANVAS_UNAVAILABLE);
  }
  return bytes;
}

/**
 * Draws nothing itself: encodes each page as it arrives, releases its canvas, and assembles
 * the file.
 * @param {Iterable<PdfPage> | AsyncIterable<PdfPage>} pages
 * @param {number} W page width in points
 * @param {number} H page height in points
 * @returns {Promise<Blob>} type "application/pdf"
 */
export async function makeImagePdf(pages, W, H) {
  /** @type {EncodedPage[]} */
  const encoded = [];
  // The encoder of a page runs while the next page is drawn: at most two canvases at a time.
  /** @typedef {{page: PdfPage, width: number, height: number, jpeg: Promise<Uint8Array>}} Job */
  /** @type {Job[]} */
  const open = [];
  /** @param {Job} job */
  const finish = async (job) => {
    try {
      encoded.push({
        jpeg: await job.jpeg,
        width: job.width,
        height: job.height,
        lines: job.page.lines,
      });
    } finally {
      open.splice(open.indexOf(job), 1);
      release(job.page.canvas);
    }
  };
  try {
    for await (const page of pages) {
      const { canvas } = page;
      const job = { page, width: canvas.width, height: canvas.height, jpeg: encodeJpeg(canvas) };
      // a failure is awaited in finish; until then it must not count as unhandled
      job.jpeg.catch(() => {});
      open.push(job);
      if (open.length > 1) await finish(open[0]);
    }
    while (open.length > 0) await finish(open[0]);
  } finally {
    for (const job of open) release(job.page.canvas);
  }
  return new Blob([/** @type {BlobPart} */ (assembleImagePdf(encoded, W, H))], {
    type: "application/pdf",
  });
}

/** @param {PageCanvas} canvas */
function release(canvas) {
  canvas.width = 0;
  canvas.height = 0;
}
