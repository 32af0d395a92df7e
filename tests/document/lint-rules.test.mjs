// The linter keeps pure modules pure (they import no view, frame or page code and touch no page
// global, while views stay free to do both) and lets markup into the page only through
// setMarkup. Each case is linted as if it were that file.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import path from "node:path";
import { test } from "node:test";
import { repoRoot } from "../support/paths.mjs";

/**
 * @param {string} file
 * @param {string} code
 */
function lint(file, code) {
  const result = spawnSync(
    path.join(repoRoot, "node_modules", ".bin", "eslint"),
    ["--stdin", "--stdin-filename", file],
    { cwd: repoRoot, encoding: "utf8", input: code },
  );
  if (result.error) throw result.error;
  return { status: result.status, output: `${result.stdout}${result.stderr}` };
}

const importing = (/** @type {string} */ specifier) =>
  `import { x } from "${specifier}";\nexport const y = x;\n`;

test("pure modules import no view, frame or page code", () => {
  const cases = [
    [
      "document/estimator/recalculate.js",
      importing("../frame/language.js"),
      "no-restricted-imports",
    ],
    ["document/estimator/inventory.js", importing("./numbers.js"), "no-restricted-imports"],
    ["document/estimator/session.js", importing("./store.js"), "no-restricted-imports"],
    [
      "document/estimator/calculation.js",
      importing("./activity-panel.js"),
      "no-restricted-imports",
    ],
    ["document/common/records.js", importing("../estimator/dashboard.js"), "no-restricted-imports"],
    [
      "document/libraries/library-adapter.js",
      importing("./library-panel.js"),
      "no-restricted-imports",
    ],
    [
      "document/ekn/source-combustion.js",
      importing("../reports/download.js"),
      "no-restricted-imports",
    ],
    ["document/ekn/xlsm-zip.js", importing("./workspace-screen.js"), "no-restricted-imports"],
    [
      "document/estimator/recalculate.js",
      "export const a = document.title;\n",
      "no-restricted-globals",
    ],
    ["document/common/year.js", "export const a = () => localStorage;\n", "no-restricted-globals"],
    // between pure modules, and in views, all is allowed
    ["document/estimator/recalculate.js", importing("../common/deep-freeze.js"), null],
    ["document/ekn/source-calculation.js", importing("../libraries/historical-lookup.js"), null],
    ["document/estimator/dashboard.js", importing("../frame/language.js"), null],
    ["document/libraries/library-panel.js", "export const a = document.title;\n", null],
  ];
  for (const [file, code, rule] of cases) {
    const { status, output } = lint(file, code);
    if (rule === null) assert.equal(status, 0, `${file}: ${output}`);
    else assert.match(output, new RegExp(`error .* ${rule}$`, "m"), `${file}: ${output}`);
  }
});

test("markup goes into the page only through setMarkup", () => {
  const cases = [
    [
      "document/estimator/dashboard.js",
      "export const f = (el, x) => { el.innerHTML = x; };\n",
      "no-restricted-syntax",
    ],
    [
      "document/frame/navigation.js",
      "export const f = (el, x) => { el.outerHTML = x; };\n",
      "no-restricted-syntax",
    ],
    [
      "document/estimator/scope3-panel.js",
      'export const f = (el, x) => el.insertAdjacentHTML("beforeend", x);\n',
      "no-restricted-syntax",
    ],
    [
      "document/reports/vs-panel.js",
      "export const f = (el, x) => { el.innerHTML = x; };\n",
      "no-restricted-syntax",
    ],
    [
      "document/ekn/workspace-screen.js",
      'export const f = (el, x) => el.insertAdjacentHTML("afterbegin", x);\n',
      "no-restricted-syntax",
    ],
    ["document/estimator/dashboard.js", "export const f = (el) => el.innerHTML;\n", null],
    ["document/common/html.js", "export const f = (el, x) => { el.innerHTML = x; };\n", null],
  ];
  for (const [file, code, rule] of cases) {
    const { status, output } = lint(file, code);
    if (rule === null) assert.equal(status, 0, `${file}: ${output}`);
    else assert.match(output, new RegExp(`error .* ${rule}$`, "m"), `${file}: ${output}`);
  }
});
