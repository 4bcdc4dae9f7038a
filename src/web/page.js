// The page: the fields and sliders, the figures, the report, the crank step
// and the downloads, around the engine module.  Every number it shows and
// every file it gives comes from the module, as brayton-plot writes it.
import { load, FIELDS, FIGURES, TABLES } from "./brayton.js";

const DEFAULTS = { T1c: "20", T3c: "650", alesaggio: "54", cilindrata: "100", p2: "8", attrito: "0.1", fseg: "10" };
const ENGINE_FIELDS = FIELDS.slice(2);
const SLIDERS = { T1c: "T1c-cursore", T3c: "T3c-cursore", p2: "p2-cursore" };
const UNITS = { T1c: " °C", T3c: " °C", alesaggio: " mm", cilindrata: " cm³", p2: " atm", attrito: "", fseg: " N" };
const STEP_MS = 450; // one crank step while the turn plays: a turn in about 16 s
const ADDRESS_MS = 120; // the address follows the fields after this pause
const EDIT_MS = 3000; // moves of one slider closer than this are one edit
const LONG = 100; // typed text longer than this goes into the address as the shortest text of its value
const CRANK_FIGURES = ["pv", "manovella"]; // the figures the crank step is marked on
const LATE_MS = 600; // what is out of view is drawn at the latest this long after it changed

const $ = (id) => document.getElementById(id);
const inputs = Object.fromEntries(FIELDS.map((f) => [f, $(f)]));
const sliders = Object.fromEntries(Object.entries(SLIDERS).map(([f, id]) => [f, $(id)]));
const container = $("figure");
const report = $("resoconto");
const step = $("passo");
const narrow = matchMedia("(max-width: 959.98px)");

let engine = null;
let defaultValues = {}; // the usual engine's values, as the module stores them
const sent = {}; // the texts the module holds, field by field
const drawn = { ...DEFAULTS }; // the texts the figures were drawn from, field by field

function warn(text) {
  const avviso = $("avviso");
  avviso.textContent = text;
  avviso.hidden = false;
}

// A number as an Italian user may type it: a comma for the decimal point and
// the minus sign for the hyphen, read as brayton-plot reads the point and the
// hyphen.
function normalized(text) {
  return text.replace(/,/g, ".").replace(/\u2212/g, "-");
}

// A value in use, for the reader: the minus sign, an infinity as ∞.
function shown(field) {
  const v = engine.value(field);
  if (v === Infinity || v === -Infinity) return v > 0 ? "∞" : "−∞";
  return engine.valueText(field).replace(/^-/, "−");
}

// A text that may be very long, shortened for a message.
function shortened(text) {
  return text.length <= 80 ? text : `${text.slice(0, 40)}… (${text.length} caratteri)`;
}

// --- The figures: one <svg> each, drawn only when it can be seen. -------------

// Each element of a figure is one line of its document: a redraw parses and
// replaces only the lines that changed, so the browser has only those to lay
// out again.  The <svg> holds its elements and nothing else.
const parser = document.createElement("template");
const figures = Object.fromEntries(FIGURES.map((name) => {
  const box = $(`riquadro-${name}`);
  return [name, { name, box, holder: box.querySelector(".disegno"), svg: null, head: "", lines: [], stale: true,
    since: 0, inView: false, draw: () => draw(figures[name]) }];
}));
let selected = "pv";

function visible(figure) {
  return narrow.matches ? figure.name === selected : figure.inView;
}

function parsed(fragment) {
  parser.innerHTML = `<svg xmlns="http://www.w3.org/2000/svg">${fragment}</svg>`;
  return parser.content.firstElementChild;
}

