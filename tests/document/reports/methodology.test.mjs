// The methodology paragraphs: the fixed headings in both languages, values of the active
// library, the links from the packs' sources, and a user library's replacement texts.
import assert from "node:assert/strict";
import { test } from "node:test";
import { ACTIVITY_DEFINITIONS } from "../../../document/estimator/activity-definitions.js";
import { setLang } from "../../../document/frame/language.js";
import { DEFAULT_LIBRARY_PACKS } from "../../../document/libraries/default-library-packs.js";
import { adaptLibraries } from "../../../document/libraries/library-adapter.js";
import {
  METHOD_DOI,
  methodologyParagraphs,
  methodParagraphText,
} from "../../../document/reports/methodology.js";

const library = adaptLibraries(DEFAULT_LIBRARY_PACKS, ACTIVITY_DEFINITIONS);

const HEADINGS = [
  ["Scope and reporting period.", "Πεδίο εφαρμογής και περίοδος αναφοράς."],
  ["Scope 1: direct emissions.", "Scope 1: Άμεσες εκπομπές."],
  ["Fuel conversion assumptions.", "Παραδοχές μετατροπής καυσίμων."],
  ["Scope 2: purchased electricity.", "Scope 2: Αγοραζόμενη ηλεκτρική ενέργεια."],
  ["Biogenic and fugitive emissions.", "Βιογενείς και διάχυτες εκπομπές."],
  ["Scope 2: other purchased energy.", "Scope 2: λοιπή αγοραζόμενη ενέργεια."],
  ["Alternative electricity estimate.", "Εναλλακτική εκτίμηση ηλεκτρικής ενέργειας."],
  ["Scope 3: other indirect emissions.", "Scope 3: Λοιπές έμμεσες εκπομπές."],
  ["Scope 3 emission factors.", "Συντελεστές εκπομπών Scope 3."],
  ["ADEME screening factors.", "Συντελεστές προκαταρκτικής εκτίμησης ADEME."],
  ["Emission intensity and reduction scenarios.", "Δείκτες έντασης και σενάρια μείωσης εκπομπών."],
  ["Base year and targets.", "Έτος βάσης και στόχοι."],
  ["Uncertainty.", "Αβεβαιότητα."],
  ["Carbon removals.", "Απορροφήσεις άνθρακα."],
  ["Sources", "Πηγές"],
];

test("fifteen headed paragraphs in order, then the seven source links", () => {
  for (const [language, column] of /** @type {const} */ ([
    ["en", 0],
    ["el", 1],
  ])) {
    setLang(language);
    const paragraphs = methodologyParagraphs(library);
    assert.deepEqual(
      paragraphs.slice(0, 15).map((p) => p.heading),
      HEADINGS.map((pair) => pair[column]),
    );
    assert.ok(paragraphs.slice(0, 14).every((p) => (p.text ?? "").length > 80));
    const links = paragraphs.slice(15).map((p) => p.link?.href);
    assert.deepEqual(links, [
      library.greece.sources.ypen,
      library.greece.sources.dapeep,
      library.greece.sources.ipcc,
      library.greece.sources.foen,
      "https://ghgprotocol.org/scope-3-calculation-guidance-2",
      library.scope3.sources.eu,
      library.scope3.sources.ademe,
    ]);
  }
  setLang("en");
  const texts = methodologyParagraphs(library).map(methodParagraphText);
  assert.match(texts[1], /CO₂=1, CH₄=28, N₂O=265\.$/);
  assert.match(texts[2], /GCV-to-NCV ratio: 0\.9\./);
  assert.match(texts[6], /production mix of \d+(\.\d+)? g CO₂\/kWh/);
  assert.equal(texts[15], `YPEN emission factors · ${library.greece.sources.ypen}`);
  assert.equal(texts[14], "Sources");
  assert.equal(METHOD_DOI, "");
});

test("a user library replaces paragraphs 0-4, 6 and 8 and the first four links only", () => {
  setLang("en");
  const builtIn = methodologyParagraphs(library);
  const replaced = [0, 1, 2, 3, 4, 6, 8];
  const paragraphs = new Map(replaced.map((i) => [i, `User text ${i}`]));
  const links = ["a", "b", "c", "d", "e"].map((name) => ({
    text: `${name} · https://example.org/${name}`,
    url: `https://example.org/${name}`,
  }));
  const user = methodologyParagraphs(library, { paragraphs, links });
  user.forEach((p, i) => {
    if (replaced.includes(i)) {
      assert.deepEqual(p, { heading: builtIn[i].heading, text: `User text ${i}` });
    } else if (i >= 15 && i < 19) {
      assert.deepEqual(p, { link: { text: links[i - 15].text, href: links[i - 15].url } });
    } else {
      assert.deepEqual(p, builtIn[i]);
    }
  });
  assert.equal(user.length, builtIn.length);
});

test("a link prints its address once", () => {
  assert.equal(
    methodParagraphText({ link: { text: "Regulation", href: "https://example.org/r" } }),
    "Regulation · https://example.org/r",
  );
  assert.equal(
    methodParagraphText({
      link: { text: "R · https://example.org/r", href: "https://example.org/r" },
    }),
    "R · https://example.org/r",
  );
  assert.equal(
    methodParagraphText({ heading: "Uncertainty.", text: "Text." }),
    "Uncertainty. Text.",
  );
});
