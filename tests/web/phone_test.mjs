// The page on a phone and on paper, in headless Chromium: a figure at a
// time, readable, in view while the fields are used; the printed handout.
//
// Usage: node phone_test.mjs PAGE_FOLDER BRAYTON_PLOT CHROMIUM SCREENSHOT_FOLDER
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { join } from "node:path";
import { FIGURES, INPUTS, MODULE, PATIENCE, expectShown, field, kit, native, noProblems, open, png, screenshots, slide, start, stop,
  type } from "./page_kit.mjs";

before(start);
after(stop);

// Every text of every figure at least 11 CSS pixels: its font's size as
// drawn, the figure scaled to the screen.
async function everyTextReadable(query = "") {
  for (const f of FIGURES) {
    await kit.page.tap(`#scheda-${f}`);
    await kit.page.waitForSelector(`#figura-${f}`);
    const sizes = await kit.page.$$eval(`#figura-${f} text`, (texts) => texts.map((t) => {
      const m = t.getScreenCTM();
      return { size: parseFloat(getComputedStyle(t).fontSize) * Math.hypot(m.a, m.b), text: t.textContent };
    }));
    assert.ok(sizes.length > 5);
    const smallest = sizes.reduce((a, b) => (b.size < a.size ? b : a));
    assert.ok(smallest.size >= 11, `${query} ${f}: '${smallest.text}' ${smallest.size.toFixed(2)} px`);
  }
}
test("on a phone: one figure at a time, chosen with tabs, readable, in view while a slider moves", async () => {
  await kit.page.setViewport({ width: 390, height: 844, isMobile: true, hasTouch: true });
  await open();
  const shownFigures = () => kit.page.$$eval(".figura", (all) => all.filter((f) => !f.hidden).map((f) => f.dataset.nome));
  assert.deepEqual(await shownFigures(), ["pv"]);
  assert.equal(await kit.page.$eval("#schede", (el) => el.getAttribute("role")), "tablist");
  await kit.page.tap("#scheda-ts");
  assert.deepEqual(await shownFigures(), ["ts"]);
  assert.equal(await kit.page.$eval("#scheda-ts", (el) => el.getAttribute("aria-selected")), "true");
  await kit.page.keyboard.press("ArrowRight");
  assert.deepEqual(await shownFigures(), ["bilancio"]);
  assert.equal(await kit.page.evaluate(() => document.activeElement.id), "scheda-bilancio");
  await kit.page.keyboard.press("Home");
  assert.deepEqual(await shownFigures(), ["pv"]);

  await everyTextReadable();
  await expectShown("20", "650", [], ["bilancio"]);

  // The figure stays in view while the slider below it is used.
  await kit.page.tap("#scheda-pv");
  await kit.page.$eval("#T3c-cursore", (el) => el.scrollIntoView({ block: "end" }));
  const slider = await kit.page.$eval("#T3c-cursore", (el) => el.getBoundingClientRect().toJSON());
  assert.ok(slider.bottom <= 844, "the slider is in view");
  const box = await (await kit.page.$("#T3c-cursore")).boundingBox();
  await kit.page.touchscreen.tap(box.x + box.width * 0.8, box.y + box.height / 2);
  await kit.page.waitForFunction(() => document.getElementById("T3c").value !== "650");
  const figure = await kit.page.$eval("#figura-pv", (el) => el.getBoundingClientRect().toJSON());
  assert.ok(figure.top >= 0 && figure.top < 844 / 2, `the figure is at ${figure.top}`);
  const t3c = await field("T3c");
  await expectShown("20", t3c, [], ["pv"]);
  // Farther down, at the engine's fields, it stays at the top.
  await kit.page.$eval("#fseg", (el) => el.scrollIntoView({ block: "end" }));
  await kit.page.tap("#fseg");
  await kit.page.keyboard.type("5");
  const stuck = await kit.page.$eval("#riquadro-figure", (el) => el.getBoundingClientRect().toJSON());
  assert.ok(stuck.top >= -1 && stuck.top < 5 && stuck.bottom > 300, `the figure's box is at ${stuck.top}`);
  assert.match(await kit.page.$eval("#dati-stampa", (el) => el.textContent), /Fseg = 105 N/);

  // The crank step, marked on the figure shown.
  await slide("passo", "250");
  assert.equal(await kit.page.$$eval("#figura-pv .passo-segnato circle", (c) => c.length), 1);
  await kit.page.tap("#scheda-manovella");
  assert.equal(await kit.page.$$eval("#figura-manovella .passo-segnato circle", (c) => c.length), 5);
  await kit.page.tap("#gira");
  await kit.page.waitForFunction(() => Number(document.getElementById("passo").value) >= 270, { timeout: PATIENCE });
  await kit.page.tap("#gira");

  await kit.page.evaluate(() => window.scrollTo(0, 0));
  await kit.page.tap("#scheda-pv");
  await kit.page.screenshot({ path: join(screenshots, "pagina-390.png") });
  // A comparison's texts too: the reference's states and its lines.
  await open("?T1c=20&T3c=650&p2=12&confronto=p2:8");
  await everyTextReadable("with a reference:");
  // No scrolling of the page sideways, even at 320 pixels.
  await kit.page.setViewport({ width: 320, height: 700, isMobile: true, hasTouch: true });
  await open();
  const scroll = await kit.page.evaluate(() => document.documentElement.scrollWidth);
  assert.ok(scroll <= 320, `at 320 px the page is ${scroll} px wide`);
  await kit.page.setViewport({ width: 1280, height: 900 });
});

