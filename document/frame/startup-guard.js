// Imported before every other module of the page: a failure while the modules are still being
// defined, before the start-up sequence runs, shows the start-up failure like any later one
// instead of leaving an empty page.
import { showStartupFailure } from "./startup-failure.js";

/** @param {ErrorEvent} event */
function onError(event) {
  disarmStartupGuard();
  showStartupFailure(event.error ?? event.message);
}

globalThis.addEventListener("error", onError);

/** Every module is defined; from here on the start-up sequence reports its own failures. */
export function disarmStartupGuard() {
  globalThis.removeEventListener("error", onError);
}
