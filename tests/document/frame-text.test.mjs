// Text selection by language and escaping of interpolated values.
import assert from "node:assert/strict";
import { test } from "node:test";
import { esc } from "../../document/frame/escape.js";
import { lang, otherLanguage, setLang, t } from "../../document/frame/language.js";

test("esc neutralises every markup-significant character and empty values", () => {
  const cases = [
    [`<img src=x onerror="a('b')">&`, "&lt;img src=x onerror=&quot;a(&#39;b&#39;)&quot;&gt;&amp;"],
    ["&amp;", "&amp;amp;"],
    [null, ""],
    [undefined, ""],
    [0, "0"],
    [false, "false"],
    ["Ελληνικά · CO₂", "Ελληνικά · CO₂"],
  ];
  for (const [input, expected] of cases) assert.equal(esc(input), expected, String(input));
});

test("t follows the language, Greek at start; unknown languages are refused", () => {
  assert.equal(lang, "el");
  assert.equal(t("Decline", "Απόρριψη"), "Απόρριψη");
  assert.equal(otherLanguage(), "en");
  setLang("en");
  assert.equal(t("Decline", "Απόρριψη"), "Decline");
  assert.equal(otherLanguage(), "el");
  assert.throws(() => setLang(/** @type {any} */ ("de")), /Unknown interface language/);
  assert.equal(lang, "en", "a refused language changes nothing");
});
