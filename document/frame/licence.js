// The software-licence and data-rights section, drawn as its own render step.
import { t } from "./language.js";

/** Paragraphs: bold heading and body, English and Greek. */
const LICENCE_PARAGRAPHS = Object.freeze([
  {
    heading: ["Software licence.", "Άδεια λογισμικού."],
    body: [
      "Tallyfern Professional is licensed for preparing preliminary greenhouse gas estimates for your own organisation or for your clients. The software is provided as is, without warranty of any kind; you remain responsible for the data you enter and for every use of the results.",
      "Το Tallyfern Professional παρέχεται με άδεια χρήσης για την κατάρτιση προκαταρκτικών εκτιμήσεων εκπομπών αερίων του θερμοκηπίου για τον δικό σας οργανισμό ή για τους πελάτες σας. Το λογισμικό παρέχεται ως έχει, χωρίς καμία εγγύηση· την ευθύνη για τα δεδομένα που καταχωρίζετε και για κάθε χρήση των αποτελεσμάτων φέρετε εσείς.",
    ],
  },
  {
    heading: ["Your data.", "Τα δεδομένα σας."],
    body: [
      "Everything you enter stays on this computer. The application sends no inventory data anywhere; its only network traffic is the release check and the download of signed emission-factor libraries. Projects, reports and workbooks that you save belong to you.",
      "Όλα όσα καταχωρίζετε παραμένουν σε αυτόν τον υπολογιστή. Η εφαρμογή δεν αποστέλλει δεδομένα απογραφής πουθενά· η μόνη δικτυακή κίνηση είναι ο έλεγχος νέας έκδοσης και η λήψη υπογεγραμμένων βιβλιοθηκών συντελεστών. Τα έργα, οι εκθέσεις και τα βιβλία εργασίας που αποθηκεύετε ανήκουν σε εσάς.",
    ],
  },
  {
    heading: ["Reference data.", "Δεδομένα αναφοράς."],
    body: [
      "Emission factors and official workbooks remain subject to the terms of their publishers; each factor library lists its sources and licences. Cite the sources whenever you publish results.",
      "Οι συντελεστές εκπομπών και τα επίσημα υποδείγματα υπόκεινται στους όρους των εκδοτών τους· κάθε βιβλιοθήκη συντελεστών αναφέρει τις πηγές και τις άδειές της. Αναφέρετε τις πηγές όταν δημοσιεύετε αποτελέσματα.",
    ],
  },
]);

/** Redraws the section body in the interface language. */
export function drawLicenceSection() {
  const body = document.getElementById("licenseBody");
  if (!body) return;
  body.replaceChildren(
    ...LICENCE_PARAGRAPHS.map(({ heading, body: text }) => {
      const paragraph = document.createElement("p");
      const strong = document.createElement("strong");
      strong.textContent = t(heading[0], heading[1]);
      paragraph.append(strong, " ", t(text[0], text[1]));
      return paragraph;
    }),
  );
}
