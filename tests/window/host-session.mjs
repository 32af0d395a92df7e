// Runs the real build/tallyfern on a private X display (Xvfb with openbox, so that maximising
// means what it means on a desktop) and drives it through its test-only stdio driver.
import { execFile, spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import readline from "node:readline";
import { promisify } from "node:util";
import { buildOutput, repoRoot } from "../support/paths.mjs";

const run = promisify(execFile);
export const outputDir = path.join(repoRoot, "tests/window/__output__");

/** Waits until `check` returns something truthy, or fails after `ms`. */
export async function until(check, ms = 10_000, what = "condition") {
  const end = Date.now() + ms;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

/** Starts Xvfb on a free display and answers its number. */
async function startDisplay() {
  const server = spawn(
    "Xvfb",
    ["-displayfd", "3", "-screen", "0", "1920x1080x24", "-nolisten", "tcp"],
    {
      stdio: ["ignore", "ignore", "ignore", "pipe"],
    },
  );
  const display = await new Promise((resolve, reject) => {
    server.stdio[3].once("data", (data) => resolve(`:${String(data).trim()}`));
    server.once("exit", () => reject(new Error("Xvfb did not start")));
  });
  return { server, display };
}

/**
 * @typedef {object} HostSession
 * @property {(script: string) => Promise<any>} page runs an async function body in the page
 * @property {() => Promise<any>} windowState
 * @property {() => Promise<any>} unmaximize
 * @property {(...args: string[]) => Promise<string>} xdotool
 * @property {(name: string) => Promise<string>} screenshot saves the screen, answers the file
 * @property {string[]} opened addresses handed to the browser
 * @property {string} home
 * @property {string} exports the folder the save dialog opens in
 * @property {number} spawnedAt when the host process was started (ms since the epoch)
 * @property {number} pid
 * @property {() => Promise<void>} close
 */

/**
 * The host starts in the folder `exports` of its fresh home, which is where GTK's save dialog
 * opens; a user then only types a file name.
 * @returns {Promise<HostSession>}
 */
export async function startHost() {
  const { server, display } = await startDisplay();
  /** @type {import("node:child_process").ChildProcess[]} */
  const started = [server];
  try {
    const home = fs.mkdtempSync(path.join(os.tmpdir(), "tallyfern-window-"));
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
    ]) {
      delete env[key];
    }
    const windowManager = spawn("openbox", ["--sm-disable"], { env, stdio: "ignore" });
    started.push(windowManager);
    const noWindowManager = new Promise((_, reject) =>
      windowManager.once("error", () =>
        reject(new Error("openbox is needed for the window tests")),
      ),
    );
    // An EWMH window manager answers the desktop count; before it runs xdotool fails.
    await Promise.race([
      noWindowManager,
      until(
        () =>
          run("xdotool", ["get_num_desktops"], { env }).then(
            () => true,
            () => false,
          ),
        10_000,
        "the window manager",
      ),
    ]);

    // The browser is replaced by a recorder, so tests see which address would have opened.
    const bin = path.join(home, "bin");
    const openedLog = path.join(home, "opened.log");
    fs.mkdirSync(bin);
    fs.writeFileSync(
      path.join(bin, "xdg-open"),
      `#!/bin/sh\nprintf '%s\\n' "$1" >> '${openedLog}'\n`,
      { mode: 0o755 },
    );
    env.PATH = `${bin}:${env.PATH}`;

    const spawnedAt = Date.now();
    const host = spawn(buildOutput("tallyfern"), [], {
      env: { ...env, TALLYFERN_TEST_DRIVER: "stdio" },
      cwd: exports,
      stdio: ["pipe", "pipe", "pipe"],
    });
    started.push(host);
    let stderr = "";
    host.stderr.on("data", (d) => {
      stderr += d;
      if (process.env.HOST_STDERR) process.stderr.write(d);
    });
    const pending = new Map();
    let nextId = 1;
    let loaded;
    const loadedOnce = new Promise((resolve) => (loaded = resolve));
    readline.createInterface({ input: host.stdout }).on("line", (line) => {
      if (!line.startsWith("{")) return;
      const message = JSON.parse(line);
      if (message.event === "loaded") loaded(message.uri);
      const waiter = pending.get(message.id);
      if (!waiter) return;
      pending.delete(message.id);
      if ("error" in message) waiter.reject(new Error(message.error));
      else waiter.resolve(message.value);
    });
    const exited = new Promise((resolve) => host.once("exit", resolve));
    exited.then(() => {
      for (const waiter of pending.values()) waiter.reject(new Error(`host ended: ${stderr}`));
    });
    const send = (request) =>
      new Promise((resolve, reject) => {
        const id = nextId++;
        pending.set(id, { resolve, reject });
        host.stdin.write(`${JSON.stringify({ id, ...request })}\n`);
      });

    await Promise.race([
      loadedOnce,
      exited.then(() => Promise.reject(new Error(`host ended: ${stderr}`))),
    ]);
    fs.mkdirSync(outputDir, { recursive: true });
    return {
      page: (script) => send({ script }),
      windowState: () => send({ window: true }),
      unmaximize: () => send({ unmaximize: true }),
      xdotool: async (...args) => (await run("xdotool", args, { env })).stdout.trim(),
      screenshot: async (name) => {
        const file = path.join(outputDir, `${name}.png`);
        await run("import", ["-window", "root", file], { env });
        return file;
      },
      get opened() {
        return fs.existsSync(openedLog)
          ? fs.readFileSync(openedLog, "utf8").trim().split("\n")
          : [];
      },
      home,
      exports,
      exited,
      spawnedAt,
      pid: host.pid,
      async close() {
        if (host.exitCode === null) host.kill();
        await exited;
        windowManager.kill();
        server.kill();
        fs.rmSync(home, { recursive: true, force: true });
      },
    };
  } catch (error) {
    for (const child of started) child.kill();
    throw error;
  }
}
