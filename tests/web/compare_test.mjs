// Two cycles compared in the page, in headless Chromium: a pin, then a
// slider that moves the cycle only; both drawn in every figure and the
// table following; the address that reopens the comparison and the history
// that undoes a pin; the downloads against brayton-plot --confronto; the
// table's tab on a phone; none in an exercise.
//
// Usage: node compare_test.mjs PAGE_FOLDER BRAYTON_PLOT CHROMIUM SCREENSHOT_FOLDER
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { join } from "node:path";
import { FIGURES, PATIENCE, nativeFigure, pageAngle, addressIs, download, drawAll, figureShown, frames, kit, native, noProblems, open,
  ready, screenshots, slide, start, stop, type } from "./page_kit.mjs";

before(start);
after(stop);

const compared = () => kit.page.evaluate(() => document.body.classList.contains("confronto"));

// The comparison table as the page shows it: its rows' cells, and the names marked.
const tableShown = () => kit.page.$eval("#tabella-confronto", (t) => ({
  rows: [...t.tBodies[0].rows].map((r) => [...r.cells].map((c) => c.firstChild?.textContent ?? "")),
  marked: [...t.tBodies[0].querySelectorAll(".cambia-di-piu th")].map((c) => c.firstChild.textContent),
}));

// Each figure, element by element, as brayton-plot draws it with these arguments.
async function figuresAre(args) {
  await drawAll();
  for (const f of FIGURES) {
    const shown = await figureShown(f, nativeFigure(f, args, await pageAngle()).toString());
    assert.equal(shown.head, shown.expectedHead, `${f} for ${args.join(" ")}`);
    assert.deepEqual(shown.drawn, shown.expected, `${f} for ${args.join(" ")}`);
  }
}

// The values a report prints, by the table's names.
function printedValues(report) {
  const names = { "dell'aria": "Maria", rend: "rendimento" };
  const values = {};
  for (const line of report.split("\n")) {
    if (line.startsWith("px=")) continue;
    const w = line.trim().split(/\s+/);
    w.forEach((word, n) => {
      const name = word === "=" ? w[n - 1] : word.endsWith("=") && word.length > 1 ? word.slice(0, -1) : null;
      if (name && n + 1 < w.length) values[names[name] ?? name] = w[n + 1];
    });
  }
  return values;
}

// The table against brayton-plot's: the same rows; each number to six
// digits, the cycles' as their reports print them, and no difference
// where they print the same.
async function tableIs(args) {
  await kit.page.$eval("#riquadro-confronto", (el) => el.scrollIntoView());
  await frames();
  const csv = native(["--csv", "confronto", ...args]).toString().split("\n").slice(1, -1)
    .map((l) => l.split(","));
  const [mine, theirs] = native(["--resoconto", ...args]).toString().split("\nRiferimento: ").map(printedValues);
  const { rows, marked } = await tableShown();
  assert.equal(rows.length, csv.length);
  rows.forEach((r, n) => {
    const name = csv[n][0];
    assert.equal(r[0], name);
    // (An ideal cycle's report has no block of the real cycle's quantities.)
    if (!/^[PVT][1-5]$/.test(name) && name in mine && name in theirs) {
      assert.equal(r[1], mine[name].replace(/-/g, "−"), `${name}: the cycle's, as its report prints it`);
      assert.equal(r[2], theirs[name].replace(/-/g, "−"), `${name}: the reference's, as its report prints it`);
    }
    // Two values that print the same: a difference of 0 and a ratio of 1,
    // whatever rounding the stored values' difference holds.
    const same = r[1] === r[2] && r[1] !== "—";
    if (same) assert.deepEqual([r[3], r[4]], ["0", csv[n][5] === "" ? "—" : "1"], name);
    for (let k = 2; k < (same ? 4 : 6); k++) {
      const cell = r[k - 1], shown = Number(cell.replace(/−/g, "-")), exact = Number(csv[n][k]);
      if (csv[n][k] === "") assert.equal(cell, "—");
      else assert.ok(Math.abs(shown - exact) <= 5e-6 * Math.abs(exact), `${name}: ${cell} for ${csv[n][k]}`);
    }
  });
  return marked;
}

