// An exercise, from its address: ?esercizio=SEME[&livello=L][&domande=…]
// [&tolleranza=T][&soluzioni=1].  The student's own numbers, every
// convention the answers depend on, and the quantities asked, in words;
// only those a careful student who rounds to 4 digits answers (the same as
// brayton-plot's key).  "Verifica" marks each answer right or wrong within
// the tolerance and gives nothing away but the hint of a typical slip; a
// wrong one can be corrected and checked again.  Once each answer is right
// or has had its second try, or with "Mostra la soluzione", each answer's
// value is shown with a link to its step, and so are the figures, the
// report and the worked solution; the answers are then locked.  What the
// student typed lasts in the browser, for the exercise's address, until
// "Ricomincia".
import { $, shared } from "./state.js";
import { markStep, step } from "./crank.js";
import { inputs, normalized, shortened, update } from "./fields.js";
import { layout } from "./figures.js";
import { dataOf, drawReport, drawSolution } from "./texts.js";

const CHECKS = 2; // the checks before the solution is shown
const WORK_LINES = 4; // on paper, the lines to work on under each question

// The exercise the address asks for, or null; a message where it asks for
// one that cannot be.
export function exerciseFromAddress() {
  const query = new URLSearchParams(location.search);
  if (!query.has("esercizio")) return null;
  const seed = query.get("esercizio");
  if (!isSeed(seed)) {
    return { error: "L'esercizio non si può aprire: il suo numero (esercizio=…) è un intero da 0 a " +
      `${shared.engine.largestSeed}.` };
  }
  const terms = exerciseTerms(query, "L'esercizio non si può aprire");
  return terms.error ? terms : { seed: Number(seed), ...terms };
}

// Whether `text` is the seed of an exercise, from 0 to the largest.
export function isSeed(text) {
  return /^\d{1,10}$/.test(text) && Number(text) <= shared.engine.largestSeed;
}

// What an address says of its exercises beside the seed: { level, asked
// (the questions: { n, name, unit, step, crank }), tolerance (in percent),
// key (&soluzioni=1) }, or { error } in words that start with `cannot`.
export function exerciseTerms(query, cannot) {
  const engine = shared.engine;
  const level = query.get("livello") ?? "1";
  if (!/^[1-4]$/.test(level)) return { error: `${cannot}: il livello è 1, 2, 3 o 4.` };
  const all = engine.questions();
  const asked = [];
  for (const name of query.get("domande") ? query.get("domande").split(",") : engine.usualQuestions(Number(level))) {
    const n = all.findIndex((q) => q.name === name);
    if (n < 0) {
      return { error: `${cannot}: «${shortened(name)}» non è una delle grandezze che si ` +
        `possono chiedere (${all.map((q) => q.name).join(", ")}).` };
    }
    if (asked.some((q) => q.n === n))
      return { error: `${cannot}: «${shortened(name)}» è chiesta due volte (ogni grandezza si chiede una volta).` };
    asked.push({ n, ...all[n] });
  }
  const tolerance = query.has("tolleranza") ? engine.read(normalized(query.get("tolleranza"))) : 1;
  if (!(tolerance > 0 && tolerance < 100))
    return { error: `${cannot}: la tolleranza è una percentuale maggiore di 0 e minore di 100.` };
  return { level: Number(level), asked, tolerance, key: query.get("soluzioni") === "1" };
}

// The cycle of an exercise's level, as its titles say it.
export function cycleOf(level) {
  return level === 4 ? "ciclo Brayton reale" : "ciclo Brayton ideale";
}

// An exercise's title, as its sheet prints it.
export function exerciseTitle(seed, level) {
  return `Esercizio n. ${seed}` + (level > 1 ? `, livello ${level}` : "");
}

// The data of an exercise, as the worked solution (its `lines`) lists them,
// and the crank step at `angle` where `crank` (a question is about it).
export function dataList(lines, angle, crank) {
  const list = document.createElement("ul");
  for (const line of [...dataOf(lines), ...(crank ? [`il passo di manovella a ${angle}° dal punto morto ` +
    "inferiore"] : [])]) {
    const item = document.createElement("li");
    item.textContent = line;
    list.append(item);
  }
  return list;
}

