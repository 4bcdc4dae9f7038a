// What the page's browser test and its benchmark share: a static server for
// the page's folder on a free port of 127.0.0.1, and headless Chromium.
import { createServer } from "node:http";
import { existsSync, readFileSync, statSync } from "node:fs";
import { extname, join } from "node:path";
import puppeteer from "puppeteer-core";

const TYPES = { ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8", ".wasm": "application/wasm", ".svg": "image/svg+xml", ".png": "image/png",
  ".webmanifest": "application/manifest+json" };

// Serves `folder`; resolves to the server, its origin, and `module`, which
// says how the module is served: as it is ("normal"), with another type
// ("octet"), not at all ("missing"), cut short ("truncated"), or after
// `delay` milliseconds.
export async function serve(folder) {
  const module = { as: "normal", delay: 0 };
  const server = createServer((request, response) => {
    // The path as it comes ("//index.html" is a path, not another host).
    let path = decodeURIComponent(request.url.split(/[?#]/)[0]).replace(/^\/+/, "/");
    if (path.endsWith("/")) path += "index.html";
    const file = join(folder, path);
    if (!file.startsWith(folder) || !existsSync(file) || !statSync(file).isFile() ||
        (path === "/brayton.wasm" && module.as === "missing")) {
      response.writeHead(404).end();
      return;
    }
    let bytes = readFileSync(file);
    let type = TYPES[extname(file)] || "application/octet-stream";
    if (path === "/brayton.wasm") {
      if (module.as === "octet") type = "application/octet-stream";
      if (module.as === "truncated") bytes = bytes.subarray(0, bytes.length >> 1);
    }
    const send = () => response.writeHead(200, { "content-type": type, "cache-control": extname(file) === ".html" ? "no-cache" : "max-age=600" }).end(bytes);
    if (path === "/brayton.wasm" && module.delay) setTimeout(send, module.delay);
    else send();
  });
  await new Promise((r) => server.listen(0, "127.0.0.1", r));
  return { server, module, origin: `http://127.0.0.1:${server.address().port}` };
}

// Headless Chromium, with no connection of its own to anywhere.
export function launch(chromium) {
  return puppeteer.launch({
    executablePath: chromium,
    headless: "shell",
    args: ["--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync", "--disable-quic", "--font-render-hinting=none"],
  });
}
