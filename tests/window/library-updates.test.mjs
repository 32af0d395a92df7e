// The library updates and the release notice in the test host under Xvfb, against the loopback
// HTTPS server of the host tests: a cached library offered while the catalogue service fails, a
// later superset downloaded by the check button, the last-check time after a restart, and the
// notice's buttons. The release executable carries neither the test key nor the test settings.
import assert from "node:assert/strict";
import { execFileSync, spawn } from "node:child_process";
import { createHash } from "node:crypto";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";
import { GREEK_2025_PACK } from "../../document/libraries/greek-2025-pack.js";
import { buildOutput, repoRoot } from "../support/paths.mjs";
import { SHOWN_MS, startDesktop, startHost, until } from "./host-session.mjs";

const TOOL = path.join(repoRoot, "tools/catalogue.mjs");
const TEST_KEY = buildOutput("catalogue-test-key/catalogue-signing-key.pem");
const ERROR_STATUS = "Updates are unavailable. Existing libraries remain usable.";

/** @type {string} */ let work;
/** @type {import("node:child_process").ChildProcess} */ let server;
/** @type {string} */ let port;
/** @type {import("./host-session.mjs").Desktop} */ let desktop;

/** A Greek annual pack for `year`, shaped as the built-in one. @param {number} year */
function annualPack(year) {
  const pack = structuredClone(GREEK_2025_PACK);
  pack.metadata = {
    ...pack.metadata,
    id: `gr-${year}`,
    year,
    name: `Greek annual library ${year}`,
  };
  return pack;
}

/**
 * A catalogue of the given years, signed with the build tree's test key by the catalogue tool.
 * @param {number[]} years
 */
function catalogue(years) {
  const folder = fs.mkdtempSync(path.join(work, "catalogue-"));
  const files = years.map((year) => {
    const file = path.join(folder, `gr-${year}.json`);
    fs.writeFileSync(file, JSON.stringify(annualPack(year)));
    return file;
  });
  const payload = path.join(folder, "payload.json");
  fs.writeFileSync(payload, execFileSync(process.execPath, [TOOL, "payload", ...files]));
  const out = path.join(folder, "catalogue.json");
  execFileSync(process.execPath, [TOOL, "sign", TEST_KEY, payload, out]);
  return fs.readFileSync(out);
}

const cacheFolder = () =>
  path.join(desktop.home, ".local/share/gr.tallyfern.professional/signed-libraries");
const cacheFiles = () => (fs.existsSync(cacheFolder()) ? fs.readdirSync(cacheFolder()).sort() : []);

before(async () => {
  work = fs.mkdtempSync(path.join(os.tmpdir(), "tallyfern-updates-"));
  const cert = path.join(work, "cert.pem");
  const key = path.join(work, "key.pem");
  execFileSync(
    "openssl",
    [
      ...["req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes"],
      ...["-days", "1", "-subj", "/CN=localhost", "-addext", "subjectAltName=IP:127.0.0.1"],
      ...["-keyout", key, "-out", cert],
    ],
    { stdio: "ignore" },
  );
  fs.mkdirSync(path.join(work, "served"));
  const portFile = path.join(work, "port");
  server = spawn(
    "/usr/bin/python3",
    [
      path.join(repoRoot, "tests/host/release_server.py"),
      cert,
      key,
      portFile,
      path.join(work, "served"),
    ],
    { stdio: "ignore" },
  );
  await until(() => fs.existsSync(portFile), SHOWN_MS, "the loopback server");
  port = fs.readFileSync(portFile, "utf8");
  desktop = await startDesktop();
  // A library downloaded on an earlier day.
  fs.mkdirSync(cacheFolder(), { recursive: true });
  const cached = catalogue([2026]);
  const name = createHash("sha256").update(cached).digest("hex");
  fs.writeFileSync(path.join(cacheFolder(), `${name}.json`), cached);
});

after(async () => {
  await desktop?.close();
  server?.kill();
  if (work) fs.rmSync(work, { recursive: true, force: true });
});

const environment = () => ({
  TALLYFERN_TEST_CATALOGUE_URL: `https://127.0.0.1:${port}/catalogue/current.json`,
  TALLYFERN_TEST_RELEASE_URL: `https://127.0.0.1:${port}/2.1.1`,
  TALLYFERN_TEST_CA_FILE: path.join(work, "cert.pem"),
});

/** @param {import("./host-session.mjs").HostSession} host */
const text = (host, /** @type {string} */ id) =>
  host.page(`return document.getElementById(${JSON.stringify(id)})?.textContent ?? null`);
/** @param {import("./host-session.mjs").HostSession} host */
const offered = (host) =>
  host.page(
    `return [...document.querySelectorAll("#librarySelect option")].map((o) => o.textContent + " " + o.value)`,
  );