function draw(figure) {
  const lines = engine.text(`figura-${figure.name}`).split("\n");
  const start = lines.findIndex((l) => l.startsWith("<svg"));
  const head = lines[start], body = lines.slice(start + 1, lines.lastIndexOf("</svg>"));
  let svg = figure.svg;
  svg?.querySelector(".passo-segnato")?.remove();
  if (!svg || head !== figure.head) {
    parser.innerHTML = head + body.join("") + "</svg>";
    svg = parser.content.firstElementChild;
    svg.id = `figura-${figure.name}`;
    figure.holder.replaceChildren(svg);
    figure.svg = svg;
  } else {
    const changed = [];
    for (let n = 0; n < body.length; n++) if (body[n] !== figure.lines[n]) changed.push(n);
    if (changed.length) {
      const fresh = [...parsed(changed.map((n) => body[n]).join("")).children];
      const elements = svg.children;
      changed.forEach((n, k) => (n < elements.length ? svg.replaceChild(fresh[k], elements[n]) : svg.append(fresh[k])));
    }
    while (svg.children.length > body.length) svg.lastElementChild.remove();
  }
  figure.head = head;
  figure.lines = body;
  markCurrent(figure);
  svg.dataset.t1c = container.dataset.t1c;
  svg.dataset.t3c = container.dataset.t3c;
  figure.box.querySelector(".didascalia").textContent = engine.caption(figure.name);
  if (CRANK_FIGURES.includes(figure.name)) markFigure(figure);
}

// --- What is out of view: drawn in idle time. -------------------------------------
// After an edit the figure, the report and the worked solution in view are
// drawn at once; the rest is marked busy (aria-busy) and drawn when the
// browser is idle, a piece at a time, each at the latest LATE_MS after it
// changed, so that nothing on the page is older than a second: not for a
// screen reader, nor for find-in-page or a copy of its text.
const idle = globalThis.requestIdleCallback
  ? (job, timeout) => requestIdleCallback(job, { timeout })
  : (job, timeout) => setTimeout(() => job({ timeRemaining: () => 0 }), Math.min(timeout, 50));
let pending = false; // a call in idle time is asked for

function markStale(region) {
  if (!region.stale) {
    region.stale = true;
    region.since = performance.now();
  }
  region.box.setAttribute("aria-busy", "true");
}

function markCurrent(region) {
  region.stale = false;
  region.box.removeAttribute("aria-busy");
}

function regions() {
  return [...Object.values(figures), reportBox, solution];
}

function drawLater() {
  const waiting = regions().filter((r) => r.stale);
  if (pending || !engine || !waiting.length) return;
  pending = true;
  const oldest = Math.min(...waiting.map((r) => r.since));
  idle(drawInIdleTime, Math.max(1, oldest + LATE_MS - performance.now()));
}

// One piece at least, then more while the browser has time, and any that is due.
function drawInIdleTime(deadline) {
  pending = false;
  const start = performance.now();
  let done = 0;
  for (const region of regions()) {
    if (!region.stale) continue;
    if (done > 0 && deadline.timeRemaining() < 4 && performance.now() - region.since < LATE_MS) break;
    region.draw();
    done++;
  }
  // Laid out now, in idle time, rather than in the next edit's frame.
  document.body.offsetHeight;
  performance.measure("disegno-fuori-vista", { start });
  drawLater();
}

function drawVisible() {
  for (const figure of Object.values(figures)) if (figure.stale && visible(figure)) draw(figure);
}

function drawAll() {
  for (const figure of Object.values(figures)) if (figure.stale) draw(figure);
}

// The crank step on a figure: its marks, the last element of the <svg>.
function markFigure(figure) {
  figure.svg.querySelector(".passo-segnato")?.remove();
  const marks = parsed(engine.marks(figure.name, Number(step.value) / 10)).firstElementChild;
  if (marks) figure.svg.append(marks);
}

// On a phone, one figure at a time, chosen with tabs; on a wide screen all
// of them, one below the other.
const tabs = FIGURES.map((name) => $(`scheda-${name}`));
function select(name, focus = false) {
  selected = name;
  for (const tab of tabs) {
    const on = tab.id === `scheda-${name}`;
    tab.setAttribute("aria-selected", on ? "true" : "false");
    tab.tabIndex = on ? 0 : -1;
  }
  if (focus) $(`scheda-${name}`).focus();
  layout();
}

