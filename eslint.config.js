// Lint rules for the embedded document (browser code) and for the Node scripts around it.
import js from "@eslint/js";
import globals from "globals";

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
