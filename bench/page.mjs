#!/usr/bin/env node
// The page's speed in headless Chromium on this machine (needs
// `npm ci --prefix tests/web` and chromium-headless-shell):
//  - a redraw: from a slider's input event until its handler is done and
//    style and layout are forced (document.body.offsetHeight), so that only
//    paint is left of the frame; over 100 moves of the T3c slider that
//    alternate a jump across its range (a tap on the track, a typed value)
//    with a single step (a drag), 5 ms apart; as the median and the 95th
//    percentile, at 1280 × 900, at 390 × 844, and at 390 × 844 with the CPU
//    slowed four times (a phone's slower processor); each alone and with a
//    reference pinned (P2 = 12 atm against 8 atm), the slider moving the
//    cycle only;
//  - after those moves, how long until what is out of view is current
//    too (no region marked aria-busy), and the longest piece of that work
//    done in idle time;
//  - a move of the crank step's slider with figure 7 (redrawn at each step)
//    in view, against figure 1 (whose step mark alone moves), as the
//    median and the 95th percentile and the ratio of the medians;
//  - a keystroke at the end of a field of a million characters: its
//    handler and the layout it causes, the quickest and the median of five;
//  - the time from navigation to the page ready, served locally, its
//    service worker in place, over several loads, as the median;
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

async function redraws(width, height, throttling, compared) {
  await page.setViewport({ width, height, isMobile: width < 960, hasTouch: width < 960 });
  await page.goto(`${origin}/?T1c=20&T3c=650${compared ? "&p2=12&confronto=p2:8" : ""}`);
  await page.waitForSelector('body[data-pronto="1"]');
  const cdp = await page.createCDPSession();
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: throttling });
  const times = await page.evaluate(async () => {
    const slider = document.getElementById("T3c-cursore");
    const out = [];
    let value = 650;
    for (let n = 0; n < 100; n++) {
      // A jump across the range, then a step of the slider from there.
      value = n % 2 === 0 ? (n % 4 === 0 ? 2300 : 200) : value + 10;
      const start = performance.now();
      slider.value = String(value);
      slider.dispatchEvent(new Event("input", { bubbles: true }));
      document.body.offsetHeight; // style and layout, now
      out.push(performance.now() - start);
      await new Promise((r) => setTimeout(r, 5));
    }
    performance.clearMeasures("disegno-fuori-vista");
    const last = performance.now();
    while (document.querySelector("[aria-busy]")) await new Promise((r) => requestAnimationFrame(r));
    const catchUp = performance.now() - last;
    const slices = performance.getEntriesByName("disegno-fuori-vista").map((e) => e.duration);
    return { out, catchUp, longest: Math.max(0, ...slices) };
  });
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
  await cdp.detach();
  return times;
}

// A move of the crank step's slider with one figure in view: in the narrow
// layout its tab selected, in the wide one scrolled to; 72 steps, 10° to
// 360° twice, 5 ms apart, each timed as a redraw is.
async function steps(width, height, throttling, figure) {
  await page.setViewport({ width, height, isMobile: width < 960, hasTouch: width < 960 });
  await page.goto(`${origin}/?T1c=20&T3c=650`);
  await page.waitForSelector('body[data-pronto="1"]');
  if (width < 960) await page.click(`#scheda-${figure}`);
  else await page.$eval(`#riquadro-${figure}`, (el) => el.scrollIntoView({ block: "center" }));
  await page.waitForFunction(() => !document.querySelector("[aria-busy]"));
  const cdp = await page.createCDPSession();
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: throttling });
  const times = await page.evaluate(async () => {
    const slider = document.getElementById("passo");
    const out = [];
    for (let n = 0; n < 72; n++) {
      const start = performance.now();
      slider.value = String(10 * (1 + ((n + 1) % 36)));
      slider.dispatchEvent(new Event("input", { bubbles: true }));
      document.body.offsetHeight;
      out.push(performance.now() - start);
      await new Promise((r) => setTimeout(r, 5));
    }
    return out;
  });
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
  await cdp.detach();
  return times;
}