test("pin, move a slider: both cycles in every figure, and the table follows", async () => {
  await open();
  assert.equal(await compared(), false);
  assert.ok(await kit.page.$eval("#riquadro-confronto", (el) => el.hidden));
  await kit.page.click("#confronta");
  await addressIs(/\?T1c=20&T3c=650&confronto=$/);
  assert.equal(await compared(), true);
  // The same cycle: every figure says so.
  await figuresAre(["--confronto", "", "--", "20", "650"]);
  await slide("p2-cursore", "12");
  await addressIs(/\?T1c=20&T3c=650&p2=12&confronto=p2:8$/);
  await figuresAre(["--p2", "12", "--confronto", "p2=8", "--", "20", "650"]);
  const pv = await kit.page.$eval("#figura-pv", (svg) => svg.querySelectorAll(".riferimento").length);
  assert.ok(pv >= 7, `the reference's outline and states on figure 1 (${pv} elements)`);
  const marked = await tableIs(["--p2", "12", "--confronto", "p2=8", "--", "20", "650"]);
  // The three that change most, by their ratio, each where it stands, but for P2 and P3 (by 1.5), which
  // the reference changes itself: V2 and V3 by 1/1.34, L51 by 1/1.37.
  assert.deepEqual([...new Set(marked)].sort(), ["L51", "V2", "V3"]);
  assert.match(await kit.page.$eval("#confronto-stato", (el) => el.textContent),
    /^Riferimento, tratteggiato: P2 = 8 atm; il resto come sopra\.$/);
  // The report shows both, each under its name; its crank row is the cycle's own.
  await kit.page.$eval("#resoconto", (el) => el.scrollIntoView());
  await frames();
  assert.equal(await kit.page.$eval("#resoconto", (el) => el.textContent),
    native(["--resoconto", "--p2", "12", "--confronto", "p2=8", "--", "20", "650"]).toString());
  await slide("passo", "120");
  assert.equal(await kit.page.$eval("#resoconto .segnata", (el) => el.textContent.trim()),
    native(["--resoconto", "--p2", "12", "20", "650"]).toString().split("\n").find((l) => l.includes("angolo= 120 ")));
  await kit.page.screenshot({ path: join(screenshots, "confronto-1280.png"), fullPage: true });
  // Removed: the figures are the cycle's alone again.
  await kit.page.click("#togli-confronto");
  await addressIs(/\?T1c=20&T3c=650&p2=12$/);
  assert.equal(await compared(), false);
  await figuresAre(["--p2", "12", "--", "20", "650"]);
});

test("the address reopens the comparison, and Back undoes a pin", async () => {
  await open("?T1c=20&T3c=700&confronto=T3c:650,attrito:0.2");
  assert.equal(await compared(), true);
  await figuresAre(["--confronto", "T3c=650,attrito=0.2", "--", "20", "700"]);
  await tableIs(["--confronto", "T3c=650,attrito=0.2", "--", "20", "700"]);

  await open("?T1c=20&T3c=650");
  await kit.page.click("#confronta");
  await addressIs(/&confronto=$/);
  await slide("T3c-cursore", "900");
  await addressIs(/\?T1c=20&T3c=900&confronto=T3c:650$/);
  await kit.page.goBack(); // the slider's edit
  await addressIs(/\?T1c=20&T3c=650&confronto=$/);
  assert.equal(await compared(), true);
  await kit.page.goBack(); // the pin
  await addressIs(/\?T1c=20&T3c=650$/);
  assert.equal(await compared(), false);
  assert.ok(await kit.page.$eval("#togli-confronto", (el) => el.hidden));
  await kit.page.goForward();
  await addressIs(/&confronto=$/);
  assert.equal(await compared(), true);

  // A comparison that does not read is said, and not shown.
  await open("?T1c=20&T3c=650&confronto=p2:0.5");
  assert.equal(await compared(), false);
  assert.match(await kit.page.$eval("#confronto-stato", (el) => el.textContent), /«p2:0\.5», non si legge/);
});

// The real cycle: its group opens from the address, its fields and
// sliders reach every figure and the table; "Confronta con il ciclo
// ideale" pins the ideal cycle of the same inputs in one click.
test("the real cycle's fields, and its ideal cycle pinned in one click", async () => {
  await open("?T1c=27&T3c=1027&eta-c=0.8&eta-e=0.85");
  assert.equal(await kit.page.$eval("#gruppo-reale", (el) => el.open), true);
  assert.equal(await kit.page.$eval("#confronta-ideale", (el) => el.hidden), false);
  await slide("rigenerazione-cursore", "0.8");
  await addressIs(/\?T1c=27&T3c=1027&eta-c=0\.8&eta-e=0\.85&rigenerazione=0\.8$/);
  const real = ["--eta-c", "0.8", "--eta-e", "0.85", "--rigenerazione", "0.8"];
  await figuresAre([...real, "--", "27", "1027"]);
  await kit.page.click("#confronta-ideale");
  await addressIs(/&rigenerazione=0\.8&confronto=eta-c:1,eta-e:1,rigenerazione:0$/);
  assert.equal(await compared(), true);
  const both = [...real, "--confronto", "eta-c=1,eta-e=1,rigenerazione=0", "--", "27", "1027"];
  await figuresAre(both);
  await tableIs(both);
  const { rows } = await tableShown();
  const row = (name) => rows.find((r) => r[0] === name);
  assert.deepEqual(row("eta_c").slice(1, 3), ["0.8", "1"]);
  assert.deepEqual(row("Q_rig").slice(1, 3), ["19.7262", "0"]);
  // The downloads, byte for byte what brayton-plot writes with the same options.
  // (The tables of one cycle are the cycle's own, without the reference.)
  for (const [id, args] of [["scarica-stati", ["--csv", "stati", ...real, "--", "27", "1027"]],
    ["scarica-bilancio", ["--csv", "bilancio", ...real, "--", "27", "1027"]],
    ["scarica-entropia", ["--csv", "entropia", ...real, "--", "27", "1027"]],
    ["scarica-confronto", ["--csv", "confronto", ...both]], ["scarica-resoconto", ["--resoconto", ...both]]]) {
    const { bytes } = await download(`#${id}`);
    assert.ok(bytes.equals(native(args)), id);
  }
  // The ideal cycle: no button, and the group's values said nowhere.
  await open("?T1c=27&T3c=1027");
  assert.equal(await kit.page.$eval("#confronta-ideale", (el) => el.hidden), true);
  assert.equal(await kit.page.$eval("#gruppo-reale", (el) => el.open), false);
  assert.doesNotMatch(await kit.page.$eval("#dati-stampa", (el) => el.textContent), /eta_c/);
  // A bad efficiency is said beside its field, with its bounds.
  await kit.page.$eval("#gruppo-reale", (el) => (el.open = true));
  await type("eta-c", "0,4");
  assert.match(await kit.page.$eval("#eta-c-errore", (el) => el.textContent),
    /^Deve essere un numero finito da 0\.5 a 1: le figure mostrano ancora 1\.$/);
});

