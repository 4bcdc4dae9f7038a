// Loading: the engine's module fetched and started, and what the page says
// when it cannot be (in Italian, with what to do); the service worker that
// keeps the page for use with no network, and the line that says when a new
// build of the page has arrived.
import { load } from "./brayton.js";
import { $ } from "./state.js";

export class LoadError extends Error {}

export async function loadEngine() {
  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function")
    throw new LoadError("Questo browser non esegue WebAssembly, che serve a calcolare il ciclo: aprire la pagina " +
      "con un browser recente, o riattivare WebAssembly se è stato disattivato.");
  let response;
  try {
    response = await fetch("brayton.wasm");
  } catch {
    throw new LoadError("Il modulo di calcolo (brayton.wasm) non si è potuto scaricare: controllare la " +
      "connessione e ricaricare la pagina.");
  }
  if (response.status === 404)
    throw new LoadError("Il modulo di calcolo (brayton.wasm) non è sul server (errore 404): la pagina va servita " +
      "dalla sua cartella con tutti i suoi file; copiarli di nuovo e ricaricare la pagina.");
  if (!response.ok)
    throw new LoadError(`Il server ha risposto con l'errore ${response.status} invece di dare il modulo di ` +
      "calcolo (brayton.wasm): riprovare più tardi o avvisare chi cura il server.");
  try {
    return await load(response);
  } catch {
    throw new LoadError("Il modulo di calcolo (brayton.wasm) è arrivato incompleto o rovinato: ricaricare la " +
      "pagina; se si ripete, copiare di nuovo i file della pagina sul server.");
  }
}

export function warn(text) {
  const avviso = $("avviso");
  avviso.textContent = text;
  avviso.hidden = false;
}

// The worker of the page's own folder, however the address spells it: a
// doubled slash (//index.html) would register another worker for "//".
function workerScript() {
  const script = new URL("sw.js", location.href);
  script.pathname = script.pathname.replace(/\/{2,}/g, "/");
  return script.href;
}

export function registerWorker() {
  navigator.serviceWorker?.register(workerScript()).catch(() => {});
}

// A new build that takes over while this page is open shows at the next
// load: said so.  (The first worker of this folder taking over a page is no
// news, nor is it when the page was loaded under another copy's worker, of
// a folder above.)
if (navigator.serviceWorker?.controller?.scriptURL === workerScript()) {
  navigator.serviceWorker.addEventListener("controllerchange", () => {
    const link = document.createElement("a");
    link.href = location.href;
    link.textContent = "ricaricarla";
    $("versione").replaceChildren("È arrivata una nuova versione della pagina: ", link, " per usarla.");
  });
}
