// The page's exercises and worked solution, in headless Chromium: an
// exercise from its address, with every convention its answers depend on
// and its questions in words; the answers checked against brayton-plot's
// key, a second try, the figures and the solution revealed only after it;
// an empty check that spends nothing, the answers locked once the solution
// is shown, kept across a reload, the hints of the typical slips; the
// sheet and the key printed.
//
// Usage: node exercise_test.mjs PAGE_FOLDER BRAYTON_PLOT CHROMIUM SCREENSHOT_FOLDER
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { join } from "node:path";
import { INPUTS, MODULE, download, kit, native, noProblems, open, screenshots, seeReport, slide, start, stop } from "./page_kit.mjs";

before(start);
after(stop);

// The key's row of one exercise: its inputs and answers by name.
function keyRow(seed, level, questions) {
  const [header, row] = native(["--esercizi", "1", "--seme", String(seed), "--livello", String(level),
    ...(questions ? ["--domande", questions] : [])]).toString().trim().split("\n");
  const names = header.split(","), fields = row.replace(/"[^"]*"/, "indirizzo").split(",");
  return Object.fromEntries(names.map((n, i) => [n, fields[i]]));
}

const answers = () => kit.page.$$eval("#domande input", (all) => Object.fromEntries(all.map((i) =>
  [i.id.slice("risposta-".length), { esito: i.dataset.esito, valore: i.dataset.valore }])));
const shown = (id) => kit.page.$eval(`#${id}`, (el) => getComputedStyle(el).display !== "none");
// Wholly on the screen, and not under the figure that a phone keeps at the top.
const inView = (selector) => kit.page.$eval(selector, (el) => {
  const r = el.getBoundingClientRect();
  const top = document.getElementById("riquadro-figure").getBoundingClientRect();
  const covered = getComputedStyle(document.getElementById("riquadro-figure")).position === "sticky" &&
    r.top < top.bottom;
  return r.top >= -1 && r.bottom <= innerHeight + 1 && !covered;
});

// An exercise's address opened afresh: nothing kept of an earlier visit.
async function openFresh(query) {
  await open(query);
  await kit.page.evaluate(() => localStorage.clear());
  await open(query);
}

async function answer(values) {
  for (const [name, text] of Object.entries(values)) {
    await kit.page.$eval(`#risposta-${name}`, (el, t) => {
      el.value = t;
    }, text);
  }
  await kit.page.click("#verifica");
}

test("an exercise: its own numbers; the key's answers, with a comma or a point, are right", async () => {
  const key = keyRow(17, 3);
  await openFresh("?esercizio=17&livello=3");
  assert.equal(await kit.page.$eval("#titolo-esercizio", (el) => el.textContent), "Esercizio n. 17, livello 3");
  const data = await kit.page.$eval("#esercizio-dati", (el) => el.textContent);
  for (const said of [`T1c = ${key.T1c} °C`, `T3c = ${key.T3c} °C`, `P2 = ${key.P2} atm`,
    `alesaggio = ${key.alesaggio} mm`, `V1 = ${key.cilindrata} cm³`, "cp = 0.25 cal/(g·K)", "352.17/T g/L",
    "π = 3.14159", "T = t + 273", "r = corsa/2 (il raggio di manovella) e b = 2.5 · corsa",
    "si misura dal punto morto inferiore", "P è la pressione relativa", "1 atm si prende come 1 kgf/cm²",
    "P · Sup_cil · 9.81 N", "k = 1.4", "cp/cv vale 1.378", "Ra = 0.287 J/(g·K)"])
    assert.ok(data.includes(said), said);
  // No question about the crank: no crank step among the data.
  assert.ok(!data.includes("passo di manovella"), data);
  // Each question in words, its unit said; an efficiency a fraction.
  const labels = await kit.page.$$eval("#domande label", (all) => all.map((l) => l.textContent));
  assert.ok(labels.includes("Ltag, lavoro netto del ciclo tagliato 1-2-3-4-1 (J)"), labels.join("; "));
  assert.ok(labels.includes("rendimento, rendimento del ciclo tagliato 1-2-3-4-1 (frazione, es. 0.25 per il 25 %)"));
  // Nothing that gives the answers away until they are checked.
  for (const id of ["riquadro-figure", "sezione-resoconto", "sezione-passaggi", "dati", "scarica"])
    assert.equal(await shown(id), false, id);
  const names = MODULE.usualQuestions(3);
  assert.deepEqual(Object.keys(await answers()), names);
  await answer(Object.fromEntries(names.map((n, i) => [n, i % 2 ? key[n] : key[n].replace(".", ",")])));
  const checked = await answers();
  for (const n of names) assert.deepEqual(checked[n], { esito: "giusto", valore: key[n] }, n);
  assert.match(await kit.page.$eval("#punteggio", (el) => el.textContent), /^Giuste 8 su 8/);
  for (const id of ["riquadro-figure", "sezione-resoconto", "sezione-passaggi"]) assert.equal(await shown(id), true, id);
  assert.equal(await kit.page.$eval("#figure", (el) => el.dataset.t3c), key.T3c);
  assert.equal(await kit.page.$eval("#passaggi", (el) => el.textContent.replace(/\u00a0/g, "")),
    native(["--passaggi", "--angolo", key.angolo, "--alesaggio", key.alesaggio, "--cilindrata", key.cilindrata, "--p2",
      key.P2, "--", key.T1c, key.T3c]).toString().replace(/\n/g, ""));
  await kit.page.screenshot({ path: join(screenshots, "esercizio.png") });
});

