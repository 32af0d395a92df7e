// Host figures under Xvfb: start to the document's engine attribute (median of 5), resident
// memory after start, and a 64 MiB save_export end to end (time and peak memory).
import fs from "node:fs";
import path from "node:path";
import { startHost, until } from "../tests/window/host-session.mjs";

/** @param {number[]} values */
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

/** Resident and peak resident memory of a process and its children, in MiB. */
function memory(pid) {
  const read = (p) => {
    try {
      const status = fs.readFileSync(`/proc/${p}/status`, "utf8");
      const kib = (key) => Number(status.match(new RegExp(`${key}:\\s+(\\d+)`))?.[1] ?? 0);
      return {
        rss: kib("VmRSS") / 1024,
        hwm: kib("VmHWM") / 1024,
        name: status.match(/Name:\s+(\S+)/)[1],
      };
    } catch {
      return null;
    }
  };
  const children = fs
    .readdirSync("/proc")
    .filter((p) => /^\d+$/.test(p))
    .filter((p) => {
      try {
        return (
          fs.readFileSync(`/proc/${p}/stat`, "utf8").split(") ")[1].split(" ")[1] === String(pid)
        );
      } catch {
        return false;
      }
    })
    .map(read)
    .filter(Boolean);
  return { host: read(pid), children };
}

const engineScript = `
  const root = document.documentElement;
  if (!root.dataset.engine) {
    await new Promise((resolve) =>
      new MutationObserver((_, o) => { if (root.dataset.engine) { o.disconnect(); resolve(); } })
        .observe(root, { attributes: true, attributeFilter: ["data-engine"] }));
  }
  return Date.now();`;

const starts = [];
const painted = [];
let afterStart;
for (let run = 0; run < 5; run += 1) {
  const host = await startHost();
  const engineAt = await host.page(engineScript);
  starts.push(engineAt - host.spawnedAt);
  painted.push(
    (await host.page(
      "await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))); return Date.now()",
    )) - host.spawnedAt,
  );
  if (run === 4) {
    await new Promise((resolve) => setTimeout(resolve, 1000));
    afterStart = memory(host.pid);
  }
  await host.close();
}
console.log(
  `host start to engine attribute: median ${median(starts)} ms (runs: ${starts.join(", ")} ms; target < 1500 ms); ` +
    `to the second frame after it: median ${median(painted)} ms`,
);
const total = afterStart.host.rss + afterStart.children.reduce((sum, c) => sum + c.rss, 0);
console.log(
  `resident memory after start: host ${afterStart.host.rss.toFixed(1)} MiB; with ` +
    afterStart.children.map((c) => `${c.name} ${c.rss.toFixed(1)} MiB`).join(", ") +
    `: ${total.toFixed(1)} MiB`,
);

// 64 MiB through the bridge, the checks, the dialog and the atomic write.
const host = await startHost();
try {
  // The dialog opens in the host's folder with the proposed name; Enter saves it there.
  const target = path.join(host.exports, "carbon-footprint-bench.csv");
  await host.page(`
    const bytes = new Uint8Array(64 * 1024 * 1024).fill(0x61);
    const parts = [];
    for (let i = 0; i < bytes.length; i += 3 * 8192) parts.push(btoa(String.fromCharCode.apply(null, bytes.subarray(i, i + 3 * 8192))));
    window.benchBase64 = parts.join("");
    return window.benchBase64.length;`);
  const before = memory(host.pid).host;
  const sent = Date.now();
  const answer = host.page(`
    const began = performance.now();
    const saved = await window.__TALLYFERN__.core.invoke("save_export",
      { filename: "carbon-footprint-bench.csv", base64: window.benchBase64, greek: false });
    return { saved, ms: performance.now() - began };`);
  const dialog = await until(
    () => host.xdotool("search", "--onlyvisible", "--name", "^Save as$").catch(() => ""),
    30_000,
    "the save dialog",
  );
  const dialogShown = Date.now();
  await host.xdotool("windowactivate", "--sync", dialog.split("\n")[0]);
  const pressed = Date.now();
  await host.xdotool("key", "Return");
  const result = await answer;
  const done = Date.now();
  const after = memory(host.pid).host;
  const size = fs.statSync(target).size;
  console.log(
    `64 MiB save_export: request to dialog ${dialogShown - sent} ms, Enter to answer ${done - pressed} ms ` +
      `(answer ${result.saved}, file ${size} bytes); host resident ${before.rss.toFixed(0)} MiB before, ` +
      `peak ${after.hwm.toFixed(0)} MiB`,
  );
} finally {
  await host.close();
}