// On paper, room to work under a question.
export function workRoom() {
  const room = document.createElement("div");
  room.className = "spazio solo-stampa";
  room.setAttribute("aria-hidden", "true");
  room.append(...Array.from({ length: WORK_LINES }, () => document.createElement("div")));
  return room;
}

// A table with a caption, a header row of `columns` and `rows`, each
// [its heading, ...its cells].
export function simpleTable(id, captionText, columns, rows) {
  const table = document.createElement("table");
  table.id = id;
  const caption = document.createElement("caption");
  caption.textContent = captionText;
  const cell = (kind, text, scope) => {
    const element = document.createElement(kind);
    if (scope) element.scope = scope;
    element.textContent = text;
    return element;
  };
  const head = document.createElement("tr");
  head.append(...columns.map((title) => cell("th", title, "col")));
  table.append(caption, head, ...rows.map(([heading, ...cells]) => {
    const tr = document.createElement("tr");
    tr.append(cell("th", heading, "row"), ...cells.map((text) => cell("td", text)));
    return tr;
  }));
  return table;
}

export function startExercise(e) {
  const engine = shared.engine;
  const given = engine.exercise(e.seed, e.level);
  for (const [f, value] of Object.entries(given.values)) inputs[f].value = value;
  step.value = String(given.angle);
  e.angle = given.angle;
  Object.assign(e, { tries: {}, marks: {}, right: 0, checked: false, locked: false, shown: false, comma: false });
  shared.exercise = e;
  document.body.classList.add("esercizio");
  update();
  markStep();
  // Only what a careful student can answer, as in brayton-plot's key.
  e.asked = e.asked.filter((q) => engine.fair(q.n, e.angle));
  const section = $("esercizio");
  section.hidden = false;
  $("titolo-esercizio").textContent = exerciseTitle(e.seed, e.level);
  $("esercizio-dati").replaceChildren(dataList(engine.solutionLines(e.angle), e.angle, e.asked.some((q) => q.crank)));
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
    label.textContent = engine.questionLabel(q.n, e.angle);
    input.addEventListener("keydown", (event) => event.key === "Enter" && enter(event, q));
    item.append(label, " ", input, said, workRoom());
    return item;
  }));
  if (!e.asked.length) $("punteggio").textContent = "Nessuna delle grandezze chieste si può chiedere in questo " +
    "esercizio senza che gli arrotondamenti decidano la risposta.";
  $("problema-reale").hidden = e.level !== 4;
  // The sheet and the page's heading say the cycle.
  for (const word of document.querySelectorAll("#esercizio-problema .problema-ciclo, #titolo-ciclo"))
    word.textContent = e.level === 4 ? "reale" : "ideale";
  document.title = `Esercizio n. ${e.seed}: ${cycleOf(e.level)}`;
  if (e.key) keyTable(e);
  restore();
  if (e.key && !e.locked) reveal(true);
}

// The key, printed before the worked solution: a compact table of each
// question's value, unit and tolerance.
function keyTable(e) {
  const rows = e.asked.map((q, n) => [`${n + 1}. ${q.name}`, answerOf(q).printed.replace(/-/g, "−"),
    q.unit || "frazione", `± ${String(e.tolerance)} %`]);
  $("chiave").replaceChildren(simpleTable("tabella-chiave", `Chiave dell'esercizio n. ${e.seed}: i valori come ` +
    "li stampa il resoconto.", ["domanda", "valore", "unità", "tolleranza"], rows));
  $("chiave").hidden = false;
}

function answerOf(q) {
  return shared.engine.answer(q.n, shared.exercise.angle);
}

// An answer's value: a number as the page reads one; an efficiency (a pure
// number) typed with a per cent sign, a percentage of it.
function valueOf(q, text) {
  if (!q.unit && text.endsWith("%")) return shared.engine.read(text.slice(0, -1).trim()) / 100;
  return text ? shared.engine.read(text) : NaN;
}

// A number of the page's own messages, with a decimal comma where the
// student writes one.
function said(number) {
  return shared.exercise.comma ? number.replace(".", ",") : number;
}

