// Runs the host on a private X display (Xvfb with openbox, so that maximising means what it
// means on a desktop). The test host (build/tallyfern-test-host) is driven through its stdio
// driver; the release executable (build/tallyfern) has none and is only watched from outside.
//
// Every wait here gives a loaded two-core machine room (a start can take tens of seconds when
// the compiler runs beside it), and a start that fails says which step it was at.
import { execFile, spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import readline from "node:readline";
import { promisify } from "node:util";
import { buildOutput, repoRoot } from "../support/paths.mjs";

const run = promisify(execFile);
export const outputDir = path.join(repoRoot, "tests/window/__output__");

/**
 * A page script that answers once the page's fonts are loaded and two frames have been drawn
 * since: what the page shows is then on its way to the screen.
 */
export const PAGE_DRAWN = `
  await document.fonts.ready;
  await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
  return true;`;

/** How long one step of a start may take. */
const START_STEP_MS = 90_000;
/** The default wait for something the screen or the page is to show. */
export const SHOWN_MS = 30_000;

/**
 * Waits until `check` returns something truthy, or fails after `ms` naming what it waited for.
 * @template T
 * @param {() => T | Promise<T>} check
 * @param {number} [ms]
 * @param {string} [what]
 * @returns {Promise<T>}
 */
export async function until(check, ms = SHOWN_MS, what = "condition") {
  const end = Date.now() + ms;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out after ${ms} ms waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

/**
 * Runs one start-up step; its failure names the step.
 * @template T
 * @param {string} name
 * @param {() => Promise<T>} action
 * @returns {Promise<T>}
 */
async function step(name, action) {
  try {
    return await action();
  } catch (error) {
    const message = error instanceof Error ? error.message : String(error);
    throw new Error(`host start failed at step "${name}": ${message}`, { cause: error });
  }
}

/**
 * A promise that rejects when `child` ends (or cannot be started) before `ready` settles.
 * @param {import("node:child_process").ChildProcess} child
 * @param {string} name
 * @param {() => string} [output]
 */
function endsEarly(child, name, output = () => "") {
  return new Promise((_, reject) => {
    child.once("error", (error) => reject(new Error(`${name} cannot start: ${error.message}`)));
    // "close" comes after the child's output has been read, unlike "exit".
    child.once("close", (code, signal) =>
      reject(new Error(`${name} ended (${signal ?? code}) ${output()}`.trim())),
    );
  });
}

/**
 * @typedef {object} Desktop
 * @property {string} display
 * @property {NodeJS.ProcessEnv} env for programs on this display, with a fresh home
 * @property {string} home
 * @property {string} exports the folder the save dialog opens in
 * @property {string[]} opened addresses handed to the browser
 * @property {(...args: string[]) => Promise<string>} xdotool
 * @property {(name: string) => Promise<string>} screenshot saves the screen once it is still,
 *   answers the file
 * @property {() => Promise<void>} close
 */

/**
 * Xvfb, openbox and a fresh home whose folder `exports` is where GTK's save dialog opens (a
 * user then only types a file name). The browser is replaced by a recorder, so tests see which
 * address would have opened.
 * @returns {Promise<Desktop>}
 */
export async function startDesktop() {
  /** @type {import("node:child_process").ChildProcess[]} */
  const started = [];
  const home = fs.mkdtempSync(path.join(os.tmpdir(), "tallyfern-window-"));
  try {
    const display = await step("start Xvfb", async () => {
      const server = spawn(
        "Xvfb",
        [
          "-displayfd",
          "3",
          "-screen",
          "0",
          `${SCREEN.width}x${SCREEN.height}x24`,
          "-nolisten",
          "tcp",
        ],
        { stdio: ["ignore", "ignore", "ignore", "pipe"] },
      );
      started.push(server);
      const number = new Promise((resolve) =>
        server.stdio[3]?.once("data", (data) => resolve(`:${String(data).trim()}`)),
      );
      return /** @type {string} */ (
        await Promise.race([number, endsEarly(server, "Xvfb"), timeout(START_STEP_MS)])
      );
    });
    const exports = path.join(home, "exports");
    fs.mkdirSync(exports);
    const env = { ...process.env, DISPLAY: display, HOME: home, NO_AT_BRIDGE: "1" };
    for (const key of [
      "XDG_DATA_HOME",
      "XDG_CONFIG_HOME",
      "XDG_CACHE_HOME",
      "XDG_RUNTIME_DIR",
      "DBUS_SESSION_BUS_ADDRESS",
      "WAYLAND_DISPLAY",
      "GTK_USE_PORTAL",
      "TALLYFERN_TEST_DRIVER",
    ]) {
      delete env[key];
    }
    await step("start the window manager (openbox)", async () => {
      // On a busy machine openbox now and then gives up at once on a fresh display: a new one is
      // started, a few times at most, before the step fails with what the last one said.
      for (let attempt = 1; ; attempt += 1) {
        const windowManager = spawn("openbox", ["--sm-disable"], {
          env,
          stdio: ["ignore", "ignore", "pipe"],
        });
        started.push(windowManager);
        let said = "";
        windowManager.stderr?.on("data", (d) => (said += d));
        try {
          // An EWMH window manager answers the desktop count; before it runs xdotool fails.
          await Promise.race([
            endsEarly(windowManager, "openbox", () => said),
            until(
              () =>
                run("xdotool", ["get_num_desktops"], { env }).then(
                  () => true,
                  () => false,
                ),
              START_STEP_MS,
              "the window manager to answer",
            ),
          ]);
          return;
        } catch (error) {
          if (windowManager.exitCode === null || attempt === 3) throw error;
        }
      }
    });

    const bin = path.join(home, "bin");
    const openedLog = path.join(home, "opened.log");
    fs.mkdirSync(bin);
    fs.writeFileSync(
      path.join(bin, "xdg-open"),
      `#!/bin/sh\nprintf '%s\\n' "$1" >> '${openedLog}'\n`,
      { mode: 0o755 },
    );
    env.PATH = `${bin}:${env.PATH}`;
    fs.mkdirSync(outputDir, { recursive: true });

    /** @param {...string} args */
    const xdotool = async (...args) => (await run("xdotool", args, { env })).stdout.trim();
    /** The screen's pixels, 8-bit RGB. */
    const grab = async () =>
      /** @type {Buffer} */ (
        (
          await run("import", ["-window", "root", "-depth", "8", "rgb:-"], {
            env,
            encoding: "buffer",
            maxBuffer: SCREEN_BYTES * 2,
          })
        ).stdout
      );
    return {
      display,
      env,
      home,
      exports,
      get opened() {
        return fs.existsSync(openedLog)
          ? fs.readFileSync(openedLog, "utf8").trim().split("\n")
          : [];
      },
      xdotool,
      // The screen catches up with the page a while after its frames (software rendering,
      // slower still on a loaded machine): it has once two grabs in a row differ by no more
      // than a fading scroll bar and show more than an empty window.
      async screenshot(name) {
        const file = path.join(outputDir, `${name}.png`);
        let previous = await grab();
        const still = await until(
          async () => {
            const next = await grab();
            const settled = changedPixels(previous, next) <= STILL_PIXELS && drawn(next);
            previous = next;
            return settled && next;
          },
          SHOWN_MS,
          `a still, drawn screen for ${name}`,
        );
        await new Promise((resolve, reject) => {
          const convert = execFile(
            "convert",
            ["-size", `${SCREEN.width}x${SCREEN.height}`, "-depth", "8", "rgb:-", file],
            { env },
            (error) => (error ? reject(error) : resolve(file)),
          );
          convert.stdin?.end(still);
        });
        return file;
      },
      async close() {
        for (const child of started.reverse()) child.kill();
        fs.rmSync(home, { recursive: true, force: true });
      },
    };
  } catch (error) {
    for (const child of started) child.kill();
    fs.rmSync(home, { recursive: true, force: true });
    throw error;
  }
}

/** The virtual screen of the display, and its size as 8-bit RGB. */
const SCREEN = { width: 1920, height: 1080 };
const SCREEN_BYTES = SCREEN.width * SCREEN.height * 3;
/** Changes up to this many pixels leave a screen "still": a scroll bar fading out is ~1,200. */
const STILL_PIXELS = 4_000;

/**
 * @param {Buffer} a
 * @param {Buffer} b
 */
function changedPixels(a, b) {
  if (a.length !== b.length) return Infinity;
  let changed = 0;
  for (let i = 0; i < a.length; i += 3) {
    if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) changed += 1;
  }
  return changed;
}

/**
 * Whether a screen shows more than empty windows: more than a few colours below the title bars.
 * @param {Buffer} pixels
 */
function drawn(pixels) {
  const colours = new Set();
  for (let i = SCREEN.width * 60 * 3; i + 2 < pixels.length; i += 3 * 7) {
    colours.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
    if (colours.size > 8) return true;
  }
  return false;
}

/** @param {number} ms */
function timeout(ms) {
  return new Promise((_, reject) =>
    setTimeout(() => reject(new Error(`no answer after ${ms} ms`)), ms).unref(),
  );
}

/**
 * @typedef {object} HostProcess
 * @property {import("node:child_process").ChildProcess} child
 * @property {Promise<number | null>} exited
 * @property {() => string} stdout everything written so far
 * @property {() => string} stderr
 * @property {number} spawnedAt when the host process was started (ms since the epoch)
 * @property {number} pid
 */

/**
 * Starts an executable of the build on the desktop, in its folder `exports`.
 * @param {Desktop} desktop
 * @param {string} executable
 * @param {NodeJS.ProcessEnv} [extraEnv]
 * @returns {HostProcess}
 */
export function spawnOnDesktop(desktop, executable, extraEnv = {}) {
  const spawnedAt = Date.now();
  const child = spawn(buildOutput(executable), [], {
    env: { ...desktop.env, ...extraEnv },
    cwd: desktop.exports,
    stdio: ["pipe", "pipe", "pipe"],
  });
  let stdout = "";
  let stderr = "";
  child.stdout?.on("data", (d) => (stdout += d));
  child.stderr?.on("data", (d) => {
    stderr += d;
    if (process.env.HOST_STDERR) process.stderr.write(d);
  });
  const exited = new Promise((resolve) => child.once("exit", (code) => resolve(code)));
  return {
    child,
    exited,
    stdout: () => stdout,
    stderr: () => stderr,
    spawnedAt,
    pid: child.pid ?? 0,
  };
}

/**
 * @typedef {object} HostSession
 * @property {(script: string) => Promise<any>} page runs an async function body in the page
 * @property {() => Promise<any>} windowState
 * @property {() => Promise<any>} unmaximize
 * @property {(...args: string[]) => Promise<string>} xdotool
 * @property {(name: string) => Promise<string>} screenshot saves the screen, answers the file
 * @property {(check: (event: any) => boolean, what: string) => Promise<any>} event the first
 *   driver event (so far or to come) that passes `check`
 * @property {any[]} events every driver event so far
 * @property {string[]} opened addresses handed to the browser
 * @property {string} home
 * @property {string} exports the folder the save dialog opens in
 * @property {Promise<number | null>} exited
 * @property {() => string} stderr what the host has written to its standard error so far
 * @property {number} spawnedAt when the host process was started (ms since the epoch)
 * @property {number} pid
 * @property {Desktop} desktop
 * @property {() => Promise<void>} close
 */

/**
 * Starts the test host and waits until the document has loaded: on a fresh desktop, or on
 * `options.desktop` (which its close then leaves running, so that a restart finds the same
 * home), with `options.env` added to its environment.
 * @param {{ desktop?: Desktop, env?: NodeJS.ProcessEnv }} [options]
 * @returns {Promise<HostSession>}
 */
export async function startHost(options = {}) {
  const desktop = options.desktop ?? (await startDesktop());
  const closeDesktop = options.desktop ? async () => {} : () => desktop.close();
  try {
    const host = await step("start the test host", async () =>
      spawnOnDesktop(desktop, "tallyfern-test-host", options.env),
    );
    /** @type {Map<number, {resolve: (v: any) => void, reject: (e: Error) => void}>} */
    const pending = new Map();
    /** @type {any[]} */
    const events = [];
    /** @type {Set<() => void>} */
    const eventWaiters = new Set();
    let nextId = 1;
    if (!host.child.stdout) throw new Error("the test host has no output");
    readline.createInterface({ input: host.child.stdout }).on("line", (line) => {
      if (!line.startsWith("{")) return;
      const message = JSON.parse(line);
      if (message.event) {
        events.push(message);
        for (const wake of eventWaiters) wake();
        return;
      }
      const waiter = pending.get(message.id);
      if (!waiter) return;
      pending.delete(message.id);
      if ("error" in message) waiter.reject(new Error(message.error));
      else waiter.resolve(message.value);
    });
    host.exited.then(() => {
      for (const waiter of pending.values()) {
        waiter.reject(new Error(`host ended: ${host.stderr()}`));
      }
    });
    /** @param {object} request */
    const send = (request) =>
      new Promise((resolve, reject) => {
        const id = nextId++;
        pending.set(id, { resolve, reject });
        host.child.stdin?.write(`${JSON.stringify({ id, ...request })}\n`);
      });
    /**
     * @param {(event: any) => boolean} check
     * @param {string} what
     * @param {number} [ms]
     */
    const event = (check, what, ms = SHOWN_MS) =>
      new Promise((resolve, reject) => {
        const look = () => {
          const found = events.find(check);
          if (!found) return;
          eventWaiters.delete(look);
          clearTimeout(timer);
          resolve(found);
        };
        const timer = setTimeout(() => {
          eventWaiters.delete(look);
          reject(new Error(`timed out after ${ms} ms waiting for ${what}`));
        }, ms);
        eventWaiters.add(look);
        look();
      });

    await step("load the embedded document", () =>
      Promise.race([
        event((e) => e.event === "loaded", "the document's load event", START_STEP_MS),
        host.exited.then(() => Promise.reject(new Error(`host ended: ${host.stderr()}`))),
      ]),
    );
    return {
      page: (script) => send({ script }),
      windowState: () => send({ window: true }),
      unmaximize: () => send({ unmaximize: true }),
      xdotool: desktop.xdotool,
      screenshot: desktop.screenshot,
      event,
      events,
      get opened() {
        return desktop.opened;
      },
      home: desktop.home,
      exports: desktop.exports,
      exited: host.exited,
      stderr: host.stderr,
      spawnedAt: host.spawnedAt,
      pid: host.pid,
      desktop,
      async close() {
        if (host.child.exitCode === null) host.child.kill();
        await host.exited;
        await closeDesktop();
      },
    };
  } catch (error) {
    await closeDesktop();
    throw error;
  }
}

/**
 * Opens `file` as a user would: the page's button `buttonId` pressed with the keyboard, then the
 * path typed into the location field of the window's file chooser. Screenshots `shot` of the
 * chooser as it opens and `shot-path` with the path typed.
 * @param {HostSession} host
 * @param {string} buttonId
 * @param {string} file
 * @param {string} shot
 * @returns {Promise<string>} the main window's id
 */
export async function openThroughFileChooser(host, buttonId, file, shot) {
  const { xid } = await host.windowState();
  await host.xdotool("windowactivate", "--sync", String(xid));
  await host.page(`document.getElementById(${JSON.stringify(buttonId)}).focus(); return true;`);
  await host.xdotool("key", "Return");
  const chooser = await until(
    async () => {
      const active = await host.xdotool("getactivewindow").catch(() => "");
      return active && active !== String(xid) && active;
    },
    SHOWN_MS,
    "the file chooser",
  );
  await host.screenshot(shot);
  await host.xdotool("windowactivate", "--sync", chooser);
  await host.xdotool("key", "ctrl+l");
  await host.xdotool("type", "--delay", "10", file);
  await host.screenshot(`${shot}-path`);
  await host.xdotool("key", "Return");
  return String(xid);
}
