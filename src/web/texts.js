// The report and the worked solution: one element a line, so that a crank
// step only moves a mark; each drawn at once where it can be seen, in idle
// time where it cannot.
import { $, shared } from "./state.js";
import { markCurrent, markStale, region } from "./idle.js";

const report = $("resoconto");
let reportLines = [];
let shownLines = []; // the lines the page shows
let markedRow = -1; // the report's line of the crank step marked
let angle = 10; // the crank step marked, and shown in full in the solution, in degrees
const reportRegion = region(report, () => drawReport(), 10);
const reportSection = { element: $("sezione-resoconto"), inView: false };

let performance = []; // the rows of the second law and an engineer's numbers
let shownPerformance = [];

// The values in use changed: the report is made again, and drawn where it can be seen.
export function showReport() {
  reportLines = shared.engine.report().split("\n").slice(0, -1);
  performance = shared.engine.performance();
  markedRow = shared.engine.reportRow(angle);
  markStale(reportRegion);
  if (reportSection.inView) drawReport();
}

export function drawReport() {
  const lines = reportLines;
  markCurrent(reportRegion);
  drawPerformance();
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

// Beside the report, the second law and an engineer's numbers: each
// symbol with what it is under it, its value and unit.
function drawPerformance() {
  if (performance === shownPerformance) return;
  const body = $("tabella-prestazioni").tBodies[0];
  if (body.rows.length !== performance.length) {
    body.replaceChildren(...performance.map(() => {
      const row = document.createElement("tr");
      const name = document.createElement("th");
      name.scope = "row";
      name.append(document.createElement("span"), " ", document.createElement("span"));
      name.firstChild.className = "simbolo";
      name.lastChild.className = "descrizione";
      row.append(name, document.createElement("td"));
      return row;
    }));
  }
  performance.forEach((q, n) => {
    const [name, value] = body.rows[n].cells;
    const shown = q.unit ? `${q.value} ${q.unit}` : q.value;
    if (name.firstChild.textContent !== q.symbol) name.firstChild.textContent = q.symbol;
    const said = q.said.replace(/(\d)-(\d)/g, "$1\u2011$2"); // "3-4" kept on one line
    if (name.lastChild.textContent !== said) name.lastChild.textContent = said;
    if (value.textContent !== shown) value.textContent = shown;
  });
  shownPerformance = performance;
}

// The crank step's row of the report, marked.
function highlight() {
  const marked = report.querySelector(".segnata");
  if (marked !== report.children[markedRow]) {
    marked?.classList.remove("segnata");
    report.children[markedRow]?.classList.add("segnata");
  }
}

// The crank step at `at` degrees marked in the report; its row, as the report prints it.
export function markStepInReport(at) {
  angle = at;
  markedRow = shared.engine.reportRow(angle);
  if (shownLines === reportLines) highlight();
  return reportLines[markedRow] ?? "";
}

// The worked solution, one element a line; each step's line named after its
// quantity (#passaggio-T2c), so that a link can point at it.
let solutionLines = [];
const solutionRegion = region($("passaggi"), () => drawSolution(), 11);
const solutionSection = { element: $("sezione-passaggi"), inView: false };

// The values in use or the crank step changed: the solution is made again,
// with the step at `at` degrees in full.
export function showSolution(at) {
  angle = at;
  markStale(solutionRegion);
  if (solutionSection.inView || document.body.classList.contains("esercizio")) drawSolution();
}

export function drawSolution() {
  if (!solutionRegion.stale) return;
  markCurrent(solutionRegion);
  const holder = $("passaggi");
  const lines = shared.engine.solutionLines(angle);
  if (lines.length !== solutionLines.length) {
    const named = new Set();
    holder.replaceChildren(...lines.map(() => document.createElement("span")));
    lines.forEach((line, n) => {
      if (line.kind === "passo" && !named.has(line.symbol)) {
        holder.children[n].id = `passaggio-${line.symbol}`;
        named.add(line.symbol);
      }
    });
  }
  lines.forEach((line, n) => {
    if (line.text === solutionLines[n]?.text) return;
    const span = holder.children[n];
    span.textContent = line.text || "\u00a0";
    span.className = line.kind === "titolo" || line.kind === "capitolo" ? "capitolo" : "";
  });
  solutionLines = lines;
}

// The data a worked solution (its `lines`) starts from, a line each, as it lists them.
export function dataOf(lines) {
  const start = lines.findIndex((l) => l.kind === "capitolo" && l.text === "Dati") + 1;
  const end = lines.findIndex((l, n) => n >= start && l.kind === "vuota");
  return lines.slice(start, end > 0 ? end : undefined).map((l) => l.text.trim());
}

const observer = new IntersectionObserver((entries) => {
  for (const entry of entries) {
    const section = entry.target === reportSection.element ? reportSection : solutionSection;
    section.inView = entry.isIntersecting;
  }
  if (!shared.engine) return;
  if (solutionSection.inView) drawSolution();
  if (reportSection.inView) drawReport();
}, { rootMargin: "100px 0px" });
observer.observe(reportSection.element);
observer.observe(solutionSection.element);
