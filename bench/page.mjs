#!/usr/bin/env node
// The page's speed in headless Chromium on this machine (needs
// `npm ci --prefix tests/web` and chromium-headless-shell):
//  - a redraw: from a slider's input event until the new figures and report
//    are in the page and laid out (the handler, then style and layout,
//    forced here, so that only paint is left of the frame), over 100
//    movements of the T3c slider, as the median and the 95th percentile;
//  - the time from navigation to the first figures drawn, over several
//    loads, as the median;
//  - the weight of the page's files, gzip-compressed.
//
// Usage: node bench/page.mjs [PAGE_FOLDER [LOADS]]   (default: build/web-build/web, 20)
import { readdirSync, readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { gzipSync } from "node:zlib";

const repository = resolve(dirname(fileURLToPath(import.meta.url)), "..");
const folder = resolve(process.argv[2] || join(repository, "build/web-build/web"));
const loads = Number(process.argv[3] || 20);
const tests = join(repository, "tests/web");
// puppeteer-core lives with the page's tests
const require = createRequire(join(tests, "package.json"));
require.resolve("puppeteer-core");
const { launch, serve } = await import(pathToFileURL(join(tests, "browser.mjs")));
const chromium = process.env.BRAYTON_CHROMIUM || "/usr/bin/chromium-headless-shell";

const quantile = (values, q) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(q * values.length))];

const { server, origin } = await serve(folder);
const browser = await launch(chromium);
const page = await browser.newPage();
await page.setViewport({ width: 1280, height: 900 });

const ready = [];
for (let n = 0; n < loads; n++) {
  await page.goto(`${origin}/?T1c=20&T3c=650`, { waitUntil: "domcontentloaded" });
  await page.waitForSelector('body[data-pronto="1"]');
  ready.push(await page.evaluate(() => performance.getEntriesByName("pronto")[0].startTime));
}

const redraws = await page.evaluate(() => {
  const slider = document.getElementById("T3c-cursore");
  const times = [];
  for (let n = 0; n < 100; n++) {
    const start = performance.now();
    slider.value = String(300 + 20 * n);
    slider.dispatchEvent(new Event("input", { bubbles: true }));
    document.body.getBoundingClientRect(); // style and layout, now
    document.getElementById("figure").getBoundingClientRect();
    times.push(performance.now() - start);
  }
  return times;
});
await browser.close();
server.close();

let weight = 0;
for (const name of readdirSync(folder)) weight += gzipSync(readFileSync(join(folder, name)), { level: 9 }).length;

console.log(`redraw: median ${quantile(redraws, 0.5).toFixed(1)} ms, 95th percentile ${quantile(redraws, 0.95).toFixed(1)} ms (100 slider movements)`);
console.log(`ready after navigation: median ${quantile(ready, 0.5).toFixed(0)} ms, slowest ${Math.max(...ready).toFixed(0)} ms (${loads} loads)`);
console.log(`the page's files: ${(weight / 1024).toFixed(1)} KiB gzip-compressed`);