// The hint for a wrong answer that looks like a typical slip, without its
// value: the unit, a fraction for a percentage, the sign; "" for a plain
// wrong number.
export function slipOf(unit, value, correct, tolerance) {
  const near = (x) => Math.abs(value - x) <= (tolerance / 100) * Math.abs(x);
  if (unit === "°C" && near(correct + 273)) return "Sembra in kelvin: la domanda chiede °C.";
  if (unit === "K" && near(correct - 273)) return "Sembra in °C: la domanda chiede kelvin.";
  if (!unit && near(correct * 100))
    return "Sembra una percentuale senza il segno %: si scrive con il segno (25 %) o come frazione (0,25).";
  if (!unit && near(correct / 100)) return "Sembra una frazione con il segno %: o la frazione (0,25) o la percentuale (25 %).";
  if (unit === "J" && near(correct / 1000)) return "Sembra in kJ: la domanda chiede J.";
  if (unit === "J" && near(correct * 1000)) return "Sembra in mJ: la domanda chiede J.";
  if (correct !== 0 && near(-correct)) return "Il segno sembra sbagliato.";
  return "";
}

// One answer checked: "manca" or unreadable (no try spent), right, or
// wrong with the hint of a slip at its first try.
function checkOne(exercise, q) {
  const input = $(`risposta-${q.name}`), message = $(`esito-${q.name}`);
  const text = normalized(input.value).trim();
  const value = valueOf(q, text);
  const correct = Number(answerOf(q).stored);
  message.replaceChildren();
  if (!text || Number.isNaN(value)) {
    input.dataset.esito = "vuoto";
    message.textContent = text ? "Non si legge come un numero: si scrive per esempio 12,5 oppure 1.25e1."
      : "Manca la risposta.";
    return false;
  }
  exercise.tries[q.name] = (exercise.tries[q.name] ?? 0) + 1;
  input.dataset.tentativi = String(exercise.tries[q.name]);
  if (Math.abs(value - correct) <= (exercise.tolerance / 100) * Math.abs(correct)) {
    input.dataset.esito = "giusto";
    message.textContent = "Giusto.";
    return true;
  }
  input.dataset.esito = "sbagliato";
  const slip = exercise.tries[q.name] === 1 ? slipOf(q.unit, value, correct, exercise.tolerance) : "";
  message.textContent = `Sbagliato: ${slip || "ricontrollare il calcolo."}`;
  return false;
}

// Enter in an answer: that answer alone checked, if it was typed and has
// changed since its last check, then the next field.  It never checks the
// others, nor spends a try on an answer still empty.
function enter(event, q) {
  event.preventDefault();
  const exercise = shared.exercise, input = $(`risposta-${q.name}`);
  if (!exercise.locked && input.value.trim() && !(input.dataset.esito && input.dataset.verificata === input.value))
    check([q]);
  const next = exercise.asked[exercise.asked.indexOf(q) + 1];
  (next ? $(`risposta-${next.name}`) : $("verifica")).focus();
}

// "Verifica": each answer (each of `list`, for Enter) right or wrong
// within the tolerance; nothing of the solution until each answer is right
// or has had its second try.  An answer missing, or that does not read,
// spends no try.
function check(list = shared.exercise.asked) {
  const exercise = shared.exercise;
  if (exercise.locked) return;
  exercise.comma = exercise.asked.some((q) => $(`risposta-${q.name}`).value.includes(","));
  for (const q of list) {
    checkOne(exercise, q);
    $(`risposta-${q.name}`).dataset.verificata = $(`risposta-${q.name}`).value;
    exercise.marks[q.name] = { esito: $(`risposta-${q.name}`).dataset.esito, message: $(`esito-${q.name}`).textContent };
  }
  const right = exercise.asked.filter((q) => $(`risposta-${q.name}`).dataset.esito === "giusto").length;
  exercise.right = right;
  exercise.checked = true;
  const last = exercise.asked.every((q) => $(`risposta-${q.name}`).dataset.esito === "giusto" ||
    (exercise.tries[q.name] ?? 0) >= CHECKS);
  $("punteggio").textContent = `Giuste ${right} su ${exercise.asked.length} (tolleranza ${
    said(String(exercise.tolerance))} %).` +
    (last ? "" : " Correggere le risposte sbagliate e completare quelle che mancano, poi verificare di nuovo: dopo " +
      "la seconda verifica di ogni risposta si vedono la soluzione e le figure.");
  if (last) reveal(false);
  keep();
  // The score in view, on a phone below the figure that stays at the top.
  $("punteggio").scrollIntoView({ block: "nearest" });
}

