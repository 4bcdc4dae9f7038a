// A class in headless Chromium: on screen each student's link, the same
// exercise as brayton-plot's key gives; printed, one sheet a student, each
// on a page of its own with its own data and the questions its key asks;
// with &soluzioni=1 the class's key, cell for cell brayton-plot's; the
// addresses that cannot make a class, said so.
//
// Usage: node class_test.mjs PAGE_FOLDER BRAYTON_PLOT CHROMIUM SCREENSHOT_FOLDER
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { join } from "node:path";
import { kit, native, noProblems, open, screenshots, start, stop } from "./page_kit.mjs";

before(start);
after(stop);

// brayton-plot's key of a class: its rows, each cell by its column's name.
function nativeKey(count, seed, level, questions) {
  const [header, ...rows] = native(["--esercizi", String(count), "--seme", String(seed), "--livello", String(level),
    ...(questions ? ["--domande", questions] : [])]).toString().trim().split("\n");
  const names = header.split(",");
  return rows.map((row) => {
    const address = row.match(/"[^"]*"/)?.[0];
    const cells = (address ? row.replace(address, "") : row).split(",");
    if (address) cells[1] = address.slice(1, -1);
    return Object.fromEntries(names.map((n, i) => [n, cells[i]]));
  });
}

const shown = (selector) => kit.page.$eval(selector, (el) => getComputedStyle(el).display !== "none");

// The page printed at A4: the text of each page, in reading order.
async function printed(name) {
  const pdf = join(kit.downloads, `${name}.pdf`);
  await kit.page.pdf({ path: pdf, format: "A4" });
  execFileSync("pdftoppm", ["-r", "40", "-png", pdf, join(screenshots, name)]);
  return execFileSync("pdftotext", [pdf, "-"], { encoding: "utf8" }).split("\f").slice(0, -1);
}

test("on screen: each student's link opens the exercise of brayton-plot's key, nothing else of the page", async () => {
  const key = nativeKey(5, 3, 2);
  await open("?classe=5&seme=3&livello=2&tolleranza=2");
  assert.equal(await kit.page.$eval("#titolo-classe", (el) => el.textContent),
    "Una classe: gli esercizi dal n. 3 al n. 7, livello 2");
  const links = await kit.page.$$eval("#classe-link a", (all) => all.map((a) => a.href));
  assert.deepEqual(links, key.map((row) => `${kit.origin}/${row.indirizzo}&tolleranza=2`));
  for (const id of ["dati", "riquadro-figure", "sezione-resoconto", "sezione-passaggi", "scarica", "esercizio"])
    assert.equal(await shown(`#${id}`), false, id);
  assert.equal(await shown("#classe-fogli"), false, "the sheets are for paper");
  // A student's link: their exercise, its data the key's.
  await open(links[1].slice(kit.origin.length + 1));
  assert.equal(await kit.page.$eval("#titolo-esercizio", (el) => el.textContent), "Esercizio n. 4, livello 2");
  const data = await kit.page.$eval("#esercizio-dati", (el) => el.textContent);
  for (const said of [`T1c = ${key[1].T1c} °C`, `T3c = ${key[1].T3c} °C`, `P2 = ${key[1].P2} atm`])
    assert.ok(data.includes(said), said);
  noProblems();
});

