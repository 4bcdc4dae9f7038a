// An exercise, from its address: ?esercizio=SEME[&livello=L][&domande=…]
// [&tolleranza=T][&soluzioni=1].  The student's own numbers, every
// convention the answers depend on, and the quantities asked, in words;
// only those a careful student who rounds to 4 digits answers (the same as
// brayton-plot's key).  "Verifica" marks each answer right or wrong within
// the tolerance and gives nothing away; a wrong one can be corrected and
// checked again.  After the second check, once every answer is right, or
// with "Mostra la soluzione", each answer's value is shown with a link to
// its step, and so are the figures, the report and the worked solution.
import { $, shared } from "./state.js";
import { markStep, step } from "./crank.js";
import { inputs, normalized, shortened, update } from "./fields.js";
import { layout } from "./figures.js";
import { drawReport, drawSolution, solutionData } from "./texts.js";

const CHECKS = 2; // the checks before the solution is shown
const WORK_LINES = 4; // on paper, the lines to work on under each question

// The exercise the address asks for, or null; a message where it asks for
// one that cannot be.
export function exerciseFromAddress() {
  const engine = shared.engine;
  const query = new URLSearchParams(location.search);
  if (!query.has("esercizio")) return null;
  const seed = query.get("esercizio"), level = query.get("livello") ?? "1";
  if (!/^\d{1,10}$/.test(seed) || Number(seed) > 2147483647)
    return { error: "L'esercizio non si può aprire: il suo numero (esercizio=…) è un intero da 0 a 2147483647." };
  if (!/^[123]$/.test(level)) return { error: "L'esercizio non si può aprire: il livello è 1, 2 o 3." };
  const all = engine.questions();
  const asked = [];
  for (const name of query.get("domande") ? query.get("domande").split(",") : engine.usualQuestions()) {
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

export function startExercise(e) {
  const engine = shared.engine;
  const given = engine.exercise(e.seed, e.level);
  for (const [f, value] of Object.entries(given.values)) inputs[f].value = value;
  step.value = String(given.angle);
  e.angle = given.angle;
  e.checks = 0;
  shared.exercise = e;
  document.body.classList.add("esercizio");
  update();
  markStep();
  // Only what a careful student can answer, as in brayton-plot's key.
  e.asked = e.asked.filter((q) => engine.fair(q.n, e.angle));
  const section = $("esercizio");
  section.hidden = false;
  $("titolo-esercizio").textContent = `Esercizio n. ${e.seed}` + (e.level > 1 ? `, livello ${e.level}` : "");
  // The data, as the worked solution lists them, and the crank step where a question is about it.
  const list = document.createElement("ul");
  const crank = e.asked.some((q) => q.crank);
  for (const line of [...solutionData(), ...(crank ? [`il passo di manovella a ${e.angle}° dal punto morto ` +
    "inferiore"] : [])]) {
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
    label.textContent = engine.questionLabel(q.n, e.angle);
    input.addEventListener("keydown", (event) => event.key === "Enter" && check());
    // On paper, room to work.
    const room = document.createElement("div");
    room.className = "spazio solo-stampa";
    room.setAttribute("aria-hidden", "true");
    room.append(...Array.from({ length: WORK_LINES }, () => document.createElement("div")));
    item.append(label, " ", input, said, room);
    return item;
  }));
  if (!e.asked.length) $("punteggio").textContent = "Nessuna delle grandezze chieste si può chiedere in questo " +
    "esercizio senza che gli arrotondamenti decidano la risposta.";
  document.title = `Esercizio n. ${e.seed}: ciclo Brayton ideale`;
  if (e.key) reveal(true);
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

// "Verifica": each answer right or wrong within the tolerance; nothing of
// the solution until the last check, or until every answer is right.
function check() {
  const exercise = shared.exercise;
  exercise.checks++;
  let right = 0;
  for (const q of exercise.asked) {
    const input = $(`risposta-${q.name}`), said = $(`esito-${q.name}`);
    const text = normalized(input.value).trim();
    const value = valueOf(q, text);
    const correct = Number(answerOf(q).stored);
    input.dataset.tentativi = String(exercise.checks);
    said.replaceChildren();
    if (!text || Number.isNaN(value)) {
      input.dataset.esito = "vuoto";
      said.textContent = text ? "Non è un numero: si scrive per esempio 12,5 oppure 1.25e1." : "Nessuna risposta.";
    } else if (Math.abs(value - correct) <= (exercise.tolerance / 100) * Math.abs(correct)) {
      input.dataset.esito = "giusto";
      said.textContent = "Giusto.";
      right++;
    } else {
      input.dataset.esito = "sbagliato";
      said.textContent = "Sbagliato: ricontrollare il calcolo.";
    }
  }
  const all = right === exercise.asked.length;
  const last = all || exercise.checks >= CHECKS;
  $("punteggio").textContent = `Giuste ${right} su ${exercise.asked.length} (tolleranza ${
    String(exercise.tolerance).replace(".", ",")} %).` +
    (last ? "" : " Correggere le risposte sbagliate e verificare di nuovo: dopo la seconda verifica si vedono la " +
      "soluzione e le figure.");
  if (last) reveal(false);
  // The score in view, on a phone below the figure that stays at the top.
  $("punteggio").scrollIntoView({ block: "nearest" });
}

// The figures, the report and the worked solution, and each answer's value
// beside it; a wrong one points at its step of the worked solution.  With
// `shown` (the solution asked for), the values of those not answered too.
function reveal(shown) {
  const exercise = shared.exercise;
  document.body.classList.add("svelato");
  if (shown && exercise.key) document.body.classList.add("chiave");
  drawSolution();
  drawReport();
  for (const q of exercise.asked) {
    const input = $(`risposta-${q.name}`), said = $(`esito-${q.name}`);
    const { printed, stored } = answerOf(q);
    input.dataset.valore = stored;
    if (input.dataset.esito === "giusto") {
      said.textContent = `Giusto: il resoconto dà ${printed}.`;
    } else if (input.dataset.esito === "sbagliato") {
      const link = document.createElement("a");
      link.href = `#passaggio-${q.step}`;
      link.textContent = "il suo passaggio";
      said.replaceChildren(`Sbagliato: il resoconto dà ${printed}; vedi `, link, ".");
    } else if (shown || input.dataset.esito === "vuoto") {
      said.textContent = `${input.dataset.esito === "vuoto" ? `${said.textContent} ` : ""}Il resoconto dà ${printed}.`;
    }
  }
  layout();
}

$("verifica").addEventListener("click", () => shared.exercise && check());
$("mostra-soluzione").addEventListener("click", () => shared.exercise && reveal(true));
