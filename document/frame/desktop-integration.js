// The desktop edition's additions to the page, once, at start-up: branding, the appearance
// switch and, only when the desktop host is present, the library-updates panel and the
// new-version notice with their start sequence.
import { installAppearanceSwitch } from "./appearance.js";
import { installBranding } from "./branding.js";
import { hostPresent, invokeHost } from "./host-bridge.js";
import { createLibraryCheck } from "./library-check.js";
import { installLibraryUpdatesPanel } from "./library-updates-panel.js";
import { installReleaseNotice } from "./release-notice.js";
import { whenTermsClosed } from "./terms.js";

/**
 * @typedef {object} DesktopIntegrationEnv
 * @property {(packs: unknown) => number} intake the catalogue intake of the library manager
 * @property {() => Promise<void>} [termsClosed] resolves once the terms dialog is closed
 */

let installed = false;

/** @returns {Storage | null} */
function pageStorage() {
  try {
    return globalThis.localStorage ?? null;
  } catch {
    return null;
  }
}

/**
 * After the terms, once: the cached libraries to the intake (failures ignored), the release
 * check to the notice, and the library check run once; none waits for the others.
 * @param {{ intake: (packs: unknown) => number, check: { run: () => Promise<void> }, notice: { show: (v: unknown) => void }, termsClosed: () => Promise<void> }} parts
 */
export function armDesktopStart({ intake, check, notice, termsClosed }) {
  let started = false;
  return termsClosed().then(() => {
    if (started) return;
    started = true;
    invokeHost("cached_libraries")
      .then((packs) => intake(packs))
      .catch(() => {});
    invokeHost("check_release")
      .then((version) => notice.show(version))
      .catch(() => {});
    void check.run();
  });
}

/** @param {DesktopIntegrationEnv} env */
export function installDesktopIntegration(env) {
  if (installed) return;
  installed = true;
  const controls = installBranding();
  controls.append(installAppearanceSwitch());
  if (!hostPresent()) return;
  const check = createLibraryCheck({
    invoke: (name) => invokeHost(name),
    intake: env.intake,
    storage: pageStorage(),
    changed: () => panel.draw(),
  });
  const panel = installLibraryUpdatesPanel(check);
  const notice = installReleaseNotice();
  void armDesktopStart({
    intake: env.intake,
    check,
    notice,
    termsClosed: env.termsClosed ?? whenTermsClosed,
  });
}
