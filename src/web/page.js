// The page: the fields and sliders, the figures, the report, the crank step
// and the downloads, around the engine module.  Every number it shows and
// every file it gives comes from the module, as brayton-plot writes it.
import { load, FIELDS } from "./brayton.js";

const DEFAULTS = { T1c: "20", T3c: "650", alesaggio: "54", cilindrata: "100", p2: "8", attrito: "0.1", fseg: "10" };
const ENGINE_FIELDS = FIELDS.slice(2);
const SLIDERS = { T1c: "T1c-cursore", T3c: "T3c-cursore", p2: "p2-cursore" };
const UNITS = { T1c: " °C", T3c: " °C", alesaggio: " mm", cilindrata: " cm³", p2: " atm", attrito: "", fseg: " N" };
const STEP_MS = 450; // one crank step while the turn plays: a turn in about 16 s
const ADDRESS_MS = 120; // the address follows the fields after this pause

const $ = (id) => document.getElementById(id);
const inputs = Object.fromEntries(FIELDS.map((f) => [f, $(f)]));
const sliders = Object.fromEntries(Object.entries(SLIDERS).map(([f, id]) => [f, $(id)]));
const figure = $("figure");
const report = $("resoconto");
const step = $("passo");

let engine = null;
let defaultValues = {}; // the usual engine's values, as the module stores them
const drawn = { ...DEFAULTS }; // the texts the figures were drawn from, field by field
let reportText = "";
let editing = false; // an edit has its own entry in the history until it is committed

function warn(text) {
  const avviso = $("avviso");
  avviso.textContent = text;
  avviso.hidden = false;
}

// The fields from the address: each one that is there, as typed; the others
// at their defaults.
function fromAddress() {
  const query = new URLSearchParams(location.search);
  for (const f of FIELDS) inputs[f].value = query.has(f) ? query.get(f) : DEFAULTS[f];
}

// The address for the fields: the temperatures always, an engine value only
// when it differs from the usual engine's.
function address() {
  const query = new URLSearchParams();
  for (const f of FIELDS) {
    const usual = ENGINE_FIELDS.includes(f) && engine.value(f) === defaultValues[f];
    if (!usual) query.set(f, drawn[f]);
  }
  return `${location.pathname}?${query}`;
}

function clamp(value, slider) {
  const low = Number(slider.min), high = Number(slider.max);
  return value < low ? low : value > high ? high : value;
}

// Reads every field; marks the ones that do not read, and redraws what the
// values in use change.  `from` is the slider that moved, left as it is.
function update(from = null) {
  for (const f of FIELDS) engine.set(f, inputs[f].value);
  const { unreadable, changed } = engine.compute();
  for (const f of FIELDS) {
    const bad = unreadable.includes(f);
    inputs[f].setAttribute("aria-invalid", bad ? "true" : "false");
    const message = $(`${f}-errore`);
    if (bad) {
      const rule = engine.rule(f);
      message.textContent = `${rule ? `Deve essere ${rule}` : "Non è un numero (per esempio 20, -12.5 o 6.5e2)"}: ` +
        `le figure mostrano ancora ${drawn[f]}${UNITS[f]}.`;
    } else {
      message.textContent = "";
      drawn[f] = inputs[f].value;
      if (sliders[f] && sliders[f] !== from) sliders[f].value = clamp(engine.value(f), sliders[f]);
    }
  }
  if (changed || !figure.firstElementChild) redraw();
  figure.dataset.t1c = drawn.T1c;
  figure.dataset.t3c = drawn.T3c;
}

// The drawing is one element a line, each a child of the <svg> element: a
// redraw parses and replaces only the lines that changed, so the browser
// has only those to lay out again.
let drawnHead = "";
let drawnLines = [];
const parser = document.createElement("template");

function redraw() {
  const lines = engine.text("svg").split("\n");
  const head = lines[1], body = lines.slice(2, lines.lastIndexOf("</svg>"));
  let svg = figure.firstElementChild;
  if (!svg || head !== drawnHead) {
    figure.innerHTML = [head, ...body, "</svg>"].join("\n");
  } else {
    svg.querySelector("#passo-segnato")?.remove();
    const changed = [];
    for (let n = 0; n < body.length; n++) if (body[n] !== drawnLines[n]) changed.push(n);
    parser.innerHTML = `<svg>${changed.map((n) => body[n]).join("")}</svg>`;
    const fresh = [...parser.content.firstElementChild.children];
    const elements = svg.children;
    changed.forEach((n, k) => (n < elements.length ? svg.replaceChild(fresh[k], elements[n]) : svg.append(fresh[k])));
    while (elements.length > body.length) svg.lastElementChild.remove();
  }
  drawnHead = head;
  drawnLines = body;
  reportText = engine.text("resoconto");
  markStep();
}

