// An exercise, from its address: ?esercizio=SEME[&livello=L][&domande=…]
// [&tolleranza=T][&soluzioni=1].  The student's own numbers and the
// quantities asked; "Verifica" marks each answer against the report's value
// within the tolerance; the figures, the report and the worked solution
// are shown then, or with "Mostra la soluzione".
import { $, shared } from "./state.js";
import { markStep, step } from "./crank.js";
import { inputs, normalized, shortened, update } from "./fields.js";
import { layout } from "./figures.js";
import { drawReport, drawSolution, solutionData } from "./texts.js";

const DEFAULT_QUESTIONS = "T2c,V3,L12,Q23,T4c,Ltag,rendimento,rend_teor";
const CRANK_QUESTIONS = ["P", "Ft", "Fa"];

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

export function startExercise(e) {
  const given = shared.engine.exercise(e.seed, e.level);
  for (const f of ["T1c", "T3c", "p2", "alesaggio", "cilindrata"]) inputs[f].value = given[f];
  step.value = String(given.angle);
  e.angle = given.angle;
  shared.exercise = e;
  document.body.classList.add("esercizio");
  update();
  markStep();
  const section = $("esercizio");
  section.hidden = false;
  $("titolo-esercizio").textContent = `Esercizio n. ${e.seed}` + (e.level > 1 ? `, livello ${e.level}` : "");
  // The data, as the worked solution lists them, and the crank step asked about.
  const list = document.createElement("ul");
  for (const line of [...solutionData(), `il passo di manovella a ${e.angle}° dal punto morto inferiore`]) {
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
  return shared.engine.answer(q.n, shared.exercise.angle);
}

// "Verifica": each answer right or wrong within the tolerance, beside the
// report's value; a wrong one points at its step of the worked solution.
function check() {
  const exercise = shared.exercise;
  let right = 0;
  for (const q of exercise.asked) {
    const input = $(`risposta-${q.name}`), said = $(`esito-${q.name}`);
    const text = normalized(input.value).trim();
    const { printed, stored } = answerOf(q);
    const value = text ? shared.engine.read(text) : NaN;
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
  drawSolution();
  drawReport();
  if (answers) {
    if (shared.exercise.key) document.body.classList.add("chiave");
    for (const q of shared.exercise.asked) {
      const said = $(`esito-${q.name}`);
      if (!$(`risposta-${q.name}`).dataset.esito) said.textContent = `Il resoconto dà ${answerOf(q).printed}.`;
    }
  }
  layout();
}

$("verifica").addEventListener("click", () => shared.exercise && check());
$("mostra-soluzione").addEventListener("click", () => shared.exercise && reveal(true));
