#!/usr/bin/env node
// Makes and signs library catalogues for the host's sync_libraries.
//
//   node tools/catalogue.mjs keygen <folder>
//       A new Ed25519 pair: <folder>/catalogue-signing-key.pem (PKCS#8, mode 0600) and the
//       public key printed as 64 hexadecimal digits, the value of kCatalogueVerificationKey.
//       The folder must lie outside the repository (or in a part git ignores); nothing is
//       ever overwritten.
//   node tools/catalogue.mjs payload <pack.json>...
//       The catalogue document of the packs, with their digests, on standard output; the
//       host's limits are checked first.
//   node tools/catalogue.mjs sign <private-key-file> <payload> <out> [--previous <catalogue>]
//       The signed catalogue file, verified once written. With --previous, refuses a
//       catalogue that drops or alters a library the previous one carried.
import { execFileSync } from "node:child_process";
import {
  createHash,
  createPrivateKey,
  createPublicKey,
  generateKeyPairSync,
  sign,
  verify,
} from "node:crypto";
import { existsSync, mkdirSync, readFileSync, realpathSync, writeFileSync } from "node:fs";
import { dirname, join, relative, resolve, isAbsolute } from "node:path";
import { fileURLToPath } from "node:url";

const MAX_CATALOGUE_BYTES = 2_000_000;
const MAX_LIBRARY_BYTES = 1_000_000;
const MAX_LIBRARIES = 26;
const MAX_FACTORS = 600;
const KEY_FILE = "catalogue-signing-key.pem";
const REPOSITORY = resolve(dirname(fileURLToPath(import.meta.url)), "..");

class Refusal extends Error {}

/** @param {string} text */
const bytesOf = (text) => Buffer.byteLength(text, "utf8");

/** @param {string} text */
const sha256Hex = (text) => createHash("sha256").update(text, "utf8").digest("hex");

/**
 * The host's rules on one library pack; its ID.
 * @param {string} text
 * @param {string} where
 */
function checkPack(text, where) {
  if (bytesOf(text) > MAX_LIBRARY_BYTES)
    throw new Refusal(`${where}: more than ${MAX_LIBRARY_BYTES} bytes`);
  let pack;
  try {
    pack = JSON.parse(text);
  } catch {
    throw new Refusal(`${where}: not JSON`);
  }
  const metadata = pack?.metadata;
  const id = metadata?.id;
  if (typeof id !== "string") throw new Refusal(`${where}: metadata.id missing`);
  const problems = [];
  if (!/^gr-[A-Za-z0-9_.-]{0,77}$/.test(id))
    problems.push("metadata.id must be gr- and 3 to 80 letters, digits, _ . -");
  if (metadata.geography !== "GR") problems.push('metadata.geography must be "GR"');
  if (!Number.isInteger(metadata.year) || metadata.year < 1900 || metadata.year > 2100)
    problems.push("metadata.year must be an integer from 1900 to 2100");
  if (pack.schemaVersion !== 1) problems.push("schemaVersion must be 1");
  if (!Array.isArray(pack.factors) || pack.factors.length < 1 || pack.factors.length > MAX_FACTORS)
    problems.push(`factors must hold 1 to ${MAX_FACTORS} entries`);
  if (problems.length > 0) throw new Refusal(`${where} (${id}): ${problems.join("; ")}`);
  return { id, pack };
}

/**
 * The catalogue document's libraries, checked as the host checks them.
 * @param {string} payload
 */
function checkPayload(payload) {
  let catalogue;
  try {
    catalogue = JSON.parse(payload);
  } catch {
    throw new Refusal("payload: not JSON");
  }
  const keys = catalogue && typeof catalogue === "object" ? Object.keys(catalogue).sort() : [];
  if (
    keys.join() !== "libraries,schemaVersion" ||
    catalogue.schemaVersion !== 1 ||
    !Array.isArray(catalogue.libraries)
  ) {
    throw new Refusal("payload: must hold exactly schemaVersion 1 and libraries");
  }
  if (catalogue.libraries.length < 1 || catalogue.libraries.length > MAX_LIBRARIES) {
    throw new Refusal(`payload: 1 to ${MAX_LIBRARIES} libraries`);
  }
  /** @type {Map<string, unknown>} */
  const packs = new Map();
  catalogue.libraries.forEach((/** @type {any} */ record, /** @type {number} */ i) => {
    const where = `library ${i + 1}`;
    if (
      !record ||
      Object.keys(record).sort().join() !== "json,sha256" ||
      typeof record.json !== "string"
    ) {
      throw new Refusal(`${where}: a record holds exactly json and sha256`);
    }
    if (record.sha256 !== sha256Hex(record.json))
      throw new Refusal(`${where}: sha256 does not match`);
    const { id, pack } = checkPack(record.json, where);
    if (packs.has(id)) throw new Refusal(`${where}: ${id} repeated`);
    packs.set(id, pack);
  });
  return packs;
}

/**
 * Equal as JSON values: same members and values, member order irrelevant.
 * @param {unknown} a
 * @param {unknown} b
 * @returns {boolean}
 */
function sameValue(a, b) {
  if (Array.isArray(a) || Array.isArray(b)) {
    return (
      Array.isArray(a) &&
      Array.isArray(b) &&
      a.length === b.length &&
      a.every((x, i) => sameValue(x, b[i]))
    );
  }
  if (a && b && typeof a === "object" && typeof b === "object") {
    const ka = Object.keys(a).sort();
    const kb = Object.keys(b).sort();
    return (
      ka.join("\u0000") === kb.join("\u0000") &&
      ka.every((k) => sameValue(/** @type {any} */ (a)[k], /** @type {any} */ (b)[k]))
    );
  }
  return a === b;
}

