// The modal confirmation asked before destructive project actions. It answers yes only when
// closed through its accept button; Escape or any other way of closing answers no.
import { t } from "../frame/language.js";

/**
 * @param {string} message
 * @param {string} actionLabel the accept button's text
 * @returns {Promise<boolean>}
 */
export function confirmProject(message, actionLabel) {
  const dialog = /** @type {HTMLDialogElement | null} */ (
    document.getElementById("projectConfirm")
  );
  const text = document.getElementById("projectConfirmMessage");
  const cancel = document.getElementById("projectConfirmCancel");
  const accept = document.getElementById("projectConfirmAccept");
  if (!dialog || !text || !cancel || !accept || dialog.open) return Promise.resolve(false);
  text.textContent = message;
  cancel.textContent = t("Cancel", "Ακύρωση");
  accept.textContent = actionLabel;
  return new Promise((resolve) => {
    let accepted = false;
    const onAccept = () => {
      accepted = true;
      dialog.close();
    };
    const onCancel = () => dialog.close();
    const onClose = () => {
      accept.removeEventListener("click", onAccept);
      cancel.removeEventListener("click", onCancel);
      resolve(accepted);
    };
    accept.addEventListener("click", onAccept);
    cancel.addEventListener("click", onCancel);
    dialog.addEventListener("close", onClose, { once: true });
    dialog.showModal();
  });
}