function layout() {
  for (const figure of Object.values(figures)) {
    if (narrow.matches) {
      figure.box.setAttribute("role", "tabpanel");
      figure.box.hidden = figure.name !== selected;
    } else {
      figure.box.removeAttribute("role");
      figure.box.hidden = false;
    }
  }
  if (engine) drawVisible();
}

function onTabKey(event) {
  const n = FIGURES.indexOf(selected);
  const next = { ArrowRight: n + 1, ArrowLeft: n - 1, Home: 0, End: FIGURES.length - 1 }[event.key];
  if (next === undefined) return;
  event.preventDefault();
  select(FIGURES[(next + FIGURES.length) % FIGURES.length], true);
}

// --- The report: one element a line, so that a step only moves a mark. -------

let reportLines = [];
let shownLines = []; // the lines the page shows
let rows = []; // the report's line of each crank step
const reportBox = { box: report, section: $("sezione-resoconto"), inView: false, stale: true, since: 0,
  draw: () => drawReport() };
function showReport() {
  reportLines = engine.text("resoconto").split("\n").slice(0, -1);
  rows = [];
  reportLines.forEach((line, n) => line.startsWith("px= ") && rows.push(n));
  markStale(reportBox);
  if (reportBox.inView) drawReport();
}
function drawReport() {
  const lines = reportLines;
  markCurrent(reportBox);
  if (lines === shownLines) return;
  if (lines.length !== shownLines.length) {
    report.replaceChildren(...lines.map((line) => {
      const span = document.createElement("span");
      span.textContent = `${line}\n`;
      return span;
    }));
  } else {
    lines.forEach((line, n) => {
      if (line !== shownLines[n]) report.children[n].textContent = `${line}\n`;
    });
  }
  shownLines = lines;
  highlight();
}

// The crank step's row of the report, marked.
function highlight() {
  const row = rows[Number(step.value) / 10 - 1];
  const marked = report.querySelector(".segnata");
  if (marked !== report.children[row]) {
    marked?.classList.remove("segnata");
    report.children[row]?.classList.add("segnata");
  }
}

// The worked solution, one element a line; each step's line named after its
// quantity (#passaggio-T2c), so that a link can point at it.
let solutionLines = [];
const solution = { box: $("passaggi"), section: $("sezione-passaggi"), inView: false, stale: true, since: 0,
  draw: () => drawSolution() };
function showSolution() {
  markStale(solution);
  if (solution.inView || document.body.classList.contains("esercizio")) drawSolution();
}
function drawSolution() {
  markCurrent(solution);
  const holder = $("passaggi");
  const lines = engine.solution(Number(step.value)).split("\n").slice(0, -1);
  if (lines.length !== solutionLines.length) {
    const named = new Set();
    holder.replaceChildren(...lines.map(() => document.createElement("span")));
    lines.forEach((line, n) => {
      const parts = line.split(" = ");
      const name = parts[0].trim();
      if (parts.length === 4 && !named.has(name)) {
        holder.children[n].id = `passaggio-${name}`;
        named.add(name);
      }
    });
  }
  lines.forEach((line, n) => {
    if (line === solutionLines[n]) return;
    const span = holder.children[n];
    span.textContent = line || "\u00a0";
    span.className = /^\d\. |^Dati$|^Soluzione/.test(line) ? "capitolo" : "";
  });
  solutionLines = lines;
}

function markStep() {
  const n = Number(step.value) / 10;
  $("passo-valore").value = `${step.value}°`;
  step.setAttribute("aria-valuetext", `${step.value}°`);
  for (const name of CRANK_FIGURES) if (figures[name].svg && !figures[name].stale) markFigure(figures[name]);
  const row = rows[n - 1];
  if (shownLines === reportLines) highlight();
  $("passo-riga").value = reportLines[row] ?? "";
  showSolution();
  drawLater();
}

// --- Reading the fields. ---------------------------------------------------------

