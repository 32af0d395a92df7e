import { test } from "node:test";
import assert from "node:assert/strict";

import { EKN_GUIDANCE } from "../../../document/ekn/guidance-table.js";
import { eknGuidance } from "../../../document/ekn/guidance.js";
import { CodeFailure } from "../../../document/ekn/code-failure.js";

const english = (/** @type {string} */ en) => en;
const greek = (/** @type {string} */ _en, /** @type {string} */ el) => el;

const GENERAL = [
  "The operation could not be completed. Review the entered data and try again. If the problem persists, save the project if possible and contact support.",
  "Η ενέργεια δεν ολοκληρώθηκε. Ελέγξτε τα καταχωρισμένα δεδομένα και δοκιμάστε ξανά. Αν το πρόβλημα επιμένει, αποθηκεύστε το έργο εφόσον είναι δυνατό και επικοινωνήστε με την υποστήριξη.",
];
const TEMPLATE = [
  "Select the exact original blank official XLSM template for the selected article, up to 2 MB; do not use a modified copy.",
  "Επιλέξτε το ακριβές αρχικό κενό επίσημο XLSM για το επιλεγμένο άρθρο, έως 2 MB. Μη χρησιμοποιείτε τροποποιημένο αντίγραφο.",
];
const STRUCTURE = [
  "The original workbook structure or input mapping could not be reconciled. Check the original blank template and source data. If the problem persists, contact support.",
  "Δεν ήταν δυνατή η συμφωνία της δομής του υποδείγματος ή των πεδίων εισόδου. Ελέγξτε το αρχικό κενό Excel και τα δεδομένα πηγών. Αν το πρόβλημα επιμένει, επικοινωνήστε με την υποστήριξη.",
];
const CAPACITY = [
  "The original template has five input rows in this table. Review the source grouping or complete the official workbook separately; no sources were omitted.",
  "Το αρχικό υπόδειγμα διαθέτει πέντε γραμμές στον συγκεκριμένο πίνακα. Ελέγξτε την ομαδοποίηση των πηγών ή συμπληρώστε χωριστά το επίσημο Excel. Δεν παραλείφθηκαν πηγές.",
];
const UNSUPPORTED = [
  "This activity is not yet supported for automatic export to the official Excel. Retain the recorded data and complete the official workbook separately.",
  "Η συγκεκριμένη δραστηριότητα δεν υποστηρίζεται ακόμη για αυτόματη εξαγωγή στο επίσημο Excel. Διατηρήστε τα καταγεγραμμένα δεδομένα και συμπληρώστε χωριστά το επίσημο υπόδειγμα.",
];
const PACK = [
  "The annual factor library could not be validated. Check the selected reporting year and contact support.",
  "Δεν ήταν δυνατή η επικύρωση της ετήσιας βιβλιοθήκης συντελεστών. Ελέγξτε το έτος αναφοράς και επικοινωνήστε με την υποστήριξη.",
];
const unresolved = (/** @type {string} */ category) => [
  `Review status and evidence in Sources and coverage, category ${category}.`,
  `Ελέγξτε κατάσταση και τεκμηρίωση στην καρτέλα «Πηγές και κάλυψη», κατηγορία ${category}.`,
];
const mismatch = (/** @type {string} */ category) => [
  `Reconcile the declared coverage with recorded sources in category ${category}.`,
  `Ελέγξτε τη συμφωνία της δηλωμένης κάλυψης με τις καταγεγραμμένες πηγές στην κατηγορία ${category}.`,
];
const uncertainty = (/** @type {string} */ category) => [
  `Review and reconcile uncertainty coverage in category ${category}.`,
  `Ελέγξτε και συμφωνήστε την κάλυψη αβεβαιότητας στην κατηγορία ${category}.`,
];
const tableText = (/** @type {string} */ code) => [EKN_GUIDANCE[code].en, EKN_GUIDANCE[code].el];

const throwingMessage = {
  get message() {
    throw new Error("getter failed");
  },
};

