// The save routine every export of the document goes through: the host's save_export command
// with its native dialog and atomic write, or an ordinary browser download outside the host.
import { encodeBase64 } from "../common/base64.js";
import { hostPresent, invokeHost } from "../frame/host-bridge.js";
import { lang } from "../frame/language.js";
import { showStatus } from "./status-line.js";

/** The largest file the host accepts, 64 MiB. */
export const MAX_EXPORT_BYTES = 67_108_864;

/**
 * @typedef {object} DownloadOptions
 * @property {boolean} [reportError] raise failures to the caller instead of reporting them
 * @property {() => void} [beforeSave] runs just before the host is asked to save
 */

/**
 * What the routine touches outside itself; the page's own by default.
 * @typedef {object} SaveEnvironment
 * @property {() => boolean} hostPresent
 * @property {(name: string, args: Record<string, unknown>) => Promise<unknown>} invoke
 * @property {(name: string, bytes: Uint8Array, type: string) => void} browserDownload
 * @property {(message: import("./status-line.js").StatusMessage) => void} status the outcome, in
 *   both languages
 * @property {(text: string) => void} alert
 */

/**
 * @param {Uint8Array | ArrayBuffer | Blob | string} data
 * @returns {Promise<Uint8Array>}
 */
async function bytesOf(data) {
  if (typeof data === "string") return new TextEncoder().encode(data);
  if (data instanceof Uint8Array) return data;
  if (data instanceof ArrayBuffer) return new Uint8Array(data);
  if (typeof Blob !== "undefined" && data instanceof Blob) {
    return new Uint8Array(await data.arrayBuffer());
  }
  throw new Error("Unsupported export data");
}

/**
 * @param {unknown} failure
 * @returns {string}
 */
function messageOf(failure) {
  const text =
    typeof failure === "string"
      ? failure
      : failure && typeof failure === "object" && "message" in failure
        ? String(failure.message)
        : "";
  return text || "Native save failed";
}

/** @type {SaveEnvironment} */
const pageEnvironment = {
  hostPresent: () => hostPresent(),
  invoke: (name, args) => invokeHost(name, args),
  browserDownload(name, bytes, type) {
    const url = URL.createObjectURL(new Blob([/** @type {BlobPart} */ (bytes)], { type }));
    const link = document.createElement("a");
    link.href = url;
    link.download = name;
    link.hidden = true;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60_000);
  },
  status: showStatus,
  alert: (text) => globalThis.alert(text),
};

/**
 * Builds the save routine over an environment; one busy flag per routine.
 * @param {SaveEnvironment} env
 */
export function makeDownload(env) {
  let busy = false;

  /**
   * @param {string} name proposed file name
   * @param {Uint8Array | ArrayBuffer | Blob | string} data
   * @param {string} type MIME type, for the browser download
   * @param {DownloadOptions} [options]
   * @returns {Promise<boolean>} saved
   */
  return async function download(name, data, type, options = {}) {
    if (!env.hostPresent()) {
      env.browserDownload(name, await bytesOf(data), type);
      return true;
    }
    if (busy) {
      if (options.reportError) throw new Error("Another export is in progress");
      return false;
    }
    busy = true;
    try {
      const bytes = await bytesOf(data);
      if (bytes.length > MAX_EXPORT_BYTES) throw new Error("Export too large");
      const request = { filename: name, base64: encodeBase64(bytes), greek: lang === "el" };
      options.beforeSave?.();
      const answer = await env.invoke("save_export", request);
      if (answer === true) {
        env.status({ en: "File saved successfully.", el: "Το αρχείο αποθηκεύτηκε επιτυχώς." });
        return true;
      }
      if (answer === false) {
        env.status({ en: "Save cancelled.", el: "Η αποθήκευση ακυρώθηκε." });
        return false;
      }
      throw new Error("Invalid save response");
    } catch (failure) {
      env.status({
        en: "Could not save the file.",
        el: "Δεν ήταν δυνατή η αποθήκευση του αρχείου.",
      });
      const message = messageOf(failure);
      if (options.reportError) throw new Error(message, { cause: failure });
      env.alert(message);
      return false;
    } finally {
      busy = false;
    }
  };
}

/** The save routine of the page. */
export const download = makeDownload(pageEnvironment);
