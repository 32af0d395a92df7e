// The project file in the real host window under Xvfb: the example saved through the GTK save
// dialog, a new project, and the saved file opened again through the window's file chooser,
// which brings the example's totals back.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";
import { SHOWN_MS, openThroughFileChooser, startHost, until } from "./host-session.mjs";

/** @type {import("./host-session.mjs").HostSession} */
let host;
before(async () => {
  host = await startHost();
});
after(async () => {
  await host?.close();
});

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

/** Accepts the page's project confirmation. */
async function acceptConfirmation() {
  await until(
    () => host.page(`return document.getElementById("projectConfirm").open`),
    SHOWN_MS,
    "the project confirmation",
  );
  await host.page(`document.getElementById("projectConfirmAccept").click(); return true;`);
}

const total = () =>
  host.page(`return document.querySelector(".metric-total .metric-value")?.textContent ?? ""`);

test("the example saved through the GTK dialog opens again through the file chooser", async () => {
  await until(
    () => host.page("return document.documentElement.dataset.engine === 'wasm'"),
    SHOWN_MS,
    "the started page",
  );
  await host.page(`
    if (document.getElementById("termsDialog").open) {
      document.getElementById("termsCheck").click();
      document.getElementById("termsAccept").click();
    }
    document.getElementById("lang").click();
    document.getElementById("demo").click();
    document.querySelector('[data-carbon-nav="dashboard"]').click();
    return true;`);
  await until(async () => (await total()) === "34.9533", SHOWN_MS, "the example's total");

  await host.page(`document.getElementById("save").click(); return true;`);
  const dialog = await windowNamed("Save as");
  await host.xdotool("windowactivate", "--sync", dialog);
  await host.screenshot("project-save-dialog");
  await host.xdotool("key", "Return");
  const saved = path.join(host.exports, "carbon-footprint-2025.json");
  await until(() => fs.existsSync(saved), SHOWN_MS, "the saved project");
  await until(
    async () =>
      (await host.page(`return document.getElementById("msg").textContent`)) ===
      "File saved successfully.",
    SHOWN_MS,
    "the saved status",
  );
  const bundle = JSON.parse(fs.readFileSync(saved, "utf8"));
  assert.equal(bundle.version, "0.12.0-library");
  assert.equal(bundle.org, "Illustrative organisation");

  await host.page(`document.getElementById("reset").click(); return true;`);
  await acceptConfirmation();
  await host.page(`document.querySelector('[data-carbon-nav="dashboard"]').click(); return true;`);
  await until(async () => (await total()) === "—", SHOWN_MS, "the blank project");

  // The open button pressed with the keyboard opens the window's file chooser.
  const xid = await openThroughFileChooser(host, "load", saved, "project-file-chooser");
  await acceptConfirmation();
  await host.page(`document.querySelector('[data-carbon-nav="dashboard"]').click(); return true;`);
  await until(async () => (await total()) === "34.9533", SHOWN_MS, "the reopened total");
  assert.equal(
    await host.page(`return document.querySelector(".metric-scope-1 .metric-value").textContent`),
    "21.2152",
  );
  await host.xdotool("windowactivate", "--sync", String(xid));
  await host.screenshot("project-reopened");
});