/** @type {Array<[string, unknown, string[]]>} */
const CASES = [
  [
    "exact key",
    "quantity-invalid",
    ["Invalid or missing quantity", "Μη έγκυρη ή ελλιπής ποσότητα"],
  ],
  ["exact key beats the structural prefix", "unexpected-calc-settings", TEMPLATE],
  ["structural prefix unexpected-", "unexpected-existing-value-sheet2!H15", STRUCTURE],
  ["structural prefix invalid-cell-value-", "invalid-cell-value-2!D14", STRUCTURE],
  ["structural prefix conflicting-shared-cell-", "conflicting-shared-cell-4!E12", STRUCTURE],
  ["structural prefix duplicate-summary-cell-", "duplicate-summary-cell-2!H40", STRUCTURE],
  ["structural prefix a19-unknown-", "a19-unknown-parameter-source", STRUCTURE],
  ["structural prefix a19-duplicate-cell-", "a19-duplicate-cell-3!F12", STRUCTURE],
  ["unresolved category 1.4", "unresolved-category-1.4", unresolved("1.4")],
  ["unresolved category 2.5 (admitted digits)", "unresolved-category-2.5", unresolved("2.5")],
  ["unresolved category 2.6", "unresolved-category-2.6", GENERAL],
  ["unresolved category 3.1", "unresolved-category-3.1", GENERAL],
  ["unresolved category with trailing text", "unresolved-category-1.3x", GENERAL],
  ["unresolved category without category", "unresolved-category-", GENERAL],
  ["coverage mismatch 2.1", "category-coverage-mismatch-2.1", mismatch("2.1")],
  ["coverage mismatch 1.6", "category-coverage-mismatch-1.6", GENERAL],
  ["template capacity, sheet 8 row 46", "template-capacity-8:46", CAPACITY],
  ["mixed uncertainty 1.5", "mixed-or-incomplete-uncertainty-1.5", uncertainty("1.5")],
  ["unsupported export source", "unsupported-export-source-1.4", UNSUPPORTED],
  ["unsupported mobile fuel", "unsupported-mobile-fuel", UNSUPPORTED],
  ["pack prefix", "invalid-pack-ncv", PACK],
  ["historical pack", "invalid-historical-pack", PACK],
  ["duplicate pack year", "duplicate-pack-year", PACK],
  ["historical pack code with a suffix", "invalid-historical-pack-2020", GENERAL],
  [
    "fixed English text of the native save",
    "Another export is in progress",
    tableText("Another export is in progress"),
  ],
  ["unknown code", "no-such-code", GENERAL],
  [
    "internal decoder text",
    "TypeError: The encoded data was not valid for encoding utf-8",
    GENERAL,
  ],
  ["empty text", "", GENERAL],
  ["prototype member name", "constructor", GENERAL],
  ["prototype member name", "__proto__", GENERAL],
  [
    "code failure read through its message",
    new CodeFailure("duplicate-adjustment"),
    tableText("duplicate-adjustment"),
  ],
  ["plain error with a pattern code", new Error("unresolved-category-1.3"), unresolved("1.3")],
  [
    "plain error with an internal text",
    new RangeError("Offset is outside the bounds of the DataView"),
    GENERAL,
  ],
  [
    "object with a message",
    { message: "missing-financing-data" },
    tableText("missing-financing-data"),
  ],
  ["message that is not text", { message: 404 }, GENERAL],
  ["message getter that throws", throwingMessage, GENERAL],
  ["number", 42, GENERAL],
  ["null", null, GENERAL],
  ["undefined", undefined, GENERAL],
  ["list holding a code", ["quantity-invalid"], GENERAL],
];

test("eknGuidance applies exact keys, then patterns in order, then the general message", async (t) => {
  for (const [name, input, [en, el]] of CASES) {
    await t.test(`${name}: ${String(typeof input === "string" ? input : typeof input)}`, () => {
      const inEnglish = eknGuidance(input, english);
      const inGreek = eknGuidance(input, greek);
      assert.equal(inEnglish, en);
      assert.equal(inGreek, el);
      const shown = typeof input === "string" ? input : input instanceof Error ? input.message : "";
      if (shown.length > 3) {
        assert.ok(!inEnglish.includes(shown) && !inGreek.includes(shown), "raw code shown");
      }
    });
  }
});

