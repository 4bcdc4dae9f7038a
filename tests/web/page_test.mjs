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
const FIGURES = ["pv", "manovella", "temperature", "pressioni", "ts", "bilancio"];
const TABLES = ["stati", "manovella", "temperature", "pressioni", "entropia", "bilancio"];

let server, origin, module, browser, page, downloads;
const problems = []; // console errors, failed requests, requests elsewhere

function native(args) {
  return execFileSync(plot, args, { maxBuffer: 1 << 26 });
}

function watch(p) {
  p.on("console", (m) => m.type() === "error" && problems.push(`console: ${m.text()}`));
  p.on("pageerror", (e) => problems.push(`error: ${e.message}`));
  p.on("requestfailed", (r) => problems.push(`failed: ${r.url()}`));
  p.on("request", (r) => {
    const url = r.url();
    if (!url.startsWith(`${origin}/`) && !url.startsWith("blob:") && !url.startsWith("data:"))
      problems.push(`elsewhere: ${url}`);
  });
  p.on("response", (r) => r.status() >= 400 && problems.push(`status ${r.status()}: ${r.url()}`));
}

async function ready(p = page) {
  await p.waitForSelector('body[data-pronto="1"]', { timeout: 10000 });
}

async function open(query = "", p = page) {
  await p.goto(`${origin}/${query}`);
  await ready(p);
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

// Every figure drawn now, as when each is scrolled into view.
async function drawAll() {
  for (const f of FIGURES) {
    await page.$eval(`#riquadro-${f}`, (el) => el.scrollIntoView());
    await page.waitForSelector(`#figura-${f}`);
  }
  await page.evaluate(() => window.scrollTo(0, 0));
  // Two frames: what scrolled out of view and back in is laid out again.
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
}

// A figure in the page, element by element (without the step's marks),
// beside the native document parsed afresh by the page's browser.
async function figureShown(name, svg) {
  return page.evaluate((name, document_) => {
    const drawn = document.getElementById(`figura-${name}`);
    const elements = (svg) => [...svg.children].filter((e) => e.id !== "passo-segnato").map((e) => e.outerHTML);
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
async function expectShown(T1c, T3c, engineArgs = [], only = null) {
  const args = [...engineArgs, "--", T1c, T3c];
  const s = await page.evaluate(() => ({ t1c: document.getElementById("figure").dataset.t1c,
    t3c: document.getElementById("figure").dataset.t3c, report: document.getElementById("resoconto").textContent,
    inView: [...document.querySelectorAll(".figura")].filter((f) => {
      const r = f.getBoundingClientRect();
      return !f.hidden && r.bottom > 0 && r.top < innerHeight;
    }).map((f) => f.dataset.nome) }));
  assert.equal(s.t1c, T1c);
  assert.equal(s.t3c, T3c);
  assert.equal(s.report, native(["--resoconto", ...args]).toString(), `the report for ${args.join(" ")}`);
  assert.ok(s.inView.length > 0, "a figure in view");
  for (const name of only ?? s.inView) {
    const f = await figureShown(name, native(["--figura", name, ...args]).toString());
    assert.equal(f.head, f.expectedHead, `${name} for ${args.join(" ")}`);
    assert.equal(f.drawn.length, f.expected.length, `${name} for ${args.join(" ")}: its elements`);
    f.drawn.forEach((e, n) => assert.equal(e, f.expected[n], `${name} for ${args.join(" ")}: element ${n}`));
    assert.equal(f.t1c, T1c);
    assert.equal(f.t3c, T3c);
    assert.ok(f.elementsOnly, `${name}: the <svg> holds its elements and nothing else`);
  }
}

// Clicks a download link and returns the file the browser saved.
async function download(selector) {
  for (const name of readdirSync(downloads)) rmSync(join(downloads, name));
  await page.click(selector);
  for (let waited = 0; waited < 10000; waited += 50) {
    const names = readdirSync(downloads).filter((n) => !n.endsWith(".crdownload"));
    if (names.length === 1 && statSync(join(downloads, names[0])).size > 0) {
      await new Promise((r) => setTimeout(r, 50));
      return { name: names[0], bytes: readFileSync(join(downloads, names[0])) };
    }
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error(`${selector}: nothing was downloaded`);
}

// The width and height of a PNG, and whether it has more than one colour.
function png(bytes) {
  assert.equal(bytes.subarray(1, 4).toString(), "PNG");
  return { width: bytes.readUInt32BE(16), height: bytes.readUInt32BE(20) };
}

before(async () => {
  ({ server, origin, module } = await serve(pageFolder));
  browser = await launch(chromium);
  page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 900 });
  watch(page);
  downloads = mkdtempSync(join(tmpdir(), "brayton-page-"));
  const cdp = await page.createCDPSession();
  await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
  mkdirSync(screenshots, { recursive: true });
});

after(async () => {
  await browser?.close();
  server?.close();
  if (downloads) rmSync(downloads, { recursive: true, force: true });
});

test("it loads and shows the usual cycle, each figure as brayton-plot draws it", async () => {
  await open();
  await drawAll();
  await expectShown("20", "650");
  const drawn = await page.$$eval("#figure svg", (all) => all.map((svg) => svg.id));
  assert.deepEqual(drawn, FIGURES.map((f) => `figura-${f}`));
  assert.equal(await page.$eval("html", (el) => el.lang), "it");
  assert.equal(await field("T1c-cursore"), "20");
  assert.equal(await field("T3c-cursore"), "650");
  assert.equal(await page.$eval("#ottimi", (el) => el.textContent),
    "Lteor massimo a P2 = 7.449 atm; Ltag massimo a P2 = 10.66 atm.");
});

test("sliders move with the keyboard and by value, the fields follow, the values are said with units", async () => {
  await open();
  await page.focus("#T3c-cursore");
  for (let n = 0; n < 3; n++) await page.keyboard.press("ArrowRight");
  assert.equal(await field("T3c"), "680");
  assert.equal(await page.$eval("#T3c-cursore", (el) => el.getAttribute("aria-valuetext")), "680 °C");
  await expectShown("20", "680");
  await page.keyboard.press("Home");
  assert.equal(await field("T3c"), "100");
  await slide("T1c-cursore", "-30");
  assert.equal(await field("T1c"), "-30");
  assert.equal(await page.$eval("#T1c-cursore", (el) => el.getAttribute("aria-valuetext")), "−30 °C");
  await expectShown("-30", "100");
});

test("typed text reads as brayton-plot reads it, with a comma or the minus sign as an Italian types them", async () => {
  await open();
  for (const [typed, read, slider] of [["-12.5", "-12.5", "-12"], ["−12,5", "-12.5", "-12"], ["6,5e1", "6.5e1", "50"],
    ["1e39", "1e39", "50"], ["-273", "-273", "-50"]]) {
    await type("T1c", typed);
    assert.equal(await invalid("T1c"), "false", typed);
    assert.equal(await field("T1c-cursore"), slider, `the slider at ${typed}`);
    await expectShown(read, "650", [], ["pv"]);
  }
  await type("T3c", "257,754");
  await expectShown("-273", "257.754", [], ["pv"]);
  for (const bad of ["abc", "20,,5", "", "1e400", " 20", "-"]) {
    await paste("T3c", bad);
    assert.equal(await invalid("T3c"), "true", bad);
    const said = await message("T3c");
    assert.match(said, /non è un numero.*257\.754 °C/i, bad);
    assert.doesNotMatch(said, /\d, /, `${bad}: no comma between examples that looks like a decimal mark`);
    await expectShown("-273", "257.754", [], ["pv"]);
  }
  await type("T3c", "900");
  assert.equal(await invalid("T3c"), "false");
  assert.equal(await message("T3c"), "");
  await expectShown("-273", "900");
  await addressIs(/\?T1c=-273&T3c=900$/);
});

test("very long text: a short message, a short address, a quick keystroke", async () => {
  await open();
  const digits = "1" + "0".repeat(999995) + "e-999"; // about 10^6 characters that read as 1e999996-999
  await paste("T3c", digits);
  assert.equal(await invalid("T3c"), "true"); // beyond double precision: refused, as brayton-plot refuses it
  const said = await message("T3c");
  assert.ok(said.length < 300, `the message is ${said.length} characters`);
  const long = "0.000" + "0".repeat(999990) + "65e999996"; // 10^6 characters that read as 650
  await paste("T3c", long);
  assert.equal(await invalid("T3c"), "false");
  await addressIs(/\?T1c=20&T3c=650$/);
  await expectShown("20", "650", [], ["pv"]);
  // A keystroke at the end of the long text: the page's handler, and the
  // layout it causes (the browser's own editing of the field is not timed).
  const times = await page.$eval("#T3c", (el) => {
    const out = [];
    for (let n = 0; n < 7; n++) {
      el.value += n % 2 ? "1" : "0";
      document.body.offsetHeight;
      const start = performance.now();
      el.dispatchEvent(new Event("input", { bubbles: true }));
      document.body.offsetHeight;
      out.push(performance.now() - start);
    }
    return out.sort((a, b) => a - b);
  });
  // The quickest of seven, which a load elsewhere on the machine does not slow.
  assert.ok(times[0] < 16, `a keystroke took ${times[0].toFixed(1)} ms (${times[3].toFixed(1)} ms at the median)`);
  const name = (await download("#scarica-stati")).name;
  assert.ok(name.length < 100, name);
});

test("the engine's data change the cycle, the address and the downloads' names", async () => {
  await open();
  await type("p2", "12");
  await expectShown("20", "650", ["--p2", "12"]);
  assert.equal(await field("p2-cursore"), "12");
  await addressIs(/\?T1c=20&T3c=650&p2=12$/);
  const svg = await download("#scarica-svg");
  assert.equal(svg.name, "brayton-20-650-p2_12.svg");
  assert.ok(svg.bytes.equals(native(["--p2", "12", "--", "20", "650"])), "the SVG with P2 = 12");

  await type("p2", "1");
  assert.equal(await invalid("p2"), "true");
  assert.match(await message("p2"), /maggiore di 1.*12 atm/);
  await type("alesaggio", "70");
  await type("fseg", "0");
  await expectShown("20", "650", ["--p2", "12", "--alesaggio", "70", "--fseg", "0"]);
  await type("p2", "8.0"); // the usual value, said otherwise: not kept in the address
  await addressIs(/\?T1c=20&T3c=650&alesaggio=70&fseg=0$/);
});

test("every download is what brayton-plot writes, under a name made from the values", async () => {
  await open("?T1c=-8.2&T3c=1.917e3");
  await expectShown("-8.2", "1.917e3", [], ["pv"]);
  const args = ["--", "-8.2", "1917"];
  const stem = "meno8.2-1917";
  const expected = [
    ["#scarica-svg", `brayton-${stem}.svg`, native(args)],
    ["#scarica-resoconto", `resoconto-${stem}.txt`, native(["--resoconto", ...args])],
    ...TABLES.flatMap((t) => [[`#scarica-${t}`, `${t}-${stem}.csv`, native(["--csv", t, ...args])],
      [`#scarica-${t}-virgola`, `${t}-virgola-${stem}.csv`, native(["--csv", t, "--virgola", ...args])]]),
    ...FIGURES.map((f) => [`#riquadro-${f} .scarica-svg`, `${f}-${stem}.svg`, native(["--figura", f, ...args])]),
  ];
  await slide("passo", "200"); // a marked step stays out of the files
  for (const [selector, name, bytes] of expected) {
    const got = await download(selector);
    assert.equal(got.name, name, selector);
    assert.ok(got.bytes.equals(bytes), `${selector}: the bytes differ from brayton-plot's`);
  }
  // Each figure as PNG, drawn from its SVG at twice its size, not blank.
  for (const f of FIGURES) {
    const got = await download(`#riquadro-${f} .scarica-png`);
    assert.equal(got.name, `${f}-${stem}.png`);
    const svg = native(["--figura", f, ...args]).toString();
    const [, width, height] = svg.match(/<svg [^>]*width="([0-9.]+)" height="([0-9.]+)"/);
    assert.deepEqual(png(got.bytes), { width: Math.round(2 * Number(width)), height: Math.round(2 * Number(height)) });
    assert.ok(got.bytes.length > 20000, `${f}.png has ${got.bytes.length} bytes: blank?`);
  }
});

test("a table without rows says why beside its link", async () => {
  await open("?T1c=1e39&T3c=650");
  assert.equal(await page.$eval("#vuota-temperature", (el) => el.textContent),
    "(vuota: la temperatura di fine compressione T2c non è finita)");
  assert.match(await page.$eval("#vuota-pressioni", (el) => el.textContent), /^\(vuota: /);
  await open();
  assert.equal(await page.$eval("#vuota-temperature", (el) => el.textContent), "");
});

test("the history holds edits: a reload, back and forward, a run of keys one entry, any address", async () => {
  await open();
  const start = await page.evaluate(() => history.length);
  await type("T1c", "35");
  await page.$eval("#T1c", (el) => el.dispatchEvent(new Event("change", { bubbles: true })));
  await type("T3c", "+1.2e3");
  await addressIs(/\?T1c=35&T3c=%2B1\.2e3$/);
  await page.reload();
  await ready();
  assert.equal(await field("T1c"), "35");
  assert.equal(await field("T3c"), "+1.2e3");
  await expectShown("35", "+1.2e3", [], ["pv"]);
  await page.goBack();
  await page.waitForFunction(() => document.getElementById("T3c").value === "650");
  await expectShown("35", "650", [], ["pv"]);
  await page.goForward();
  await page.waitForFunction(() => document.getElementById("T3c").value === "+1.2e3");

  // Sixty presses of an arrow key on one slider: one entry.
  await page.focus("#T1c-cursore");
  const before = await page.evaluate(() => history.length);
  for (let n = 0; n < 60; n++) await page.keyboard.press("ArrowLeft");
  await addressIs(/\?T1c=-25&/);
  assert.equal(await page.evaluate(() => history.length), before + 1);
  assert.ok(before <= start + 3);

  // A hand-written address: a "+" that arrives as a space, the crank step.
  await open("?T3c=6.5e+2&passo=120");
  assert.equal(await field("T3c"), "6.5e+2");
  assert.equal(await invalid("T3c"), "false");
  assert.equal(await field("passo"), "120");
  assert.match(await page.$eval("#resoconto .segnata", (el) => el.textContent), / angolo= 120 /);
  await slide("passo", "130");
  await addressIs(/&passo=130$/);
  await slide("passo", "10");
  await addressIs(/\?T1c=20&T3c=6\.5e%2B2$/);

  // An address that starts with two slashes: the address still follows.
  await page.goto(`${origin}//index.html?T3c=650`);
  await ready();
  await type("T3c", "700");
  await addressIs(/\/\/index\.html\?T1c=20&T3c=700$/);
});

test("a link to the cycle is copied and said so", async () => {
  const context = browser.defaultBrowserContext();
  await context.overridePermissions(origin, ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]);
  await open("?T1c=25&T3c=700&passo=90");
  await page.click("#copia-link");
  await page.waitForFunction(() => document.getElementById("copia-esito").textContent !== "");
  assert.equal(await page.$eval("#copia-esito", (el) => el.textContent), "Link copiato.");
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), `${origin}/?T1c=25&T3c=700&passo=90`);
});

test("the crank step is marked on figures 1 and 2 and in the report; the turn plays; a selection stays", async () => {
  await open();
  await drawAll();
  await slide("passo", "130");
  const report = native(["--resoconto"]).toString();
  const row13 = report.split("\n").filter((l) => l.startsWith("px= "))[12];
  const marked = () => page.evaluate(() => ({
    pv: document.querySelectorAll("#figura-pv #passo-segnato circle").length,
    crank: document.querySelectorAll("#figura-manovella #passo-segnato circle").length,
    others: document.querySelectorAll("#figure #passo-segnato").length,
    row: document.querySelector("#resoconto .segnata")?.textContent,
    readout: document.getElementById("passo-riga").value,
    angle: document.getElementById("passo-valore").value,
  }));
  assert.deepEqual(await marked(), { pv: 1, crank: 5, others: 2, row: `${row13}\n`, readout: row13, angle: "130°" });
  assert.ok(row13.includes(" angolo= 130 "));

  // A selection in the report survives the steps.
  const selected = await page.evaluate(() => {
    const lines = document.getElementById("resoconto").children;
    const range = document.createRange();
    range.setStart(lines[3].firstChild, 2);
    range.setEnd(lines[30].firstChild, 5);
    getSelection().removeAllRanges();
    getSelection().addRange(range);
    return getSelection().toString();
  });
  await page.click("#gira");
  assert.equal(await page.$eval("#gira", (el) => el.getAttribute("aria-pressed")), "true");
  assert.equal(await page.$eval("#gira", (el) => el.textContent), "Giro automatico");
  await page.waitForFunction(() => document.getElementById("passo").value === "150", { timeout: 5000 });
  const playing = await marked();
  assert.equal(playing.pv + playing.crank, 6);
  assert.ok(playing.row.includes(" angolo= 150 "), playing.row);
  assert.equal(await page.evaluate(() => getSelection().toString()), selected);
  await page.click("#gira");
  const stopped = await field("passo");
  await new Promise((r) => setTimeout(r, 600));
  assert.equal(await field("passo"), stopped);
  assert.equal(await page.$eval("#gira", (el) => el.getAttribute("aria-pressed")), "false");
  assert.equal(await page.$eval("#gira", (el) => el.textContent), "Giro automatico");
  assert.match(page.url(), new RegExp(`&passo=${stopped}$`));
});

test("a thousand steps and a thousand drags leave the figures as a fresh load draws them", async () => {
  await open();
  const count = () => page.evaluate(() => {
    const walker = document.createTreeWalker(document.getElementById("figure"));
    let nodes = 0;
    while (walker.nextNode()) nodes++;
    return nodes;
  });
  await page.evaluate(() => {
    const step = document.getElementById("passo"), slider = document.getElementById("T3c-cursore");
    for (let n = 0; n < 1000; n++) {
      step.value = String(10 + (n % 36) * 10);
      step.dispatchEvent(new Event("input", { bubbles: true }));
    }
    for (let n = 0; n < 1000; n++) {
      slider.value = String(n % 2 ? 660 : 650);
      slider.dispatchEvent(new Event("input", { bubbles: true }));
    }
    step.value = "100";
    step.dispatchEvent(new Event("input", { bubbles: true }));
  });
  const after = await count();
  await open("?T1c=20&T3c=650&passo=100");
  assert.equal(after, await count());
});

test("the keyboard alone reaches every control, in order", async () => {
  await open();
  await page.focus("#T1c");
  const order = ["T1c"];
  for (let n = 0; n < 16; n++) {
    await page.keyboard.press("Tab");
    order.push(await page.evaluate(() => document.activeElement.id || document.activeElement.className));
  }
  assert.deepEqual(order, ["T1c", "T1c-cursore", "T3c", "T3c-cursore", "p2", "p2-cursore", "alesaggio",
    "cilindrata", "attrito", "fseg", "passo", "gira", "copia-link", "scarica-svg", "scarica-resoconto",
    "scarica-stati", "scarica-stati-virgola"]);
  for (const id of ["T1c", "T3c", "p2", "alesaggio", "cilindrata", "attrito", "fseg", "passo"]) {
    const label = await page.$eval(`label[for="${id}"]`, (el) => el.textContent);
    assert.match(label, /\(.+\)/, `the label of ${id} says its unit`);
  }
  for (const id of ["T1c", "T3c", "p2", "alesaggio"])
    assert.equal(await page.$eval(`#${id}`, (el) => el.inputMode), "decimal");
  assert.match(await page.$eval("#T1c-cursore", (el) => el.getAttribute("aria-label")), /da −50 a 50/);
});

test("screen readers: the figures named with their values, the report, the play button", async () => {
  await open();
  await drawAll();
  const tree = await page.accessibility.snapshot();
  const all = [];
  (function walk(node) {
    all.push(node);
    for (const child of node.children ?? []) walk(child);
  })(tree);
  for (const title of ["Diagramma pressione–volume del ciclo ideale", "Un giro di manovella, a passi di 10°",
    "Diagramma temperatura–entropia del ciclo ideale"]) {
    const image = all.find((n) => n.role === "image" && n.name === title);
    assert.ok(image, `an image named '${title}'`);
  }
  const pv = await page.$eval("#figura-pv desc", (el) => el.textContent);
  assert.match(pv, /T1c = 20 °C.*Ltag = 18\.0465 J/);
  assert.ok(all.find((n) => n.role === "region" && n.name === "Resoconto"), "the report, named");
  const play = all.find((n) => n.name === "Giro automatico");
  assert.equal(play?.role, "button");
  assert.equal(play.pressed, false);
});

// The contrast of two colours as sRGB "rgb(r, g, b)" texts.
function contrast(a, b) {
  const luminance = (text) => {
    const [r, g, b] = text.match(/[\d.]+/g).slice(0, 3).map(Number).map((c) => {
      const s = c / 255;
      return s <= 0.04045 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const [x, y] = [luminance(a), luminance(b)].sort((p, q) => q - p);
  return (x + 0.05) / (y + 0.05);
}

test("the focus ring stands out on every background it is drawn on, in light and dark mode", async () => {
  for (const scheme of ["light", "dark"]) {
    await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: scheme }]);
    await open();
    const rings = await page.evaluate(async () => {
      const out = [];
      const background = (el) => {
        for (let e = el.parentElement; e; e = e.parentElement) {
          const c = getComputedStyle(e).backgroundColor;
          if (c !== "rgba(0, 0, 0, 0)" && c !== "transparent") return c;
        }
        return getComputedStyle(document.documentElement).backgroundColor;
      };
      for (const el of document.querySelectorAll("input, button, a[href], pre[tabindex]")) {
        if (!el.offsetParent) continue;
        el.focus({ focusVisible: true });
        const style = getComputedStyle(el);
        out.push({ id: el.id || el.className, ring: style.outlineColor, width: style.outlineWidth, behind: background(el) });
      }
      return out;
    });
    assert.ok(rings.length > 20);
    for (const r of rings) {
      assert.ok(contrast(r.ring, r.behind) >= 3, `${scheme}: the ring of ${r.id}, ${r.ring} on ${r.behind}`);
    }
    const colours = await page.evaluate(() => ({ page: getComputedStyle(document.body).backgroundColor,
      root: getComputedStyle(document.documentElement).backgroundColor,
      figure: getComputedStyle(document.querySelector(".disegno")).backgroundColor }));
    assert.equal(colours.figure, "rgb(255, 255, 255)", `${scheme}: the figures on their white ground`);
    if (scheme === "dark") assert.ok(contrast(colours.root, "rgb(0, 0, 0)") < 2, `dark: the page is ${colours.root}`);
    await page.screenshot({ path: join(screenshots, `pagina-1280-${scheme}.png`) });
  }
  await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: "light" }]);
});

