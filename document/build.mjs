// Builds the one self-contained page: the template with the style sheet inlined, and exactly one
// inline script bundled from main.js that carries the kernel as base64 text. The head's policy
// admits that script by the SHA-256 hash of its exact bytes, so nothing else can run.
//
//   node document/build.mjs --kernel <kernel.wasm> --out <index.html> --version <x.y.z>
import { createHash } from "node:crypto";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import * as esbuild from "esbuild";

const documentDir = path.dirname(fileURLToPath(import.meta.url));

/** Module id under which main.js imports the kernel bytes as base64 text. */
const KERNEL_MODULE = "tallyfern:kernel-wasm";

/** @param {string[]} argv */
function parseArguments(argv) {
  const options = { kernel: "", out: "", version: "" };
  for (let i = 0; i < argv.length; i += 2) {
    const key = argv[i].replace(/^--/, "");
    if (!(key in options) || argv[i + 1] === undefined) {
      throw new Error(
        `usage: build.mjs --kernel <kernel.wasm> --out <index.html> --version <x.y.z> (bad ${argv[i]})`,
      );
    }
    const name = /** @type {"kernel"|"out"|"version"} */ (key);
    options[name] = name === "version" ? argv[i + 1] : path.resolve(argv[i + 1]);
  }
  if (!options.kernel || !options.out || !/^\d+\.\d+\.\d+$/.test(options.version)) {
    throw new Error("--kernel, --out and --version (x.y.z) are required");
  }
  return options;
}

/**
 * Bundles main.js into one IIFE. The kernel is resolved to the given file and loaded as base64;
 * images and fonts become data URIs. Output is ASCII only, so the hash does not depend on how
 * anything downstream re-encodes the page.
 * @param {string} kernelPath
 * @param {string} version the application version, shown as the page's display version
 * @returns {Promise<string>}
 */
async function bundleScript(kernelPath, version) {
  const kernelPlugin = {
    name: "kernel-wasm",
    /** @param {import("esbuild").PluginBuild} build */
    setup(build) {
      build.onResolve({ filter: new RegExp(`^${KERNEL_MODULE}$`) }, () => ({
        path: kernelPath,
        namespace: "kernel-wasm",
      }));
      build.onLoad({ filter: /.*/, namespace: "kernel-wasm" }, () => ({
        contents: fs.readFileSync(kernelPath),
        loader: "base64",
      }));
    },
  };
  const result = await esbuild.build({
    entryPoints: [path.join(documentDir, "main.js")],
    bundle: true,
    format: "iife",
    platform: "browser",
    target: ["chrome110", "safari16"],
    charset: "ascii",
    minify: true,
    legalComments: "none",
    write: false,
    logLevel: "silent",
    plugins: [kernelPlugin],
    define: { "globalThis.TALLYFERN_VERSION": JSON.stringify(version) },
    loader: {
      ".svg": "dataurl",
      ".png": "dataurl",
      ".jpg": "dataurl",
      ".woff": "dataurl",
      ".woff2": "dataurl",
      ".ttf": "dataurl",
    },
  });
  if (result.outputFiles.length !== 1) throw new Error("expected exactly one bundled script");
  return result.outputFiles[0].text;
}

/**
 * @param {string} css
 * @returns {Promise<string>}
 */
async function bundleStyle(css) {
  const result = await esbuild.transform(css, {
    loader: "css",
    minify: true,
    charset: "utf8",
    legalComments: "none",
  });
  return result.code.trim();
}

/**
 * Fills the template. Each placeholder must appear exactly once; the hash is taken over the
 * script element's whole content as it stands in the finished page, whitespace included.
 * @param {string} template
 * @param {{ style: string, script: string }} parts
 * @returns {string}
 */
export function assemblePage(template, { style, script }) {
  if (/<\/script|<!--/i.test(script)) {
    throw new Error("the bundled script contains a sequence that would break its script element");
  }
  if (/<\/style/i.test(style)) throw new Error("the style sheet contains </style");
  let page = replaceOnce(template, "/*{{STYLE}}*/", style);
  page = replaceOnce(page, "/*{{SCRIPT}}*/", script);
  const scripts = [...page.matchAll(/<script>([\s\S]*?)<\/script>/g)];
  if (scripts.length !== 1 || (page.match(/<script/gi) ?? []).length !== 1) {
    throw new Error("the page must hold exactly one script element, without attributes");
  }
  const hash = createHash("sha256").update(scripts[0][1], "utf8").digest("base64");
  const head = page.slice(0, scripts[0].index);
  return replaceOnce(head, "{{SCRIPT_HASH}}", `'sha256-${hash}'`) + page.slice(head.length);
}

/**
 * @param {string} text
 * @param {string} placeholder
 * @param {string} value
 */
function replaceOnce(text, placeholder, value) {
  const parts = text.split(placeholder);
  if (parts.length !== 2) throw new Error(`template must hold ${placeholder} exactly once`);
  return parts[0] + value + parts[1];
}

/** Writes beside the target and renames, so a failed build never leaves half a page. */
function writeAtomically(target, text) {
  fs.mkdirSync(path.dirname(target), { recursive: true });
  const temporary = `${target}.${process.pid}.tmp`;
  try {
    fs.writeFileSync(temporary, text);
    fs.renameSync(temporary, target);
  } catch (error) {
    fs.rmSync(temporary, { force: true });
    throw error;
  }
}

async function main() {
  const options = parseArguments(process.argv.slice(2));
  if (!fs.existsSync(options.kernel)) throw new Error(`kernel not found: ${options.kernel}`);
  const template = fs.readFileSync(path.join(documentDir, "index.html"), "utf8");
  const css = fs.readFileSync(path.join(documentDir, "style.css"), "utf8");
  const [script, style] = await Promise.all([
    bundleScript(options.kernel, options.version),
    bundleStyle(css),
  ]);
  writeAtomically(options.out, assemblePage(template, { style, script }));
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  main().catch((error) => {
    console.error(`document build failed: ${error.message}`);
    process.exit(1);
  });
}
