// The page on a laptop, in headless Chromium: what it shows and gives
// against brayton-plot, and its fields.
//
// Usage: node page_test.mjs PAGE_FOLDER BRAYTON_PLOT CHROMIUM SCREENSHOT_FOLDER
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { FIGURES, PATIENCE, nativeFigure, pageAngle, addressIs, download, drawAll, expectShown, field, figureShown, invalid, kit, message, native,
  noProblems, open, paste, screenshots, slide, start, stop, type } from "./page_kit.mjs";
import { join } from "node:path";

before(start);
after(stop);
test("it loads and shows the usual cycle, each figure as brayton-plot draws it", async () => {
  await open();
  await drawAll();
  await expectShown("20", "650");
  const drawn = await kit.page.$$eval("#figure svg", (all) => all.map((svg) => svg.id));
  assert.deepEqual(drawn, FIGURES.map((f) => `figura-${f}`));
  assert.equal(await kit.page.$eval("html", (el) => el.lang), "it");
  assert.equal(await field("T1c-cursore"), "20");
  assert.equal(await field("T3c-cursore"), "650");
  assert.equal(await kit.page.$eval("#ottimi", (el) => el.textContent),
    "Lteor massimo a P2 = 7.449 atm, dove T2 = √(T1·T3); Ltag massimo a P2 = 10.65 atm, dove T4 = T2·(Cv + R)/(k·Cv).");
});

test("sliders move with the keyboard and by value, the fields follow, the values are said with units", async () => {
  await open();
  await kit.page.focus("#T3c-cursore");
  for (let n = 0; n < 3; n++) await kit.page.keyboard.press("ArrowRight");
  assert.equal(await field("T3c"), "680");
  assert.equal(await kit.page.$eval("#T3c-cursore", (el) => el.getAttribute("aria-valuetext")), "680 °C");
  await expectShown("20", "680");
  await kit.page.keyboard.press("Home");
  assert.equal(await field("T3c"), "100");
  await slide("T1c-cursore", "-30");
  assert.equal(await field("T1c"), "-30");
  assert.equal(await kit.page.$eval("#T1c-cursore", (el) => el.getAttribute("aria-valuetext")), "−30 °C");
  await expectShown("-30", "100");
});

test("typed text reads as brayton-plot reads it, with a comma or the minus sign as an Italian types them", async () => {
  await open();
  for (const [typed, read, slider] of [["-12.5", "-12.5", "-12"], ["−12,5", "-12.5", "-12"], ["6,5e1", "6.5e1", "50"],
    ["1e39", "1e39", "50"], ["-273", "-273", "-50"]]) {
    await type("T1c", typed);
    assert.equal(await invalid("T1c"), "false", typed);
    assert.equal(await field("T1c-cursore"), slider, `the slider at ${typed}`);
    await expectShown(read, "650", [], ["pv"]);
  }
  await type("T3c", "257,754");
  await expectShown("-273", "257.754", [], ["pv"]);
  const drawn = () => kit.page.$eval("#figura-pv", (el) => el.innerHTML);
  const before = await drawn();
  for (const bad of ["abc", "20,,5", "", " 20", "-"]) {
    await paste("T3c", bad);
    assert.equal(await invalid("T3c"), "true", bad);
    const said = await message("T3c");
    assert.match(said, /non è un numero.*257\.754 °C/i, bad);
    assert.doesNotMatch(said, /\d, /, `${bad}: no comma between examples that looks like a decimal mark`);
    assert.equal(await drawn(), before, `${bad}: the figure stays as it was`);
  }
  // A number beyond double is too large, not "no number"; one that single
  // precision makes 0 or infinite is said so, with the rule.
  for (const [id, bad, said] of [["T3c", "1e400", /^Troppo grande per essere calcolato, oltre circa 1\.8e308: .*257\.754 °C\.$/],
    ["T3c", "-1e400", /^Troppo grande per essere calcolato/],
    ["alesaggio", "1e-50", /^Troppo piccolo per essere memorizzato, in precisione singola diventa 0; deve essere un numero finito maggiore di 0: le figure mostrano ancora 54 mm\.$/],
    ["p2", "1e39", /^Troppo grande per essere memorizzato, in precisione singola diventa infinito; deve essere un numero finito maggiore di 1: /],
    ["cilindrata", "-1e-50", /^Deve essere un numero finito maggiore di 0: /]]) {
    await paste(id, bad);
    assert.equal(await invalid(id), "true", bad);
    assert.match(await message(id), said, bad);
    await paste(id, { T3c: "257,754", alesaggio: "54", p2: "8", cilindrata: "100" }[id]);
  }
  await expectShown("-273", "257.754", [], ["pv"]);
  await type("T3c", "900");
  assert.equal(await invalid("T3c"), "false");
  assert.equal(await message("T3c"), "");
  await expectShown("-273", "900");
  await addressIs(/\?T1c=-273&T3c=900$/);
});

