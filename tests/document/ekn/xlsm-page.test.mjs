// The same patcher modules loaded unchanged into a page (Chromium, secure origin), using the
// page's own SHA-256 and compression streams.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";
import { inflateRawSync } from "node:zlib";
import { patchPinnedTemplate } from "../../../document/ekn/xlsm-patcher.js";
import { sha256Hex } from "../../../document/ekn/xlsm-platform.js";
import { launchBrowser } from "../../support/browser.mjs";
import { repoRoot } from "../../support/paths.mjs";
import {
  buildXlsm,
  readZipIndex,
  SHEET_INPUTS,
  SHEET_PARAMETERS,
} from "../../support/xlsm-fixture.mjs";

const ORIGIN = "https://tallyfern.test";
/** @type {Awaited<ReturnType<typeof launchBrowser>>} */
let browser;
/** @type {import("playwright-core").Page} */
let page;

before(async () => {
  browser = await launchBrowser();
  page = await browser.context.newPage();
  await page.route(`${ORIGIN}/**`, (route) => {
    const url = new URL(route.request().url());
    if (url.pathname === "/")
      return route.fulfill({ contentType: "text/html", body: "<!doctype html><title>t</title>" });
    const file = path.join(repoRoot, url.pathname);
    const served = ["ekn", "common"].map((folder) => path.join(repoRoot, "document", folder));
    if (!served.some((folder) => file.startsWith(folder + path.sep))) return route.abort();
    return route.fulfill({ contentType: "text/javascript", body: readFileSync(file) });
  });
  await page.goto(`${ORIGIN}/`);
});

after(async () => browser?.close());

/** @param {Uint8Array} bytes */
function entriesText(bytes) {
  return readZipIndex(bytes).map((entry) => {
    const view = new DataView(entry.localRecord.buffer, entry.localRecord.byteOffset);
    const data = entry.localRecord.subarray(
      30 + view.getUint16(26, true) + view.getUint16(28, true),
    );
    return [entry.name, inflateRawSync(data).toString("latin1")];
  });
}

test("the page patches the synthetic workbook as Node does", async () => {
  const template = buildXlsm();
  const digest = await sha256Hex(template);
  const cells = [
    [
      SHEET_INPUTS,
      [
        ["B1", 12.5],
        ["C1", "a <b> & c\tx\ny"],
        ["B3", { value: "Άλλο", old: "2", oldType: "s" }],
      ],
    ],
    [SHEET_PARAMETERS, [["E30", 1e-7]]],
  ];
  const result = await page.evaluate(
    async ({ templateBase64, digest, cells }) => {
      const { patchPinnedTemplate } = await import("/document/ekn/xlsm-patcher.js");
      const { sha256Hex } = await import("/document/ekn/xlsm-platform.js");
      const template = Uint8Array.from(atob(templateBase64), (c) => c.charCodeAt(0));
      const map = new Map(cells.map(([part, list]) => [part, new Map(list)]));
      const failure = async (/** @type {Promise<unknown>} */ run) =>
        run.then(
          () => "none",
          (e) => e.code ?? String(e),
        );
      const out = await patchPinnedTemplate(template, map, digest);
      let binary = "";
      for (const byte of out) binary += String.fromCharCode(byte);
      return {
        secure: globalThis.isSecureContext,
        digest: await sha256Hex(template),
        out: btoa(binary),
        mismatch: await failure(patchPinnedTemplate(template, map, "0".repeat(64))),
        absent: await failure(
          patchPinnedTemplate(template, new Map([[cells[0][0], new Map([["Z9", 1]])]]), digest),
        ),
      };
    },
    { templateBase64: Buffer.from(template).toString("base64"), digest, cells },
  );
  assert.equal(result.secure, true);
  assert.equal(result.digest, digest);
  assert.equal(result.mismatch, "template-hash-mismatch");
  assert.equal(result.absent, "unexpected-cell-Z9");
  const fromPage = new Uint8Array(Buffer.from(result.out, "base64"));
  const map = new Map(cells.map(([part, list]) => [part, new Map(list)]));
  const fromNode = await patchPinnedTemplate(template, /** @type {any} */ (map), digest);
  assert.deepEqual(entriesText(fromPage), entriesText(fromNode));
});
