// The page across a new deployment, in headless Chromium, served by the
// README's server (python3 -m http.server) as it is, with Cache-Control:
// max-age=600 and with no-cache: a returning visitor gets the new build by
// the second load, never a mix of two; a server caught half-way through a
// deployment is not taken up; two copies in two folders of one server keep
// their own caches; the worker answers only for the page's own files, so
// that the files beside the page and a copy in a folder below it load and
// the copy registers its own worker; offline, any other address says so.
//
// Usage: node update_test.mjs PAGE_FOLDER BRAYTON_PLOT CHROMIUM SCREENSHOT_FOLDER
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync, spawn } from "node:child_process";
import { cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { launch } from "./browser.mjs";
import { PATIENCE } from "./page_kit.mjs";

const [pageFolder, , chromium] = process.argv.slice(2).map((p) => resolve(p));
const here = dirname(fileURLToPath(import.meta.url));
const source = join(here, "../../src/web");
const work = mkdtempSync(join(tmpdir(), "brayton-aggiornamento-"));
const FIRST = "Ciclo Brayton ideale di un motore monocilindrico";
const SECOND = `${FIRST} (seconda versione)`;
let browser;
const servers = [];

// The files the worker keeps, as the build listed them in it.
const kept = [...readFileSync(join(pageFolder, "sw.js"), "utf8").matchAll(/"([^"]+)": "[0-9a-f]{64}"/g)].map((m) => m[1]);

// A second build: one text changed in the page and one in its script, and
// the worker written for them as the build writes it.
const second = join(work, "seconda");
before(async () => {
  cpSync(pageFolder, second, { recursive: true });
  const page = join(second, "index.html");
  writeFileSync(page, readFileSync(page, "utf8").replace("di un motore monocilindrico</h1>",
    "di un motore monocilindrico (seconda versione)</h1>"));
  writeFileSync(join(second, "page.js"), `${readFileSync(join(second, "page.js"), "utf8")}` +
    "document.documentElement.dataset.versione = \"2\";\n");
  execFileSync("cmake", [`-DWORKER=${join(source, "sw.js")}`, `-DOUTPUT=${join(second, "sw.js")}`,
    `-DFILES=${kept.map((n) => join(second, n)).join("|")}`, "-P", join(source, "worker.cmake")]);
  browser = await launch(chromium);
});

after(async () => {
  await browser?.close();
  for (const s of servers) s.kill();
  rmSync(work, { recursive: true, force: true });
});

// A folder served by python3 -m http.server in `mode`; its origin.
async function serve(folder, mode) {
  const server = spawn("python3", [join(here, "serve.py"), folder, mode], { stdio: ["ignore", "pipe", "inherit"] });
  servers.push(server);
  const port = await new Promise((resolve_) => server.stdout.once("data", (d) => resolve_(String(d).trim())));
  return `http://127.0.0.1:${port}`;
}

// Copies some of a build's files over a folder, as a deployment does.
function deploy(from, to, names = [...kept, "sw.js"]) {
  mkdirSync(to, { recursive: true });
  for (const n of names) cpSync(join(from, n), join(to, n));
}

async function ready(page) {
  await page.waitForSelector('body[data-pronto="1"]', { timeout: PATIENCE });
}

async function controlled(page) {
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller)
      await new Promise((r) => navigator.serviceWorker.addEventListener("controllerchange", r, { once: true }));
  });
}

// Which build the page shows: its title from index.html, its mark from page.js.
function build(page) {
  return page.evaluate(() => ({ title: document.querySelector("h1").textContent,
    script: document.documentElement.dataset.versione ?? "1" }));
}
const firstBuild = { title: FIRST, script: "1" }, secondBuild = { title: SECOND, script: "2" };

// Asks the browser to look for a new worker now, and waits until it is in
// use or has been refused.
function settled(page) {
  return page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update().catch(() => {});
    const worker = registration.installing ?? registration.waiting;
    if (!worker) return;
    await new Promise((done) => {
      const check = () => (worker.state === "redundant" || worker.state === "activated") && done();
      worker.addEventListener("statechange", check);
      check();
    });
  });
}

async function visitor(origin, path) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.goto(`${origin}${path}`);
  await ready(page);
  await controlled(page);
  return { context, page };
}