// A printed document's pages, as text.
async function printedPages(name) {
  const pdf = join(kit.downloads, `${name}.pdf`);
  await kit.page.pdf({ path: pdf, format: "A4" });
  const text = execFileSync("pdftotext", ["-layout", pdf, "-"], { encoding: "utf8" });
  return text.split("\f").slice(0, -1);  // the text of every page, the last followed by a form feed
}

test("printed with a reference, at every width: the comparison's table on a page of its own after the figures, " +
  "no page blank; the worked solution where the address asks for it", async () => {
  for (const width of [320, 390, 768, 1280, 1920]) {
    await kit.page.setViewport({ width, height: 900, isMobile: width < 960, hasTouch: width < 960 });
    await open("?T1c=20&T3c=650&p2=12&confronto=p2:8");
    const pages = await printedPages(`confronto-${width}`);
    const at = `at ${width} px`;
    assert.deepEqual(pages.filter((p) => !p.trim()).length, 0, `${at}: a blank page`);
    const table = pages.findIndex((p) => p.includes("Il ciclo e il riferimento"));
    assert.ok(table > 0, `${at}: the table printed`);
    for (const said of ["Lteor", "20.9092", "22.0979", "0.946207"]) assert.ok(pages[table].includes(said), `${at}: ${said}`);
    assert.match(pages[table - 1], /7\. Il meccanismo/, `${at}: after the figures`);
    assert.ok(!pages[table].includes("7. Il meccanismo") && !pages[table].includes("Resoconto"), `${at}: alone`);
    assert.ok(!pages.join("").includes("Soluzione passo per passo"), `${at}: no solution unless asked for`);
  }
  await kit.page.setViewport({ width: 1280, height: 900 });
  await open("?T1c=20&T3c=650&soluzioni=1");
  const pages = await printedPages("soluzioni");
  const report = pages.findIndex((p) => p.includes("Resoconto")), solution = pages.findIndex((p) =>
    p.includes("Soluzione passo per passo"));
  assert.ok(report > 0 && solution > report, `the solution after the report (${report}, ${solution})`);
  assert.equal(pages.filter((p) => !p.trim()).length, 0, "a blank page");
});

test("printed, a handout: the title, the inputs and figure 1, then a figure a page, then the report, then the " +
  "second law and an engineer's numbers", async () => {
  await open("?T1c=15&T3c=900");
  const pdf = join(kit.downloads, "pagina.pdf");
  await kit.page.pdf({ path: pdf, format: "A4" });
  const text = execFileSync("pdftotext", ["-layout", pdf, "-"], { encoding: "utf8" });
  const pages = text.split("\f").filter((p) => p.trim());
  const figures = FIGURES.length;
  assert.equal(pages.length, figures + 2, `${pages.length} pages`);
  assert.match(pages[0], /Ciclo Brayton ideale di un motore monocilindrico/);
  assert.match(pages[0], /T1c = 15 °C, T3c = 900 °C/);
  assert.match(pages[0], /1\. Diagramma pressione–volume/);
  for (let n = 1; n < figures; n++) assert.match(pages[n], new RegExp(`${n + 1}\\. `), `page ${n + 1}`);
  assert.match(pages[figures - 1], /Passo di 120° \(compressione\)/, "the mechanism at the page's step");
  assert.match(pages[figures], /Resoconto/);
  const report = native(["--resoconto", "15", "900"]).toString().split("\n").filter((l) => l.trim());
  const printed = pages.slice(figures).join("\n");
  assert.match(pages[figures + 1], /Il secondo principio e le prestazioni/);
  for (const i of INPUTS) MODULE.set(i.name, { T1c: "15", T3c: "900" }[i.name] ?? i.usual);
  MODULE.compute();
  for (const q of MODULE.performance()) {
    const value = q.value.replace(/[.+]/g, "\\$&");
    assert.match(pages[figures + 1], new RegExp(`^${q.symbol} `, "m"), q.symbol);
    assert.match(pages[figures + 1], new RegExp(` ${value} ?${q.unit}\n`), q.symbol);
  }
  for (const line of report) assert.ok(printed.includes(line.trim().replace(/ +/g, " ")) ||
    printed.replace(/ +/g, " ").includes(line.trim().replace(/ +/g, " ")), `a report line cut or missing: ${line}`);
  for (const control of ["Copia il link", "Scarica", "Giro automatico", "CSV", "Manovella", "Temperatura ambiente"])
    assert.ok(!text.includes(control), `'${control}' is printed`);
  execFileSync("pdftoppm", ["-r", "50", "-png", pdf, join(screenshots, "stampa")]);
  const size = await kit.page.evaluate(() => {
    const style = getComputedStyle(document.getElementById("resoconto"));
    return style.fontSize;
  });
  assert.ok(size);
});