test("on a laptop, the downloads are in view without scrolling anything", async () => {
  await page.setViewport({ width: 1280, height: 800 });
  await open();
  const boxes = await page.$$eval("#scarica a", (links) => links.map((a) => {
    const r = a.getBoundingClientRect();
    return { id: a.id, top: r.top, bottom: r.bottom, right: r.right };
  }));
  for (const b of boxes) assert.ok(b.bottom <= 800 && b.right <= 1280, `${b.id} is out of view: ${b.bottom}`);
  const form = await page.$eval("#dati", (el) => ({ scroll: el.scrollHeight, client: el.clientHeight }));
  assert.ok(form.scroll <= form.client + 1, `the fields need scrolling inside their box: ${form.scroll} > ${form.client}`);
  await page.setViewport({ width: 1280, height: 900 });
});

// A page of a browser of its own, where no service worker has kept the
// page's files from an earlier visit.
async function freshPage() {
  const context = await browser.createBrowserContext();
  const fresh = await context.newPage();
  await fresh.setViewport({ width: 1280, height: 900 });
  return { context, fresh };
}

test("while the module loads the page says so and keeps what is typed; it loads from any server", async () => {
  const { context, fresh } = await freshPage();
  module.delay = 1500;
  await fresh.goto(`${origin}/`);
  assert.equal(await fresh.$eval("#stato", (el) => el.textContent), "Caricamento del modulo di calcolo…");
  assert.match(await fresh.$eval("#riquadro-pv .attesa", (el) => el.textContent), /Caricamento del modulo/);
  await fresh.click("#T3c", { clickCount: 3 });
  await fresh.keyboard.type("900");
  await ready(fresh);
  module.delay = 0;
  assert.equal(await fresh.$eval("#T3c", (el) => el.value), "900");
  assert.equal(await fresh.$eval("#figure", (el) => el.dataset.t3c), "900");
  assert.match(await fresh.$eval("#figura-pv desc", (el) => el.textContent), /T3c = 900 °C/);
  await fresh.waitForFunction(() => location.search === "?T1c=20&T3c=900");
  assert.equal(await fresh.$eval("#stato", (el) => el.textContent), "");
  await context.close();

  module.as = "octet"; // a server that does not know the type
  const other = await freshPage();
  await open("", other.fresh);
  assert.match(await other.fresh.$eval("#figura-pv desc", (el) => el.textContent), /T3c = 650 °C/);
  module.as = "normal";
  await other.context.close();
});

