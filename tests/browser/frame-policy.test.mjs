// The built page: one self-contained file whose one inline script is pinned by the policy in
// its head, reproducible from the same sources, and starting in Chromium under that policy.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { createHash } from "node:crypto";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { launchBrowser } from "../support/browser.mjs";
import { buildOutput, repoRoot } from "../support/paths.mjs";
import {
  acceptTermsBeforeLoad,
  builtPage,
  builtPageUrl,
  openStarted,
  pageCopy,
  repinScriptHash,
  scriptAndPolicy,
} from "./frame-support.mjs";

const EXPECTED_POLICY = [
  "default-src 'none'",
  "script-src 'sha256-HASH' 'wasm-unsafe-eval'",
  "style-src 'unsafe-inline'",
  "img-src data: blob:",
  "font-src data:",
  "connect-src 'none'",
  "object-src 'none'",
  "base-uri 'none'",
  "form-action 'none'",
];

describe("the built file", () => {
  test("holds exactly one inline script, admitted by the hash of its exact bytes", () => {
    const html = builtPage();
    const { scripts, policy } = scriptAndPolicy(html);
    assert.equal(scripts.length, 1);
    assert.equal((html.match(/<script/gi) ?? []).length, 1, "no other script element");
    const hash = createHash("sha256").update(scripts[0], "utf8").digest("base64");
    assert.deepEqual(
      policy.split(";").map((d) => d.trim()),
      EXPECTED_POLICY.map((d) => d.replace("HASH", hash)),
    );
  });

  test("carries the kernel byte for byte and references nothing outside itself", () => {
    const html = builtPage();
    const kernel = fs.readFileSync(buildOutput("kernel.wasm")).toString("base64");
    assert.ok(html.includes(`"${kernel}"`), "kernel.wasm embedded as one base64 string");
    // The markup and style sheet point at nothing outside the file (links drawn later by the
    // script open outside the page; what the running page loads is checked in Chromium).
    const markup = html.replace(/<script>[\s\S]*?<\/script>/, "<script></script>");
    assert.doesNotMatch(markup, /\s(src|href|srcset|action|poster|data)\s*=\s*["']?(?!data:|#)/i);
    assert.doesNotMatch(markup, /url\(\s*["']?(?!data:)/i);
    assert.doesNotMatch(markup, /@import/i);
  });

  test("is rebuilt byte for byte from the same sources, wherever it is built from", () => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), "tallyfern-rebuild-"));
    try {
      // Two builds from different working folders into different output folders.
      const outputs = [repoRoot, folder].map((cwd, i) => {
        const out = path.join(folder, `out-${i}`, "index.html");
        execFileSync(
          process.execPath,
          [
            path.join(repoRoot, "document/build.mjs"),
            "--kernel",
            buildOutput("kernel.wasm"),
            "--out",
            out,
            "--version",
            JSON.parse(fs.readFileSync(path.join(repoRoot, "package.json"), "utf8")).version,
          ],
          { cwd },
        );
        return fs.readFileSync(out);
      });
      assert.ok(outputs[0].equals(outputs[1]), "two builds of the same sources differ");
    } finally {
      fs.rmSync(folder, { recursive: true, force: true });
    }
  });
});

describe("in Chromium", () => {
  /** @type {Awaited<ReturnType<typeof launchBrowser>>} */
  let browser;
  before(async () => {
    browser = await launchBrowser();
  });
  after(async () => {
    await browser.close();
  });

  test("starts under its own policy: the kernel runs, network addresses are refused", async () => {
    const page = await browser.context.newPage();
    /** @type {string[]} */
    const requested = [];
    page.on("request", (request) => requested.push(request.url()));
    const errors = [];
    page.on("pageerror", (error) => errors.push(error.message));
    await acceptTermsBeforeLoad(page);
    await openStarted(page, builtPageUrl());

    assert.equal(await page.getAttribute("html", "data-engine"), "wasm");
    assert.deepEqual(errors, []);
    const outcome = await page.evaluate(async () => {
      const violations = [];
      document.addEventListener("securitypolicyviolation", (event) =>
        violations.push(event.effectiveDirective),
      );
      const attempts = [];
      for (const address of ["https://example.com/", "http://127.0.0.1:9/", "ws://127.0.0.1:9/"]) {
        try {
          if (address.startsWith("ws")) {
            await new Promise((resolve, reject) => {
              const socket = new WebSocket(address);
              socket.onopen = resolve;
              socket.onerror = reject;
            });
          } else {
            await fetch(address);
          }
          attempts.push(`${address} reached`);
        } catch {
          attempts.push("refused");
        }
      }
      await new Promise((resolve) => setTimeout(resolve, 100));
      return { attempts, violations };
    });
    assert.deepEqual(outcome.attempts, ["refused", "refused", "refused"]);
    assert.deepEqual(outcome.violations, ["connect-src", "connect-src", "connect-src"]);
    assert.deepEqual(requested, [builtPageUrl()], "the page loads nothing besides itself");
    await page.close();
  });

  // Each failure stops the start-up at a different step; the terms are not accepted, so in the
  // later ones the modal terms dialog is already open when the failure comes.
  const FAILURES = [
    {
      name: "a broken kernel",
      message: /WebAssembly|magic|compile/i,
      url: () => {
        const html = builtPage();
        // "AGFzbQ" is the base64 of the module's magic bytes; one changed character breaks it.
        assert.equal(html.split('"AGFzbQ').length, 2);
        return pageCopy(repinScriptHash(html.replace('"AGFzbQ', '"AGFzbR')));
      },
    },
    {
      name: "a failure while the modules are being defined",
      message: /injected definition failure/,
      inject: () => {
        Object.freeze = () => {
          throw new Error("injected definition failure");
        };
      },
    },
    {
      name: "a failure after the terms dialog has opened",
      message: /injected navigation failure/,
      inject: () => {
        const add = DOMTokenList.prototype.add;
        DOMTokenList.prototype.add = function (...names) {
          if (names.includes("carbon-nav-ready")) throw new Error("injected navigation failure");
          return add.apply(this, names);
        };
      },
    },
  ];
  for (const failure of FAILURES) {
    test(`${failure.name} leaves only the bilingual start-up failure paragraph`, async () => {
      const page = await browser.context.newPage();
      if (failure.inject) await page.addInitScript(failure.inject);
      await openStarted(page, failure.url ? failure.url() : builtPageUrl());

      const body = await page.evaluate(() => ({
        children: [...document.body.children].map((child) => child.tagName),
        text: document.body.innerText.trim(),
        engine: document.documentElement.dataset.engine ?? null,
        openDialogs: document.querySelectorAll("dialog[open]").length,
      }));
      assert.deepEqual(body.children, ["P"]);
      assert.equal(body.engine, null);
      assert.equal(body.openDialogs, 0);
      assert.match(
        body.text,
        /^Η εφαρμογή δεν μπόρεσε να ξεκινήσει\. \/ The application could not start\. .*\S/,
      );
      assert.match(body.text, failure.message, "the error's own message follows");
      await page.close();
    });
  }
});