// The figures, the report and the worked solution, and each answer's value
// beside it; a wrong one points at its step of the worked solution.  With
// `shown` (the solution asked for), the values of those not answered too,
// and the score stays that of the last check.  The answers are locked.
function reveal(shown) {
  const exercise = shared.exercise;
  document.body.classList.add("svelato");
  if (shown && exercise.key) document.body.classList.add("chiave");
  drawSolution();
  drawReport();
  for (const q of exercise.asked) {
    const input = $(`risposta-${q.name}`), message = $(`esito-${q.name}`);
    const { printed, stored } = answerOf(q);
    input.dataset.valore = stored;
    input.readOnly = true;
    if (input.dataset.esito === "giusto") {
      message.textContent = `Giusto: il resoconto dà ${said(printed)}.`;
    } else if (input.dataset.esito === "sbagliato") {
      const link = document.createElement("a");
      link.href = `#passaggio-${q.step}`;
      link.textContent = "il suo passaggio";
      message.replaceChildren(`Sbagliato: il resoconto dà ${said(printed)}; vedi `, link, ".");
    } else if (shown || input.dataset.esito === "vuoto") {
      message.textContent = `${input.dataset.esito === "vuoto" ? `${message.textContent} ` : ""}Il resoconto dà ${
        said(printed)}.`;
    }
  }
  if (shown && !exercise.locked)
    $("punteggio").textContent = exercise.checked ? `Giuste ${exercise.right} su ${exercise.asked.length}, poi la ` +
      "soluzione." : "La soluzione, prima di ogni verifica.";
  exercise.locked = true;
  exercise.shown = exercise.shown || shown;
  for (const id of ["verifica", "mostra-soluzione"]) $(id).disabled = true;
  keep();
  layout();
}

// --- What the student typed, kept in the browser for the exercise's address ---

function storeKey() {
  const e = shared.exercise;
  return `brayton-esercizio:${e.seed}:${e.level}:${e.asked.map((q) => q.name).join(",")}:${e.tolerance}`;
}

function keep() {
  const e = shared.exercise;
  const answers = Object.fromEntries(e.asked.map((q) => [q.name, $(`risposta-${q.name}`).value]));
  const marks = Object.fromEntries(e.asked.map((q) => [q.name, e.marks?.[q.name]]));
  try {
    localStorage.setItem(storeKey(), JSON.stringify({ answers, marks, tries: e.tries, right: e.right,
      checked: e.checked, locked: e.locked, shown: e.shown, comma: e.comma, score: $("punteggio").textContent }));
  } catch {
    // A browser that keeps nothing: the answers last as long as the page.
  }
}

// The answers, tries and score kept for this exercise, if any; the marks
// come with the next check, so that a reload tells nothing of an answer
// not yet checked.
function restore() {
  const e = shared.exercise;
  let kept = null;
  try {
    kept = JSON.parse(localStorage.getItem(storeKey()) ?? "null");
  } catch {
    kept = null;
  }
  if (!kept) return;
  for (const q of e.asked) {
    const input = $(`risposta-${q.name}`);
    input.value = kept.answers?.[q.name] ?? "";
    if (kept.tries?.[q.name]) input.dataset.tentativi = String(kept.tries[q.name]);
  }
  Object.assign(e, { tries: kept.tries ?? {}, right: kept.right ?? 0, checked: kept.checked ?? false,
    comma: kept.comma ?? false, marks: kept.marks ?? {} });
  $("punteggio").textContent = kept.score ?? "";
  if (kept.locked) {
    // The marks of the last check, then the solution as it was shown.
    for (const q of e.asked) {
      const mark = e.marks[q.name];
      if (!mark) continue;
      $(`risposta-${q.name}`).dataset.esito = mark.esito;
      $(`esito-${q.name}`).textContent = mark.message;
    }
    reveal(kept.shown ?? false);
    $("punteggio").textContent = kept.score ?? "";
  }
}

function startOver() {
  try {
    localStorage.removeItem(storeKey());
  } catch {
    // nothing kept
  }
  location.reload();
}

$("verifica").addEventListener("click", () => shared.exercise && check());
$("mostra-soluzione").addEventListener("click", () => shared.exercise && reveal(true));
$("ricomincia").addEventListener("click", () => shared.exercise && startOver());
$("domande").addEventListener("input", () => shared.exercise && !shared.exercise.locked && keep());
