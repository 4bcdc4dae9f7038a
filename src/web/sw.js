// The page's service worker: it keeps the page's own files, so that after
// one visit the page opens and works with no network, and it serves each
// open page all of its files from one build.
//
// - Its caches are named after its scope and its build: copies of the page
//   in other folders of one server keep theirs.
// - A new build's files are fetched past the browser's HTTP cache, and kept
//   only if each is that build's very file (the build writes in the SHA-256
//   digest of each): otherwise the new build is not installed, and the one
//   in use stays.
// - A page is served, to its end, from the build it was loaded from, so
//   that a new build taking over never mixes its files with an old one's;
//   an old build's cache goes once no open page uses it.
// - It answers only for the page's own files: any other address of its
//   scope (a teacher's notes beside the page, another copy of the page in a
//   folder below) goes to the network as if there were no worker.  Only
//   where the network fails does a navigation there get a short page that
//   says so, in Italian, with the link to the page.
const VERSION = "@VERSION@";
const FILES = @FILES@; // each file of the build, with the SHA-256 digest of its bytes
const SCOPE = self.registration.scope;
const PREFIX = `brayton ${SCOPE} `; // then the build
const CACHE = PREFIX + VERSION;
const PAGES = `brayton-pagine ${SCOPE}`; // the build each open page was loaded from

const address = (name) => new URL(name, SCOPE).href;
const hex = (digest) => [...new Uint8Array(digest)].map((b) => b.toString(16).padStart(2, "0")).join("");

async function install() {
  const files = await Promise.all(Object.entries(FILES).map(async ([name, digest]) => {
    const response = await fetch(new Request(address(name), { cache: "reload" }));
    if (!response.ok) throw new Error(`${name}: ${response.status}`);
    if (hex(await crypto.subtle.digest("SHA-256", await response.clone().arrayBuffer())) !== digest)
      throw new Error(`${name} is not the file of this build`);
    return [name, response];
  }));
  const cache = await caches.open(CACHE);
  await Promise.all(files.map(([name, response]) => cache.put(address(name), response)));
}

self.addEventListener("install", (event) => {
  event.waitUntil(install().then(() => self.skipWaiting(), async (error) => {
    await caches.delete(CACHE);
    throw error;
  }));
});

// The build of each page, as recorded when it was loaded, with the time;
// a page loaded before any was recorded is served from this one.
const builds = new Map();
const pageKey = (id) => address(`.pagina/${encodeURIComponent(id)}`);
const YOUNG_MS = 60000; // a page loading may not be listed among the open ones yet

async function record(id) {
  if (!id) return;
  builds.set(id, VERSION);
  await (await caches.open(PAGES)).put(pageKey(id), Response.json({ build: VERSION, time: Date.now() }));
}

async function buildOf(id) {
  if (!id) return VERSION;
  if (!builds.has(id)) {
    const hit = await caches.match(pageKey(id), { cacheName: PAGES });
    builds.set(id, hit ? (await hit.json()).build : VERSION);
  }
  return builds.get(id);
}

// Deletes the records of pages that are closed, and this copy's caches of
// the builds that no open page uses.
async function tidy() {
  const open = new Set((await self.clients.matchAll({ includeUncontrolled: true })).map((c) => c.id));
  const pages = await caches.open(PAGES);
  const used = new Set([VERSION]);
  for (const request of await pages.keys()) {
    const id = decodeURIComponent(request.url.slice(request.url.lastIndexOf("/") + 1));
    const { build, time } = await (await pages.match(request)).json();
    if (open.has(id) || Date.now() - time < YOUNG_MS) {
      used.add(build);
    } else {
      builds.delete(id);
      await pages.delete(request);
    }
  }
  for (const name of await caches.keys())
    if (name.startsWith(PREFIX) && !used.has(name.slice(PREFIX.length))) await caches.delete(name);
}

self.addEventListener("activate", (event) => {
  event.waitUntil(self.clients.claim().then(tidy));
});

const escaped = (text) => text.replace(/[&<>"]/g, (c) => ({ "&": "&amp;", "<": "&lt;", ">": "&gt;", '"': "&quot;" })[c]);

// What a navigation to another address of the scope gets when the network
// fails: that the page cannot give it, and where the page is.
function unreachable() {
  return new Response(`<!doctype html>
<html lang="it"><head><meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1">
<title>Indirizzo non raggiungibile</title></head>
<body><h1>Indirizzo non raggiungibile</h1>
<p>Questo indirizzo non è una delle pagine del ciclo Brayton, e senza rete non si può aprire. La pagina è qui:
<a href="${escaped(SCOPE)}">${escaped(SCOPE)}</a>.</p></body></html>
`, { status: 503, headers: { "content-type": "text/html; charset=utf-8" } });
}

async function fromCache(name, build) {
  return (await caches.match(address(name), { cacheName: PREFIX + build })) ?? fetch(address(name));
}

// The page's files from the cache of the page's build, whatever the query
// (the address holds the inputs); anything else from the network.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || !request.url.startsWith(SCOPE)) return;
  // The file's name in the scope; doubled slashes read as one, as servers read them.
  const path = new URL(request.url).pathname.slice(new URL(SCOPE).pathname.length);
  const name = path.replace(/\/{2,}/g, "/").replace(/^\//, "") || "index.html";
  if (!(name in FILES)) {
    if (request.mode === "navigate") event.respondWith(fetch(request).catch(unreachable));
  } else if (request.mode === "navigate") {
    event.respondWith(fromCache(name, VERSION));
    event.waitUntil(record(event.resultingClientId).then(tidy));
  } else {
    event.respondWith(buildOf(event.clientId).then((build) => fromCache(name, build)));
  }
});
