// The page's service worker: it keeps the page's own files, so that after
// one visit the page opens and works with no network.  The cache's name
// carries the build's version (a digest of the files, written in by the
// build), so a new build fills a cache of its own and the old one is
// deleted.
const CACHE = "brayton-@VERSION@";
const FILES = ["./", "index.html", "page.js", "brayton.js", "style.css", "brayton.wasm", "manifest.webmanifest",
  "icona.svg", "icona-192.png", "icona-512.png"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith("brayton-") && n !== CACHE)
      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The page's files from the cache, whatever the query (the address holds the
// inputs); anything else from the network.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request, { ignoreSearch: true })
      .then((hit) => hit || (request.mode === "navigate" ? cache.match("index.html") : undefined))
      .then((hit) => hit || fetch(request))));
});
