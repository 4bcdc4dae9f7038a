// The fields and the address: the texts typed or moved into the fields, read
// by the engine as brayton-plot reads its arguments (what they change is
// redrawn, redraw.js); the address that holds them, with one entry of the
// history for each edit.
import { $, fieldNames, info, shared, shown, unit } from "./state.js";
import { markStep, step } from "./crank.js";
import { drawLater } from "./idle.js";
import { idealChanges, redraw } from "./redraw.js";

const ADDRESS_MS = 120; // the address follows the fields after this pause
const EDIT_MS = 3000; // moves of one slider closer than this are one edit
const LONG = 100; // typed text longer than this goes into the address as the shortest text of its value

// The fields, by name: the form's text fields (each named after an input of
// the module's), and once the module has loaded one for any input the form
// lacks; a field's slider, where it has one, is "NAME-cursore".
export const inputs = Object.fromEntries([...$("dati").querySelectorAll("input[type=text]")].map((el) => [el.id, el]));
export const sliders = {};
for (const f of Object.keys(inputs)) if ($(`${f}-cursore`)) sliders[f] = $(`${f}-cursore`);
const container = $("figure");
const sent = {}; // the texts the module holds, field by field
const drawn = {}; // the texts the figures were drawn from, field by field
let first = true; // nothing drawn yet
let unfilled = []; // the fields the address left to the usual values, before the module knew them


// The engine options, as opposed to the temperatures.
export function engineFields() {
  return fieldNames().filter((f) => info(f).option);
}
let addressReference; // the changes of the reference in the address (null: none), until they are read

// A number as an Italian user may type it: a comma for the decimal point and
// the minus sign for the hyphen, read as brayton-plot reads the point and the
// hyphen.
export function normalized(text) {
  return text.replace(/,/g, ".").replace(/\u2212/g, "-");
}

// The characters that reorder or hide the text around them: the
// bidirectional marks, embeddings, overrides and isolates, the zero-width
// ones, the line and paragraph separators and the byte order mark.
const HIDDEN = /[\u061c\u200b-\u200f\u2028-\u202e\u2066-\u2069\ufeff]/g;

// A text from the address for a message: shortened where it is long, and
// with each character that reorders or hides text written as \u202E.
export function shortened(text) {
  const characters = Array.from(text);
  const short = characters.length <= 80 ? text : `${characters.slice(0, 40).join("")}… (${characters.length} caratteri)`;
  return short.replace(HIDDEN, (c) => `\\u${c.charCodeAt(0).toString(16).toUpperCase().padStart(4, "0")}`);
}

// A field for an input that the form lacks, among the engine's (one of the
// real cycle's among the real cycle's, folded with them).
function addField(input) {
  const box = document.createElement("div");
  box.className = "campo";
  const label = document.createElement("label");
  const unitText = document.createElement("span");
  unitText.className = "unita";
  unitText.textContent = `(${input.unit || "puro numero"})`;
  label.htmlFor = input.name;
  label.append(`${input.described[0].toUpperCase()}${input.described.slice(1)} `, unitText);
  const field = document.createElement("input");
  Object.assign(field, { id: input.name, name: input.name, type: "text", inputMode: "decimal", spellcheck: false });
  field.setAttribute("aria-describedby", `${input.name}-errore`);
  const message = document.createElement("span");
  Object.assign(message, { id: `${input.name}-errore`, className: "errore" });
  message.setAttribute("aria-live", "polite");
  box.append(label, field, message);
  (input.real ? $("gruppo-reale") : $("dati").querySelector(".griglia")).append(box);
  inputs[input.name] = field;
}

// Once the module has loaded: a field for each of its inputs, the usual
// values in those the address left empty, the module's texts for the usual
// values, and the values it stores for them.
export function setDefaults() {
  const engine = shared.engine;
  for (const input of engine.inputs) {
    if (!inputs[input.name]) {
      addField(input);
      unfilled.push(input.name);
    }
  }
  for (const f of fieldNames()) {
    engine.set(f, info(f).usual);
    sent[f] = drawn[f] = info(f).usual;
  }
  engine.compute();
  shared.defaultValues = Object.fromEntries(engineFields().map((f) => [f, engine.value(f)]));
  const query = new URLSearchParams(location.search);
  for (const f of unfilled) if (!inputs[f].value) inputs[f].value = query.has(f) ? addressValue(query, f) : info(f).usual;
  unfilled = [];
}

// What `work(n)` gives for the values of `valuesList[n]` (the texts of the
// fields by name, the usual value where one has none), each computed in
// turn; then the values in use again, as they were.
export function computedEach(valuesList, work) {
  const engine = shared.engine;
  const results = valuesList.map((values, n) => {
    for (const f of fieldNames()) engine.set(f, values[f] ?? info(f).usual);
    engine.compute();
    return work(n);
  });
  for (const f of fieldNames()) engine.set(f, sent[f]);
  engine.compute();
  return results;
}