function clamp(value, slider) {
  const low = Number(slider.min), high = Number(slider.max);
  return value < low ? low : value > high ? high : value;
}

// Reads every field; marks the ones that do not read, and redraws what the
// values in use change.  `from` is the slider that moved, left as it is.
function update(from = null) {
  if (!engine) return;
  const texts = Object.fromEntries(FIELDS.map((f) => [f, normalized(inputs[f].value)]));
  for (const f of FIELDS) {
    if (texts[f] !== sent[f]) engine.set(f, texts[f]);
    sent[f] = texts[f];
  }
  const { unreadable, changed } = engine.compute();
  for (const f of FIELDS) {
    const bad = unreadable.includes(f);
    inputs[f].setAttribute("aria-invalid", bad ? "true" : "false");
    const message = $(`${f}-errore`);
    if (bad) {
      const rule = engine.rule(f);
      message.textContent = `${rule ? `Deve essere ${rule}` : "Non è un numero (si scrive per esempio 20 oppure " +
        "−12,5 oppure 6.5e2)"}: le figure mostrano ancora ${shown(f)}${UNITS[f]}.`;
    } else {
      message.textContent = "";
      drawn[f] = texts[f];
      if (sliders[f] && sliders[f] !== from) sliders[f].value = clamp(engine.value(f), sliders[f]);
    }
    sliders[f]?.setAttribute("aria-valuetext", `${shown(f)}${UNITS[f]}`);
  }
  container.dataset.t1c = addressText("T1c");
  container.dataset.t3c = addressText("T3c");
  if (changed || !reportLines.length) {
    // The figures, the report and the worked solution that can be seen now;
    // the others as they come into view.
    for (const figure of Object.values(figures)) markStale(figure);
    drawVisible();
    showReport();
    markStep();
    for (const t of ["temperature", "pressioni"]) {
      const why = engine.whyEmpty(t);
      $(`vuota-${t}`).textContent = why ? `(vuota: ${why})` : "";
    }
    $("dati-stampa").textContent = [`T1c = ${shown("T1c")} °C`, `T3c = ${shown("T3c")} °C`, `P2 = ${shown("p2")} atm`,
      `alesaggio ${shown("alesaggio")} mm`, `cilindrata ${shown("cilindrata")} cm³`,
      `coeff_attr = ${shown("attrito")}`, `Fseg = ${shown("fseg")} N`].join(", ");
  }
  drawLater();
}

// --- The address: the inputs, and the crank step; an entry for each edit. --------

// The text of a field for the address: as typed, or the shortest text of its
// value when the typed one is long.
function addressText(field) {
  return drawn[field].length > LONG ? engine.valueText(field) : drawn[field];
}

// The address for the fields: the temperatures always, an engine value only
// when it differs from the usual engine's, the crank step when it is not the
// first.  Built from the current address, whatever its form.
function address() {
  const query = new URLSearchParams();
  for (const f of FIELDS) {
    const usual = ENGINE_FIELDS.includes(f) && Object.is(engine.value(f), defaultValues[f]);
    if (!usual) query.set(f, addressText(f));
  }
  if (step.value !== "10") query.set("passo", step.value);
  const url = new URL(location.href);
  url.search = query.toString();
  return url.href;
}

// The fields from the address: each one that is there, as typed (a "+" that
// arrived as a space is a "+" again: no number has a space); the others at
// their defaults.
function fromAddress() {
  const query = new URLSearchParams(location.search);
  for (const f of FIELDS) inputs[f].value = query.has(f) ? normalized(query.get(f).replace(/ /g, "+")) : DEFAULTS[f];
  const passo = query.get("passo");
  step.value = /^\d{2,3}$/.test(passo ?? "") && Number(passo) % 10 === 0 && passo >= 10 && passo <= 360
    ? String(Number(passo)) : "10";
}

