// What the page's tests in a real browser share: headless Chromium, driven
// by puppeteer-core, on a server of the test's own on 127.0.0.1; what the
// page shows and gives, checked against the native brayton-plot for the
// same inputs.  Each test file runs its own browser, so that they run side
// by side.
//
// A test file runs as: node FILE PAGE_FOLDER BRAYTON_PLOT CHROMIUM SCREENSHOT_FOLDER
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { launch, serve } from "./browser.mjs";

export const [pageFolder, plot, chromium, screenshots] = process.argv.slice(2).map((p) => resolve(p));
export const FIGURES = ["pv", "manovella", "temperature", "pressioni", "ts", "bilancio", "meccanismo"];
export const TABLES = ["stati", "manovella", "temperature", "pressioni", "entropia", "bilancio", "prestazioni"];
// The page's module under node, for its tables: its inputs, { name, prefix,
// unit, usual, described, rule, option, real }, and its questions.
const { load } = await import(pathToFileURL(join(pageFolder, "brayton.js")));
export const MODULE = await load(readFileSync(join(pageFolder, "brayton.wasm")));
export const INPUTS = MODULE.inputs;

// The server, its origin, how it serves the module, the browser, the page
// under test and the folder its downloads go to.
export const kit = { server: null, origin: "", module: null, browser: null, page: null, downloads: "", burst: 0 };
export const problems = []; // console errors, failed requests, requests elsewhere
// How long to wait for what the page does by itself: long enough for a
// machine busy with other work, never a measure of speed.
export const PATIENCE = 20000;


// What brayton-plot writes for these arguments (each run once).
const written = new Map();
export function native(args) {
  const key = args.join("\0");
  if (!written.has(key)) written.set(key, execFileSync(plot, args, { maxBuffer: 1 << 26 }));
  return written.get(key);
}

// What brayton-plot writes for a figure, the mechanism at the crank step at `angle` degrees.
export function nativeFigure(name, args, angle) {
  return native(["--figura", name, ...(name === "meccanismo" ? ["--angolo", String(angle)] : []), ...args]);
}

// The crank step the page shows, in degrees.
export async function pageAngle(p = kit.page) {
  return Number(await p.$eval("#passo", (el) => el.value));
}

export function watch(p) {
  p.on("console", (m) => m.type() === "error" && problems.push(`console: ${m.text()}`));
  p.on("pageerror", (e) => problems.push(`error: ${e.message}`));
  p.on("requestfailed", (r) => problems.push(`failed: ${r.url()}`));
  p.on("request", (r) => {
    const url = r.url();
    if (!url.startsWith(`${kit.origin}/`) && !url.startsWith("blob:") && !url.startsWith("data:"))
      problems.push(`elsewhere: ${url}`);
  });
  p.on("response", (r) => r.status() >= 400 && problems.push(`status ${r.status()}: ${r.url()}`));
}

export async function ready(p = kit.page) {
  await p.waitForSelector('body[data-pronto="1"]', { timeout: PATIENCE });
}

export async function open(query = "", p = kit.page) {
  await p.goto(`${kit.origin}/${query}`);
  await ready(p);
}

// Replaces a field's text by typing, as a user would.
export async function type(id, text) {
  await kit.page.click(`#${id}`, { clickCount: 3 });
  await kit.page.keyboard.press("Backspace");
  if (text) await kit.page.keyboard.type(text);
}

// Replaces a field's text at once, as a paste does.
export async function paste(id, text) {
  await kit.page.$eval(`#${id}`, (el, t) => {
    el.value = t;
    el.dispatchEvent(new Event("input", { bubbles: true }));
  }, text);
}

// Sets a slider's value, as a script or an assistive tool would.
export async function slide(id, value) {
  await kit.page.$eval(`#${id}`, (el, v) => {
    el.value = v;
    el.dispatchEvent(new Event("input", { bubbles: true }));
    el.dispatchEvent(new Event("change", { bubbles: true }));
  }, value);
}

// The address follows the fields a moment after the last change.
export async function addressIs(pattern) {
  await kit.page.waitForFunction((p) => new RegExp(p).test(location.href), { timeout: PATIENCE }, pattern.source)
    .catch(() => assert.match(kit.page.url(), pattern));
}

export const field = (id) => kit.page.$eval(`#${id}`, (el) => el.value);
export const invalid = (id) => kit.page.$eval(`#${id}`, (el) => el.getAttribute("aria-invalid"));
export const message = (id) => kit.page.$eval(`#${id}-errore`, (el) => el.textContent);

// Every figure drawn now, as when each is scrolled into view.
export async function drawAll() {
  for (const f of FIGURES) {
    await kit.page.$eval(`#riquadro-${f}`, (el) => el.scrollIntoView());
    await kit.page.waitForSelector(`#figura-${f}`);
  }
  await kit.page.evaluate(() => window.scrollTo(0, 0));
  // Two frames: what scrolled out of view and back in is laid out again.
  await kit.page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
}

// Two frames: what scrolled into view is drawn and laid out.
export function frames() {
  return kit.page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
}

// Something scrolled into view, where the page draws it: the report by default.
export async function seeReport(selector = "#resoconto") {
  await kit.page.$eval(selector, (el) => el.scrollIntoView({ block: "nearest" }));
  await frames();
}