test("the downloads are what brayton-plot --confronto writes", async () => {
  await open("?T1c=20&T3c=650&p2=12&confronto=p2:8");
  const args = ["--p2", "12", "--confronto", "p2=8", "--", "20", "650"];
  const stem = "20-650-p2_12-rif-p2_8";
  for (const [selector, name, bytes] of [
    ["#scarica-svg", `brayton-${stem}.svg`, native(args)],  // the page's step is brayton-plot's own
    ["#scarica-resoconto", `resoconto-${stem}.txt`, native(["--resoconto", ...args])],
    ["#scarica-confronto", `confronto-${stem}.csv`, native(["--csv", "confronto", ...args])],
    ["#scarica-confronto-virgola", `confronto-virgola-${stem}.csv`,
      native(["--csv", "confronto", "--virgola", ...args])],
    ["#riquadro-pv .scarica-svg", `pv-${stem}.svg`, native(["--figura", "pv", ...args])],
    ["#riquadro-bilancio .scarica-svg", `bilancio-${stem}.svg`, native(["--figura", "bilancio", ...args])],
    // The tables of one cycle stay the cycle's own.
    ["#scarica-stati", "stati-20-650-p2_12.csv", native(["--csv", "stati", "--p2", "12", "20", "650"])],
  ]) {
    const got = await download(selector);
    assert.equal(got.name, name, selector);
    assert.ok(got.bytes.equals(bytes), `${selector}: the bytes differ from brayton-plot's`);
  }
});

test("on a phone the table is a tab of its own; an exercise has no comparison", async () => {
  await kit.page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  try {
    await open("?T1c=20&T3c=650");
    assert.ok(await kit.page.$eval("#scheda-confronto", (el) => el.hidden));
    await kit.page.click("#confronta");
    await kit.page.waitForFunction(() => !document.getElementById("scheda-confronto").hidden, { timeout: PATIENCE });
    await slide("p2-cursore", "12");
    await kit.page.click("#scheda-confronto");
    await frames();
    const shown = await kit.page.evaluate(() => [...document.querySelectorAll("#figure > *")].filter((f) => !f.hidden)
      .map((f) => f.dataset.nome));
    assert.deepEqual(shown, ["confronto"]);
    await kit.page.waitForFunction(() => document.getElementById("tabella-confronto").tBodies[0].rows.length > 30,
      { timeout: PATIENCE });
    await kit.page.screenshot({ path: join(screenshots, "confronto-390.png") });
    // The arrow keys go round the tabs there are.
    await kit.page.focus("#scheda-confronto");
    await kit.page.keyboard.press("ArrowRight");
    assert.equal(await kit.page.evaluate(() => document.activeElement.id), "scheda-pv");
    await kit.page.keyboard.press("ArrowLeft");
    assert.equal(await kit.page.evaluate(() => document.activeElement.id), "scheda-confronto");
    // Removed while its tab is chosen: the first figure instead.
    await kit.page.click("#togli-confronto");
    await frames();
    assert.ok(await kit.page.$eval("#scheda-confronto", (el) => el.hidden));
    assert.equal(await kit.page.$eval("#scheda-pv", (el) => el.getAttribute("aria-selected")), "true");
  } finally {
    await kit.page.setViewport({ width: 1280, height: 900 });
  }
  await kit.page.goto(`${kit.origin}/?esercizio=5&confronto=p2:8`);
  await ready();
  assert.equal(await compared(), false);
  assert.equal(await kit.page.$eval("#confronta", (el) => el.offsetParent), null); // not shown
});

test("no console error, no failed request, nothing from any other origin", noProblems);
