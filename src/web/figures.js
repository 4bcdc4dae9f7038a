// The figures: one <svg> each, drawn at once where it can be seen, in idle
// time where it cannot; on a phone one at a time, chosen with tabs; the
// crank step marked on figures 1 and 2, and figure 7 drawn at it.
//
// Each element of a figure is one line of its document: a redraw touches only
// the lines that changed, so the browser has only those to lay out again.  A
// text whose words alone changed takes them in place; any other line is
// parsed and replaces its element.  The <svg> holds its elements and nothing
// else.
import { FIGURES } from "./brayton.js";
import { $, shared } from "./state.js";
import { markCurrent, markStale, region } from "./idle.js";

const CRANK_FIGURES = ["pv", "manovella"]; // the figures the crank step is marked on
const narrow = matchMedia("(max-width: 959.98px)");
const container = $("figure");
const parser = document.createElement("template");
const figures = Object.fromEntries(FIGURES.map((name, n) => {
  const box = $(`riquadro-${name}`);
  const figure = { name, box, holder: box.querySelector(".disegno"), svg: null, head: "", lines: [], inView: false };
  figure.region = region(box, () => draw(figure), n);
  return [name, figure];
}));
let selected = "pv";
let markedAngle = 10; // the crank step marked, in degrees

function visible(figure) {
  return narrow.matches ? figure.name === selected : figure.inView;
}

function parsed(fragment) {
  parser.innerHTML = `<svg xmlns="http://www.w3.org/2000/svg">${fragment}</svg>`;
  return parser.content.firstElementChild;
}

// A text whose start tag is the same and whose words are plain (no markup,
// no entity) takes its new words in place: nothing to parse or replace, and
// less for the browser to lay out again.
function wordsInPlace(element, was, line) {
  const end = "</text>", open = line.indexOf(">") + 1, words = line.slice(open, -end.length);
  if (!line.startsWith("<text ") || !line.endsWith(end) || !was.endsWith(end) || !was.startsWith(line.slice(0, open)) ||
      /[<&]/.test(words) || /[<&]/.test(was.slice(open, -end.length))) return false;
  element.textContent = words;
  return true;
}

function draw(figure) {
  const lines = shared.engine.figure(figure.name, markedAngle).split("\n");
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
    for (let n = 0; n < body.length; n++) {
      if (body[n] === figure.lines[n]) continue;
      const element = svg.children[n];
      if (!element || !wordsInPlace(element, figure.lines[n], body[n])) changed.push(n);
    }
    if (changed.length) {
      const fresh = [...parsed(changed.map((n) => body[n]).join("")).children];
      const elements = svg.children;
      changed.forEach((n, k) => (n < elements.length ? svg.replaceChild(fresh[k], elements[n]) : svg.append(fresh[k])));
    }
    while (svg.children.length > body.length) svg.lastElementChild.remove();
  }
  figure.head = head;
  figure.lines = body;
  markCurrent(figure.region);
  svg.dataset.t1c = container.dataset.t1c;
  svg.dataset.t3c = container.dataset.t3c;
  const caption = figure.box.querySelector(".didascalia"), said = shared.engine.caption(figure.name);
  if (caption.textContent !== said) caption.textContent = said;
  if (CRANK_FIGURES.includes(figure.name)) markFigure(figure);
  printedInParts(figure);
}

// A figure made to be cut where a page may cut it (the element of the
// class "pagina" starts its second part): on paper, in two parts, each on a
// page of its own, each as large as a page prints it; on screen, whole.
function printedInParts(figure) {
  const cut = figure.svg.querySelector(".pagina");
  figure.holder.querySelectorAll(".parte-stampa").forEach((part) => part.remove());
  figure.holder.classList.toggle("in-parti", Boolean(cut));
  if (!cut) return;
  const [, , width, height] = figure.svg.getAttribute("viewBox").split(" ").map(Number);
  const at = Number(cut.getAttribute("y")) - 2 * Number(cut.getAttribute("font-size"));
  for (const [top, bottom] of [[0, at], [at, height]]) {
    const part = figure.svg.cloneNode(true);
    part.removeAttribute("id");
    part.setAttribute("class", "parte-stampa");
    part.setAttribute("aria-hidden", "true");
    part.setAttribute("viewBox", `0 ${top} ${width} ${bottom - top}`);
    part.setAttribute("height", String(bottom - top));
    figure.holder.append(part);
  }
}

// The crank step on a figure: its marks, the last element of the <svg>.
function markFigure(figure) {
  figure.svg.querySelector(".passo-segnato")?.remove();
  const marks = parsed(shared.engine.marks(figure.name, markedAngle)).firstElementChild;
  if (marks) figure.svg.append(marks);
}

// The values in use changed: every figure is to be drawn again.
export function staleFigures() {
  for (const figure of Object.values(figures)) markStale(figure.region);
}

export function drawVisible() {
  for (const figure of Object.values(figures)) if (figure.region.stale && visible(figure)) draw(figure);
}

export function drawAll() {
  for (const figure of Object.values(figures)) if (figure.region.stale) draw(figure);
}

// The crank step at `angle` degrees marked on the figures that are drawn;
// the others take it when they are.
export function markStepOnFigures(angle) {
  const moved = angle !== markedAngle;
  markedAngle = angle;
  // Marked at once where it is seen; elsewhere the figure is drawn again in idle time.
  for (const figure of CRANK_FIGURES.map((name) => figures[name])) {
    if (!figure.svg || figure.region.stale) continue;
    if (visible(figure)) markFigure(figure);
    else if (moved) markStale(figure.region);
  }
  // The mechanism is drawn at the step: drawn again, in this frame where it is seen.
  const mechanism = figures.meccanismo;
  if (moved) markStale(mechanism.region);
  if (mechanism.region.stale && visible(mechanism) && shared.engine) draw(mechanism);
}

// On a phone, one figure at a time, chosen with tabs, and the comparison's
// table in a tab of its own while there is one; on a wide screen all of
// them, one below the other.
const PANELS = [...FIGURES, "confronto"];
const tabs = PANELS.map((name) => $(`scheda-${name}`));
const compared = () => document.body.classList.contains("confronto");
const shownPanels = () => PANELS.filter((name) => name !== "confronto" || compared());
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

export function layout() {
  if (!shownPanels().includes(selected)) return select("pv");
  for (const name of PANELS) {
    const box = $(`riquadro-${name}`);
    const shown = name !== "confronto" || compared();
    if (narrow.matches) {
      box.setAttribute("role", "tabpanel");
      box.hidden = name !== selected;
    } else {
      box.removeAttribute("role");
      box.hidden = !shown;
    }
  }
  if (shared.engine) drawVisible();
}

function onTabKey(event) {
  const names = shownPanels();
  const n = names.indexOf(selected);
  const next = { ArrowRight: n + 1, ArrowLeft: n - 1, Home: 0, End: names.length - 1 }[event.key];
  if (next === undefined) return;
  event.preventDefault();
  select(names[(next + names.length) % names.length], true);
}

for (const tab of tabs) tab.addEventListener("click", () => select(tab.id.slice("scheda-".length)));
$("schede").addEventListener("keydown", onTabKey);
narrow.addEventListener("change", layout);
const observer = new IntersectionObserver((entries) => {
  for (const entry of entries) figures[entry.target.dataset.nome].inView = entry.isIntersecting;
  if (shared.engine) drawVisible();
}, { rootMargin: "100px 0px" });
for (const figure of Object.values(figures)) observer.observe(figure.box);
