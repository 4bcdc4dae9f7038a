// The crank step: chosen with its slider or played as a turn, and marked on
// figures 1 and 2, in the report and its row, and in the worked solution.
import { $ } from "./state.js";
import { markStepOnFigures } from "./figures.js";
import { drawLater } from "./idle.js";
import { markStepInReport, showSolution } from "./texts.js";

const STEP_MS = 450; // one crank step while the turn plays: a turn in about 16 s
export const step = $("passo");

// The crank step in use, in degrees.
export function angle() {
  return Number(step.value);
}

export function markStep() {
  $("passo-valore").value = `${step.value}°`;
  step.setAttribute("aria-valuetext", `${step.value}°`);
  markStepOnFigures(angle());
  $("passo-riga").value = markStepInReport(angle());
  showSolution(angle());
  drawLater();
}

// Plays the turn, or stops it; `stopped` is told when it stops.
let playing = null;
export function play(on, stopped) {
  if (playing) clearInterval(playing);
  playing = on
    ? setInterval(() => {
      step.value = angle() >= 360 ? 10 : angle() + 10;
      markStep();
    }, STEP_MS)
    : null;
  $("gira").setAttribute("aria-pressed", on ? "true" : "false");
  if (!on) stopped();
}

export function isPlaying() {
  return playing !== null;
}