test("the guidance table holds 286 codes sharing 144 messages, deep-frozen", () => {
  const codes = Object.keys(EKN_GUIDANCE);
  assert.equal(codes.length, 286);
  const texts = Object.values(EKN_GUIDANCE);
  assert.equal(new Set(texts.map((text) => JSON.stringify([text.en, text.el]))).size, 144);
  assert.equal(new Set(texts).size, 144, "codes of one family share one message object");
  assert.ok(Object.isFrozen(EKN_GUIDANCE));
  assert.ok(texts.every((text) => Object.isFrozen(text)));
  assert.throws(() => {
    /** @type {any} */ (EKN_GUIDANCE)["quantity-invalid"] = { en: "x", el: "x" };
  }, TypeError);
  assert.throws(() => {
    /** @type {any} */ (EKN_GUIDANCE["quantity-invalid"]).en = "x";
  }, TypeError);
  assert.equal(Object.getPrototypeOf(EKN_GUIDANCE), null);
  // The transfer list reads the first nine rows by their codes.
  assert.deepEqual(codes.slice(0, 9), [
    "quantity-invalid",
    "special-category",
    "ncv-required",
    "vehicle-type-required",
    "fuel-type-review",
    "fuel-unavailable",
    "supplier-review",
    "supplier-unavailable",
    "unit-invalid",
  ]);
});

test("no guidance text is empty, shows a code or mixes up the languages", () => {
  const kebabCodes = Object.keys(EKN_GUIDANCE).filter((code) =>
    /^[a-z0-9.]+(-[a-z0-9.]+)+$/.test(code),
  );
  const patternPrefixes = [
    "unresolved-category-",
    "category-coverage-mismatch-",
    "template-capacity-",
    "mixed-or-incomplete-uncertainty-",
    "unsupported-export-source-",
    "invalid-pack-",
  ];
  const greekLetters = /[\u0370-\u03ff\u1f00-\u1fff]/u;
  const problems = [];
  for (const [code, { en, el }] of Object.entries(EKN_GUIDANCE)) {
    if (en.trim() === "" || el.trim() === "") problems.push(`${code}: empty text`);
    if (en === el) problems.push(`${code}: English and Greek are the same`);
    if (greekLetters.test(en)) problems.push(`${code}: Greek letters in the English text`);
    if (!greekLetters.test(el)) problems.push(`${code}: no Greek letters in the Greek text`);
    for (const text of [en, el]) {
      for (const shown of [...kebabCodes, ...patternPrefixes]) {
        const bounded = new RegExp(`(^|[^a-z0-9-])${shown.replace(/[.]/g, "\\.")}($|[^a-z0-9-])`);
        if (bounded.test(text) || (shown.endsWith("-") && text.includes(shown))) {
          problems.push(`${code}: shows ${shown}`);
        }
      }
    }
  }
  assert.deepEqual(problems, []);
});

test("a guidance text names the same screen in both languages", () => {
  const screens = [
    ["Sources and coverage", /«Πηγές και κάλυψη»/u],
    ["Targets and adjustments", /«Στόχοι και προσαρμογές»/u],
    ["Uncertainty", /«Αβεβαιότητα»/u],
    ["Identification", /«Ταυτοποίηση»|Στοιχεία ταυτοποίησης/iu],
    ["Installations", /«Εγκαταστάσεις»/u],
    ["Organisation details", /στοιχεία οργανισμού/iu],
    ["Excel export", /εξαγωγή Excel/iu],
  ];
  const problems = [];
  for (const [code, { en, el }] of Object.entries(EKN_GUIDANCE)) {
    for (const [english, greekPattern] of screens) {
      if (
        en.includes(/** @type {string} */ (english)) !==
        /** @type {RegExp} */ (greekPattern).test(el)
      ) {
        problems.push(`${code}: ${english}`);
      }
    }
  }
  assert.deepEqual(problems, []);
});
