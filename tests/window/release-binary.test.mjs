// The executable users run, build/tallyfern: it carries no test driver and reads no test
// variable, yet opens the same window on the same document as the test host.
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import fs from "node:fs";
import { after, before, test } from "node:test";
import { promisify } from "node:util";
import { buildOutput } from "../support/paths.mjs";
import {
  PAGE_DRAWN,
  SHOWN_MS,
  spawnOnDesktop,
  startDesktop,
  startHost,
  until,
} from "./host-session.mjs";

const run = promisify(execFile);

// What only the driver brings: its variable, its class, its requests and the calls it makes.
const DRIVER_MARKS = [
  "TALLYFERN_TEST_DRIVER",
  "TestDriver",
  "unmaximize",
  "webkit_web_view_call_async_javascript_function",
  "g_io_channel_unix_new",
  "enable_write_console_messages_to_stdout",
];

test("the release executable holds no driver code, strings or symbols", async () => {
  const release = fs.readFileSync(buildOutput("tallyfern")).toString("latin1");
  const testHost = fs.readFileSync(buildOutput("tallyfern-test-host")).toString("latin1");
  for (const mark of DRIVER_MARKS) {
    assert.ok(!release.includes(mark), `build/tallyfern contains ${mark}`);
  }
  // The marks are real: the test host has what the release lacks.
  for (const mark of DRIVER_MARKS.slice(1)) {
    assert.ok(testHost.includes(mark), `build/tallyfern-test-host lacks ${mark}`);
  }
  const { stdout } = await run("nm", [
    "-C",
    "--dynamic",
    "--undefined-only",
    buildOutput("tallyfern"),
  ]);
  assert.doesNotMatch(stdout, /call_async_javascript|g_io_add_watch/);
});

/** @type {import("./host-session.mjs").HostSession} */
let reference;
before(async () => {
  reference = await startHost();
});
after(async () => {
  await reference?.close();
});

test("with the test variable set, the release executable opens the document and obeys nothing", async () => {
  // What the document looks like once started, in the test host on the same screen size.
  await until(
    () => reference.page("return document.documentElement.dataset.engine === 'wasm'"),
    SHOWN_MS,
    "the document's engine in the test host",
  );
  await reference.page(PAGE_DRAWN);
  const expected = await reference.screenshot("release-reference");
  await reference.close();

  const desktop = await startDesktop();
  try {
    const host = spawnOnDesktop(desktop, "tallyfern", { TALLYFERN_TEST_DRIVER: "stdio" });
    host.child.stdin?.write(`${JSON.stringify({ id: 1, script: "return 1 + 1" })}\n`);
    host.child.stdin?.write(`${JSON.stringify({ id: 2, window: true })}\n`);
    const window = await until(
      () =>
        desktop
          .xdotool("search", "--onlyvisible", "--name", "^Tallyfern Professional$")
          .catch(() => ""),
      SHOWN_MS,
      "the release window",
    );
    const xid = window.split("\n")[0];
    const geometry = await desktop.xdotool("getwindowgeometry", xid);
    assert.match(geometry, /Geometry: 19\d\dx10\d\d/, "a maximised window");

    // The screen shows the same document as the test host did: few pixels differ.
    await until(
      async () => {
        const shown = await desktop.screenshot("release-window");
        const { stderr } = await run(
          "compare",
          ["-metric", "AE", "-fuzz", "5%", shown, expected, "null:"],
          { env: desktop.env },
        ).catch((/** @type {{stderr: string}} */ failed) => failed);
        return Number(stderr.trim()) < 1920 * 1080 * 0.01;
      },
      SHOWN_MS,
      "the release window to show the document as the test host does",
    );
    assert.equal(host.child.exitCode, null);
    // Nothing answered the requests on its input.
    assert.equal(host.stdout(), "");
    // Closed as a user closes it.
    await desktop.xdotool("windowactivate", "--sync", xid);
    await desktop.xdotool("key", "alt+F4");
    assert.equal(await host.exited, 0);
  } finally {
    await desktop.close();
  }
});
