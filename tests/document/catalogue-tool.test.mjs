// tools/catalogue.mjs: a key pair kept out of the repository and never overwritten, payloads
// checked against the host's limits, and signing that refuses to drop or alter a library.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { createHash, createPublicKey, verify } from "node:crypto";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { test } from "node:test";
import { repoRoot } from "../support/paths.mjs";

const TOOL = path.join(repoRoot, "tools/catalogue.mjs");

/** @param {...string} args */
function tool(...args) {
  const run = spawnSync(process.execPath, [TOOL, ...args], { encoding: "utf8" });
  return { status: run.status, stdout: run.stdout, stderr: run.stderr };
}

/** @param {string} id @param {number} [factors] @param {number} [value] */
function pack(id, factors = 1, value = 1) {
  return {
    schemaVersion: 1,
    metadata: { id, geography: "GR", year: 2026 },
    factors: Array.from({ length: factors }, (_, i) => ({ id: `f${i}`, value })),
  };
}

test("keygen: outside the repository only, mode 0600, never overwriting", () => {
  const inside = path.join(repoRoot, "tallyfern-key-test");
  const refused = tool("keygen", inside);
  fs.rmSync(inside, { recursive: true, force: true });
  assert.equal(refused.status, 1);
  assert.match(refused.stderr, /inside the repository/);

  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "tallyfern-keys-"));
  try {
    const made = tool("keygen", folder);
    assert.equal(made.status, 0, made.stderr);
    const publicHex = made.stdout.trim();
    assert.match(publicHex, /^[0-9a-f]{64}$/);
    const keyFile = path.join(folder, "catalogue-signing-key.pem");
    assert.equal(fs.statSync(keyFile).mode & 0o777, 0o600);
    const pem = fs.readFileSync(keyFile, "utf8");
    assert.match(pem, /^-----BEGIN PRIVATE KEY-----/);
    const again = tool("keygen", folder);
    assert.equal(again.status, 1);
    assert.equal(fs.readFileSync(keyFile, "utf8"), pem);

    // payload and sign: the file verifies with the printed key and carries the digests.
    const write = (/** @type {string} */ name, /** @type {unknown} */ value) => {
      const file = path.join(folder, name);
      fs.writeFileSync(file, typeof value === "string" ? value : JSON.stringify(value));
      return file;
    };
    const a = write("a.json", pack("gr-2025"));
    const b = write("b.json", pack("gr-2026", 600));
    const payload = tool("payload", a, b);
    assert.equal(payload.status, 0, payload.stderr);
    const first = path.join(folder, "first.json");
    const signed = tool("sign", keyFile, write("p1.json", payload.stdout), first);
    assert.equal(signed.status, 0, signed.stderr);
    const bytes = fs.readFileSync(first);
    assert.equal(
      signed.stdout.split(/\s+/)[0],
      `${createHash("sha256").update(bytes).digest("hex")}.json`,
    );
    const envelope = JSON.parse(bytes.toString("utf8"));
    assert.deepEqual(Object.keys(envelope).sort(), ["payload", "signature"]);
    const raw = Buffer.from(publicHex, "hex");
    const spki = Buffer.concat([Buffer.from("302a300506032b6570032100", "hex"), raw]);
    const key = createPublicKey({ key: spki, format: "der", type: "spki" });
    assert.ok(
      verify(
        null,
        Buffer.from(envelope.payload, "utf8"),
        key,
        Buffer.from(envelope.signature, "hex"),
      ),
    );
    const records = JSON.parse(envelope.payload).libraries;
    for (const record of records) {
      assert.equal(record.sha256, createHash("sha256").update(record.json, "utf8").digest("hex"));
    }

    // A later catalogue must keep every library unchanged.
    const cases = [
      ["drops", [pack("gr-2026", 600)], /drop/],
      ["alters", [pack("gr-2025", 1, 2), pack("gr-2026", 600)], /differs/],
    ];
    for (const [name, packs, message] of cases) {
      const files = /** @type {unknown[]} */ (packs).map((p, i) => write(`${name}${i}.json`, p));
      const next = tool("payload", ...files);
      assert.equal(next.status, 0, next.stderr);
      const out = path.join(folder, `${name}-out.json`);
      const refusedSign = tool(
        "sign",
        keyFile,
        write(`${name}-p.json`, next.stdout),
        out,
        "--previous",
        first,
      );
      assert.equal(refusedSign.status, 1, String(name));
      assert.match(refusedSign.stderr, /** @type {RegExp} */ (message));
      assert.equal(fs.existsSync(out), false);
    }
    const superset = tool("payload", a, b, write("c.json", pack("gr-2027")));
    const grown = tool(
      "sign",
      keyFile,
      write("p3.json", superset.stdout),
      path.join(folder, "grown.json"),
      "--previous",
      first,
    );
    assert.equal(grown.status, 0, grown.stderr);

    // The host's limits.
    for (const [name, value] of [
      ["601 factors", pack("gr-2026", 601)],
      [
        "year 2101",
        { ...pack("gr-2026"), metadata: { id: "gr-2026", geography: "GR", year: 2101 } },
      ],
      ["another country", pack("cy-2026")],
      ["not JSON", "{"],
    ]) {
      const result = tool("payload", write("bad.json", value));
      assert.equal(result.status, 1, String(name));
    }
    assert.equal(tool("payload", a, write("dup.json", pack("gr-2025", 2))).status, 1);
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
});
