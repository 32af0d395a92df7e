// Lint rules for the embedded document (browser code) and for the Node scripts around it.
import js from "@eslint/js";
import globals from "globals";

/** Modules free of the page: the shared helpers, the recalculation, the packs, the EKN arithmetic. */
const PURE_MODULES = [
  "document/common/**/*.js",
  "document/ekn/source-*.js",
  "document/ekn/xlsm-*.js",
  ...[
    "adjustments",
    "article-summary",
    "article19-progress",
    "article19-rules",
    "article19-unit",
    "article20-progress",
    "categories",
    "category-coverage",
    "code-failure",
    "exact-decimal",
    "issue-code",
    "linked-budget",
    "overlap-key",
    "permit-key",
    "progress-arithmetic",
    "ruleset",
    "site-check",
    "transfer-candidate",
    "transfer-state",
    "uncertainty-assessment",
    "uncertainty-indicators",
    "unit-labels",
  ].map((name) => `document/ekn/${name}.js`),
  "document/libraries/*.js",
  ...[
    "activity-definitions",
    "activity-table",
    "calculation",
    "evaluation",
    "inventory",
    "kernel-client",
    "project-changes",
    "project-rules",
    "quantity",
    "recalculate",
    "scope3-entries",
    "session",
  ].map((name) => `document/estimator/${name}.js`),
];
// The library panel, its page glue and its bilingual guidance draw or drive the page.
const PURE_EXCEPTIONS = [
  "document/libraries/*-panel.js",
  "document/libraries/*-page.js",
  "document/libraries/*-guidance.js",
];

/** Import paths of code that draws or drives the page (a bare name matches it in any folder). */
const VIEW_MODULES = [
  "**/frame/**",
  "**/reports/download.js",
  "**/reports/confirm-project.js",
  "**/*-panel.js",
  "**/*-page.js",
  "**/*-screen.js",
  "**/*-view.js",
  "**/main.js",
  ...[
    "activity-name",
    "dashboard",
    "estimator",
    "numbers",
    "numeric-fields",
    "result-cell",
    "scope3-texts",
    "store",
  ].map((name) => `${name}.js`),
];

/** Globals of the page that a pure module never touches. */
const PAGE_GLOBALS = [
  "document",
  "window",
  "navigator",
  "location",
  "localStorage",
  "sessionStorage",
  "alert",
  "confirm",
  "prompt",
  "HTMLElement",
  "Element",
  "Node",
  "Event",
  "CustomEvent",
  "MutationObserver",
  "requestAnimationFrame",
];

export default [
  { ignores: ["node_modules/**", "build*/**", "**/__output__/**"] },
  js.configs.recommended,
  {
    rules: {
      "no-unused-vars": ["error", { args: "after-used", caughtErrors: "all" }],
    },
  },
  {
    files: ["document/**/*.js"],
    languageOptions: { globals: globals.browser },
  },
  // Markup reaches the page only through setMarkup with a value built by the escaping html
  // template, so that no view can place an unescaped value into the page. (Folders join as their
  // views move to the template.)
  {
    files: [
      "document/estimator/**/*.js",
      "document/frame/**/*.js",
      "document/common/**/*.js",
      "document/reports/**/*.js",
      "document/ekn/**/*.js",
    ],
    ignores: ["document/common/html.js"],
    rules: {
      "no-restricted-syntax": [
        "error",
        {
          selector:
            "AssignmentExpression > MemberExpression.left[property.name=/^(innerHTML|outerHTML)$/]",
          message: "Build markup with html`…` and place it with setMarkup (common/html.js).",
        },
        {
          selector: "CallExpression > MemberExpression.callee[property.name='insertAdjacentHTML']",
          message: "Build markup with html`…` and place it with setMarkup (common/html.js).",
        },
      ],
    },
  },
  // Pure modules run in Node and in the page alike: they import only other pure modules and
  // touch nothing of the page. Views, the frame, the store and the report screens are out of
  // their reach.
  {
    files: PURE_MODULES,
    ignores: PURE_EXCEPTIONS,
    rules: {
      "no-restricted-imports": [
        "error",
        {
          patterns: [
            {
              group: VIEW_MODULES,
              message: "A pure module imports no view, frame or page code.",
            },
          ],
        },
      ],
      "no-restricted-globals": ["error", ...PAGE_GLOBALS],
    },
  },
  {
    files: ["**/*.mjs", "eslint.config.js"],
    languageOptions: { globals: globals.node },
  },
  // Browser tests and page benchmarks also hold functions that run inside the page.
  {
    files: ["tests/browser/**/*.mjs", "tests/window/**/*.mjs", "bench/**/*.mjs"],
    languageOptions: { globals: { ...globals.node, ...globals.browser } },
  },
];
