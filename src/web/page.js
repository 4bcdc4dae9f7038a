// The page: the fields and sliders, the figures, the report and the worked
// solution, the crank step, the downloads and the exercises, around the
// engine's module; printed, a handout (with the worked solution where the
// address asks for it, &soluzioni=1).  Every number it shows and every file it gives comes
// from the module, as brayton-plot writes it.  This module starts the page
// and ties the others' events together; each of them owns one concern:
//   fields.js     the fields and the address
//   redraw.js     what a change of the values in use draws again
//   figures.js    the figures and their redraw (idle.js: what is out of view)
//   texts.js      the report and the worked solution
//   crank.js      the crank step and the turn played
//   compare.js    the comparison with a pinned reference, and its table
//   exercise.js   an exercise
//   classroom.js  a class's exercises, its sheets and its key
//   downloads.js  the downloads
//   loading.js    the module's loading, the offline worker, the notices
//   state.js      what they share
import { $, shared } from "./state.js";
import { isPlaying, markStep, play, step } from "./crank.js";
import { addressProblems, commitEdit, copyLink, fromAddress, fromHistory, inputs, noteEdit, pendingEdit, replaceAddress,
  sayAddressProblems, setDefaults, setPinned, sliders, update, writeAddress } from "./fields.js";
import { drawAll, layout } from "./figures.js";
import { drawTable } from "./compare.js";
import { drawReport, drawSolution } from "./texts.js";
import { exerciseFromAddress, startExercise } from "./exercise.js";
import { classFromAddress, startClass } from "./classroom.js";
import { LoadError, loadEngine, registerWorker, warn } from "./loading.js";
import "./downloads.js";

// A field, or a field's slider, that an event came from: its name, or undefined.
function fieldOf(element, suffix = "") {
  const name = element.id.endsWith(suffix) ? element.id.slice(0, element.id.length - suffix.length) : "";
  return inputs[name] && (suffix ? sliders[name] === element : inputs[name] === element) ? name : undefined;
}

function listen() {
  // Every field, the ones made for the module's inputs too, through the form.
  $("dati").addEventListener("input", (event) => {
    const typed = fieldOf(event.target), moved = fieldOf(event.target, "-cursore");
    if (moved) inputs[moved].value = event.target.value;
    if (!typed && !moved) return;
    update(moved ? event.target : null);
    noteEdit(typed ?? moved);
  });
  $("dati").addEventListener("change", (event) => fieldOf(event.target) && commitEdit());
  step.addEventListener("input", () => {
    if (!shared.engine) return;
    markStep();
    noteEdit("passo");
  });
  // The step where the turn stops goes into the address, without an entry of its own.
  $("gira").addEventListener("click", () => shared.engine && play(!isPlaying(), replaceAddress));
  $("copia-link").addEventListener("click", copyLink);
  $("confronta").addEventListener("click", () => setPinned(true));
  $("confronta-ideale").addEventListener("click", () => setPinned(true, true));
  $("togli-confronto").addEventListener("click", () => setPinned(false));
  $("dati").addEventListener("submit", (event) => event.preventDefault());
  window.addEventListener("beforeprint", () => {
    if (!shared.engine) return;
    drawAll();
    drawTable();
    drawSolution();
    drawReport();
  });
  window.addEventListener("popstate", fromHistory);
}

async function start() {
  if (location.protocol === "file:") return; // the page says why
  fromAddress();
  layout();
  listen();
  try {
    shared.engine = await loadEngine();
  } catch (error) {
    const text = error instanceof LoadError ? error.message : `Il modulo di calcolo non si è avviato: ${error.message}`;
    warn(text);
    $("stato").textContent = "";
    $("riquadro-pv").querySelector(".attesa")?.replaceChildren(text);
    return;
  }
  setDefaults();
  const asked = exerciseFromAddress(), group = asked ? null : classFromAddress();
  const sheets = Boolean((asked && !asked.error) || (group && !group.error));
  // What the address asks in vain: beside the fields, or where an exercise's are said.
  const said = [(asked ?? group)?.error, ...(sheets ? addressProblems(true) : [])].filter(Boolean);
  if (said.length) warn(said.join(" "));
  if (!sheets) sayAddressProblems();
  if (asked && !asked.error) {
    startExercise(asked);
  } else if (group && !group.error) {
    startClass(group);
  } else {
    // &soluzioni=1 without an exercise: the worked solution printed after the report.
    document.body.classList.toggle("chiave", new URLSearchParams(location.search).get("soluzioni") === "1");
    update(); // the fields as they are now: what was typed while the module loaded counts
    if (pendingEdit()) writeAddress();
  }
  $("stato").textContent = "";
  document.body.dataset.pronto = "1";
  performance.mark("pronto");
  registerWorker();
}

start();
