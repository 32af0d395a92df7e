import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { launchBrowser } from "../support/browser.mjs";
import { builtPage, openStarted, pageCopy, repinScriptHash } from "./frame-support.mjs";

/** @type {Awaited<ReturnType<typeof launchBrowser>>} */
let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser.close();
});

test("an annual factor pack that fails its loading checks stops the start", async () => {
  const html = builtPage();
  const gwp = "gwp:{co2:1,ch4:28,n2o:265,sf6:23500,nf3:16100}";
  assert.ok(html.includes(gwp), "the bundled annual packs carry their GWP table");
  const broken = repinScriptHash(html.replace(gwp, gwp.replace("ch4:28", "ch4:-28")));
  const page = await browser.context.newPage();
  await openStarted(page, pageCopy(broken));
  const body = await page.evaluate(() => ({
    children: [...document.body.children].map((child) => child.tagName),
    text: document.body.innerText.trim(),
    engine: document.documentElement.dataset.engine ?? null,
  }));
  assert.deepEqual(body.children, ["P"]);
  assert.equal(body.engine, null);
  assert.match(body.text, /The application could not start\. .*invalid-pack-gwp/);
  await page.close();
});