// An edit: the changes of one field, until it is left (a text field) or for
// as long as its changes come within a few seconds of each other (a slider).
// Its first change adds an entry to the history; the rest replace it.
let edit = null;
let addressTimer = null;
function noteEdit(field) {
  const now = performance.now();
  if (!edit || edit.field !== field || edit.committed || now - edit.last > EDIT_MS) {
    flushAddress();
    edit = { field, last: now, pushed: false, committed: false };
  }
  edit.last = now;
  clearTimeout(addressTimer);
  addressTimer = setTimeout(writeAddress, ADDRESS_MS);
}
function writeAddress() {
  addressTimer = null;
  if (!engine || exercise) return;
  const url = address();
  if (url === location.href) return;
  if (edit?.pushed) {
    history.replaceState(null, "", url);
  } else {
    history.pushState(null, "", url);
    if (edit) edit.pushed = true;
  }
}
function flushAddress() {
  if (addressTimer) {
    clearTimeout(addressTimer);
    writeAddress();
  }
}
function commitEdit() {
  flushAddress();
  if (edit) edit.committed = true;
}

async function copyLink() {
  const url = engine ? address() : location.href;
  const said = $("copia-esito");
  try {
    await navigator.clipboard.writeText(url);
    said.textContent = "Link copiato.";
  } catch {
    const field = document.createElement("textarea");
    field.value = url;
    document.body.append(field);
    field.select();
    const copied = document.execCommand("copy");
    field.remove();
    said.textContent = copied ? "Link copiato." : `Copiare il link a mano: ${shortened(url)}`;
  }
}

// --- Downloads. -------------------------------------------------------------------

// A value for a file name: its shortest text, "meno" for a leading minus,
// "_" for any character a name should not have.
function nameText(field) {
  return engine.valueText(field).replace(/^-/, "meno").replace(/[^0-9A-Za-z.+]/g, "_");
}

// The name of a download: what it is, the temperatures, and any engine value
// that is not the usual one (pv-20-650.svg, brayton-20-650-p2_12.svg); at
// most 100 characters, the engine said by a short code where its values are
// long.
function fileName(what, extension) {
  const name = `${what}-${nameText("T1c")}-${nameText("T3c")}`;
  const changed = ENGINE_FIELDS.filter((f) => !Object.is(engine.value(f), defaultValues[f]));
  let engineText = changed.map((f) => `-${f}_${nameText(f)}`).join("");
  if (name.length + engineText.length + extension.length + 1 > 100) {
    let hash = 0;
    for (const ch of engineText) hash = (Math.imul(hash, 31) + ch.charCodeAt(0)) >>> 0;
    engineText = `-motore_${hash.toString(16).padStart(8, "0")}`;
  }
  return `${name}${engineText}.${extension}`.slice(-100);
}