async function keystrokes() {
  await page.setViewport({ width: 1280, height: 900 });
  await page.goto(`${origin}/`);
  await page.waitForSelector('body[data-pronto="1"]');
  return page.$eval("#T3c", (el) => {
    el.value = "0.000" + "0".repeat(999990) + "65e999996"; // 10^6 characters that read as 650
    el.dispatchEvent(new Event("input", { bubbles: true }));
    const out = [];
    for (let n = 0; n < 5; n++) {
      el.value += n % 2 ? "1" : "0";
      document.body.offsetHeight;
      const start = performance.now();
      el.dispatchEvent(new Event("input", { bubbles: true }));
      document.body.offsetHeight;
      out.push(performance.now() - start);
    }
    return out;
  });
}

const results = [];
for (const compared of [false, true])
for (const [width, height, throttling, targets] of [[1280, 900, 1, "8 and 16"], [390, 844, 1, "8 and 16"],
  [390, 844, 4, "16 and 33"]]) {
  const { out: times, catchUp, longest } = await redraws(width, height, throttling, compared);
  results.push(`redraw${compared ? " with a reference" : ""} at ${width} × ${height}` +
    `${throttling > 1 ? `, CPU ${throttling} times slower` : ""}: median ` +
    `${quantile(times, 0.5).toFixed(1)} ms, 95th percentile ${quantile(times, 0.95).toFixed(1)} ms ` +
    `(100 moves; targets ${targets} ms); out of view current ${catchUp.toFixed(0)} ms after the last move ` +
    `(target 1000 ms), its longest piece ${longest.toFixed(1)} ms`);
}
for (const [width, height, throttling] of [[1280, 900, 1], [390, 844, 1], [390, 844, 4]]) {
  const said = {};
  for (const figure of ["pv", "meccanismo"]) {
    const times = await steps(width, height, throttling, figure);
    said[figure] = [quantile(times, 0.5), quantile(times, 0.95)];
  }
  const [pv, mechanism] = [said.pv, said.meccanismo];
  results.push(`a crank step at ${width} × ${height}${throttling > 1 ? `, CPU ${throttling} times slower` : ""}: ` +
    `with figure 7 in view median ${mechanism[0].toFixed(1)} ms, 95th percentile ${mechanism[1].toFixed(1)} ms; ` +
    `with figure 1 in view ${pv[0].toFixed(1)} and ${pv[1].toFixed(1)} ms; median ratio ` +
    `${(mechanism[0] / pv[0]).toFixed(2)} (72 steps)`);
}
const typed = await keystrokes();
results.push(`a keystroke in a field of a million characters: quickest ${Math.min(...typed).toFixed(1)} ms, ` +
  `median ${quantile(typed, 0.5).toFixed(1)} ms (target 16 ms)`);

await page.setViewport({ width: 1280, height: 900 });
await page.goto(`${origin}/`);
await page.waitForSelector('body[data-pronto="1"]');
await page.evaluate(() => navigator.serviceWorker.ready);
const ready = [];
for (let n = 0; n < loads; n++) {
  await page.goto(`${origin}/?T1c=20&T3c=650`, { waitUntil: "domcontentloaded" });
  await page.waitForSelector('body[data-pronto="1"]');
  ready.push(await page.evaluate(() => performance.getEntriesByName("pronto")[0].startTime));
}
const controlled = await page.evaluate(() => Boolean(navigator.serviceWorker.controller));
await browser.close();
server.close();

let weight = 0;
for (const name of readdirSync(folder)) weight += gzipSync(readFileSync(join(folder, name)), { level: 9 }).length;

for (const r of results) console.log(r);
console.log(`ready after navigation: median ${quantile(ready, 0.5).toFixed(0)} ms, slowest ${Math.max(...ready).toFixed(0)} ` +
  `ms (${loads} loads${controlled ? ", from the service worker" : ""}; target 300 ms)`);
console.log(`the page's files: ${(weight / 1000).toFixed(1)} KB gzip-compressed (target 175 KB)`);