// Each on a server of its own, all at once.
describe("deployments", { concurrency: true }, () => {
  // Under each kind of server at once, each with its own visitor.
  test("a new build reaches a returning visitor by the second load, whole, whatever the server says of caching",
    () => Promise.all(["plain", "max-age=600", "no-cache"].map(async (mode) => {
      const folder = join(work, mode.replace("=", ""));
      deploy(pageFolder, folder);
      const origin = await serve(folder, mode);
      const { context, page } = await visitor(origin, "/");
      await page.reload();
      await ready(page);
      deploy(second, folder);
      // The first load after it: the build in use, whole; the new one takes over, and that is said.
      await page.reload();
      await ready(page);
      assert.deepEqual(await build(page), firstBuild, mode);
      await page.waitForFunction(() => document.getElementById("versione").textContent !== "", { timeout: PATIENCE });
      assert.match(await page.$eval("#versione", (el) => el.textContent), /nuova versione della pagina/);
      // This page keeps being served from its own build to its end.
      assert.equal(await page.evaluate(() => fetch("page.js").then((r) => r.text())),
        readFileSync(join(pageFolder, "page.js"), "utf8"), mode);
      await page.reload();
      await ready(page);
      assert.deepEqual(await build(page), secondBuild, mode);
      assert.equal(await page.$eval("#versione", (el) => el.textContent), "", mode);
      await context.close();
    })));

  test("a server caught half-way through a deployment is not taken up; the build in use stays whole", async () => {
    const folder = join(work, "meta");
    deploy(pageFolder, folder);
    const origin = await serve(folder, "max-age=600");
    const { context, page } = await visitor(origin, "/");
    deploy(second, folder, ["sw.js", "index.html"]); // the new worker and page, the old script
    await settled(page);
    for (let n = 0; n < 2; n++) {
      await page.reload();
      await ready(page);
      assert.deepEqual(await build(page), firstBuild);
    }
    assert.equal(await page.$eval("#versione", (el) => el.textContent), "");
    deploy(second, folder); // the rest arrives
    await page.reload();
    await ready(page);
    await page.waitForFunction(() => document.getElementById("versione").textContent !== "", { timeout: PATIENCE });
    await page.reload();
    await ready(page);
    assert.deepEqual(await build(page), secondBuild);
    await context.close();
  });

  test("two copies in two folders of one server each keep their own files, offline too", async () => {
    const root = join(work, "copie");
    deploy(pageFolder, join(root, "a"));
    deploy(second, join(root, "b"));
    const origin = await serve(root, "plain");
    const { context, page } = await visitor(origin, "/a/");
    await page.goto(`${origin}/b/`);
    await ready(page);
    await controlled(page);
    await page.setOfflineMode(true);
    for (const [path, expected] of [["/a/?T3c=900", firstBuild], ["/b/", secondBuild], ["/a/", firstBuild]]) {
      await page.goto(`${origin}${path}`);
      await ready(page);
      assert.deepEqual(await build(page), expected, path);
    }
    await page.setOfflineMode(false);
    await context.close();
  });

  // A guest on a school's site: a copy at the root, a teacher's file beside
  // it and another copy in a folder below.
  test("the worker answers only for the page's own files: the files beside it and a copy below load, online", async () => {
    const root = join(work, "sito");
    deploy(pageFolder, root);
    deploy(second, join(root, "sotto"));
    writeFileSync(join(root, "dispensa.html"), "<!doctype html><title>Dispensa</title><p>Appunti del corso.</p>\n");
    const origin = await serve(root, "plain");
    const server = servers.at(-1);
    const { context, page } = await visitor(origin, "/");
    let response = await page.goto(`${origin}/dispensa.html`);
    assert.equal(response.status(), 200);
    assert.equal(await page.$eval("p", (el) => el.textContent), "Appunti del corso.");
    // An address the server lacks gets the server's own answer.
    for (const path of ["/altro/percorso", "/index.html/", "/index.htm?T1c=20"]) {
      response = await page.goto(`${origin}${path}`);
      assert.equal(response.status(), 404, path);
      assert.doesNotMatch(await page.$eval("body", (el) => el.textContent), /ciclo Brayton/, path);
    }
    // The copy below loads, its own build, and registers its own worker,
    // which takes it over with no word of a new version.
    await page.goto(`${origin}/sotto/`);
    await ready(page);
    assert.deepEqual(await build(page), secondBuild);
    await page.waitForFunction(async () => (await navigator.serviceWorker.getRegistrations()).length === 2 &&
      navigator.serviceWorker.controller?.scriptURL.endsWith("/sotto/sw.js"), { timeout: PATIENCE });
    assert.deepEqual(await page.evaluate(async () => (await navigator.serviceWorker.getRegistrations())
      .map((r) => new URL(r.scope).pathname).sort()), ["/", "/sotto/"]);
    assert.equal(await page.$eval("#versione", (el) => el.textContent), "");
    // With the server gone, each copy from its own worker; any other
    // address says that it cannot be opened with no network, with the link
    // to the page.
    await new Promise((gone) => {
      server.once("exit", gone);
      server.kill();
    });
    for (const [path, expected] of [["/sotto/?T3c=900", secondBuild], ["/", firstBuild]]) {
      await page.goto(`${origin}${path}`);
      await ready(page);
      assert.deepEqual(await build(page), expected, path);
    }
    // (Never visited: a file visited before may come from the browser's own cache.)
    for (const [path, link] of [["/mai-vista.html", "/"], ["/altro/percorso", "/"], ["/sotto/altro", "/sotto/"]]) {
      response = await page.goto(`${origin}${path}`);
      assert.equal(response.status(), 503, path);
      assert.match(await page.$eval("body", (el) => el.textContent),
        /non è una delle pagine del ciclo Brayton, e senza rete non si può aprire/, path);
      assert.equal(await page.$eval("a", (a) => a.href), `${origin}${link}`, path);
    }
    await context.close();
  });
});