// The chosen crank step on the figures and in the report.
function markStep() {
  const n = Number(step.value) / 10;
  $("passo-valore").value = `${step.value}°`;
  const svg = figure.firstElementChild;
  svg.querySelector("#passo-segnato")?.remove();
  svg.insertAdjacentHTML("beforeend", engine.text("passo", n));

  const lines = reportText.split("\n");
  let row = -1;
  for (let i = 0, seen = 0; i < lines.length; i++) {
    if (lines[i].startsWith("px= ") && ++seen === n) {
      row = i;
      break;
    }
  }
  $("passo-riga").value = lines[row];
  const mark = document.createElement("mark");
  mark.textContent = lines[row];
  report.replaceChildren(lines.slice(0, row).join("\n") + "\n", mark, "\n" + lines.slice(row + 1).join("\n"));
}

// A history entry for each edit: the first change of an edit adds one, the
// rest of it (a slider dragged, a number typed) replaces it.  The address
// follows a moment after the last change, outside the redraw.
let addressTimer = null;
function rememberNow() {
  clearTimeout(addressTimer);
  addressTimer = null;
  const url = address();
  if (url === location.pathname + location.search) return;
  if (editing) history.replaceState(null, "", url);
  else history.pushState(null, "", url);
  editing = true;
}
function remember() {
  clearTimeout(addressTimer);
  addressTimer = setTimeout(rememberNow, ADDRESS_MS);
}
// The end of an edit (a field left, a slider let go): its address now, and
// the next change starts a new entry.
function commit() {
  if (addressTimer) rememberNow();
  editing = false;
}

// The name of a download: what it is, the temperatures, and any engine value
// that is not the usual one (brayton-20-650.svg, brayton-20-650-p2_12.svg).
function fileName(what, extension) {
  const safe = (text) => text.replace(/[^0-9A-Za-z.+-]/g, "_");
  let name = `${what}-${safe(drawn.T1c)}-${safe(drawn.T3c)}`;
  for (const f of ENGINE_FIELDS) if (engine.value(f) !== defaultValues[f]) name += `-${f}_${safe(drawn[f])}`;
  return `${name}.${extension}`;
}

const DOWNLOADS = [
  ["scarica-svg", "svg", "brayton", "svg", "image/svg+xml"],
  ["scarica-stati", "stati", "stati", "csv", "text/csv"],
  ["scarica-manovella", "manovella", "manovella", "csv", "text/csv"],
  ["scarica-temperature", "temperature", "temperature", "csv", "text/csv"],
  ["scarica-pressioni", "pressioni", "pressioni", "csv", "text/csv"],
  ["scarica-resoconto", "resoconto", "resoconto", "txt", "text/plain"],
];

// Each download is made when it is asked for, from the values in use.
function prepareDownloads() {
  for (const [id, kind, what, extension, type] of DOWNLOADS) {
    const link = $(id);
    link.addEventListener("click", () => {
      if (link.href.startsWith("blob:")) URL.revokeObjectURL(link.href);
      link.href = URL.createObjectURL(new Blob([engine.bytes(kind)], { type: `${type};charset=utf-8` }));
      link.download = fileName(what, extension);
    });
  }
}

let playing = null;
function play(on) {
  const button = $("gira");
  if (playing) clearInterval(playing);
  playing = on
    ? setInterval(() => {
        step.value = Number(step.value) >= 360 ? 10 : Number(step.value) + 10;
        markStep();
      }, STEP_MS)
    : null;
  button.setAttribute("aria-pressed", on ? "true" : "false");
  button.textContent = on ? "Ferma il giro" : "Avvia il giro";
}

async function start() {
  if (location.protocol === "file:") return; // the page says why
  try {
    engine = await load(fetch("brayton.wasm"));
  } catch (error) {
    warn(`Il modulo di calcolo (brayton.wasm) non si è caricato: ${error.message}`);
    return;
  }
  for (const f of ENGINE_FIELDS) engine.set(f, DEFAULTS[f]);
  engine.set("T1c", DEFAULTS.T1c);
  engine.set("T3c", DEFAULTS.T3c);
  engine.compute();
  defaultValues = Object.fromEntries(ENGINE_FIELDS.map((f) => [f, engine.value(f)]));

  fromAddress();
  update();
  for (const f of FIELDS) {
    inputs[f].addEventListener("input", () => {
      update();
      remember();
    });
    inputs[f].addEventListener("change", commit);
  }
  for (const [f, slider] of Object.entries(sliders)) {
    slider.addEventListener("input", () => {
      inputs[f].value = slider.value;
      update(slider);
      remember();
    });
    slider.addEventListener("change", commit);
  }
  step.addEventListener("input", markStep);
  $("gira").addEventListener("click", () => play(!playing));
  $("dati").addEventListener("submit", (event) => event.preventDefault());
  window.addEventListener("popstate", () => {
    clearTimeout(addressTimer);
    addressTimer = null;
    editing = false;
    fromAddress();
    update();
  });
  prepareDownloads();
  document.body.dataset.pronto = "1";
  performance.mark("pronto");
}

start();
