// The library exchange in the real host window under Xvfb: the CSV export saved through the GTK
// save dialog, edited on disk, and imported through the window's own file chooser.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";

import { DEFAULT_LIBRARY_PACKS } from "../../document/libraries/default-library-packs.js";
import { libraryCsv } from "../../document/libraries/library-csv.js";
import { SHOWN_MS, openThroughFileChooser, startHost, until } from "./host-session.mjs";

/** @type {import("./host-session.mjs").HostSession} */
let host;
before(async () => {
  host = await startHost();
});
after(async () => {
  await host?.close();
});

/** @param {string} expected */
const statusShows = (expected) =>
  until(
    async () =>
      (await host.page(`return document.getElementById("libraryStatus")?.textContent`)) ===
      expected,
    SHOWN_MS,
    `the library status "${expected}"`,
  );

/**
 * The visible window with this exact title.
 * @param {string} title
 */
async function windowNamed(title) {
  const found = await until(
    () => host.xdotool("search", "--onlyvisible", "--name", `^${title}$`).catch(() => ""),
    SHOWN_MS,
    `the window "${title}"`,
  );
  return found.split("\n")[0];
}

test("the CSV saved through the host's dialog, edited, comes back through its file chooser", async () => {
  await until(
    () => host.page("return document.documentElement.dataset.engine === 'wasm'"),
    SHOWN_MS,
    "the started page",
  );
  // Terms accepted, English interface, the library view.
  await host.page(`
    const check = document.getElementById("termsCheck");
    if (document.getElementById("termsDialog").open) {
      check.click();
      document.getElementById("termsAccept").click();
    }
    document.getElementById("lang").click();
    document.querySelector('[data-carbon-nav="library"]').click();
    return true;`);

  // Export: the page proposes the name, the user keeps it.
  await host.page(`document.getElementById("libraryExportCsv").click(); return true;`);
  const dialog = await windowNamed("Save as");
  await host.xdotool("windowactivate", "--sync", dialog);
  await host.xdotool("key", "Return");
  const saved = path.join(host.exports, "carbon-footprint-emission-factors-2025.csv");
  await until(() => fs.existsSync(saved), SHOWN_MS, "the saved CSV");
  await until(
    async () =>
      (await host.page(`return document.getElementById("msg").textContent`)) ===
      "File saved successfully.",
    SHOWN_MS,
    "the saved status",
  );
  const text = fs.readFileSync(saved, "utf8");
  assert.equal(text, libraryCsv(DEFAULT_LIBRARY_PACKS[0], false));
  assert.deepEqual([...fs.readFileSync(saved).subarray(0, 3)], [0xef, 0xbb, 0xbf]);

  // Edited outside: the year 2026 on every row.
  const edited = path.join(host.exports, "updated-library.csv");
  fs.writeFileSync(edited, text.replaceAll('"2025"\r\n', '"2026"\r\n'));

  // Import: the button pressed with the keyboard opens the window's file chooser.
  await openThroughFileChooser(host, "libraryImport", edited, "library-file-chooser");
  await statusShows("Library activated.");
  const selected = await host.page(
    `return document.getElementById("librarySelect").selectedOptions[0].textContent`,
  );
  assert.equal(selected, "Greece 2026 (2026) · 2");
  assert.equal(await host.page(`return document.getElementById("year").value`), "2026");
  await host.screenshot("library-imported");
});