// Printed on A4, figure 6 with its text at 8 pt at least: whole where a page
// holds it so, else in two parts, each on a page of its own, the second from
// the theoretical cycle's waterfall.
test("printed, figure 6 at 8 pt at least, in two parts where one page would make it smaller", async () => {
  for (const [query, parts] of [["?T1c=20&T3c=650", 1], ["?T1c=20&T3c=650&p2=12&confronto=p2:8", 2],
    ["?T1c=27&T3c=1027&eta-c=0.8&eta-e=0.85", 2],
    ["?T1c=27&T3c=1027&eta-c=0.8&eta-e=0.85&rigenerazione=0.8&confronto=eta-c:1,eta-e:1,rigenerazione:0", 2]]) {
    await kit.page.setViewport({ width: 1280, height: 900 });
    await open(query);
    await kit.page.waitForFunction(() => !document.querySelector("[aria-busy]"), { timeout: PATIENCE });
    // The width an A4 page gives between its margins, 186 mm, in CSS pixels.
    await kit.page.emulateMediaType("print");
    await kit.page.setViewport({ width: 703, height: 1000 });
    const sizes = await kit.page.$$eval("#riquadro-bilancio .disegno > svg", (all) => all
      .filter((svg) => getComputedStyle(svg).display !== "none").map((svg) => {
        const box = svg.getBoundingClientRect(), view = svg.viewBox.baseVal;
        const scale = Math.min(box.width / view.width, box.height / view.height);
        const smallest = Math.min(...[...svg.querySelectorAll("text")].map((t) => Number(t.getAttribute("font-size"))));
        return smallest * scale * 0.75; // points
      }));
    await kit.page.emulateMediaType(null);
    assert.equal(sizes.length, parts, query);
    for (const size of sizes) assert.ok(size >= 8, `${query}: ${size.toFixed(2)} pt`);
    const pdf = join(kit.downloads, "bilancio.pdf");
    await kit.page.pdf({ path: pdf, format: "A4" });
    const pages = execFileSync("pdftotext", ["-layout", pdf, "-"], { encoding: "utf8" }).split("\f");
    const at = pages.findIndex((p) => p.includes("6. Bilancio dell'energia"));
    assert.ok(at > 0, query);
    if (parts === 2) assert.equal(pages[at + 1].trim().split("\n")[0].trim(), "Ciclo teorico 1-2-3-5-1", query);
    else assert.ok(pages[at].includes("Ciclo teorico 1-2-3-5-1"), query);
  }
});

test("a real cycle's page and handout say the real cycle: the title, the heading, the first printed line", async () => {
  await open("?T1c=27&T3c=1027&eta-c=0.8&eta-e=0.85");
  const said = await kit.page.evaluate(() => [document.title, document.querySelector("h1").textContent]);
  for (const words of said) {
    assert.match(words, /Ciclo Brayton reale/);
    assert.doesNotMatch(words, /ideale/);
  }
  const pdf = join(kit.downloads, "reale.pdf");
  await kit.page.pdf({ path: pdf, format: "A4" });
  const text = execFileSync("pdftotext", ["-layout", pdf, "-"], { encoding: "utf8" });
  assert.equal(text.split("\n").find((line) => line.trim()).trim(), "Ciclo Brayton reale di un motore monocilindrico");
  assert.doesNotMatch(text, /Ciclo Brayton ideale/);
  // Back to the ideal cycle, the ideal one.
  await open("?T1c=27&T3c=1027");
  assert.match(await kit.page.evaluate(() => document.title), /Ciclo Brayton ideale/);
});

test("no console error, no failed request, nothing from any other origin", noProblems);
