#!/usr/bin/env node
// Prints the SHA-256 of each given workbook, for pinning the official blank templates in
// document/ekn/template-hashes.js. Usage: node tools/workbook-digest.mjs <workbook.xlsm>...
import { readFileSync } from "node:fs";
import { sha256Hex } from "../document/ekn/xlsm-platform.js";
import { MAX_TEMPLATE_BYTES, MIN_TEMPLATE_BYTES } from "../document/ekn/xlsm-zip.js";

const files = process.argv.slice(2);
if (files.length === 0) {
  console.error("usage: node tools/workbook-digest.mjs <workbook.xlsm>...");
  process.exit(2);
}
let status = 0;
for (const file of files) {
  const bytes = new Uint8Array(readFileSync(file));
  console.log(`${await sha256Hex(bytes)}  ${file}`);
  if (bytes.length < MIN_TEMPLATE_BYTES || bytes.length > MAX_TEMPLATE_BYTES) {
    console.error(
      `${file}: ${bytes.length} bytes; the export accepts ${MIN_TEMPLATE_BYTES} to ${MAX_TEMPLATE_BYTES}`,
    );
    status = 1;
  }
}
process.exit(status);
