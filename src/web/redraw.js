// The redraw: after the values in use or the reference changed, the
// figures, the report, the comparison and the worked solution that can be
// seen are drawn again at once, the others in idle time (idle.js).
import { $, fieldNames, info, shared, shown, unit } from "./state.js";
import { markStep } from "./crank.js";
import { drawVisible, staleFigures } from "./figures.js";
import { drawLater } from "./idle.js";
import { showReport } from "./texts.js";
import { showComparison } from "./compare.js";

const PAGE_TITLE = document.title; // the ideal cycle's, as the page's file gives it

// The values in use, or the reference, changed: the figures, the report,
// the comparison and the worked solution that can be seen now are drawn
// again, the others in idle time.
export function redraw() {
  const engine = shared.engine;
  staleFigures();
  showComparison();
  drawVisible();
  showReport();
  markStep();
  for (const t of ["temperature", "pressioni"]) {
    const why = engine.whyEmpty(t);
    $(`vuota-${t}`).textContent = why ? `(vuota: ${why})` : "";
  }
  const real = realCycle();
  $("confronta-ideale").hidden = !real;
  // The page's heading and title, and so the handout's first line, say the cycle.
  if (!shared.exercise && !document.body.classList.contains("classe")) {
    $("titolo-ciclo").textContent = real ? "reale" : "ideale";
    document.title = real ? PAGE_TITLE.replace("ideale", "reale") : PAGE_TITLE;
  }
  // The inputs as the figures say them: those of the real cycle only for a real one.
  $("dati-stampa").textContent = fieldNames().filter((f) => real || !info(f).real)
    .map((f) => `${info(f).prefix}${shown(f)}${unit(f)}`).join(", ") +
    (engine.compared() ? `. ${engine.referenceLine()}` : "");
  drawLater();
}

// The real cycle's inputs at their usual values: the ideal cycle, as a
// comparison's changes take it.
export function idealChanges() {
  return shared.engine.inputs.filter((i) => i.real).map((i) => `${i.name}:${i.usual}`).join(",");
}

// Whether the values in use make a real cycle.
function realCycle() {
  return shared.engine.inputs.some((i) => i.real && !Object.is(shared.engine.value(i.name), shared.defaultValues[i.name]));
}