function save(blob, name) {
  const link = document.createElement("a");
  link.href = URL.createObjectURL(blob);
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

// A figure as PNG, drawn by the browser from its SVG at twice its size.
async function savePng(name) {
  const text = engine.text(`figura-${name}`);
  const saved = fileName(name, "png");
  const [, width, height] = text.match(/<svg [^>]*width="([0-9.]+)" height="([0-9.]+)"/);
  const url = URL.createObjectURL(new Blob([text], { type: "image/svg+xml" }));
  try {
    const image = new Image();
    image.src = url;
    await image.decode();
    const canvas = document.createElement("canvas");
    canvas.width = Math.round(2 * Number(width));
    canvas.height = Math.round(2 * Number(height));
    canvas.getContext("2d").drawImage(image, 0, 0, canvas.width, canvas.height);
    save(await new Promise((resolve) => canvas.toBlob(resolve, "image/png")), saved);
  } finally {
    URL.revokeObjectURL(url);
  }
}

function prepareDownloads() {
  const downloads = [
    [$("scarica-svg"), "svg", "brayton", "svg", "image/svg+xml"],
    [$("scarica-resoconto"), "resoconto", "resoconto", "txt", "text/plain"],
    [$("scarica-passaggi"), "passaggi", "passaggi", "txt", "text/plain"],
    ...TABLES.flatMap((t) => [[$(`scarica-${t}`), t, t, "csv", "text/csv"],
      [$(`scarica-${t}-virgola`), `${t}-virgola`, `${t}-virgola`, "csv", "text/csv"]]),
    ...FIGURES.map((f) => [figures[f].box.querySelector(".scarica-svg"), `figura-${f}`, f, "svg", "image/svg+xml"]),
  ];
  // Each is made when it is asked for, from the values in use.
  for (const [link, document_, what, extension, type] of downloads) {
    link.addEventListener("click", (event) => {
      if (!engine) return event.preventDefault();
      if (link.href.startsWith("blob:")) URL.revokeObjectURL(link.href);
      const bytes = document_ === "passaggi" ? engine.encoder.encode(engine.solution(Number(step.value)))
        : engine.bytes(document_);
      link.href = URL.createObjectURL(new Blob([bytes], { type: `${type};charset=utf-8` }));
      link.download = fileName(what, extension);
    });
  }
  for (const f of FIGURES) {
    figures[f].box.querySelector(".scarica-png").addEventListener("click", (event) => {
      event.preventDefault();
      if (engine) savePng(f);
    });
  }
}

// --- The crank turn. ------------------------------------------------------------

let playing = null;
function play(on) {
  if (playing) clearInterval(playing);
  playing = on
    ? setInterval(() => {
      step.value = Number(step.value) >= 360 ? 10 : Number(step.value) + 10;
      markStep();
    }, STEP_MS)
    : null;
  $("gira").setAttribute("aria-pressed", on ? "true" : "false");
  if (!on && engine) {
    // The step it stopped at, in the address, without an entry of its own.
    const url = address();
    if (url !== location.href) history.replaceState(null, "", url);
  }
}

// --- An exercise: ?esercizio=SEME[&livello=L][&domande=…][&tolleranza=T][&soluzioni=1]. ---

const DEFAULT_QUESTIONS = "T2c,V3,L12,Q23,T4c,Ltag,rendimento,rend_teor";
const CRANK_QUESTIONS = ["P", "Ft", "Fa"];
let exercise = null; // { seed, level, asked: [{ n, name, unit, step }], tolerance, angle }

// The exercise the address asks for, or null; a message where it asks for
// one that cannot be.
function exerciseFromAddress() {
  const query = new URLSearchParams(location.search);
  if (!query.has("esercizio")) return null;
  const seed = query.get("esercizio"), level = query.get("livello") ?? "1";
  if (!/^\d{1,10}$/.test(seed) || Number(seed) > 2147483647)
    return { error: "L'esercizio non si può aprire: il suo numero (esercizio=…) è un intero da 0 a 2147483647." };
  if (!/^[123]$/.test(level)) return { error: "L'esercizio non si può aprire: il livello è 1, 2 o 3." };
  const all = engine.questions();
  const asked = [];
  for (const name of (query.get("domande") || DEFAULT_QUESTIONS).split(",")) {
    const n = all.findIndex((q) => q.name === name);
    if (n < 0) {
      return { error: `L'esercizio non si può aprire: «${shortened(name)}» non è una delle grandezze che si ` +
        `possono chiedere (${all.map((q) => q.name).join(", ")}).` };
    }
    if (asked.some((q) => q.n === n))
      return { error: `L'esercizio non si può aprire: «${name}» è chiesta due volte (ogni grandezza si chiede una volta).` };
    asked.push({ n, ...all[n] });
  }
  const tolerance = query.has("tolleranza") ? engine.read(normalized(query.get("tolleranza"))) : 1;
  if (!(tolerance > 0 && tolerance < 100))
    return { error: "L'esercizio non si può aprire: la tolleranza è una percentuale maggiore di 0 e minore di 100." };
  return { seed: Number(seed), level: Number(level), asked, tolerance, key: query.get("soluzioni") === "1" };
}

function startExercise(e) {
  const inputs_ = engine.exercise(e.seed, e.level);
  for (const f of ["T1c", "T3c", "p2", "alesaggio", "cilindrata"]) inputs[f].value = inputs_[f];
  step.value = String(inputs_.angle);
  e.angle = inputs_.angle;
  exercise = e;
  document.body.classList.add("esercizio");
  update();
  markStep();
  const section = $("esercizio");
  section.hidden = false;
  $("titolo-esercizio").textContent = `Esercizio n. ${e.seed}` + (e.level > 1 ? `, livello ${e.level}` : "");
  // The data, as the worked solution lists them, and the crank step asked about.
  const data = solutionLines.slice(solutionLines.indexOf("Dati") + 1, solutionLines.indexOf("") > 0 ?
    solutionLines.indexOf("", solutionLines.indexOf("Dati")) : undefined).map((l) => l.trim()).filter(Boolean);
  const list = document.createElement("ul");
  for (const line of [...data, `il passo di manovella a ${e.angle}° dal punto morto inferiore`]) {
    const item = document.createElement("li");
    item.textContent = line;
    list.append(item);
  }
  $("esercizio-dati").replaceChildren(list);
  $("domande").replaceChildren(...e.asked.map((q) => {
    const item = document.createElement("li");
    const label = document.createElement("label");
    const input = document.createElement("input");
    const said = document.createElement("span");
    input.id = `risposta-${q.name}`;
    input.type = "text";
    input.inputMode = "decimal";
    input.autocomplete = "off";
    input.spellcheck = false;
    said.id = `esito-${q.name}`;
    said.className = "esito";
    said.setAttribute("aria-live", "polite");
    input.setAttribute("aria-describedby", said.id);
    label.htmlFor = input.id;
    label.textContent = (CRANK_QUESTIONS.includes(q.name) ? `${q.name} al passo di ${e.angle}°` : q.name) +
      (q.unit ? ` (${q.unit})` : "");
    input.addEventListener("keydown", (event) => event.key === "Enter" && check());
    item.append(label, " ", input, said);
    return item;
  }));
  document.title = `Esercizio n. ${e.seed}: ciclo Brayton ideale`;
  if (e.key) reveal(true);
}

function answerOf(q) {
  return engine.answer(q.n, exercise.angle);
}

// "Verifica": each answer right or wrong within the tolerance, beside the
// report's value; a wrong one points at its step of the worked solution.
function check() {
  let right = 0;
  for (const q of exercise.asked) {
    const input = $(`risposta-${q.name}`), said = $(`esito-${q.name}`);
    const text = normalized(input.value).trim();
    const { printed, stored } = answerOf(q);
    const value = text ? engine.read(text) : NaN;
    const correct = Number(stored);
    input.dataset.valore = stored;
    said.replaceChildren();
    if (!text || Number.isNaN(value)) {
      input.dataset.esito = "vuoto";
      said.textContent = text ? "Non è un numero: si scrive per esempio 257,754 oppure 2.57754e2." : "Nessuna risposta.";
    } else if (Math.abs(value - correct) <= (exercise.tolerance / 100) * Math.abs(correct)) {
      input.dataset.esito = "giusto";
      said.textContent = `Giusto: il resoconto dà ${printed}.`;
      right++;
    } else {
      input.dataset.esito = "sbagliato";
      const link = document.createElement("a");
      link.href = `#passaggio-${q.step}`;
      link.textContent = "il suo passaggio";
      said.append(`Sbagliato: il resoconto dà ${printed}; vedi `, link, ".");
    }
  }
  $("punteggio").textContent = `Giuste ${right} su ${exercise.asked.length} (tolleranza ${
    String(exercise.tolerance).replace(".", ",")} %).`;
  reveal(false);
}

// The figures, the report and the worked solution; with the answers too,
// where they are shown rather than checked.
function reveal(answers) {
  document.body.classList.add("svelato");
  if (solution.stale) drawSolution();
  drawReport();
  if (answers) {
    if (exercise.key) document.body.classList.add("chiave");
    for (const q of exercise.asked) {
      const said = $(`esito-${q.name}`);
      if (!$(`risposta-${q.name}`).dataset.esito) said.textContent = `Il resoconto dà ${answerOf(q).printed}.`;
    }
  }
  layout();
}

// --- Loading. -------------------------------------------------------------------

class LoadError extends Error {}

async function loadEngine() {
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

function listen() {
  for (const f of FIELDS) {
    inputs[f].addEventListener("input", () => {
      update();
      noteEdit(f);
    });
    inputs[f].addEventListener("change", commitEdit);
  }
  for (const [f, slider] of Object.entries(sliders)) {
    slider.addEventListener("input", () => {
      inputs[f].value = slider.value;
      update(slider);
      noteEdit(f);
    });
  }
  step.addEventListener("input", () => {
    if (!engine) return;
    markStep();
    noteEdit("passo");
  });
  $("gira").addEventListener("click", () => engine && play(!playing));
  $("verifica").addEventListener("click", () => exercise && check());
  $("mostra-soluzione").addEventListener("click", () => exercise && reveal(true));
  $("copia-link").addEventListener("click", copyLink);
  $("dati").addEventListener("submit", (event) => event.preventDefault());
  for (const tab of tabs) tab.addEventListener("click", () => select(tab.id.slice("scheda-".length)));
  $("schede").addEventListener("keydown", onTabKey);
  narrow.addEventListener("change", layout);
  const observer = new IntersectionObserver((entries) => {
    for (const entry of entries) {
      if (entry.target === solution.section) solution.inView = entry.isIntersecting;
      else if (entry.target === reportBox.section) reportBox.inView = entry.isIntersecting;
      else figures[entry.target.dataset.nome].inView = entry.isIntersecting;
    }
    if (!engine) return;
    drawVisible();
    if (solution.inView && solution.stale) drawSolution();
    if (reportBox.inView) drawReport();
  }, { rootMargin: "100px 0px" });
  for (const figure of Object.values(figures)) observer.observe(figure.box);
  observer.observe(solution.section);
  observer.observe(reportBox.section);
  window.addEventListener("beforeprint", () => {
    if (!engine) return;
    drawAll();
    if (solution.stale) drawSolution();
    drawReport();
  });
  window.addEventListener("popstate", () => {
    if (exercise) return;
    clearTimeout(addressTimer);
    addressTimer = null;
    edit = null;
    fromAddress();
    update();
    markStep();
  });
  prepareDownloads();
}

async function start() {
  if (location.protocol === "file:") return; // the page says why
  fromAddress();
  layout();
  listen();
  try {
    engine = await loadEngine();
  } catch (error) {
    const text = error instanceof LoadError ? error.message : `Il modulo di calcolo non si è avviato: ${error.message}`;
    warn(text);
    $("stato").textContent = "";
    figures.pv.holder.querySelector(".attesa")?.replaceChildren(text);
    return;
  }
  for (const f of FIELDS) engine.set(f, DEFAULTS[f]);
  engine.compute();
  defaultValues = Object.fromEntries(ENGINE_FIELDS.map((f) => [f, engine.value(f)]));
  Object.assign(sent, DEFAULTS);
  const asked = exerciseFromAddress();
  if (asked?.error) warn(asked.error);
  if (asked && !asked.error) {
    startExercise(asked);
  } else {
    update(); // the fields as they are now: what was typed while the module loaded counts
    if (edit) writeAddress();
  }
  $("stato").textContent = "";
  document.body.dataset.pronto = "1";
  performance.mark("pronto");
  navigator.serviceWorker?.register("sw.js").catch(() => {});
}

// A new build that takes over while this page is open shows at the next
// load: said so.  (The first worker taking over a page is no news.)
if (navigator.serviceWorker?.controller) {
  navigator.serviceWorker.addEventListener("controllerchange", () => {
    const link = document.createElement("a");
    link.href = location.href;
    link.textContent = "ricaricarla";
    $("versione").replaceChildren("È arrivata una nuova versione della pagina: ", link, " per usarla.");
  });
}

start();