// Each address value the page does not take, said beside the fields (or,
// in an exercise or a class, where its own are said), the page as it is
// without it; an address's text with its hidden characters escaped.
test("every bad value of the address is said, and the page shows what it shows without it", async () => {
  const besideFields = () => kit.page.$eval("#avviso-indirizzo", (el) => el.textContent);
  const above = () => kit.page.$eval("#avviso", (el) => (el.hidden ? "" : el.textContent));
  const step = () => kit.page.$eval("#passo", (el) => el.value);
  const cases = [
    ...["0", "370", "125", "-10", "abc", "120.0", ""].map((passo) => [`?passo=${passo}`, besideFields,
      new RegExp(`^Il passo dell'indirizzo, «${passo.replace(".", "\\.")}», non è un passo di manovella .*la pagina mostra 120°\\.$`)]),
    ["?T1c=20&T1c=30", besideFields, /^«T1c» è nell'indirizzo 2 volte: vale la prima, «20»\.$/],
    ["?confronto=p2:9&confronto=p2:10", besideFields, /^«confronto» è nell'indirizzo 2 volte: vale la prima, «p2:9»\.$/],
    ["?soluzioni=si", besideFields, /^«soluzioni=si» non vale: le soluzioni si chiedono con soluzioni=1/],
    ["?soluzioni=%E2%80%AEi", besideFields, /^«soluzioni=\\u202Ei» non vale/],
    ["?confronto=p2:%E2%80%AE9", () => kit.page.$eval("#confronto-stato", (el) => el.textContent),
      /^Il confronto dell'indirizzo, «p2:\\u202E9», non si legge/],
    ["?esercizio=3&confronto=p2:9", above, /^Il confronto dell'indirizzo non vale in un esercizio né in una classe/],
    ["?esercizio=3&domande=", above, /^«domande=» è vuoto: si chiedono le grandezze solite\.$/],
    ["?classe=2&domande=", above, /^«domande=» è vuoto/],
    ["?esercizio=3&passo=90", above, /^Il passo dell'indirizzo non vale in un esercizio/],
    ["?esercizio=3&domande=T2c,%E2%81%A6X", above, /«T2c,\\u2066X»|«\\u2066X» non è una delle grandezze/],
    ["?esercizio=3&livello=5&passo=0", above, /il livello è 1, 2, 3 o 4\./],
  ];
  for (const [query, where, said] of cases) {
    await open(query);
    assert.match(await where(), said, query);
  }
  // The step of a bad address, and the values of a repeated one, as the page shows them without it.
  await open("?passo=125&T3c=700&T3c=800");
  assert.equal(await step(), "120");
  assert.equal(await field("T3c"), "700");
  assert.match(await besideFields(), /«T3c» è nell'indirizzo 2 volte.* Il passo dell'indirizzo, «125»/);
  // An address of the page's own, after an edit and Back, says nothing.
  await open("?passo=125");
  await type("T3c", "700");
  await addressIs(/\?T1c=20&T3c=700$/);
  await kit.page.goBack();
  await addressIs(/\?passo=125$/);
  assert.match(await besideFields(), /«125»/);
  await kit.page.goForward();
  await addressIs(/\?T1c=20&T3c=700$/);
  await kit.page.waitForFunction(() => document.getElementById("avviso-indirizzo").textContent === "", { timeout: PATIENCE });
  // A well-formed address says nothing.
  await open("?T1c=20&T3c=650&passo=90&soluzioni=1");
  assert.equal(await besideFields(), "");
});

test("the engine's data change the cycle, the address and the downloads' names", async () => {
  await open();
  await type("p2", "12");
  await expectShown("20", "650", ["--p2", "12"]);
  assert.equal(await field("p2-cursore"), "12");
  await addressIs(/\?T1c=20&T3c=650&p2=12$/);
  const svg = await download("#scarica-svg");
  assert.equal(svg.name, "brayton-20-650-p2_12.svg");
  assert.ok(svg.bytes.equals(native(["--angolo", String(await pageAngle()), "--p2", "12", "--", "20", "650"])),
    "the SVG with P2 = 12, the mechanism at the page's step");

  await type("p2", "1");
  assert.equal(await invalid("p2"), "true");
  assert.match(await message("p2"), /maggiore di 1.*12 atm/);
  await type("alesaggio", "70");
  await type("fseg", "0");
  await expectShown("20", "650", ["--p2", "12", "--alesaggio", "70", "--fseg", "0"]);
  await type("p2", "8.0"); // the usual value, said otherwise: not kept in the address
  await addressIs(/\?T1c=20&T3c=650&alesaggio=70&fseg=0$/);
});

test("after an edit, what is out of view follows by itself, marked busy until it does", async () => {
  await open();
  await drawAll();
  // At the top of the page, without scrolling: the first figure is in view, the rest is not.
  const busy = await kit.page.$eval("#T3c", (el) => {
    el.value = "777";
    el.dispatchEvent(new Event("input", { bubbles: true }));
    return [...document.querySelectorAll('[aria-busy="true"]')].map((e) => e.id);
  });
  assert.deepEqual(busy, [...FIGURES.slice(1).map((f) => `riquadro-${f}`), "resoconto", "passaggi"]);
  await kit.page.waitForFunction(() => !document.querySelector("[aria-busy]"), { timeout: PATIENCE });
  assert.equal(await kit.page.evaluate(() => window.scrollY), 0);
  const args = ["--", "20", "777"];
  for (const name of FIGURES) {
    const f = await figureShown(name, nativeFigure(name, args, await pageAngle()).toString());
    assert.deepEqual(f.drawn, f.expected, `${name}, out of view`);
  }
  assert.equal(await kit.page.$eval("#resoconto", (el) => el.textContent), native(["--resoconto", ...args]).toString());
  assert.equal(await kit.page.$eval("#passaggi", (el) => el.textContent.replace(/\u00a0/g, "")),
    native(["--passaggi", ...args]).toString().replace(/\n/g, ""));
});

// The panel's rows as the page shows them: [symbol, value, unit].
async function performanceShown() {
  return kit.page.$$eval("#tabella-prestazioni tbody tr", (rows) => rows.map((row) => [
    row.querySelector(".simbolo").textContent, ...row.cells[1].textContent.split(" ")]));
}

// The rows of --csv prestazioni as the panel shows them, with the report's six digits.
function performanceOf(args, regenerator) {
  return native(["--csv", "prestazioni", ...args]).toString().trim().split("\n").slice(1).map((l) => l.split(","))
    .filter(([symbol]) => regenerator || symbol !== "rend_II_rig")
    .map(([symbol, unit, value]) => [symbol, String(Number(Math.fround(Number(value)).toPrecision(6))),
      ...(unit ? [unit] : [])]);
}

test("beside the report, the second law and an engineer's numbers, in its digits; out of view, they follow", async () => {
  await open("?T1c=27&T3c=1027&eta-c=0.8&eta-e=0.85&rigenerazione=0.8");
  await drawAll();
  await kit.page.$eval("#prestazioni", (el) => el.scrollIntoView({ block: "center" }));
  await kit.page.waitForFunction(() => !document.querySelector("[aria-busy]"), { timeout: PATIENCE });
  const args = ["--eta-c", "0.8", "--eta-e", "0.85", "--rigenerazione", "0.8", "--", "27", "1027"];
  const numeric = (rows) => rows.map(([symbol, value, unit]) => [symbol, Number(value), unit]);
  assert.deepEqual(numeric(await performanceShown()), numeric(performanceOf(args, true)));
  // The report whole, not scrolled; the panel beside it where there is room, else under it.
  const [report, panel] = await kit.page.$$eval(["#resoconto", "#prestazioni"].join(","), (all) =>
    all.map((e) => ({ ...e.getBoundingClientRect().toJSON(), scrolls: e.scrollWidth > e.clientWidth })));
  assert.ok(!report.scrolls, "the report scrolls");
  assert.ok((Math.abs(report.top - panel.top) < 2 && panel.left >= report.right) || panel.top >= report.bottom,
    JSON.stringify({ report, panel }));
  await (await kit.page.$("#sezione-resoconto")).screenshot({ path: join(screenshots, "prestazioni-1280.png") });
  // Out of view after an edit, the panel follows: the ideal cycle, no entropy generated, no regenerator's row.
  await open("?T1c=20&T3c=650");
  await drawAll();
  await kit.page.$eval("#T3c", (el) => {
    el.value = "700";
    el.dispatchEvent(new Event("input", { bubbles: true }));
  });
  await kit.page.waitForFunction(() => !document.querySelector("[aria-busy]"), { timeout: PATIENCE });
  assert.equal(await kit.page.evaluate(() => window.scrollY), 0);
  const ideal = await performanceShown();
  assert.deepEqual(numeric(ideal), numeric(performanceOf(["--", "20", "700"], false)));
  assert.deepEqual(ideal.filter(([s]) => s.startsWith("Sgen")).map(([, v]) => v), ["0", "0", "0"]);
});

test("every id of the page is used once, the crank step marked on both figures", async () => {
  await open("?passo=120");
  await drawAll();
  const repeated = await kit.page.evaluate(() => {
    const ids = [...document.querySelectorAll("[id]")].map((e) => e.id);
    return ids.filter((id, n) => ids.indexOf(id) !== n);
  });
  assert.deepEqual(repeated, []);
  assert.equal(await kit.page.$$eval("#figure .passo-segnato", (all) => all.length), 2);
});

test("no console error, no failed request, nothing from any other origin", noProblems);
