// The real host window under Xvfb: the embedded document in a maximised window, commands from
// the page, the document's policy, and an export through the real GTK save dialog.
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import { after, before, test } from "node:test";
import { buildOutput, repoRoot } from "../support/paths.mjs";
import { PAGE_DRAWN, SHOWN_MS, startHost, until } from "./host-session.mjs";

/** @type {import("./host-session.mjs").HostSession} */
let host;
before(async () => {
  host = await startHost();
});
after(async () => {
  await host?.close();
});

const invoke = (name, args) =>
  host.page(`
    try {
      return { value: await window.__TALLYFERN__.core.invoke(${JSON.stringify(name)}, ${JSON.stringify(args)}) };
    } catch (e) {
      return { error: e };
    }`);

test("the window opens maximised on the embedded document", async () => {
  const state = await until(
    async () => {
      const s = await host.windowState();
      return s.maximized && s;
    },
    SHOWN_MS,
    "a maximised window",
  );
  assert.equal(state.title, "Tallyfern Professional");
  assert.equal(state.uri, "tallyfern://app/index.html");
  assert.ok(state.width >= 1900, `maximised width ${state.width}`);
  await until(
    () => host.page("return document.documentElement.dataset.engine === 'wasm'"),
    SHOWN_MS,
    "the engine attribute",
  );

  // The served page is the built document: same inline script, same policy.
  const built = fs.readFileSync(buildOutput("index.html"), "utf8");
  const builtScript = built.slice(
    built.lastIndexOf("<script>") + 8,
    built.lastIndexOf("</script>"),
  );
  const served = await host.page(`return {
      script: document.scripts[document.scripts.length - 1].textContent,
      policy: document.querySelector('meta[http-equiv="Content-Security-Policy"]')?.content,
      secure: window.isSecureContext && !!crypto.subtle }`);
  assert.equal(served.script, builtScript);
  assert.match(served.policy, /default-src 'none'/);
  assert.equal(served.secure, true);
  // The page shows the project's one version (CMake checks package.json against it).
  const { version } = JSON.parse(fs.readFileSync(path.join(repoRoot, "package.json"), "utf8"));
  assert.ok(
    (await host.page("return document.body.textContent")).includes(`Έκδοση ${version}`),
    `the page shows version ${version}`,
  );
  await host.page(PAGE_DRAWN);
  await host.screenshot("window-maximised");
});

test("restored, the window is 1600 × 950 and cannot shrink below 760 × 560", async () => {
  await host.unmaximize();
  const restored = await until(
    async () => {
      const s = await host.windowState();
      return !s.maximized && s.width < 1900 && s;
    },
    SHOWN_MS,
    "a restored window",
  );
  assert.deepEqual([restored.width, restored.height], [1600, 950]);
  await host.xdotool("windowsize", String(restored.xid), "300", "200");
  // The window manager answers the request with the smallest size the window allows.
  const shrunk = await until(
    async () => {
      const s = await host.windowState();
      return s.width < 1600 && s;
    },
    SHOWN_MS,
    "the window to shrink",
  );
  assert.deepEqual([shrunk.width, shrunk.height], [760, 560]);
  await host.xdotool("windowsize", String(restored.xid), "1600", "950");
});

test("commands round-trip from the page; unknown names and bad arguments are refused", async () => {
  assert.equal(
    typeof (await host.page("return typeof window.__TALLYFERN__.core.invoke")),
    "string",
  );
  assert.deepEqual(await invoke("open_release_notes", { greek: true }), { value: null });
  assert.deepEqual(await invoke("open_release_notes", { greek: false, extra: 1 }), { value: null });
  assert.deepEqual(await invoke("open_author_site", {}), { value: null });
  // Two release checks at once both answer (no network here: one of the client's texts).
  const checks = await host.page(`
    const call = () => window.__TALLYFERN__.core.invoke("check_release").then((v) => ({ v }), (e) => ({ e }));
    return await Promise.all([call(), call()]);`);
  assert.equal(checks.length, 2);
  for (const check of checks) {
    assert.ok(
      typeof check.v === "string" || check.v === null || typeof check.e === "string",
      JSON.stringify(check),
    );
  }
  assert.deepEqual(await invoke("open_release_page", {}), { value: null });
  await until(() => host.opened.length === 4, SHOWN_MS, "the browser starts");
  assert.deepEqual(host.opened, [
    "https://tallyfern.gr/el/release-notes/",
    "https://tallyfern.gr/en/release-notes/",
    "https://tallyfern.gr/",
    "https://tallyfern.gr/professional/",
  ]);
  assert.deepEqual(await invoke("open_release_notes", {}), {
    error: "command open_release_notes: missing required key greek",
  });
  assert.deepEqual(await invoke("save_export", { filename: "x", base64: "", greek: "no" }), {
    error: "command save_export: invalid type for key greek, expected a boolean",
  });
  assert.deepEqual(await invoke("read_file", { path: "/etc/passwd" }), {
    error: "command read_file not found",
  });
  // Names are compared whole: one that only begins with a command's name, up to a NUL, is none.
  const nulName = await invoke("open_author_site\u0000x", {});
  assert.equal(nulName.error, "command open_author_site\u0000x not found");
  assert.equal(host.opened.length, 4);
  // A blocking command with its own texts: a bad request never reaches the dialog.
  assert.deepEqual(
    await invoke("save_export", { filename: "notes.txt", base64: "e30=", greek: false }),
    {
      error: "Invalid export",
    },
  );
});

