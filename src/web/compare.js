// The comparison: the cycle pinned as a reference, which every figure then
// draws beside the cycle in use, and the table of both, each quantity of the
// report with the difference and the ratio, the ones that change most
// marked.  The table is drawn at once where it can be seen, in idle time
// where it cannot; on a phone it is a tab beside the figures'.
import { $, shared } from "./state.js";
import { layout } from "./figures.js";
import { markCurrent, markStale, region } from "./idle.js";

const MARKED = 3; // the quantities marked as those that change most
const box = $("riquadro-confronto");
const body = $("tabella-confronto").tBodies[0];
const tableRegion = region(box, () => drawTable(), 6);
let inView = false;
let shownOn = false; // whether the page shows a comparison
let drawnText = null; // the table's rows as drawn, as text

// A number of the table for the reader: the minus sign for the hyphen, a
// dash for a value that is not finite.
function readable(field) {
  return field === "" ? "—" : field.replace(/-/g, "−");
}

// How much a quantity changes: the logarithm of its ratio; a change of
// sign, or from zero, most of all; nothing where it does not change, where
// it is an input the reference itself changes, or an efficiency not marked.
function change({ values: [mine, theirs, difference, ratio], changed, why }) {
  if (changed || why) return 0;
  if (difference === "" || Number(difference) === 0) return mine === theirs ? 0 : Infinity;
  const r = Number(ratio);
  return ratio !== "" && r > 0 ? Math.abs(Math.log(r)) : Infinity;
}

export function drawTable() {
  markCurrent(tableRegion);
  if (!shownOn) return;
  const rows = shared.engine.comparisonRows();
  const text = JSON.stringify(rows);
  if (text === drawnText) return;
  drawnText = text;
  // The quantities that change most, each once (V2 and V3 are both a
  // quantity of the report and a state's volume).
  const ranked = [...new Map(rows.map((r) => [r.name, change(r)])).entries()]
    .filter(([, c]) => c > 0).sort((a, b) => b[1] - a[1]).slice(0, MARKED).map(([name]) => name);
  if (body.rows.length !== rows.length) {
    body.replaceChildren(...rows.map(() => {
      const tr = document.createElement("tr");
      tr.append(document.createElement("th"), ...Array.from({ length: 4 }, () => document.createElement("td")));
      tr.firstChild.scope = "row";
      return tr;
    }));
  }
  rows.forEach((r, n) => {
    const tr = body.rows[n];
    const most = ranked.includes(r.name);
    tr.classList.toggle("cambia-di-piu", most);
    // The name, its unit, and for a screen reader whether it is among those that change most.
    const unit = document.createElement("span");
    unit.className = "unita";
    unit.textContent = r.unit ? ` ${r.unit}` : "";
    tr.cells[0].replaceChildren(r.name, unit);
    if (most) {
      const said = document.createElement("span");
      said.className = "solo-lettori";
      said.textContent = " (tra quelle che cambiano di più)";
      tr.cells[0].append(said);
    }
    r.values.forEach((value, k) => (tr.cells[k + 1].textContent = readable(value)));
  });
  const whys = [...new Set(rows.filter((r) => r.why).map((r) => r.why))];
  $("confronto-note").textContent = whys.length ? `Rendimenti non segnati né confrontati: ${whys.join("; ")}.` : "";
}

// The values in use or the reference changed: the buttons, the line that
// names the reference, the downloads and the table follow.
export function showComparison() {
  const engine = shared.engine;
  const on = engine.compared();
  $("togli-confronto").hidden = !on;
  $("voce-confronto").hidden = !on;
  $("scheda-confronto").hidden = !on;
  $("confronto-stato").textContent = on ? engine.referenceLine() : shared.referenceError ?? "";
  $("confronto-riga").textContent = on ? engine.referenceLine() : "";
  if (on !== shownOn) {
    shownOn = on;
    document.body.classList.toggle("confronto", on);
    if (!on) {
      body.replaceChildren();
      $("confronto-note").textContent = "";
      drawnText = null;
    }
    layout();
  }
  if (!on) return markCurrent(tableRegion);
  markStale(tableRegion);
  if (inView && !box.hidden) drawTable();
}

new IntersectionObserver((entries) => {
  inView = entries.some((e) => e.isIntersecting);
  if (inView && shared.engine && tableRegion.stale) drawTable();
}, { rootMargin: "100px 0px" }).observe(box);
