// The version shown to the user: the application's one version, put in by the build
// (document/build.mjs --version). Outside a build (modules run in Node) it reads "dev".
export const DISPLAY_VERSION = String(
  /** @type {{ TALLYFERN_VERSION?: string }} */ (globalThis).TALLYFERN_VERSION ?? "dev",
);
