// What is out of view, drawn in idle time.  After an edit the figure, the
// report and the worked solution in view are drawn at once; the rest is
// marked busy (aria-busy) and drawn when the browser is idle, a piece at a
// time, each at the latest LATE_MS after it changed, so that nothing on the
// page is older than a second: not for a screen reader, nor for
// find-in-page or a copy of its text.
import { shared } from "./state.js";

const LATE_MS = 600;
const idle = globalThis.requestIdleCallback
  ? (job, timeout) => requestIdleCallback(job, { timeout })
  : (job, timeout) => setTimeout(() => job({ timeRemaining: () => 0 }), Math.min(timeout, 50));
const regions = []; // in the order they are drawn
let pending = false; // a call in idle time is asked for

// A part of the page drawn by `draw`, with `box` the element marked busy;
// `order` places it among the others.
export function region(box, draw, order) {
  const r = { box, draw, order, stale: true, since: 0 };
  regions.push(r);
  regions.sort((a, b) => a.order - b.order);
  return r;
}

export function markStale(r) {
  if (!r.stale) {
    r.stale = true;
    r.since = performance.now();
  }
  r.box.setAttribute("aria-busy", "true");
}

export function markCurrent(r) {
  r.stale = false;
  r.box.removeAttribute("aria-busy");
}

export function drawLater() {
  const waiting = regions.filter((r) => r.stale);
  if (pending || !shared.engine || !waiting.length) return;
  pending = true;
  const oldest = Math.min(...waiting.map((r) => r.since));
  idle(drawInIdleTime, Math.max(1, oldest + LATE_MS - performance.now()));
}

// One piece at least, then more while the browser has time, and any that is due.
function drawInIdleTime(deadline) {
  pending = false;
  const start = performance.now();
  let done = 0;
  for (const r of regions) {
    if (!r.stale) continue;
    if (done > 0 && deadline.timeRemaining() < 4 && performance.now() - r.since < LATE_MS) break;
    r.draw();
    done++;
  }
  // Laid out now, in idle time, rather than in the next edit's frame.
  document.body.offsetHeight;
  performance.measure("disegno-fuori-vista", { start });
  drawLater();
}