/**
 * A signed catalogue file's payload, its signature checked with `publicKey`.
 * @param {string} file
 * @param {import("node:crypto").KeyObject} publicKey
 */
function verifiedPayload(file, publicKey) {
  const text = readFileSync(file, "utf8");
  if (bytesOf(text) > MAX_CATALOGUE_BYTES)
    throw new Refusal(`${file}: more than ${MAX_CATALOGUE_BYTES} bytes`);
  const envelope = JSON.parse(text);
  if (
    Object.keys(envelope).sort().join() !== "payload,signature" ||
    typeof envelope.payload !== "string" ||
    !/^[0-9a-fA-F]{128}$/.test(envelope.signature)
  ) {
    throw new Refusal(`${file}: not a signed catalogue`);
  }
  if (
    !verify(
      null,
      Buffer.from(envelope.payload, "utf8"),
      publicKey,
      Buffer.from(envelope.signature, "hex"),
    )
  ) {
    throw new Refusal(`${file}: signature does not verify with this key`);
  }
  return envelope.payload;
}

/** @param {string} folder */
function insideRepository(folder) {
  const path = relative(realpathSync(REPOSITORY), folder);
  if (path === "" || (!path.startsWith("..") && !isAbsolute(path))) {
    try {
      execFileSync("git", ["-C", REPOSITORY, "check-ignore", "-q", "--no-index", folder], {
        stdio: "ignore",
      });
      return false; // ignored by git: a build tree
    } catch {
      return true;
    }
  }
  return false;
}

/** @param {string} folderArgument */
function keygen(folderArgument) {
  const folder = resolve(folderArgument);
  mkdirSync(folder, { recursive: true, mode: 0o700 });
  if (insideRepository(realpathSync(folder)))
    throw new Refusal(`${folder}: inside the repository; keep signing keys elsewhere`);
  const keyFile = join(folder, KEY_FILE);
  if (existsSync(keyFile)) throw new Refusal(`${keyFile}: exists; nothing overwritten`);
  const { privateKey, publicKey } = generateKeyPairSync("ed25519");
  writeFileSync(keyFile, privateKey.export({ format: "pem", type: "pkcs8" }), {
    mode: 0o600,
    flag: "wx",
  });
  console.log(rawPublicHex(publicKey));
}

/** @param {import("node:crypto").KeyObject} publicKey */
function rawPublicHex(publicKey) {
  const x = publicKey.export({ format: "jwk" }).x;
  return Buffer.from(/** @type {string} */ (x), "base64url").toString("hex");
}

/** @param {string[]} files */
function payload(files) {
  if (files.length === 0) throw new Refusal("payload: name at least one pack");
  const libraries = files.map((file) => {
    const json = readFileSync(file, "utf8");
    return { json, sha256: sha256Hex(json) };
  });
  const text = JSON.stringify({ schemaVersion: 1, libraries });
  checkPayload(text);
  // Leaves room for the signature and the escaping of the envelope.
  if (
    bytesOf(JSON.stringify({ payload: text, signature: "0".repeat(128) })) > MAX_CATALOGUE_BYTES
  ) {
    throw new Refusal(`payload: the signed file would exceed ${MAX_CATALOGUE_BYTES} bytes`);
  }
  process.stdout.write(text);
}

/** @param {string[]} args */
function signCatalogue(args) {
  const at = args.indexOf("--previous");
  const previous = at >= 0 ? args[at + 1] : undefined;
  if (at >= 0 && previous === undefined) throw new Refusal("--previous names a catalogue");
  const [keyFile, payloadFile, out] =
    at >= 0 ? [...args.slice(0, at), ...args.slice(at + 2)] : args;
  if (!keyFile || !payloadFile || !out)
    throw new Refusal("sign <private-key-file> <payload> <out> [--previous <catalogue>]");
  const privateKey = createPrivateKey(readFileSync(keyFile));
  const publicKey = createPublicKey(privateKey);
  const text = readFileSync(payloadFile, "utf8");
  const packs = checkPayload(text);
  if (previous !== undefined) {
    for (const [id, pack] of checkPayload(verifiedPayload(previous, publicKey))) {
      if (!packs.has(id))
        throw new Refusal(
          `${id}: the previous catalogue has it; a catalogue may not drop a library`,
        );
      if (!sameValue(packs.get(id), pack))
        throw new Refusal(
          `${id}: differs from the previous catalogue; a published library never changes`,
        );
    }
  }
  const signature = sign(null, Buffer.from(text, "utf8"), privateKey).toString("hex");
  const file = JSON.stringify({ payload: text, signature });
  if (bytesOf(file) > MAX_CATALOGUE_BYTES)
    throw new Refusal(`${out}: would exceed ${MAX_CATALOGUE_BYTES} bytes`);
  writeFileSync(out, file, { flag: "wx" });
  if (verifiedPayload(out, publicKey) !== text)
    throw new Refusal(`${out}: written file does not verify`);
  console.log(`${sha256Hex(file)}.json  ${out}`);
}

const [command, ...rest] = process.argv.slice(2);
try {
  if (command === "keygen" && rest.length === 1) keygen(rest[0]);
  else if (command === "payload") payload(rest);
  else if (command === "sign") signCatalogue(rest);
  else {
    console.error(
      "usage: node tools/catalogue.mjs keygen <folder> | payload <pack.json>... | sign <private-key-file> <payload> <out> [--previous <catalogue>]",
    );
    process.exit(2);
  }
} catch (error) {
  if (!(error instanceof Refusal) && !(error instanceof Error)) throw error;
  console.error(`catalogue: ${error.message}`);
  process.exit(1);
}
