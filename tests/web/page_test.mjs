// The page on a laptop, in headless Chromium: what it shows and gives
// against brayton-plot, and its fields.
//
// Usage: node page_test.mjs PAGE_FOLDER BRAYTON_PLOT CHROMIUM SCREENSHOT_FOLDER
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { FIGURES, PATIENCE, nativeFigure, pageAngle, addressIs, download, drawAll, expectShown, field, figureShown, invalid, kit, message, native,
  noProblems, open, paste, slide, start, stop, type } from "./page_kit.mjs";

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
  for (const bad of ["abc", "20,,5", "", "1e400", " 20", "-"]) {
    await paste("T3c", bad);
    assert.equal(await invalid("T3c"), "true", bad);
    const said = await message("T3c");
    assert.match(said, /non è un numero.*257\.754 °C/i, bad);
    assert.doesNotMatch(said, /\d, /, `${bad}: no comma between examples that looks like a decimal mark`);
    assert.equal(await drawn(), before, `${bad}: the figure stays as it was`);
  }
  await expectShown("-273", "257.754", [], ["pv"]);
  await type("T3c", "900");
  assert.equal(await invalid("T3c"), "false");
  assert.equal(await message("T3c"), "");
  await expectShown("-273", "900");
  await addressIs(/\?T1c=-273&T3c=900$/);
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