test("level 4, the real cycle: its data, its questions in words, the key's answers right", async () => {
  for (const seed of [5, 12]) {
    const key = keyRow(seed, 4);
    await openFresh(`?esercizio=${seed}&livello=4`);
    assert.equal(await kit.page.$eval("#titolo-esercizio", (el) => el.textContent), `Esercizio n. ${seed}, livello 4`);
    // The sheet says the real cycle, and only that, and what Lc, Le and Le4 are.
    const words = await kit.page.evaluate(() => ({ title: document.title, problem: document.getElementById("esercizio-problema").innerText,
      heading: document.querySelector("h1").checkVisibility() ? document.querySelector("h1").innerText : "" }));
    assert.match(words.problem, /lavora secondo il ciclo Brayton reale/);
    assert.doesNotMatch(`${words.title} ${words.heading} ${words.problem}`, /ideale/);
    for (const defined of ["Lc = (Cv + R)·(T2 − T2s)", "Le = (Cv + R)·(T5 − T5s)", "Le4 = Cv·(T4 − T4s)"])
      assert.ok(words.problem.includes(defined), defined);
    const data = await kit.page.$eval("#esercizio-dati", (el) => el.textContent);
    for (const input of INPUTS.filter((i) => i.real)) {
      const said = `${input.prefix}${key[input.prefix.replace(/ = $| $/, "")]}`;
      assert.ok(data.includes(said), `${seed}: ${said}`);
    }
    const asked = Object.keys(await answers());
    // The usual questions of the level, those of the regenerator only where there is one.
    const usual = MODULE.usualQuestions(4);
    assert.deepEqual(asked, usual.filter((n) => key[n] !== ""), String(seed));
    const labels = await kit.page.$$eval("#domande label", (all) => all.map((l) => l.textContent));
    assert.ok(labels.includes("Lc, lavoro netto perso per le perdite della compressione (J)"), labels.join("; "));
    await answer(Object.fromEntries(asked.map((n) => [n, key[n]])));
    for (const [n, mark] of Object.entries(await answers())) assert.equal(mark.esito, "giusto", `${seed}: ${n}`);
    assert.match(await kit.page.$eval("#punteggio", (el) => el.textContent), new RegExp(`^Giuste ${asked.length} su`));
  }
});

