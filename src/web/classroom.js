// A class in one print: ?classe=N[&seme=S][&livello=L][&domande=…]
// [&tolleranza=T][&soluzioni=1], the exercises of seeds S (1 unless said)
// to S + N − 1.  On screen, each student's link, to be sent one each;
// printed, the N sheets, each on a page of its own, as each exercise's
// sheet prints; with &soluzioni=1 the class's key, a row per student and a
// column per question, the values as brayton-plot --esercizi writes them.
import { $, shared } from "./state.js";
import { computedEach } from "./fields.js";
import { cycleOf, dataList, exerciseTerms, exerciseTitle, isSeed, simpleTable, workRoom } from "./exercise.js";

const CANNOT = "La classe non si può preparare";

// The class the address asks for, or null; a message where it asks for
// one that cannot be.
export function classFromAddress() {
  const query = new URLSearchParams(location.search);
  if (!query.has("classe")) return null;
  const count = query.get("classe"), seed = query.get("seme") ?? "1";
  const largest = shared.engine.largestClass, largestSeed = shared.engine.largestSeed;
  if (!/^\d{1,3}$/.test(count) || Number(count) < 1 || Number(count) > largest)
    return { error: `${CANNOT}: il numero degli esercizi (classe=…) è un intero da 1 a ${largest}.` };
  if (!isSeed(seed)) return { error: `${CANNOT}: il seme (seme=…) è un intero da 0 a ${largestSeed}.` };
  const last = Number(seed) + Number(count) - 1;
  if (last > largestSeed)
    return { error: `${CANNOT}: l'ultimo esercizio sarebbe il n. ${last}, oltre ${largestSeed}.` };
  const terms = exerciseTerms(query, CANNOT);
  if (terms.error) return terms;
  const questions = query.get("domande") ?? "";
  const key = shared.engine.classKey(Number(seed), Number(count), terms.level, questions);
  const tolerance = query.has("tolleranza") ? `&tolleranza=${encodeURIComponent(query.get("tolleranza"))}` : "";
  return { seed: Number(seed), count: Number(count), ...terms, table: key, toleranceTerm: tolerance };
}

export function startClass(c) {
  document.body.classList.add("classe");
  document.body.classList.toggle("chiave", c.key);
  const first = c.seed, last = c.seed + c.count - 1;
  const range = c.count > 1 ? `gli esercizi dal n. ${first} al n. ${last}` : `l'esercizio n. ${first}`;
  const level = c.level > 1 ? `, livello ${c.level}` : "";
  document.title = `Classe: ${range}${level}, ${cycleOf(c.level)}`;
  $("titolo-ciclo").textContent = c.level === 4 ? "reale" : "ideale";
  $("titolo-classe").textContent = `Una classe: ${range}${level}`;
  const rows = rowsOf(c.table);
  $("classe-link").replaceChildren(...rows.map((row) => {
    const item = document.createElement("li");
    const link = document.createElement("a");
    link.href = new URL(row.indirizzo + c.toleranceTerm, location.href).href;
    link.textContent = link.href;
    item.append(`${exerciseTitle(row.seme, c.level)}: `, link);
    return item;
  }));
  if (c.key) $("classe-chiave").replaceChildren(...keyTable(c, rows));
  $("classe-fogli").replaceChildren(...sheets(c, rows));
  $("classe").hidden = false;
}

// The key's rows, each { column name: cell }.
function rowsOf(table) {
  return table.rows.map((cells) => Object.fromEntries(table.header.map((name, n) => [name, cells[n]])));
}

// The key: what it holds said before it, as the table may scroll on a phone.
function keyTable(c, rows) {
  const said = document.createElement("p");
  said.textContent = `Livello ${c.level}, tolleranza ± ${String(c.tolerance)} %: i valori come li scrive ` +
    "brayton-plot --esercizi; un trattino dove la domanda non è posta (gli arrotondamenti deciderebbero la risposta).";
  // The crank step of each exercise, where a question is about it.
  const crank = c.asked.some((q) => q.crank);
  const columns = ["esercizio", ...(crank ? ["passo (°)"] : []),
    ...c.asked.map((q) => (q.unit ? `${q.name} (${q.unit})` : q.name))];
  const table = simpleTable("tabella-classe", "Chiave della classe", columns, rows.map((row) =>
    [`n. ${row.seme}`, ...(crank ? [row.angolo] : []), ...c.asked.map((q) => row[q.name] || "—")]));
  const scroll = document.createElement("div");
  scroll.className = "scorre";
  scroll.append(table);
  return [said, scroll];
}

// Each student's sheet, for paper: the title and the name's line, the
// problem, the exercise's data and its questions (those its key asks),
// each with room to work.
function sheets(c, rows) {
  const engine = shared.engine;
  const givens = rows.map((row) => engine.exercise(Number(row.seme), c.level));
  const lines = computedEach(givens.map((g) => g.values), (n) => engine.solutionLines(givens[n].angle));
  return rows.map((row, n) => {
    const { angle } = givens[n];
    const asked = c.asked.filter((q) => row[q.name] !== "");
    const sheet = document.createElement("section");
    sheet.className = "foglio";
    const title = document.createElement("h2");
    title.textContent = `${exerciseTitle(row.seme, c.level)}: ${cycleOf(c.level)}`;
    const problem = $("esercizio-problema").cloneNode(true);
    problem.removeAttribute("id");
    const real = problem.querySelector("#problema-reale");
    real.removeAttribute("id");
    real.hidden = c.level !== 4;
    problem.querySelector(".problema-ciclo").textContent = c.level === 4 ? "reale" : "ideale";
    problem.className = "problema";
    const request = document.createElement("p");
    request.className = "richiesta";
    request.textContent = "Calcolare le grandezze qui sotto.";
    const list = document.createElement("ol");
    list.className = "domande";
    list.append(...asked.map((q) => {
      const item = document.createElement("li");
      const box = document.createElement("span");
      box.className = "casella";
      item.append(engine.questionLabel(q.n, angle), " ", box, workRoom());
      return item;
    }));
    sheet.append(title, $("esercizio").querySelector(".intestazione").cloneNode(true), problem,
      dataList(lines[n], angle, asked.some((q) => q.crank)), request, list);
    return sheet;
  });
}
