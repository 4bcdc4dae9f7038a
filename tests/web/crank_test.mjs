// The page in headless Chromium: the crank step marked and played, and the
// page after a thousand steps and a thousand moves of a slider.
//
// Usage: node crank_test.mjs PAGE_FOLDER BRAYTON_PLOT CHROMIUM SCREENSHOT_FOLDER
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { FIGURES, PATIENCE, download, drawAll, field, figureShown, frames, kit, native, nativeFigure, noProblems, open,
  seeReport, slide, start, stop } from "./page_kit.mjs";

before(start);
after(stop);

// Until nothing is marked busy: what is out of view is drawn too.
const settled = () => kit.page.waitForFunction(() => !document.querySelector("[aria-busy]"), { timeout: PATIENCE });

test("the crank step is marked on figures 1 and 2 and in the report; the turn plays; a selection stays", async () => {
  await open();
  await drawAll();
  await seeReport();
  await slide("passo", "130");
  const report = native(["--resoconto"]).toString();
  const row13 = report.split("\n").filter((l) => l.startsWith("px= "))[12];
  const marked = () => kit.page.evaluate(() => ({
    pv: document.querySelectorAll("#figura-pv .passo-segnato circle").length,
    crank: document.querySelectorAll("#figura-manovella .passo-segnato circle").length,
    others: document.querySelectorAll("#figure .passo-segnato").length,
    row: document.querySelector("#resoconto .segnata")?.textContent,
    readout: document.getElementById("passo-riga").value,
    angle: document.getElementById("passo-valore").value,
    step: document.getElementById("passo").value,
  }));
  assert.deepEqual(await marked(), { pv: 1, crank: 5, others: 2, row: `${row13}\n`, readout: row13, angle: "130°",
    step: "130" });
  assert.ok(row13.includes(" angolo= 130 "));

  // A selection in the report survives the steps.
  const selected = await kit.page.evaluate(() => {
    const lines = document.getElementById("resoconto").children;
    const range = document.createRange();
    range.setStart(lines[3].firstChild, 2);
    range.setEnd(lines[30].firstChild, 5);
    getSelection().removeAllRanges();
    getSelection().addRange(range);
    return getSelection().toString();
  });
  await kit.page.click("#gira");
  assert.equal(await kit.page.$eval("#gira", (el) => el.getAttribute("aria-pressed")), "true");
  assert.equal(await kit.page.$eval("#gira", (el) => el.textContent), "Giro automatico");
  // Two steps on, however quickly the machine runs them.
  await kit.page.waitForFunction(() => Number(document.getElementById("passo").value) >= 150, { timeout: PATIENCE });
  const playing = await marked();
  assert.equal(playing.pv + playing.crank, 6);
  assert.ok(playing.row.includes(` angolo= ${playing.step} `), playing.row);
  assert.equal(await kit.page.evaluate(() => getSelection().toString()), selected);
  await kit.page.click("#gira");
  const stopped = await field("passo");
  await new Promise((r) => setTimeout(r, 600));
  assert.equal(await field("passo"), stopped);
  assert.equal(await kit.page.$eval("#gira", (el) => el.getAttribute("aria-pressed")), "false");
  assert.equal(await kit.page.$eval("#gira", (el) => el.textContent), "Giro automatico");
  assert.match(kit.page.url(), new RegExp(`&passo=${stopped}$`));
});

// Figure 7 as brayton-plot draws it at the step the page shows, element by element.
async function mechanismIs(angle) {
  const shown = await figureShown("meccanismo", nativeFigure("meccanismo", ["--", "20", "650"], angle).toString());
  assert.deepEqual(shown.drawn, shown.expected, `the mechanism at ${angle}°`);
}