test("printed: a class of 5, a sheet a student, each from the top of a page, with its own data and questions",
  async () => {
    const questions = "T2c,P,Fa,rendimento";
    const key = nativeKey(5, 12, 2, questions);
    await open(`?classe=5&seme=12&livello=2&domande=${questions}`);
    const pages = await printed("classe");
    const tops = pages.map((page) => page.split("\n").find((line) => line.trim()).trim());
    const starts = tops.filter((top) => top.startsWith("Esercizio n."));
    assert.deepEqual(starts, key.map((row) => `Esercizio n. ${row.seme}, livello 2: ciclo Brayton ideale`));
    for (const [n, row] of key.entries()) {
      const first = tops.indexOf(starts[n]), next = n + 1 < key.length ? tops.indexOf(starts[n + 1]) : pages.length;
      const sheet = pages.slice(first, next).join("\n").replace(/\s+/g, " ");
      assert.match(sheet, /Nome e cognome _+ Classe _+ Data _+/);
      assert.ok(sheet.includes("I cinque stati del ciclo"), `${row.seme}: the problem`);
      // The documents write a minus sign where the CSV writes a hyphen.
      const minus = (text) => text.replace("-", "−");
      for (const said of [`T1c = ${minus(row.T1c)} °C`, `T3c = ${row.T3c} °C`, `P2 = ${row.P2} atm`,
        `il passo di manovella a ${row.angolo}° dal punto morto inferiore`])
        assert.ok(sheet.includes(said), `${row.seme}: ${said}`);
      // The questions its key asks, and no other: an empty cell is a question not asked.
      for (const name of questions.split(","))
        assert.equal(new RegExp(`\\d\\. ${name}, `).test(sheet), row[name] !== "", `${row.seme}: ${name}`);
      assert.ok(!/Chiave|https?:|Verifica/.test(sheet), `${row.seme}: only the sheet`);
    }
    assert.ok(key.some((row) => row.Fa === ""), "a sheet without a question");
    assert.ok(pages.every((page) => page.trim()), "no blank page");
    noProblems();
  });

test("a class at level 4, on screen and printed: the real cycle, said as such, Lc, Le and Le4 defined", async () => {
  await open("?classe=2&seme=5&livello=4");
  const screen = await kit.page.evaluate(() => `${document.title} ${document.body.innerText}`);
  assert.doesNotMatch(screen, /ideale/);
  const pages = await printed("classe-reale");
  const sheets = pages.join("\n").replace(/\s+/g, " ").split("Nome e cognome").slice(1);
  assert.equal(sheets.length, 2);
  assert.doesNotMatch(pages.join("\n"), /ideale/);
  for (const sheet of sheets) {
    assert.match(sheet, /lavora secondo il ciclo Brayton reale/);
    for (const defined of ["Lc = (Cv + R)·(T2 − T2s)", "Le = (Cv + R)·(T5 − T5s)", "Le4 = Cv·(T4 − T4s)"])
      assert.ok(sheet.includes(defined), defined);
  }
  noProblems();
});

test("the class's key: a row per student, a column per question, each cell brayton-plot's", async () => {
  const questions = "T2c,P,Fa,rendimento";
  const key = nativeKey(5, 12, 3, questions);
  await open(`?classe=5&seme=12&livello=3&domande=${questions}&soluzioni=1`);
  const table = await kit.page.$$eval("#tabella-classe tr", (rows) => rows.map((r) =>
    [...r.children].map((c) => c.textContent)));
  assert.deepEqual(table[0], ["esercizio", "passo (°)", "T2c (°C)", "P (atm)", "Fa (N)", "rendimento"]);
  assert.deepEqual(table.slice(1), key.map((row) => [`n. ${row.seme}`, row.angolo,
    ...questions.split(",").map((name) => row[name] || "—")]));
  // Printed, the key alone, on one page.
  const pages = await printed("chiave-classe");
  assert.equal(pages.length, 1);
  assert.match(pages[0], /Chiave della classe/);
  for (const row of key) assert.ok(pages[0].includes(row.T2c), row.T2c);
  assert.ok(!pages[0].includes("Nome e cognome"), "no sheet with the key");
  noProblems();
});

test("an address that cannot make a class says why, and makes none", async () => {
  for (const [query, said] of [
    ["?classe=0", /il numero degli esercizi \(classe=…\) è un intero da 1 a 40/],
    ["?classe=41", /da 1 a 40/], ["?classe=tre", /da 1 a 40/],
    ["?classe=3&seme=-1", /il seme \(seme=…\) è un intero da 0 a 2147483647/],
    ["?classe=3&seme=2147483646", /l'ultimo esercizio sarebbe il n\. 2147483648/],
    ["?classe=3&livello=5", /il livello è 1, 2, 3 o 4/],
    ["?classe=3&domande=T2c,<b>", /«<b>» non è una delle grandezze/],
    ["?classe=3&tolleranza=0", /la tolleranza/]]) {
    await open(query);
    const warning = await kit.page.$eval("#avviso", (el) => (el.hidden ? "" : el.textContent));
    assert.match(warning, said, query);
    assert.match(warning, /^La classe non si può preparare: /, query);
    assert.equal(await kit.page.$eval("#classe", (el) => el.hidden), true, query);
  }
  noProblems();
});