test("answers 2 % off are wrong at the usual tolerance and right at 3 %; blank ones are said so", async () => {
  const key = keyRow(4, 2, "T2c,V3,P,Ft,Fa,Lp");
  assert.match(await (async () => {
    await openFresh("?esercizio=4&livello=2&domande=T2c,V3,P,Ft,Fa,Lp");
    return kit.page.$eval("#esercizio-dati", (el) => el.textContent);
  })(), new RegExp(`il passo di manovella a ${key.angolo}° dal punto morto inferiore`));
  const off = (text) => String(Number(text) * 1.02).replace(".", ",");
  for (const [tolerance, esito] of [["", "sbagliato"], ["&tolleranza=3", "giusto"]]) {
    await openFresh(`?esercizio=4&livello=2&domande=T2c,V3,P,Ft,Fa,Lp${tolerance}`);
    await answer({ T2c: off(key.T2c), V3: off(key.V3), P: off(key.P), Ft: off(key.Ft), Fa: "", Lp: "tanto" });
    const checked = await answers();
    for (const n of ["T2c", "V3", "P", "Ft"]) assert.equal(checked[n].esito, esito, `${n} ${tolerance}`);
    assert.equal(checked.Fa.esito, "vuoto");
    assert.equal(checked.Lp.esito, "vuoto");
    assert.equal(await kit.page.$eval("#esito-Fa", (el) => el.textContent), "Manca la risposta.");
    assert.match(await kit.page.$eval("#esito-Lp", (el) => el.textContent), /^Non si legge come un numero/);
  }
  // A wrong one, still wrong at the second check, points at its step of the solution.
  await openFresh("?esercizio=4&livello=2&domande=T2c,V3,P,Ft,Fa,Lp");
  const ones = { T2c: "1", V3: "1", P: "1", Ft: "1", Fa: "1", Lp: "1" };
  await answer(ones);
  await answer(ones);
  const link = await kit.page.$eval("#esito-P a", (a) => a.getAttribute("href"));
  assert.equal(link, "#passaggio-P");
  assert.match(await kit.page.$eval("#passaggio-P", (el) => el.textContent), /^ {2}P = /);
  await kit.page.click("#esito-P a");
  assert.match(await kit.page.evaluate(() => location.hash), /#passaggio-P/);
  assert.match(await kit.page.$eval("#passaggio-Fattr", (el) => el.textContent), /Fattr = Fn · coeff_attr/);
});

test("a first check gives nothing away; a corrected answer is right at the second, and then all is shown", async () => {
  const key = keyRow(9, 1);
  const names = MODULE.usualQuestions(3);
  for (const [width, height] of [[1280, 900], [390, 844]]) {
    await kit.page.setViewport({ width, height, isMobile: width < 960, hasTouch: width < 960 });
    await openFresh("?esercizio=9");
    // Every answer right but one; the efficiencies as percentages, with a comma.
    const percent = (text) => `${String(Number(text) * 100).replace(".", ",")} %`;
    await answer(Object.fromEntries(names.map((n) => [n, n === "V3" ? "1" : n.startsWith("rend") ? percent(key[n])
      : key[n]])));
    let checked = await answers();
    for (const n of names) {
      assert.equal(checked[n].esito, n === "V3" ? "sbagliato" : "giusto", `${n} at ${width}`);
      assert.equal(checked[n].valore, undefined, `${n}: no value after the first check`);
    }
    assert.equal(await kit.page.$eval("#risposta-V3", (el) => el.dataset.tentativi), "1");
    assert.equal(await kit.page.$eval("#esito-V3", (el) => el.textContent), "Sbagliato: ricontrollare il calcolo.");
    for (const id of ["riquadro-figure", "sezione-resoconto", "sezione-passaggi"])
      assert.equal(await shown(id), false, `${id} after the first check`);
    const text = await kit.page.$eval("#esercizio", (el) => el.textContent);
    assert.ok(!text.includes(key.V3) && !text.includes("resoconto dà"), "nothing of the solution in the sheet");
    assert.match(await kit.page.$eval("#punteggio", (el) => el.textContent), /^Giuste 7 su 8/);
    assert.ok(await inView("#punteggio"), `the score in view at ${width}`);
    // Corrected, and checked again.
    await answer({ V3: key.V3.replace(".", ",") });
    checked = await answers();
    assert.deepEqual(checked.V3, { esito: "giusto", valore: key.V3 });
    assert.equal(await kit.page.$eval("#risposta-V3", (el) => el.dataset.tentativi), "2");
    assert.match(await kit.page.$eval("#punteggio", (el) => el.textContent), /^Giuste 8 su 8/);
    for (const id of ["riquadro-figure", "sezione-resoconto", "sezione-passaggi"])
      assert.equal(await shown(id), true, `${id} after the second check`);
    assert.ok(await inView("#punteggio"), `the score in view at ${width}, the figures shown`);
    if (width < 960) await kit.page.screenshot({ path: join(screenshots, "esercizio-390.png") });
  }
  await kit.page.setViewport({ width: 1280, height: 900 });
});

test("“Mostra la soluzione” reveals everything; a wrong address says why", async () => {
  await openFresh("?esercizio=9");
  await kit.page.click("#mostra-soluzione");
  for (const id of ["riquadro-figure", "sezione-resoconto", "sezione-passaggi"]) assert.equal(await shown(id), true, id);
  assert.match(await kit.page.$eval("#esito-T2c", (el) => el.textContent), /^Il resoconto dà \d/);
  for (const [query, said] of [["?esercizio=abc", /intero da 0 a 2147483647/], ["?esercizio=1&livello=5", /1, 2, 3 o 4/],
    ["?esercizio=1&domande=T2c,X", /«X» non è una delle grandezze/], ["?esercizio=1&tolleranza=0", /tolleranza/],
    ["?esercizio=7&domande=T2c,V3,T2c", /«T2c» è chiesta due volte/]]) {
    await openFresh(query);
    assert.match(await kit.page.$eval("#avviso", (el) => el.textContent), said, query);
    assert.equal(await shown("esercizio"), false, query);
  }
});

const score = () => kit.page.$eval("#punteggio", (el) => el.textContent);
const typed = () => kit.page.$$eval("#domande input", (all) => all.map((i) => i.value));

test("checks with nothing typed reveal nothing and spend no try; once shown, the answers are locked", async () => {
  const key = keyRow(9, 1);
  await openFresh("?esercizio=9");
  await kit.page.click("#verifica");
  await kit.page.click("#verifica");
  for (const id of ["riquadro-figure", "sezione-resoconto", "sezione-passaggi"])
    assert.equal(await shown(id), false, `${id} after two empty checks`);
  assert.equal(await kit.page.$eval("#esito-T2c", (el) => el.textContent), "Manca la risposta.");
  assert.equal(await kit.page.$eval("#risposta-T2c", (el) => el.dataset.tentativi), undefined);
  // Seven right and one wrong, then the solution: the score stays that of the check.
  await answer({ T2c: key.T2c, V3: "1", L12: key.L12, Q23: key.Q23, T4c: key.T4c, Ltag: key.Ltag,
    rendimento: key.rendimento, rend_teor: key.rend_teor });
  assert.match(await score(), /^Giuste 7 su 8/);
  await kit.page.click("#mostra-soluzione");
  assert.equal(await score(), "Giuste 7 su 8, poi la soluzione.");
  assert.equal(await kit.page.$eval("#risposta-V3", (el) => el.readOnly), true);
  assert.equal(await kit.page.$eval("#verifica", (el) => el.disabled), true);
  await kit.page.$eval("#risposta-V3", (el, t) => {
    el.value = t;
    el.dispatchEvent(new Event("input", { bubbles: true }));
  }, key.V3);
  await kit.page.$eval("#verifica", (el) => el.click());
  assert.equal(await score(), "Giuste 7 su 8, poi la soluzione.", "no score once the solution is shown");
});

test("Enter checks the one answer it was typed in, then moves on; it spends no try on the others", async () => {
  const key = keyRow(9, 1);
  await openFresh("?esercizio=9");
  const focused = () => kit.page.evaluate(() => document.activeElement.id);
  const mark = (name) => kit.page.$eval(`#risposta-${name}`, (el) => [el.dataset.esito ?? null, el.dataset.tentativi ?? null]);
  const enter = async (name, text) => {
    await kit.page.focus(`#risposta-${name}`);
    if (text !== undefined) {
      await kit.page.$eval(`#risposta-${name}`, (el) => (el.value = ""));
      await kit.page.keyboard.type(text);
    }
    await kit.page.keyboard.press("Enter");
  };
  // Each row: the field Enter is pressed in, the text typed there first
  // (none: left as it is), then each answer's mark and tries.
  const steps = [
    ["T2c", "1", { T2c: ["sbagliato", "1"], V3: [null, null] }, "risposta-V3"],
    ["V3", "", { T2c: ["sbagliato", "1"], V3: [null, null] }, "risposta-L12"],  // empty: no check
    ["T2c", undefined, { T2c: ["sbagliato", "1"] }, "risposta-V3"],  // unchanged: no second try
    ["V3", key.V3, { T2c: ["sbagliato", "1"], V3: ["giusto", "1"], L12: [null, null] }, "risposta-L12"],
    ["rend_teor", key.rend_teor, { rend_teor: ["giusto", "1"], T2c: ["sbagliato", "1"] }, "verifica"],
  ];
  for (const [name, text, marks, next] of steps) {
    await enter(name, text);
    for (const [n, expected] of Object.entries(marks)) assert.deepEqual(await mark(n), expected, `${name}: ${n}`);
    assert.equal(await focused(), next, name);
  }
  assert.match(await score(), /^Giuste 2 su 8/);
  assert.equal(await kit.page.$eval("#esito-L12", (el) => el.textContent), "", "no word on an answer not checked");
  // A second wrong try of the one answer reveals nothing while others wait.
  await enter("T2c", "2");
  assert.deepEqual(await mark("T2c"), ["sbagliato", "2"]);
  for (const id of ["riquadro-figure", "sezione-resoconto", "sezione-passaggi"]) assert.equal(await shown(id), false, id);
});

test("the answers survive a reload, until “Ricomincia” clears them", async () => {
  const key = keyRow(13, 2);
  await openFresh("?esercizio=13&livello=2");
  await kit.page.type("#risposta-T2c", "12,5");
  await kit.page.type("#risposta-V3", key.V3);
  await kit.page.reload();
  await kit.page.waitForSelector('body[data-pronto="1"]');
  assert.deepEqual((await typed()).slice(0, 3), ["12,5", key.V3, ""]);
  await kit.page.click("#verifica");
  await kit.page.reload();
  await kit.page.waitForSelector('body[data-pronto="1"]');
  assert.equal(await kit.page.$eval("#risposta-T2c", (el) => el.dataset.tentativi), "1", "its try kept");
  assert.equal(await kit.page.$eval("#risposta-T2c", (el) => el.dataset.esito), undefined, "no mark before a check");
  assert.match(await score(), /^Giuste 1 su 8/);
  // Shown, reloaded: still shown and locked.
  await kit.page.click("#mostra-soluzione");
  await kit.page.reload();
  await kit.page.waitForSelector('body[data-pronto="1"]');
  assert.equal(await shown("sezione-passaggi"), true);
  assert.equal(await kit.page.$eval("#risposta-V3", (el) => el.readOnly), true);
  assert.equal(await score(), "Giuste 1 su 8, poi la soluzione.");
  assert.match(await kit.page.$eval("#esito-V3", (el) => el.textContent), /^Giusto: il resoconto dà /);
  await Promise.all([kit.page.waitForNavigation(), kit.page.click("#ricomincia")]);
  await kit.page.waitForSelector('body[data-pronto="1"]');
  assert.deepEqual([...new Set(await typed())], [""]);
  assert.equal(await shown("sezione-passaggi"), false);
});

test("a typical slip gets its hint at the first check, without the value; a plain wrong number none", async () => {
  const key = keyRow(21, 1, "T2c,L12,Ltag,rendimento,rend_teor,Q23");
  const n = (name) => Number(key[name]);
  const cases = [
    ["T2c", String(n("T2c") + 273), "Sembra in kelvin: la domanda chiede °C."],
    ["rendimento", String(n("rendimento") * 100), "Sembra una percentuale senza il segno %"],
    ["rend_teor", `${n("rend_teor")} %`, "Sembra una frazione con il segno %"],
    ["Ltag", String(-n("Ltag")), "Il segno sembra sbagliato."],
    ["L12", String(n("L12") / 1000), "Sembra in kJ: la domanda chiede J."],
    ["Q23", String(n("Q23") * 1.5), "ricontrollare il calcolo."],
  ];
  await openFresh("?esercizio=21&domande=T2c,L12,Ltag,rendimento,rend_teor,Q23");
  await answer(Object.fromEntries(cases.map(([name, text]) => [name, text])));
  for (const [name, text, hint] of cases) {
    const said = await kit.page.$eval(`#esito-${name}`, (el) => el.textContent);
    assert.ok(said.startsWith("Sbagliato: ") && said.includes(hint), `${name} '${text}': ${said}`);
    assert.ok(!said.includes(key[name]) && !said.includes(key[name].replace(".", ",")), `${name}: no value`);
  }
  // At the second check, the hint is not repeated (one left blank keeps the solution hidden).
  await answer({ Q23: "" });
  assert.equal(await shown("sezione-passaggi"), false);
  assert.equal(await kit.page.$eval("#esito-T2c", (el) => el.textContent), "Sbagliato: ricontrollare il calcolo.");
});

test("the page's messages write a decimal comma where the student writes one", async () => {
  const key = keyRow(9, 1);
  await openFresh("?esercizio=9&tolleranza=1.5");
  await answer({ T2c: key.T2c.replace(".", ","), V3: "1,5" });
  assert.match(await score(), /tolleranza 1,5 %/);
  await kit.page.click("#mostra-soluzione");
  const said = await kit.page.$eval("#esito-V3", (el) => el.textContent);
  assert.match(said, /il resoconto dà \d+,\d+/, said);
});

test("printed: the sheet with room to write; the key with the answers and the solution", async () => {
  for (const [query, name] of [["?esercizio=12", "foglio"], ["?esercizio=12&soluzioni=1", "chiave"]]) {
    await openFresh(query);
    const pdf = join(kit.downloads, `${name}.pdf`);
    await kit.page.pdf({ path: pdf, format: "A4" });
    const text = execFileSync("pdftotext", ["-layout", pdf, "-"], { encoding: "utf8" });
    const pages = text.split("\f").filter((p) => p.trim());
    assert.match(pages[0], /Esercizio n\. 12/);
    assert.match(pages[0], /Nome e cognome _+ +Classe _+ +Data _+/);
    assert.match(text, /T2c, temperatura di fine compressione \(°C\)/);
    for (const control of ["Verifica", "Mostra la soluzione", "Scarica", "Copia il link", "per esempio"])
      assert.ok(!text.includes(control), `${name}: '${control}' is printed`);
    // Room to work under each question: the answers' boxes far apart.
    const where = (label) => text.split("\n").findIndex((l) => l.includes(label));
    assert.ok(where("V3, volume") - where("T2c, temperatura") >= 4, `${name}: room to work`);
    // The problem stated before the data; no page with a single question.
    const flat = text.replace(/\s+/g, " ");
    const problem = flat.indexOf("I cinque stati del ciclo"), data = flat.indexOf("alesaggio = ");
    assert.ok(problem > 0 && problem < data, `${name}: the problem before the data`);
    for (const said of ["la fine della compressione adiabatica 1-2", "Il ciclo tagliato 1-2-3-4-1 torna da 4 a 1",
      "il ciclo teorico 1-2-3-5-1 torna da 5 a 1"]) assert.ok(flat.includes(said), said);
    const labels = ["T2c, ", "V3, ", "L12, ", "Q23, ", "T4c, ", "Ltag, ", "rendimento, ", "rend_teor, "];
    for (const page of pages) {
      const held = labels.filter((l) => page.split("\n").some((line) => line.trim().match(/^\d+\. /) &&
        line.includes(l))).length;
      assert.notEqual(held, 1, `${name}: a page with a single question`);
    }
    if (name === "foglio") {
      assert.ok(pages.length <= 3, `${pages.length} pages`);
      assert.ok(!text.includes("Il resoconto dà") && !text.includes("Soluzione passo per passo"));
    } else {
      // The key opens with a compact table, then the worked solution, its title naming the inputs.
      const key = keyRow(12, 1);
      assert.match(pages[0], /Chiave dell'esercizio n\. 12/);
      assert.match(pages[0], new RegExp(`1\\. T2c +${Number(key.T2c).toPrecision(6).replace(/\.?0+$/, "")} +°C +± ?1 ?%`));
      assert.match(text, /Il resoconto dà/);
      assert.match(text, new RegExp(`Soluzione passo per passo del ciclo Brayton ideale: T1c = ${key.T1c} °C, T3c = ` +
        `${key.T3c} °C, P2 = 8 atm`));
    }
    execFileSync("pdftoppm", ["-r", "50", "-png", pdf, join(screenshots, name)]);
  }
});

test("the worked solution of the values in use, and its download", async () => {
  await open("?T1c=12&T3c=870&p2=11&passo=190");
  await seeReport("#passaggi");
  const expected = native(["--passaggi", "--angolo", "190", "--p2", "11", "--", "12", "870"]);
  assert.equal(await kit.page.$eval("#passaggi", (el) => el.textContent.replace(/\u00a0/g, "")),
    expected.toString().replace(/\n/g, ""));
  await slide("passo", "30");
  assert.match(await kit.page.$eval("#passaggi", (el) => el.textContent), /30° dal punto morto inferiore/);
  const file = await download("#scarica-passaggi");
  assert.equal(file.name, "passaggi-12-870-p2_11.txt");
  assert.ok(file.bytes.equals(native(["--passaggi", "--angolo", "30", "--p2", "11", "--", "12", "870"])));
});

test("no console error, no failed request, nothing from any other origin", noProblems);