test("figure 7 follows the crank step: its selector, the keyboard and the turn played; its download", async () => {
  await open();
  await kit.page.$eval("#riquadro-meccanismo", (el) => el.scrollIntoView());
  await frames();
  await mechanismIs(120);  // the page opens at brayton-plot's own step
  await slide("passo", "200");
  await mechanismIs(200);
  await kit.page.focus("#passo");
  await kit.page.keyboard.press("ArrowRight");
  await frames();
  assert.equal(await field("passo"), "210");
  await mechanismIs(210);
  // While the turn plays, each frame shows one step on p–V and in figure 7.
  await kit.page.click("#gira");
  await kit.page.waitForFunction(() => Number(document.getElementById("passo").value) >= 240, { timeout: PATIENCE });
  const frameSeen = await kit.page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve({
    step: document.getElementById("passo").value,
    mechanism: document.querySelector("#figura-meccanismo desc").textContent,
  }))));
  assert.ok(frameSeen.mechanism.startsWith(`T1c = 20 °C`), frameSeen.mechanism);
  assert.match(frameSeen.mechanism, new RegExp(`Il meccanismo al passo di ${frameSeen.step}°`));
  await kit.page.click("#gira");
  const stopped = Number(await field("passo"));
  await mechanismIs(stopped);
  const got = await download("#riquadro-meccanismo .scarica-svg");
  assert.equal(got.name, "meccanismo-20-650.svg");
  assert.ok(got.bytes.equals(nativeFigure("meccanismo", ["--", "20", "650"], stopped)));
});

test("a thousand steps and a thousand drags leave the figures as a fresh load draws them", async () => {
  await kit.page.setViewport({ width: 390, height: 844, isMobile: true, hasTouch: true });
  await open();
  // Every figure's markup, the step's marks included, and the nodes under them.
  const figures = async () => {
    const drawn = await kit.page.evaluate(() => {
      const walker = document.createTreeWalker(document.getElementById("figure"));
      let nodes = 0;
      while (walker.nextNode()) nodes++;
      return { nodes, markup: [...document.querySelectorAll("#figure svg")].map((svg) => svg.outerHTML) };
    });
    assert.equal(drawn.markup.length, 7);
    return drawn;
  };
  await kit.page.evaluate(() => {
    const step = document.getElementById("passo"), slider = document.getElementById("T3c-cursore");
    for (let n = 0; n < 1000; n++) {
      step.value = String(10 + (n % 36) * 10);
      step.dispatchEvent(new Event("input", { bubbles: true }));
    }
    // Steps of the slider, and jumps across its range that change the figures' heights.
    for (let n = 0; n < 1000; n++) {
      slider.value = String([650, 660, 2300, 200, 210][n % 5]);
      slider.dispatchEvent(new Event("input", { bubbles: true }));
    }
    slider.value = "650";
    slider.dispatchEvent(new Event("input", { bubbles: true }));
    step.value = "100";
    step.dispatchEvent(new Event("input", { bubbles: true }));
  });
  await settled();
  const after = await figures();
  await open("?T1c=20&T3c=650&passo=100");
  await settled();
  const fresh = await figures();
  assert.equal(after.nodes, fresh.nodes);
  after.markup.forEach((markup, n) => assert.equal(markup, fresh.markup[n], FIGURES[n]));
  await kit.page.setViewport({ width: 1280, height: 900 });
});

test("on a phone, figures 1 and 2 out of view take the crank step by themselves, as if shown at it", async () => {
  await kit.page.setViewport({ width: 390, height: 844, isMobile: true, hasTouch: true });
  const marks = (name) => kit.page.$eval(`#figura-${name} .passo-segnato`, (g) => g.outerHTML);
  // Each figure shown while the step moves to 250°: its marks there.
  await open();
  const shownAt = {};
  for (const name of ["pv", "manovella"]) {
    await kit.page.tap(`#scheda-${name}`);
    await slide("passo", "240");
    await slide("passo", "250");
    shownAt[name] = await marks(name);
  }
  // Figure 7 shown instead, and the step moved from 120° to 250°.
  await open();
  await kit.page.tap("#scheda-meccanismo");
  const before = { pv: await marks("pv"), manovella: await marks("manovella") };
  await slide("passo", "250");
  await settled();
  for (const name of ["pv", "manovella"]) {
    assert.notEqual(before[name], shownAt[name], name);
    assert.equal(await marks(name), shownAt[name], name);
    await kit.page.tap(`#scheda-${name}`);
    assert.equal(await marks(name), shownAt[name], name);
  }
  await kit.page.setViewport({ width: 1280, height: 900 });
});

test("no console error, no failed request, nothing from any other origin", noProblems);
