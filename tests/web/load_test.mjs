// The page loading, failing to load and loading without a network, in
// headless Chromium.
//
// Usage: node load_test.mjs PAGE_FOLDER BRAYTON_PLOT CHROMIUM SCREENSHOT_FOLDER
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync, readdirSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { PATIENCE, freshPage, kit, noProblems, open, pageFolder, ready, start, stop, type } from "./page_kit.mjs";

before(start);
after(stop);
test("while the module loads the page says so and keeps what is typed; it loads from any server", async () => {
  const { context, fresh } = await freshPage();
  kit.module.delay = 1500;
  await fresh.goto(`${kit.origin}/`);
  assert.equal(await fresh.$eval("#stato", (el) => el.textContent), "Caricamento del modulo di calcolo…");
  assert.match(await fresh.$eval("#riquadro-pv .attesa", (el) => el.textContent), /Caricamento del modulo/);
  await fresh.click("#T3c", { clickCount: 3 });
  await fresh.keyboard.type("900");
  await ready(fresh);
  kit.module.delay = 0;
  assert.equal(await fresh.$eval("#T3c", (el) => el.value), "900");
  assert.equal(await fresh.$eval("#figure", (el) => el.dataset.t3c), "900");
  assert.match(await fresh.$eval("#figura-pv desc", (el) => el.textContent), /T3c = 900 °C/);
  await fresh.waitForFunction(() => location.search === "?T1c=20&T3c=900");
  assert.equal(await fresh.$eval("#stato", (el) => el.textContent), "");
  await context.close();

  kit.module.as = "octet"; // a server that does not know the type
  const other = await freshPage();
  await open("", other.fresh);
  assert.match(await other.fresh.$eval("#figura-pv desc", (el) => el.textContent), /T3c = 650 °C/);
  kit.module.as = "normal";
  await other.context.close();
});

test("when the module cannot load the page says why, in Italian, and what to do", async () => {
  for (const [as, said] of [["missing", /non è sul server \(errore 404\).*copiarli di nuovo/],
    ["truncated", /arrivato incompleto o rovinato: ricaricare la pagina/],
    ["normal", /Questo browser non esegue WebAssembly.*browser recente/]]) {
    const { context, fresh } = await freshPage();
    kit.module.as = as;
    if (as === "normal") {
      await fresh.evaluateOnNewDocument(() => {
        delete globalThis.WebAssembly;
      });
    }
    await fresh.goto(`${kit.origin}/`);
    await fresh.waitForFunction(() => !document.getElementById("avviso").hidden, { timeout: PATIENCE });
    assert.match(await fresh.$eval("#avviso", (el) => el.textContent), said, as);
    kit.module.as = "normal";
    await context.close();
  }
});

test("opened as a file, it says how to serve it", async () => {
  const other = await kit.browser.newPage();
  await other.goto(`file://${join(pageFolder, "index.html")}`);
  const avviso = await other.$eval("#avviso", (el) => ({ hidden: el.hidden, text: el.textContent }));
  assert.equal(avviso.hidden, false);
  assert.match(avviso.text, /python3 -m http\.server --bind 127\.0\.0\.1/);
  await other.close();
});

test("after one visit the page opens and works with no network", async () => {
  const context = await kit.browser.createBrowserContext();
  const offline = await context.newPage();
  await offline.goto(`${kit.origin}/`);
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

// The files are served as the build writes them: an icon byte for byte, a
// script with every line of its code (only its lines of comment left out).
test("every icon of the manifest decodes at its size, and each served script keeps its code", async () => {
  await open();
  const icons = await kit.page.evaluate(async () => {
    const manifest = await (await fetch("manifest.webmanifest")).json();
    return Promise.all(manifest.icons.map(async (icon) => {
      const image = new Image();
      image.src = icon.src;
      await image.decode();
      return { ...icon, width: image.naturalWidth, height: image.naturalHeight };
    }));
  });
  assert.ok(icons.length >= 3);
  for (const icon of icons)
    if (icon.sizes !== "any") assert.equal(`${icon.width}x${icon.height}`, icon.sizes, icon.src);
  const sources = join(dirname(fileURLToPath(import.meta.url)), "../../src/web");
  for (const name of readdirSync(pageFolder).filter((n) => n.endsWith(".js") && n !== "sw.js")) {
    const code = (text) => text.split("\n").filter((line) => !/^\s*\/\//.test(line));
    const source = readFileSync(join(sources, name), "utf8"), served = readFileSync(join(pageFolder, name), "utf8");
    assert.deepEqual(served.split("\n"), code(source), name);
    assert.ok(served.length < source.length, name);
  }
  for (const name of ["icona.svg", "icona-192.png", "icona-512.png", "index.html", "manifest.webmanifest"])
    assert.ok(readFileSync(join(sources, name)).equals(readFileSync(join(pageFolder, name))), name);
});

test("no console error, no failed request, nothing from any other origin", noProblems);
