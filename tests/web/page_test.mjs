// The page in a real browser: headless Chromium, driven by puppeteer-core,
// on a server of this test's own on 127.0.0.1.  What the page shows and
// gives is checked against the native brayton-plot for the same inputs.
//
// Usage: node page_test.mjs PAGE_FOLDER BRAYTON_PLOT CHROMIUM SCREENSHOT_FOLDER
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { launch, serve } from "./browser.mjs";

const [pageFolder, plot, chromium, screenshots] = process.argv.slice(2).map((p) => resolve(p));

let server, origin, browser, page, downloads;
const problems = []; // console errors, failed requests, requests elsewhere

function native(args) {
  return execFileSync(plot, args, { maxBuffer: 1 << 26 });
}

// The texts of an SVG document's text elements, as a browser reads them.
function svgTexts(svg) {
  const unescape = (t) => t.replace(/&lt;/g, "<").replace(/&gt;/g, ">").replace(/&quot;/g, '"')
    .replace(/&apos;/g, "'").replace(/&amp;/g, "&");
  return [...svg.matchAll(/<text[^>]*>([^<]*)<\/text>/g)].map((m) => unescape(m[1]));
}

async function ready() {
  await page.waitForSelector('body[data-pronto="1"]', { timeout: 10000 });
}

async function open(query = "") {
  await page.goto(`${origin}/${query}`);
  await ready();
}

// Replaces a field's text by typing, as a user would.
async function type(id, text) {
  await page.click(`#${id}`, { clickCount: 3 });
  await page.keyboard.press("Backspace");
  if (text) await page.keyboard.type(text);
}

// Replaces a field's text at once, as a paste does.
async function paste(id, text) {
  await page.$eval(`#${id}`, (el, t) => {
    el.value = t;
    el.dispatchEvent(new Event("input", { bubbles: true }));
  }, text);
}

// Sets a slider's value, as a script or an assistive tool would.
async function slide(id, value) {
  await page.$eval(`#${id}`, (el, v) => {
    el.value = v;
    el.dispatchEvent(new Event("input", { bubbles: true }));
    el.dispatchEvent(new Event("change", { bubbles: true }));
  }, value);
}

// The address follows the fields a moment after the last change.
async function addressIs(pattern) {
  await page.waitForFunction((p) => new RegExp(p).test(location.href), { timeout: 3000 }, pattern.source)
    .catch(() => assert.match(page.url(), pattern));
}

const field = (id) => page.$eval(`#${id}`, (el) => el.value);
const invalid = (id) => page.$eval(`#${id}`, (el) => el.getAttribute("aria-invalid"));
const message = (id) => page.$eval(`#${id}-errore`, (el) => el.textContent);

// What the page shows: the texts the figures were drawn from, the report,
// and the figures element by element (without the step's marks), beside
// the same document parsed afresh by the page's browser.
async function shown(svg) {
  return page.evaluate((document_) => {
    const figure = document.getElementById("figure");
    const elements = (svg) => [...svg.children].filter((e) => e.id !== "passo-segnato").map((e) => e.outerHTML);
    const fresh = document.createElement("template");
    fresh.innerHTML = document_.slice(document_.indexOf("<svg"));
    return { t1c: figure.dataset.t1c, t3c: figure.dataset.t3c,
      report: document.getElementById("resoconto").textContent,
      drawn: elements(figure.firstElementChild), expected: elements(fresh.content.firstElementChild),
      head: figure.firstElementChild.cloneNode(false).outerHTML,
      expectedHead: fresh.content.firstElementChild.cloneNode(false).outerHTML };
  }, svg);
}

// The page shows what brayton-plot writes for these arguments.
async function expectShown(T1c, T3c, engineArgs = []) {
  const args = [...engineArgs, "--", T1c, T3c];
  const svg = native(args).toString();
  const s = await shown(svg);
  assert.equal(s.t1c, T1c);
  assert.equal(s.t3c, T3c);
  assert.equal(s.report, native(["--resoconto", ...args]).toString(), `the report for ${args.join(" ")}`);
  assert.equal(s.head, s.expectedHead);
  assert.equal(s.drawn.length, s.expected.length, `the figures for ${args.join(" ")}: their elements`);
  s.drawn.forEach((e, n) => assert.equal(e, s.expected[n], `the figures for ${args.join(" ")}: element ${n}`));
  assert.ok(svgTexts(svg).length > 100);
}

