// What the page shows when start-up fails: one bilingual paragraph and the error message,
// nothing else, so a half-started page can never be mistaken for a working one.

/** @param {unknown} error */
export function showStartupFailure(error) {
  const message = error instanceof Error ? error.message : String(error);
  const paragraph = document.createElement("p");
  paragraph.className = "startup-failure";
  paragraph.setAttribute("role", "alert");
  paragraph.textContent =
    "Η εφαρμογή δεν μπόρεσε να ξεκινήσει. / The application could not start. " + message;
  document.body.replaceChildren(paragraph);
}