test("under the document's policy a fetch to any address fails and sends nothing", async () => {
  let requests = 0;
  const server = http.createServer((req, res) => {
    requests += 1;
    res.end("{}");
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const { port } = /** @type {import("node:net").AddressInfo} */ (server.address());
  try {
    for (const url of ["https://example.com/", `http://127.0.0.1:${port}/`]) {
      const outcome = await host.page(`
        try { await fetch(${JSON.stringify(url)}); return "fetched"; }
        catch (e) { return "failed: " + e.name; }`);
      assert.equal(outcome, "failed: TypeError", url);
    }
    assert.equal(requests, 0);
  } finally {
    server.close();
  }
});

test("the open document is never reloaded or left, and commands come from it alone", async () => {
  await host.page("window.keptMarker = performance.timeOrigin; return true");
  for (const attempt of [
    "location.reload()",
    'location.href = "tallyfern://app/index.html"',
    'location.href = "tallyfern://app/index.html?again"',
    'location.href = "tallyfern://app/other.html"',
    'location.href = "about:blank"',
    'window.open("tallyfern://app/index.html")',
  ]) {
    await host.page(`${attempt}; return true`);
  }
  // Decisions are taken in order: once a later move to a fragment has happened, every earlier
  // request has been refused or obeyed.
  const after = await host.page(`
    await new Promise((resolve) => {
      addEventListener("hashchange", resolve, { once: true });
      location.href = "tallyfern://app/index.html#kept";
    });
    return { kept: window.keptMarker === performance.timeOrigin, href: location.href };`);
  assert.deepEqual(after, { kept: true, href: "tallyfern://app/index.html#kept" });
  assert.equal(host.events.filter((e) => e.event === "loaded").length, 1);
  // The document under a fragment is still the document.
  assert.deepEqual(await invoke("open_author_site", {}), { value: null });
});

// A call that never settles (the fault this guards against) fails the test by its time-out.
test(
  "an argument that cannot be cloned is refused with a plain error",
  { timeout: 120_000 },
  async () => {
    const outcomes = await host.page(`
    const settle = (args) =>
      window.__TALLYFERN__.core.invoke("open_release_notes", args).then(
        (v) => ({ v }),
        (e) => ({ e: typeof e === "string" ? e : "not a string: " + String(e) }));
    return [
      await settle({ greek: () => true }),
      await settle({ greek: document.body }),
      await settle({ greek: false, extra: Symbol("x") }),
      await settle({ greek: false, nested: { deeper: [() => 1] } }),
      await settle(() => ({ greek: true })),
      await settle({ greek: false, nested: { list: [1, "two", null] } }),
    ];`);
    const refused = { e: "command open_release_notes: arguments must be plain data" };
    assert.deepEqual(outcomes, [refused, refused, refused, refused, refused, { v: null }]);
  },
);

test("the context menu offers only editing items, and only in a field", async () => {
  const editing = new Set([14, 15, 16, 17, 18, 21, 22, 23, 24, 45]); // copy … paste as text
  const points = await host.page(`
    // Inside an open modal dialog (the terms at first start), as the rest of the page is inert.
    const host = document.querySelector("dialog[open]") ?? document.body;
    const field = document.createElement("input");
    field.id = "menu-probe";
    field.value = "a field";
    Object.assign(field.style, { position: "fixed", left: "40px", top: "40px", width: "300px",
      height: "40px", zIndex: "2147483647" });
    host.append(field);
    const blank = { x: innerWidth - 60, y: innerHeight - 60 };
    const there = document.elementFromPoint(blank.x, blank.y);
    return { blank, field: { x: 100, y: 60 },
      blankIsField: !!there && (there.isContentEditable || ["INPUT", "TEXTAREA", "SELECT"].includes(there.tagName)) };`);
  assert.equal(points.blankIsField, false);
  const { xid } = await host.windowState();
  // The pointer is moved first and the click waits until the page has seen it arrive.
  const rightClick = async (/** @type {{x: number, y: number}} */ { x, y }) => {
    await host.xdotool("mousemove", "--window", String(xid), String(x), String(y));
    await until(
      () =>
        host.page(`const hovered = [...document.querySelectorAll(":hover")].pop();
          return !!hovered && hovered === document.elementFromPoint(${x}, ${y});`),
      SHOWN_MS,
      `the page to see the pointer at ${x}, ${y}`,
    );
    await host.xdotool("click", "3");
  };
  const menus = () => host.events.filter((e) => e.event === "context-menu");
  const before = menus().length;
  await rightClick(points.blank);
  await host.xdotool("key", "Escape");
  await rightClick(points.field);
  const menu = await host.event(
    (e) => e.event === "context-menu" && menus().indexOf(e) >= before,
    "a context menu in the field",
  );
  await host.screenshot("context-menu-field");
  await host.xdotool("key", "Escape");
  assert.equal(await host.page("return 1"), 1);
  // Outside the field nothing opened; in it only editing items, never Reload (13).
  assert.equal(menus().length, before + 1);
  assert.ok(menu.items.length > 0);
  assert.ok(
    menu.items.every((/** @type {number} */ item) => editing.has(item)),
    JSON.stringify(menu.items),
  );
});

/** Waits for the save dialog and answers its window id. */
async function openDialog(greek = false) {
  const title = greek ? "Αποθήκευση ως" : "Save as";
  const found = await until(
    () => host.xdotool("search", "--onlyvisible", "--name", `^${title}$`).catch(() => ""),
    SHOWN_MS,
    "the save dialog",
  );
  return found.split("\n")[0];
}

const visibleDialogs = async () =>
  (await host.xdotool("search", "--onlyvisible", "--name", "^Save as$").catch(() => ""))
    .split("\n")
    .filter(Boolean).length;

/**
 * Starts a save from the page, then answers the GTK save dialog like a user: keeps the proposed
 * name or types another one, and presses Enter (or Escape to cancel).
 */
async function saveThroughDialog({ filename, content, greek, typed, keys = ["Return"], confirm }) {
  const answer = invoke("save_export", {
    filename,
    base64: Buffer.from(content).toString("base64"),
    greek,
  });
  const id = await openDialog(greek);
  await host.xdotool("windowactivate", "--sync", id);
  const prefilled = await host.screenshot(`save-dialog-${greek ? "el" : "en"}`);
  if (typed !== undefined) {
    await host.xdotool("key", "ctrl+a");
    await host.xdotool("type", "--delay", "5", typed);
  }
  for (const key of keys) await host.xdotool("key", key);
  if (confirm) {
    // The question is the active window once it shows: neither the dialog nor the main window.
    const { xid } = await host.windowState();
    await until(
      async () => {
        const active = await host.xdotool("getactivewindow").catch(() => "");
        return active && active !== id && active !== String(xid);
      },
      SHOWN_MS,
      "the overwrite question",
    );
    await host.screenshot("save-overwrite-question");
    await host.xdotool("key", confirm);
    if (confirm === "Escape") {
      // Declined: the save dialog comes back; leave it too.
      await host.xdotool("windowactivate", "--sync", await openDialog(greek));
      await host.xdotool("key", "Escape");
    }
  }
  return { answer: await answer, prefilled };
}

test("an export goes through the real GTK save dialog to a file on disk", async () => {
  const folder = host.exports;
  const target = path.join(folder, "carbon-footprint-2025.json");
  const first = await saveThroughDialog({
    filename: "carbon-footprint-2025.json",
    content: '{"year":2025}',
    greek: false,
  });
  assert.deepEqual(first.answer, { value: true });
  assert.deepEqual(fs.readdirSync(folder), ["carbon-footprint-2025.json"]);
  assert.equal(fs.readFileSync(target, "utf8"), '{"year":2025}');

  // Saving over it asks first, then replaces it; nothing else is left in the folder.
  const second = await saveThroughDialog({
    filename: "carbon-footprint-2025.json",
    content: '{"year":2026}',
    greek: true,
    confirm: "Return",
  });
  assert.deepEqual(second.answer, { value: true });
  assert.equal(fs.readFileSync(target, "utf8"), '{"year":2026}');
  assert.deepEqual(fs.readdirSync(folder), ["carbon-footprint-2025.json"]);

  // A typed name without an extension gets the request's one.
  const bare = await saveThroughDialog({
    filename: "carbon-footprint-2025.csv",
    content: "a;b\n",
    greek: false,
    typed: "inventory",
  });
  assert.deepEqual(bare.answer, { value: true });
  assert.equal(fs.readFileSync(path.join(folder, "inventory.csv"), "utf8"), "a;b\n");

  // The completed name exists: declining the question goes back to the dialog and writes
  // nothing; accepting it replaces the file.
  const declined = await saveThroughDialog({
    filename: "carbon-footprint-2025.csv",
    content: "c;d\n",
    greek: false,
    typed: "inventory",
    confirm: "Escape",
  });
  assert.deepEqual(declined.answer, { value: false });
  assert.equal(fs.readFileSync(path.join(folder, "inventory.csv"), "utf8"), "a;b\n");
  const replaced = await saveThroughDialog({
    filename: "carbon-footprint-2025.csv",
    content: "c;d\n",
    greek: false,
    typed: "inventory",
    confirm: "alt+y",
  });
  assert.deepEqual(replaced.answer, { value: true });
  assert.equal(fs.readFileSync(path.join(folder, "inventory.csv"), "utf8"), "c;d\n");

  // Escape cancels: false, and the lock is free for the next save.
  const cancelled = await saveThroughDialog({
    filename: "carbon-footprint-2025.pdf",
    content: "%PDF-1.7",
    greek: false,
    keys: ["Escape"],
  });
  assert.deepEqual(cancelled.answer, { value: false });
  assert.deepEqual(fs.readdirSync(folder).sort(), ["carbon-footprint-2025.json", "inventory.csv"]);
});

test("a chosen name whose state cannot be read gives a plain error and the host goes on", async () => {
  // 252 letters typed without an extension: completed with ".csv" the name is longer than
  // a file name may be, so even asking whether it exists fails.
  const before = fs.readdirSync(host.exports).sort();
  const { answer } = await saveThroughDialog({
    filename: "carbon-footprint-2025.csv",
    content: "a;b\n",
    greek: false,
    typed: "n".repeat(252),
  });
  assert.deepEqual(answer, { error: "Cannot save export" });
  assert.equal(await host.page("return 6 * 7"), 42);
  assert.deepEqual(fs.readdirSync(host.exports).sort(), before);
});

test("while the dialog is open the page keeps running and a second save is refused", async () => {
  const request = { filename: "carbon-footprint-2025.json", base64: "e30=", greek: false };
  const first = invoke("save_export", request);
  await openDialog();
  assert.equal(await host.page("return 6 * 7"), 42);
  // Refused before any dialog is asked for: the lock is tried first.
  assert.deepEqual(await invoke("save_export", request), {
    error: "Another export is in progress",
  });
  assert.equal(await visibleDialogs(), 1);
  await host.xdotool("key", "Escape");
  assert.deepEqual(await first, { value: false });
});

test("closing the window while a save dialog is open ends the process and writes nothing", async () => {
  const exportsBefore = fs.readdirSync(host.exports).sort();
  invoke("save_export", {
    filename: "carbon-footprint-2025.json",
    base64: "e30=",
    greek: false,
  }).catch(() => {});
  await openDialog();
  // GTK's file chooser makes its own settings folder (~/.config/gtk-3.0) as it opens, the first
  // time on a fresh home: the home is compared from the open dialog on.
  const homeBefore = fs.readdirSync(host.home).sort();
  const { xid } = await host.windowState();
  await host.xdotool("windowclose", String(xid));
  const code = await Promise.race([
    host.exited,
    new Promise((resolve) => setTimeout(() => resolve("still running"), 30_000)),
  ]);
  // What GDK or GLib said on the way out, when it was not an orderly end.
  assert.equal(code, 0, host.stderr().slice(-3000));
  assert.deepEqual(fs.readdirSync(host.exports).sort(), exportsBefore);
  assert.deepEqual(fs.readdirSync(host.home).sort(), homeBefore);
});

test("without a display the host stops with its start-up failure", async () => {
  const env = { ...process.env };
  delete env.DISPLAY;
  delete env.WAYLAND_DISPLAY;
  const result = await new Promise((resolve) => {
    execFile(buildOutput("tallyfern"), [], { env, timeout: 60_000 }, (error, stdout, stderr) =>
      resolve({ code: error?.code ?? 0, stderr }),
    );
  });
  assert.equal(result.code, 1);
  assert.equal(result.stderr.trim(), "Tallyfern preview failed to start");
});

test("closing the window the usual way ends the process", async () => {
  const second = await startHost();
  try {
    const { xid } = await until(
      async () => {
        const s = await second.windowState();
        return s.maximized && s;
      },
      SHOWN_MS,
      "a maximised window",
    );
    await second.xdotool("windowactivate", "--sync", String(xid));
    await second.xdotool("key", "alt+F4");
    const code = await Promise.race([
      second.exited,
      new Promise((resolve) => setTimeout(() => resolve("still running"), 30_000)),
    ]);
    assert.equal(code, 0);
  } finally {
    await second.close();
  }
});