// Clicks a download link and returns the file the browser saved.
async function download(id) {
  for (const name of readdirSync(downloads)) rmSync(join(downloads, name));
  await page.click(`#${id}`);
  for (let waited = 0; waited < 10000; waited += 50) {
    const names = readdirSync(downloads).filter((n) => !n.endsWith(".crdownload"));
    if (names.length === 1 && statSync(join(downloads, names[0])).size > 0) {
      await new Promise((r) => setTimeout(r, 50));
      return { name: names[0], bytes: readFileSync(join(downloads, names[0])) };
    }
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error(`${id}: nothing was downloaded`);
}

before(async () => {
  ({ server, origin } = await serve(pageFolder));
  browser = await launch(chromium);
  page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 900 });
  page.on("console", (m) => m.type() === "error" && problems.push(`console: ${m.text()}`));
  page.on("pageerror", (e) => problems.push(`error: ${e.message}`));
  page.on("requestfailed", (r) => problems.push(`failed: ${r.url()}`));
  page.on("request", (r) => {
    const url = r.url();
    if (!url.startsWith(`${origin}/`) && !url.startsWith("blob:") && !url.startsWith("data:"))
      problems.push(`elsewhere: ${url}`);
  });
  page.on("response", (r) => r.status() >= 400 && problems.push(`status ${r.status()}: ${r.url()}`));
  downloads = mkdtempSync(join(tmpdir(), "brayton-page-"));
  const cdp = await page.createCDPSession();
  await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
});

after(async () => {
  await browser?.close();
  server?.close();
  if (downloads) rmSync(downloads, { recursive: true, force: true });
});

test("it loads and shows the usual cycle", async () => {
  await open();
  await expectShown("20", "650");
  assert.equal(await page.$eval("html", (el) => el.lang), "it");
  assert.equal(await field("T1c-cursore"), "20");
  assert.equal(await field("T3c-cursore"), "650");
});

test("sliders move with the keyboard and by value, and the fields follow", async () => {
  await open();
  await page.focus("#T3c-cursore");
  for (let n = 0; n < 3; n++) await page.keyboard.press("ArrowRight");
  assert.equal(await field("T3c"), "680");
  await expectShown("20", "680");
  await page.keyboard.press("Home");
  assert.equal(await field("T3c"), "100");
  await slide("T1c-cursore", "-30");
  assert.equal(await field("T1c"), "-30");
  await expectShown("-30", "100");
});

test("typed text reads as brayton-plot reads it; text that does not read keeps the last cycle", async () => {
  await open();
  for (const [T1c, slider] of [["-12.5", "-12"], ["6.5e1", "50"], ["1e39", "50"], ["-273", "-50"]]) {
    await type("T1c", T1c);
    assert.equal(await invalid("T1c"), "false", T1c);
    assert.equal(await field("T1c-cursore"), slider, `the slider at ${T1c}`);
    await expectShown(T1c, "650");
  }
  await type("T3c", "257.754");
  await expectShown("-273", "257.754");
  for (const bad of ["abc", "20,5", "", "1e400", " 20", "-"]) {
    await paste("T3c", bad);
    assert.equal(await invalid("T3c"), "true", bad);
    assert.match(await message("T3c"), /non è un numero.*257\.754 °C/i, bad);
    await expectShown("-273", "257.754");
  }
  // Typed, each key redraws: "20,5" shows the cycle at 20 while it waits.
  await type("T3c", "20,5");
  assert.match(await message("T3c"), /ancora 20 °C/);
  await expectShown("-273", "20");
  await type("T3c", "900");
  assert.equal(await invalid("T3c"), "false");
  assert.equal(await message("T3c"), "");
  await expectShown("-273", "900");
});

test("the engine's data change the cycle, the address and the downloads' names", async () => {
  await open();
  await type("p2", "12");
  await expectShown("20", "650", ["--p2", "12"]);
  assert.equal(await field("p2-cursore"), "12");
  await addressIs(/\?T1c=20&T3c=650&p2=12$/);
  const svg = await download("scarica-svg");
  assert.equal(svg.name, "brayton-20-650-p2_12.svg");
  assert.ok(svg.bytes.equals(native(["--p2", "12", "--", "20", "650"])), "the SVG with P2 = 12");

  await type("p2", "1");
  assert.equal(await invalid("p2"), "true");
  assert.match(await message("p2"), /maggiore di 1.*12 atm/);
  await type("alesaggio", "70");
  await type("fseg", "0");
  await expectShown("20", "650", ["--p2", "12", "--alesaggio", "70", "--fseg", "0"]);
  await type("p2", "8.0");  // the usual value, said otherwise: not kept in the address
  await addressIs(/\?T1c=20&T3c=650&alesaggio=70&fseg=0$/);
});

test("every download is what brayton-plot writes, under a name that carries the inputs", async () => {
  await open("?T1c=-8.2&T3c=1917");
  await expectShown("-8.2", "1917");
  const args = ["--", "-8.2", "1917"];
  const expected = [
    ["scarica-svg", "brayton--8.2-1917.svg", native(args)],
    ["scarica-stati", "stati--8.2-1917.csv", native(["--csv", "stati", ...args])],
    ["scarica-manovella", "manovella--8.2-1917.csv", native(["--csv", "manovella", ...args])],
    ["scarica-temperature", "temperature--8.2-1917.csv", native(["--csv", "temperature", ...args])],
    ["scarica-pressioni", "pressioni--8.2-1917.csv", native(["--csv", "pressioni", ...args])],
    ["scarica-resoconto", "resoconto--8.2-1917.txt", native(["--resoconto", ...args])],
  ];
  await slide("passo", "200"); // a marked step stays out of the files
  for (const [id, name, bytes] of expected) {
    const got = await download(id);
    assert.equal(got.name, name, id);
    assert.ok(got.bytes.equals(bytes), `${id}: the bytes differ from brayton-plot's`);
  }
});