function clamp(value, slider) {
  const low = Number(slider.min), high = Number(slider.max);
  return value < low ? low : value > high ? high : value;
}

// Why the text of a field does not read, as its message starts.
function whyNotRead(field) {
  const rule = shared.engine.rule(field), fault = shared.engine.fault(field);
  const words = [fault, rule ? `deve essere ${rule}` : ""].filter(Boolean).join("; ") ||
    "non è un numero (si scrive per esempio 20 oppure −12,5 oppure 6.5e2)";
  return `${words[0].toUpperCase()}${words.slice(1)}`;
}

// Reads every field; marks the ones that do not read, and redraws what the
// values in use change.  `from` is the slider that moved, left as it is.
export function update(from = null) {
  const engine = shared.engine;
  if (!engine) return;
  const texts = Object.fromEntries(fieldNames().map((f) => [f, normalized(inputs[f].value)]));
  for (const f of fieldNames()) {
    if (texts[f] !== sent[f]) engine.set(f, texts[f]);
    sent[f] = texts[f];
  }
  const { unreadable, changed } = engine.compute();
  for (const f of fieldNames()) {
    const bad = unreadable.includes(f);
    inputs[f].setAttribute("aria-invalid", bad ? "true" : "false");
    const message = $(`${f}-errore`);
    if (bad) {
      message.textContent = `${whyNotRead(f)}: le figure mostrano ancora ${shown(f)}${unit(f)}.`;
    } else {
      message.textContent = "";
      drawn[f] = texts[f];
      if (sliders[f] && sliders[f] !== from) sliders[f].value = clamp(engine.value(f), sliders[f]);
    }
    sliders[f]?.setAttribute("aria-valuetext", `${shown(f)}${unit(f)}`);
  }
  container.dataset.t1c = addressText("T1c");
  container.dataset.t3c = addressText("T3c");
  // The reference of a new address, on the values it gives.
  const referenceChanged = addressReference !== undefined && setReference(addressReference);
  addressReference = undefined;
  if (changed || first || referenceChanged) {
    first = false;
    redraw();
  }
  drawLater();
}

// The reference from the address's changes (none for null, nor in an
// exercise): whether it changed.
function setReference(changes) {
  const engine = shared.engine;
  const before = engine.compared() ? engine.referenceChanges() : null;
  shared.referenceError = null;
  if (changes !== null && !shared.exercise && !engine.compareWith(changes)) {
    shared.referenceError = `Il confronto dell'indirizzo, «${shortened(changes)}», non si legge: ` +
      "la pagina non lo mostra.";
    engine.unpin();
  } else if (changes === null || shared.exercise) {
    engine.unpin();
  }
  return before !== (engine.compared() ? engine.referenceChanges() : null);
}

// Pins the values in use as the reference (with `ideal`, the ideal cycle of
// the same inputs), or removes it: an entry of the history of its own.
export function setPinned(on, ideal = false) {
  if (!shared.engine || shared.exercise) return;
  shared.referenceError = null;
  if (on && ideal) shared.engine.compareWith(idealChanges());
  else if (on) shared.engine.pin();
  else shared.engine.unpin();
  redraw();
  flushAddress();
  edit = null;
  const url = address();
  if (url !== location.href) history.pushState(null, "", url);
}

// --- The address: the inputs, and the crank step; an entry for each edit. ------

// The text of a field for the address: as typed, or the shortest text of its
// value when the typed one is long.
function addressText(field) {
  return drawn[field].length > LONG ? shared.engine.valueText(field) : drawn[field];
}

// The address for the fields: the temperatures always, an engine value only
// when it differs from the usual engine's, the crank step when it is not the
// first.  Built from the current address, whatever its form.
function address() {
  const query = new URLSearchParams();
  for (const f of fieldNames()) {
    const usual = info(f).option && Object.is(shared.engine.value(f), shared.defaultValues[f]);
    if (!usual) query.set(f, addressText(f));
  }
  if (step.value !== step.defaultValue) query.set("passo", step.value);
  const url = new URL(location.href);
  // The reference's changes as brayton-plot's --confronto takes them, their
  // colons and commas as they are.
  const reference = shared.engine.compared()
    ? `confronto=${shared.engine.referenceChanges().replace(/\+/g, "%2B")}` : "";
  url.search = [query.toString(), reference].filter(Boolean).join("&");
  return url.href;
}

// A field's text in the address, as typed (a "+" that arrived as a space is
// a "+" again: no number has a space).
function addressValue(query, field) {
  return normalized(query.get(field).replace(/ /g, "+"));
}

