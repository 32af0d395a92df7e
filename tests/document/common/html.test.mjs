// The markup template escapes every value unless it is markup already, and the page takes only
// markup built with it.
import assert from "node:assert/strict";
import { test } from "node:test";
import { html, Markup, setMarkup, trusted } from "../../../document/common/html.js";

test("values are escaped, markup and lists of markup are kept", () => {
  const name = `<img src=x onerror="a('b')">&`;
  const escaped = "&lt;img src=x onerror=&quot;a(&#39;b&#39;)&quot;&gt;&amp;";
  const cases = [
    [html`<td title="${name}">${name}</td>`, `<td title="${escaped}">${escaped}</td>`],
    [html`<b>${html`<i>${"<"}</i>`}</b>`, "<b><i>&lt;</i></b>"],
    [html`<ul>${["<a>", html`<li>${"&"}</li>`]}</ul>`, "<ul>&lt;a&gt;<li>&amp;</li></ul>"],
    [html`<p>${null}${undefined}${false}${0}${true}</p>`, "<p>0true</p>"],
    [html`${"Ελληνικά · CO₂"}`, "Ελληνικά · CO₂"],
    [html`<option${[1].includes(1) && trusted(" selected")}>`, "<option selected>"],
    // a string that looks like markup stays text
    [html`${"<b>bold</b>"}`, "&lt;b&gt;bold&lt;/b&gt;"],
  ];
  for (const [markup, expected] of cases) {
    assert.ok(markup instanceof Markup);
    assert.equal(String(markup), expected);
  }
});

test("only markup goes into an element", () => {
  const element = { innerHTML: "" };
  setMarkup(element, html`<p>${"<script>"}</p>`);
  assert.equal(element.innerHTML, "<p>&lt;script&gt;</p>");
  assert.throws(() => setMarkup(element, /** @type {any} */ ("<p>raw</p>")), TypeError);
  assert.equal(element.innerHTML, "<p>&lt;script&gt;</p>");
});