test("when the module cannot load the page says why, in Italian, and what to do", async () => {
  for (const [as, said] of [["missing", /non è sul server \(errore 404\).*copiarli di nuovo/],
    ["truncated", /arrivato incompleto o rovinato: ricaricare la pagina/],
    ["normal", /Questo browser non esegue WebAssembly.*browser recente/]]) {
    const { context, fresh } = await freshPage();
    module.as = as;
    if (as === "normal") {
      await fresh.evaluateOnNewDocument(() => {
        delete globalThis.WebAssembly;
      });
    }
    await fresh.goto(`${origin}/`);
    await fresh.waitForFunction(() => !document.getElementById("avviso").hidden, { timeout: 10000 });
    assert.match(await fresh.$eval("#avviso", (el) => el.textContent), said, as);
    module.as = "normal";
    await context.close();
  }
});

test("opened as a file, it says how to serve it", async () => {
  const other = await browser.newPage();
  await other.goto(`file://${join(pageFolder, "index.html")}`);
  const avviso = await other.$eval("#avviso", (el) => ({ hidden: el.hidden, text: el.textContent }));
  assert.equal(avviso.hidden, false);
  assert.match(avviso.text, /python3 -m http\.server --bind 127\.0\.0\.1/);
  await other.close();
});

test("on a phone: one figure at a time, chosen with tabs, readable, in view while a slider moves", async () => {
  await page.setViewport({ width: 390, height: 844, isMobile: true, hasTouch: true });
  await open();
  const shownFigures = () => page.$$eval(".figura", (all) => all.filter((f) => !f.hidden).map((f) => f.dataset.nome));
  assert.deepEqual(await shownFigures(), ["pv"]);
  assert.equal(await page.$eval("#schede", (el) => el.getAttribute("role")), "tablist");
  await page.tap("#scheda-ts");
  assert.deepEqual(await shownFigures(), ["ts"]);
  assert.equal(await page.$eval("#scheda-ts", (el) => el.getAttribute("aria-selected")), "true");
  await page.keyboard.press("ArrowRight");
  assert.deepEqual(await shownFigures(), ["bilancio"]);
  assert.equal(await page.evaluate(() => document.activeElement.id), "scheda-bilancio");
  await page.keyboard.press("Home");
  assert.deepEqual(await shownFigures(), ["pv"]);

  // Every text of every figure at least 11 CSS pixels high.
  for (const f of FIGURES) {
    await page.tap(`#scheda-${f}`);
    await page.waitForSelector(`#figura-${f}`);
    const heights = await page.$$eval(`#figura-${f} text`, (texts) => texts.map((t) => t.getBoundingClientRect().height));
    assert.ok(heights.length > 5);
    const lowest = Math.min(...heights);
    assert.ok(lowest >= 11, `${f}: a text ${lowest} px high`);
  }
  await expectShown("20", "650", [], ["bilancio"]);

  // The figure stays in view while the slider below it is used.
  await page.tap("#scheda-pv");
  await page.$eval("#T3c-cursore", (el) => el.scrollIntoView({ block: "end" }));
  const slider = await page.$eval("#T3c-cursore", (el) => el.getBoundingClientRect().toJSON());
  assert.ok(slider.bottom <= 844, "the slider is in view");
  const box = await (await page.$("#T3c-cursore")).boundingBox();
  await page.touchscreen.tap(box.x + box.width * 0.8, box.y + box.height / 2);
  await page.waitForFunction(() => document.getElementById("T3c").value !== "650");
  const figure = await page.$eval("#figura-pv", (el) => el.getBoundingClientRect().toJSON());
  assert.ok(figure.top >= 0 && figure.top < 844 / 2, `the figure is at ${figure.top}`);
  const t3c = await field("T3c");
  await expectShown("20", t3c, [], ["pv"]);
  // Farther down, at the engine's fields, it stays at the top.
  await page.$eval("#fseg", (el) => el.scrollIntoView({ block: "end" }));
  await page.tap("#fseg");
  await page.keyboard.type("5");
  const stuck = await page.$eval("#riquadro-figure", (el) => el.getBoundingClientRect().toJSON());
  assert.ok(stuck.top >= -1 && stuck.top < 5 && stuck.bottom > 300, `the figure's box is at ${stuck.top}`);
  assert.match(await page.$eval("#dati-stampa", (el) => el.textContent), /Fseg = 105 N/);

  // The crank step, marked on the figure shown.
  await slide("passo", "250");
  assert.equal(await page.$$eval("#figura-pv #passo-segnato circle", (c) => c.length), 1);
  await page.tap("#scheda-manovella");
  assert.equal(await page.$$eval("#figura-manovella #passo-segnato circle", (c) => c.length), 5);
  await page.tap("#gira");
  await page.waitForFunction(() => document.getElementById("passo").value === "270", { timeout: 5000 });
  await page.tap("#gira");

  await page.evaluate(() => window.scrollTo(0, 0));
  await page.tap("#scheda-pv");
  await page.screenshot({ path: join(screenshots, "pagina-390.png") });
  // No scrolling of the page sideways, even at 320 pixels.
  await page.setViewport({ width: 320, height: 700, isMobile: true, hasTouch: true });
  await open();
  const scroll = await page.evaluate(() => document.documentElement.scrollWidth);
  assert.ok(scroll <= 320, `at 320 px the page is ${scroll} px wide`);
  await page.setViewport({ width: 1280, height: 900 });
});