test("a cached library is offered while the service fails; a superset is downloaded on request", async () => {
  const host = await startHost({ desktop, env: environment() });
  try {
    await until(() => host.page("return document.documentElement.dataset.engine === 'wasm'"));
    // The terms, read in English.
    await host.page(`
      document.getElementById("termsLanguage").click();
      const check = document.getElementById("termsCheck");
      check.checked = true;
      check.dispatchEvent(new Event("change"));
      document.getElementById("termsAccept").click();`);
    await until(
      async () => (await text(host, "libraryUpdatesStatus")) === ERROR_STATUS,
      SHOWN_MS,
      "the error status",
    );
    const cached = await host.page(
      `return (await window.__TALLYFERN__.core.invoke("cached_libraries")).map((p) => p.metadata.id)`,
    );
    assert.deepEqual(cached, ["gr-2026"]);
    assert.match((await offered(host)).join("\n"), /Greek annual library 2026/);
    assert.equal(await text(host, "libraryUpdatesLast"), "Last successful check: Not yet checked");
    const projectBefore = await host.page(`return document.getElementById("librarySelect")?.value`);

    // The notice of release 2.1.1.
    await until(
      () => host.page(`return document.getElementById("releaseNotice")?.hidden === false`),
      SHOWN_MS,
      "the notice",
    );
    assert.match(
      await text(host, "releaseNoticeMessage"),
      /^New software version 2\.1\.1 is available\. Your version: 2\.1\.0\.$/,
    );
    await host.page(`document.getElementById("releaseNoticeWebsite").click()`);
    await until(
      () => host.opened.includes("https://tallyfern.gr/professional/"),
      SHOWN_MS,
      "the browser",
    );
    await host.page(`document.getElementById("releaseNoticeLater").click()`);
    assert.equal(await host.page(`return document.getElementById("releaseNotice").hidden`), true);
    await host.page(`document.querySelector('[data-carbon-nav="library"]')?.click()`);
    await host.screenshot("library-updates-error");

    // The service now publishes a superset.
    fs.writeFileSync(path.join(work, "served/current.json"), catalogue([2026, 2027]));
    await host.page(`document.getElementById("libraryUpdatesCheck").click()`);
    await until(
      async () =>
        (await text(host, "libraryUpdatesStatus")) ===
        "1 new libraries added. Select a library to use it. Your current project is unchanged.",
      SHOWN_MS,
      "the done status",
    );
    assert.match((await offered(host)).join("\n"), /Greek annual library 2027/);
    assert.equal(cacheFiles().filter((f) => /^[0-9a-f]{64}\.json$/.test(f)).length, 2);
    assert.deepEqual(
      cacheFiles().filter((f) => !/^[0-9a-f]{64}\.json$/.test(f)),
      [],
    );
    const last = await text(host, "libraryUpdatesLast");
    assert.match(last, /^Last successful check: \d\d\/\d\d\/\d{4} \d\d:\d\d$/);
    assert.equal(
      await host.page(`return document.getElementById("librarySelect")?.value`),
      projectBefore,
    );
    await host.screenshot("library-updates-done");
    await host.close();

    // After a restart the time of that check is still shown. The service fails again, so the
    // automatic check at start cannot replace the stored time with a later minute.
    fs.rmSync(path.join(work, "served/current.json"));
    const again = await startHost({ desktop, env: environment() });
    try {
      await until(() => again.page("return document.documentElement.dataset.engine === 'wasm'"));
      await until(
        async () =>
          /^Τελευταίος επιτυχής έλεγχος: \d\d\//.test(
            (await text(again, "libraryUpdatesLast")) ?? "",
          ),
        SHOWN_MS,
        "the last-check line",
      );
      assert.equal((await text(again, "libraryUpdatesLast"))?.slice(-16), last.slice(-16));
    } finally {
      await again.close();
    }
  } finally {
    await host.close().catch(() => {});
  }
});

test("the release executable carries no test key and no test settings", () => {
  const release = fs.readFileSync(buildOutput("tallyfern")).toString("latin1");
  const testHost = fs.readFileSync(buildOutput("tallyfern-test-host")).toString("latin1");
  const testKey = fs.readFileSync(buildOutput("catalogue-test-key/public.hex"), "utf8").trim();
  assert.match(testKey, /^[0-9a-f]{64}$/);
  for (const mark of [
    testKey,
    "TALLYFERN_TEST_CATALOGUE_URL",
    "TALLYFERN_TEST_RELEASE_URL",
    "TALLYFERN_TEST_CA_FILE",
  ]) {
    assert.ok(!release.includes(mark), `build/tallyfern contains ${mark}`);
    assert.ok(testHost.includes(mark), `build/tallyfern-test-host lacks ${mark}`);
  }
});