// A figure in the page, element by element (without the step's marks),
// beside the native document parsed afresh by the page's browser.
export async function figureShown(name, svg) {
  return kit.page.evaluate((name, document_) => {
    const drawn = document.getElementById(`figura-${name}`);
    const elements = (svg) => [...svg.children].filter((e) => !e.classList.contains("passo-segnato"))
      .map((e) => e.outerHTML);
    const fresh = document.createElement("template");
    fresh.innerHTML = document_.slice(document_.indexOf("<svg"));
    const expected = fresh.content.firstElementChild;
    const head = (svg) => {
      const copy = svg.cloneNode(false);
      copy.removeAttribute("id");
      delete copy.dataset.t1c;
      delete copy.dataset.t3c;
      return copy.outerHTML;
    };
    return { drawn: elements(drawn), expected: elements(expected), head: head(drawn), expectedHead: head(expected),
      t1c: drawn.dataset.t1c, t3c: drawn.dataset.t3c, nodes: drawn.childNodes.length,
      elementsOnly: drawn.childNodes.length === drawn.children.length };
  }, name, svg);
}

// The page shows what brayton-plot writes for these arguments: the report,
// and each figure in view (or those named in `only`).
export async function expectShown(T1c, T3c, engineArgs = [], only = null) {
  const args = [...engineArgs, "--", T1c, T3c];
  const scrolled = await kit.page.evaluate(() => window.scrollY);
  await seeReport();
  const report = await kit.page.$eval("#resoconto", (el) => el.textContent);
  await kit.page.evaluate((y) => window.scrollTo(0, y), scrolled);
  await frames();
  const s = await kit.page.evaluate(() => ({ t1c: document.getElementById("figure").dataset.t1c,
    t3c: document.getElementById("figure").dataset.t3c,
    inView: [...document.querySelectorAll(".figura")].filter((f) => {
      const r = f.getBoundingClientRect();
      return !f.hidden && r.bottom > 0 && r.top < innerHeight;
    }).map((f) => f.dataset.nome) }));
  assert.equal(s.t1c, T1c);
  assert.equal(s.t3c, T3c);
  assert.equal(report, native(["--resoconto", ...args]).toString(), `the report for ${args.join(" ")}`);
  assert.ok(s.inView.length > 0, "a figure in view");
  const angle = await pageAngle();
  for (const name of only ?? s.inView) {
    const f = await figureShown(name, nativeFigure(name, args, angle).toString());
    assert.equal(f.head, f.expectedHead, `${name} for ${args.join(" ")}`);
    assert.equal(f.drawn.length, f.expected.length, `${name} for ${args.join(" ")}: its elements`);
    f.drawn.forEach((e, n) => assert.equal(e, f.expected[n], `${name} for ${args.join(" ")}: element ${n}`));
    assert.equal(f.t1c, T1c);
    assert.equal(f.t3c, T3c);
    assert.ok(f.elementsOnly, `${name}: the <svg> holds its elements and nothing else`);
  }
}

// Clicks a download link and returns the file the browser saved.
export async function download(selector) {
  // The browser holds back a quick run of more than ten downloads from one
  // page: a new page every eight.
  if (++kit.burst > 8) {
    await kit.page.reload();
    await ready();
    kit.burst = 1;
  }
  let timer;
  const done = new Promise((resolve, reject) => {
    kit.nextDownload = resolve;
    timer = setTimeout(() => reject(new Error(`${selector}: nothing was downloaded`)), PATIENCE);
  });
  // Figures out of view are drawn in idle time and may move the link as they
  // come in: click once the page is still, with the link in the middle.
  await kit.page.waitForFunction(() => !document.querySelector('[aria-busy="true"]'), { timeout: PATIENCE });
  await kit.page.$eval(selector, (el) => el.scrollIntoView({ block: "center" }));
  await kit.page.click(selector);
  const { guid, name } = await done.finally(() => clearTimeout(timer));
  return { name, bytes: readFileSync(join(kit.downloads, guid)) };
}

// The width and height of a PNG, and whether it has more than one colour.
export function png(bytes) {
  assert.equal(bytes.subarray(1, 4).toString(), "PNG");
  return { width: bytes.readUInt32BE(16), height: bytes.readUInt32BE(20) };
}

// Starts the server and the browser, and opens the page under test.
export async function start() {
  Object.assign(kit, await serve(pageFolder));
  kit.browser = await launch(chromium);
  kit.page = await kit.browser.newPage();
  await kit.page.setViewport({ width: 1280, height: 900 });
  watch(kit.page);
  kit.downloads = mkdtempSync(join(tmpdir(), "brayton-page-"));
  // Each download is saved under its id; the browser says when it is complete.
  const cdp = await kit.page.createCDPSession();
  const names = new Map();
  cdp.on("Browser.downloadWillBegin", (e) => names.set(e.guid, e.suggestedFilename));
  cdp.on("Browser.downloadProgress", (e) => {
    if (e.state === "completed") kit.nextDownload?.({ guid: e.guid, name: names.get(e.guid) });
  });
  await cdp.send("Browser.setDownloadBehavior", { behavior: "allowAndName", downloadPath: kit.downloads,
    eventsEnabled: true });
  mkdirSync(screenshots, { recursive: true });
}

export async function stop() {
  await kit.browser?.close();
  // Connections kept alive would keep the test running until they time out.
  kit.server?.closeAllConnections();
  kit.server?.close();
  if (kit.downloads) rmSync(kit.downloads, { recursive: true, force: true });
}

// A page of a browser of its own, where no service worker has kept the
// page's files from an earlier visit.
export async function freshPage() {
  const context = await kit.browser.createBrowserContext();
  const fresh = await context.newPage();
  await fresh.setViewport({ width: 1280, height: 900 });
  return { context, fresh };
}

export function noProblems() {
  assert.deepEqual(problems, []);
}