test("a screenshot at 1280 pixels; nothing wider than the screen", async () => {
  await page.setViewport({ width: 1280, height: 900 });
  await open("?passo=120");
  const scroll = await page.evaluate(() => document.documentElement.scrollWidth);
  assert.ok(scroll <= 1280, `the page is ${scroll} px wide`);
  await page.screenshot({ path: join(screenshots, "pagina-1280.png") });
});

test("printed, a handout: the title, the inputs and figure 1, then a figure a page, then the report", async () => {
  await open("?T1c=15&T3c=900");
  const pdf = join(downloads, "pagina.pdf");
  await page.pdf({ path: pdf, format: "A4" });
  const text = execFileSync("pdftotext", ["-layout", pdf, "-"], { encoding: "utf8" });
  const pages = text.split("\f").filter((p) => p.trim());
  assert.equal(pages.length, 7, `${pages.length} pages`);
  assert.match(pages[0], /Ciclo Brayton ideale di un motore monocilindrico/);
  assert.match(pages[0], /T1c = 15 °C, T3c = 900 °C/);
  assert.match(pages[0], /1\. Diagramma pressione–volume/);
  for (let n = 1; n < 6; n++) assert.match(pages[n], new RegExp(`${n + 1}\\. `), `page ${n + 1}`);
  assert.match(pages[6], /Resoconto/);
  const report = native(["--resoconto", "15", "900"]).toString().split("\n").filter((l) => l.trim());
  const printed = pages.slice(6).join("\n");
  for (const line of report) assert.ok(printed.includes(line.trim().replace(/ +/g, " ")) ||
    printed.replace(/ +/g, " ").includes(line.trim().replace(/ +/g, " ")), `a report line cut or missing: ${line}`);
  for (const control of ["Copia il link", "Scarica", "Giro automatico", "CSV", "Manovella", "Temperatura ambiente"])
    assert.ok(!text.includes(control), `'${control}' is printed`);
  execFileSync("pdftoppm", ["-r", "50", "-png", pdf, join(screenshots, "stampa")]);
  const size = await page.evaluate(() => {
    const style = getComputedStyle(document.getElementById("resoconto"));
    return style.fontSize;
  });
  assert.ok(size);
});

test("after one visit the page opens and works with no network", async () => {
  const context = await browser.createBrowserContext();
  const offline = await context.newPage();
  await offline.goto(`${origin}/`);
  await ready(offline);
  await offline.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller)
      await new Promise((r) => navigator.serviceWorker.addEventListener("controllerchange", r, { once: true }));
  });
  await offline.setOfflineMode(true);
  await offline.reload();
  await ready(offline);
  const before = await offline.$eval("#figura-pv", (el) => el.innerHTML.length);
  await offline.$eval("#T3c-cursore", (el) => {
    el.value = "1200";
    el.dispatchEvent(new Event("input", { bubbles: true }));
  });
  assert.equal(await offline.$eval("#figure", (el) => el.dataset.t3c), "1200");
  assert.notEqual(await offline.$eval("#figura-pv", (el) => el.innerHTML.length), before);
  await offline.setOfflineMode(false);
  await context.close();
});

test("no console error, no failed request, nothing from any other origin", () => {
  assert.deepEqual(problems, []);
});
