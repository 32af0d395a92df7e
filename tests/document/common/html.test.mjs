// The markup template escapes every value unless it is markup already, and the page takes only
// markup built with it.
import assert from "node:assert/strict";
import { test } from "node:test";
import {
  html,
  keyedList,
  Markup,
  setMarkup,
  splitKeyed,
  trusted,
} from "../../../document/common/html.js";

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

test("a keyed list keeps its pieces apart through nesting, and only one list is taken apart", () => {
  const list = keyedList("cards", [
    ["a", html`<p>${"<1>"}</p>`],
    ["b", html`<p>2</p>`],
  ]);
  const page = html`<main><h1>${"T"}</h1>${[html`<section>${list}</section>`]}</main>`;
  assert.equal(
    page.text,
    '<main><h1>T</h1><section><div class="cards" data-keyed-list><p>&lt;1&gt;</p><p>2</p></div></section></main>',
  );
  const parts = splitKeyed(page);
  assert.ok(parts);
  assert.equal(
    parts.skeleton.text,
    '<main><h1>T</h1><section><div class="cards" data-keyed-list></div></section></main>',
  );
  assert.deepEqual(
    parts.pieces.map((piece) => [piece.key, piece.markup.text]),
    [
      ["a", "<p>&lt;1&gt;</p>"],
      ["b", "<p>2</p>"],
    ],
  );
  assert.equal(splitKeyed(html`<p>plain</p>`), null);
  assert.equal(splitKeyed(html`${list}${list}`), null);
});
