// Where the build outputs live: CTest passes TALLYFERN_BUILD; by hand the default is ./build.
import path from "node:path";
import { fileURLToPath } from "node:url";

export const repoRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
export const buildDir = path.resolve(process.env.TALLYFERN_BUILD ?? path.join(repoRoot, "build"));

/** @param {string} name a file name inside the build folder */
export function buildOutput(name) {
  return path.join(buildDir, name);
}