test("the address keeps the cycle across a reload and back and forward", async () => {
  await open();
  await type("T1c", "35");
  await page.$eval("#T1c", (el) => el.dispatchEvent(new Event("change", { bubbles: true })));
  await type("T3c", "+1.2e3");
  await addressIs(/\?T1c=35&T3c=%2B1\.2e3$/);
  await page.reload();
  await ready();
  assert.equal(await field("T1c"), "35");
  assert.equal(await field("T3c"), "+1.2e3");
  await expectShown("35", "+1.2e3");
  await page.goBack();
  await page.waitForFunction(() => document.getElementById("T3c").value === "650");
  await expectShown("35", "650");
  await page.goForward();
  await page.waitForFunction(() => document.getElementById("T3c").value === "+1.2e3");
  await expectShown("35", "+1.2e3");
});

test("the crank step is marked on the figures and in the report, and the turn plays", async () => {
  await open();
  await slide("passo", "130");
  const report = native(["--resoconto"]).toString();
  const row13 = report.split("\n").filter((l) => l.startsWith("px= "))[12];
  const marked = () => page.evaluate(() => ({
    rings: document.querySelectorAll("#figure #passo-segnato circle").length,
    row: document.querySelector("#resoconto mark")?.textContent,
    readout: document.getElementById("passo-riga").value,
    angle: document.getElementById("passo-valore").value,
  }));
  assert.deepEqual(await marked(), { rings: 6, row: row13, readout: row13, angle: "130°" });
  assert.ok(row13.includes(" angolo= 130 "));

  await page.click("#gira");
  assert.equal(await page.$eval("#gira", (el) => el.getAttribute("aria-pressed")), "true");
  await page.waitForFunction(() => document.getElementById("passo").value === "150", { timeout: 5000 });
  const playing = await marked();
  assert.equal(playing.rings, 6);
  assert.ok(playing.row.includes(" angolo= 150 "), playing.row);
  await page.click("#gira");
  const stopped = await field("passo");
  await new Promise((r) => setTimeout(r, 1000));
  assert.equal(await field("passo"), stopped);
  assert.equal(await page.$eval("#gira", (el) => el.getAttribute("aria-pressed")), "false");
});

test("the keyboard alone reaches every control, in order", async () => {
  await open();
  await page.focus("#T1c");
  const order = ["T1c"];
  for (let n = 0; n < 15; n++) {
    await page.keyboard.press("Tab");
    order.push(await page.evaluate(() => document.activeElement.id));
  }
  assert.deepEqual(order, ["T1c", "T1c-cursore", "T3c", "T3c-cursore", "p2", "p2-cursore", "alesaggio",
    "cilindrata", "attrito", "fseg", "passo", "gira", "scarica-svg", "scarica-stati", "scarica-manovella",
    "scarica-temperature"]);
  for (const id of ["T1c", "T3c", "p2", "alesaggio", "cilindrata", "attrito", "fseg", "passo"]) {
    const label = await page.$eval(`label[for="${id}"]`, (el) => el.textContent);
    assert.match(label, /\(.+\)/, `the label of ${id} says its unit`);
  }
});

test("screenshots at 390 and 1280 pixels; nothing wider than the screen", async () => {
  mkdirSync(screenshots, { recursive: true });
  for (const width of [390, 1280]) {
    await page.setViewport({ width, height: 900 });
    await open();
    const scroll = await page.evaluate(() => document.documentElement.scrollWidth);
    assert.ok(scroll <= width, `${width} px: the page is ${scroll} px wide`);
    const svgWidth = await page.$eval("#figure svg", (el) => el.getBoundingClientRect().width);
    assert.ok(svgWidth <= width && svgWidth > width / 2, `${width} px: the figures are ${svgWidth} px wide`);
    await slide("passo", "120");
    await page.screenshot({ path: join(screenshots, `pagina-${width}.png`) });
  }
  await page.setViewport({ width: 1280, height: 900 });
});

test("opened as a file, it says how to serve it", async () => {
  const other = await browser.newPage();
  await other.goto(`file://${join(pageFolder, "index.html")}`);
  const avviso = await other.$eval("#avviso", (el) => ({ hidden: el.hidden, text: el.textContent }));
  assert.equal(avviso.hidden, false);
  assert.match(avviso.text, /python3 -m http\.server --bind 127\.0\.0\.1/);
  await other.close();
});

test("no console error, no failed request, nothing from any other origin", () => {
  assert.deepEqual(problems, []);
});