// The fields from the address: each one that is there, as typed; the others
// at their usual values, which wait for the module if it has not loaded.
export function fromAddress() {
  const query = new URLSearchParams(location.search);
  for (const [f, field] of Object.entries(inputs)) {
    const usual = shared.engine ? info(f).usual : "";
    field.value = query.has(f) ? addressValue(query, f) : usual;
    if (!shared.engine && !query.has(f)) unfilled.push(f);
  }
  // The real cycle's group open where the address holds one.
  if (Object.keys(inputs).some((f) => query.has(f) && $("gruppo-reale").contains(inputs[f])))
    $("gruppo-reale").open = true;
  const confronto = query.get("confronto");
  addressReference = confronto === null ? null : confronto.replace(/ /g, "+");
  const passo = query.get("passo");
  step.value = isStepText(passo) ? String(Number(passo)) : step.defaultValue;
}

// Whether an address's text names a crank step: a multiple of 10 from 10
// to 360, in digits.
function isStepText(text) {
  return /^\d{2,3}$/.test(text ?? "") && Number(text) % 10 === 0 && Number(text) >= 10 && Number(text) <= 360;
}

// What the address asks that the page does not do, or says twice, a
// sentence each; the page shows what it shows without it.  `sheets`:
// whether the address opened an exercise or a class.
export function addressProblems(sheets) {
  const query = new URLSearchParams(location.search);
  const problems = [];
  for (const key of [...fieldNames(), "passo", "confronto", "esercizio", "classe", "seme", "livello", "domande",
    "tolleranza", "soluzioni"]) {
    const all = query.getAll(key);
    if (all.length > 1)
      problems.push(`«${key}» è nell'indirizzo ${all.length} volte: vale la prima, «${shortened(all[0])}».`);
  }
  const passo = query.get("passo");
  if (passo !== null && sheets) {
    problems.push("Il passo dell'indirizzo non vale in un esercizio né in una classe: ogni esercizio ha il suo.");
  } else if (passo !== null && !isStepText(passo)) {
    problems.push(`Il passo dell'indirizzo, «${shortened(passo)}», non è un passo di manovella (un multiplo di 10 ` +
      `da 10 a 360, in cifre): la pagina mostra ${step.defaultValue}°.`);
  }
  if (sheets && query.has("confronto"))
    problems.push("Il confronto dell'indirizzo non vale in un esercizio né in una classe: non si mostra.");
  const solutions = query.get("soluzioni");
  if (solutions !== null && solutions !== "1") {
    problems.push(`«soluzioni=${shortened(solutions)}» non vale: le soluzioni si chiedono con soluzioni=1; la ` +
      "pagina le lascia fuori.");
  }
  if (sheets && query.get("domande") === "") problems.push("«domande=» è vuoto: si chiedono le grandezze solite.");
  return problems;
}

// The address's problems beside the fields, for the page without an exercise.
export function sayAddressProblems() {
  $("avviso-indirizzo").textContent = addressProblems(false).join(" ");
}

// An edit: the changes of one field, until it is left (a text field) or for
// as long as its changes come within a few seconds of each other (a slider).
// Its first change adds an entry to the history; the rest replace it.  Each
// change is noted once it is in the fields, and the address it makes kept:
// an edit of another field that follows at once first writes the address
// of the one before, without the new change.
let edit = null;
let addressTimer = null;
export function noteEdit(field) {
  const now = performance.now();
  if (!edit || edit.field !== field || edit.committed || now - edit.last > EDIT_MS) {
    flushAddress();
    edit = { field, last: now, pushed: false, committed: false };
  }
  edit.last = now;
  edit.url = shared.engine && !shared.exercise ? address() : null;
  clearTimeout(addressTimer);
  addressTimer = setTimeout(writeAddress, ADDRESS_MS);
}

// The address of the fields, if an edit is waiting for it: the one its last
// change made, or the fields' own now.
export function writeAddress() {
  addressTimer = null;
  if (!shared.engine || shared.exercise) return;
  const url = edit?.url ?? address();
  if (url === location.href) return;
  if (edit?.pushed) {
    history.replaceState(null, "", url);
  } else {
    history.pushState(null, "", url);
    if (edit) edit.pushed = true;
  }
}

export function pendingEdit() {
  return edit !== null;
}

function flushAddress() {
  if (addressTimer) {
    clearTimeout(addressTimer);
    writeAddress();
  }
}

export function commitEdit() {
  flushAddress();
  if (edit) edit.committed = true;
}

// The address of the values in use, without an entry of its own (the step
// where the turn stopped, say).
export function replaceAddress() {
  if (!shared.engine) return;
  const url = address();
  if (url !== location.href) history.replaceState(null, "", url);
}

// Back or forward: the fields as the address holds them.
export function fromHistory() {
  if (shared.exercise) return;
  clearTimeout(addressTimer);
  addressTimer = null;
  edit = null;
  fromAddress();
  update();
  markStep();
  sayAddressProblems();
}

export async function copyLink() {
  const url = shared.engine ? address() : location.href;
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
