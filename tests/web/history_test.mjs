// The page on a laptop, in headless Chromium: its address and history, the
// keyboard and screen readers, its colours and layout.
//
// Usage: node history_test.mjs PAGE_FOLDER BRAYTON_PLOT CHROMIUM SCREENSHOT_FOLDER
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { join } from "node:path";
import { INPUTS, addressIs, seeReport, drawAll, expectShown, field, invalid, kit, noProblems, open, png, ready, screenshots,
  slide, start, stop, type } from "./page_kit.mjs";

before(start);
after(stop);

test("the history holds edits: a reload, back and forward, a run of keys one entry, any address", async () => {
  await open();
  const start = await kit.page.evaluate(() => history.length);
  await type("T1c", "35");
  await kit.page.$eval("#T1c", (el) => el.dispatchEvent(new Event("change", { bubbles: true })));
  await type("T3c", "+1.2e3");
  await addressIs(/\?T1c=35&T3c=%2B1\.2e3$/);
  await kit.page.reload();
  await ready();
  assert.equal(await field("T1c"), "35");
  assert.equal(await field("T3c"), "+1.2e3");
  await expectShown("35", "+1.2e3", [], ["pv"]);
  await kit.page.goBack();
  await kit.page.waitForFunction(() => document.getElementById("T3c").value === "650");
  await expectShown("35", "650", [], ["pv"]);
  await kit.page.goForward();
  await kit.page.waitForFunction(() => document.getElementById("T3c").value === "+1.2e3");

  // Sixty presses of an arrow key on one slider: one entry.
  await kit.page.focus("#T1c-cursore");
  const before = await kit.page.evaluate(() => history.length);
  for (let n = 0; n < 60; n++) await kit.page.keyboard.press("ArrowLeft");
  await addressIs(/\?T1c=-25&/);
  assert.equal(await kit.page.evaluate(() => history.length), before + 1);
  assert.ok(before <= start + 3);

  // A hand-written address: a "+" that arrives as a space, the crank step.
  await open("?T3c=6.5e+2&passo=110");
  assert.equal(await field("T3c"), "6.5e+2");
  assert.equal(await invalid("T3c"), "false");
  assert.equal(await field("passo"), "110");
  await seeReport();
  assert.match(await kit.page.$eval("#resoconto .segnata", (el) => el.textContent), / angolo= 110 /);
  await slide("passo", "130");
  await addressIs(/&passo=130$/);
  await slide("passo", "120");
  await addressIs(/\?T1c=20&T3c=6\.5e%2B2$/);

  // An address that starts with two slashes: the address still follows,
  // and the page's own worker serves it (no other registered for "//").
  await kit.page.goto(`${kit.origin}//index.html?T3c=650`);
  await ready();
  await type("T3c", "700");
  await addressIs(/\/\/index\.html\?T1c=20&T3c=700$/);
  assert.deepEqual(await kit.page.evaluate(async () =>
    (await navigator.serviceWorker.getRegistrations()).map((r) => new URL(r.scope).pathname)), ["/"]);
});

// Two fields edited at once (two pastes, two sliders, a field and the
// crank step, in one moment): two entries, the first without the second's change.
test("two quick edits of two fields are two entries of the history", async () => {
  for (const [first, second, between] of [[["paste", "T1c", "30"], ["paste", "T3c", "800"], /\?T1c=30&T3c=650$/],
    [["slide", "T1c-cursore", "10"], ["slide", "p2-cursore", "12"], /\?T1c=10&T3c=650$/],
    [["paste", "T3c", "900"], ["slide", "passo", "60"], /\?T1c=20&T3c=900$/]]) {
    await open();
    const entries = await kit.page.evaluate(() => history.length);
    await kit.page.evaluate((edits) => {
      for (const [how, id, value] of edits) {
        const el = document.getElementById(id);
        el.value = value;
        el.dispatchEvent(new Event("input", { bubbles: true }));
        if (how === "slide") el.dispatchEvent(new Event("change", { bubbles: true }));
      }
    }, [first, second]);
    await addressIs(/&(T3c=800|p2=12|passo=60)/);
    assert.equal(await kit.page.evaluate(() => history.length), entries + 2, first[1]);
    await kit.page.goBack();
    await addressIs(between);
  }

});

test("a link to the cycle is copied and said so", async () => {
  const context = kit.browser.defaultBrowserContext();
  await context.overridePermissions(kit.origin, ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]);
  await open("?T1c=25&T3c=700&passo=90");
  await kit.page.click("#copia-link");
  await kit.page.waitForFunction(() => document.getElementById("copia-esito").textContent !== "");
  assert.equal(await kit.page.$eval("#copia-esito", (el) => el.textContent), "Link copiato.");
  assert.equal(await kit.page.evaluate(() => navigator.clipboard.readText()), `${kit.origin}/?T1c=25&T3c=700&passo=90`);
});

test("the keyboard alone reaches every control, in order", async () => {
  await open();
  await kit.page.focus("#T1c");
  const order = ["T1c"];
  for (let n = 0; n < 18; n++) {
    await kit.page.keyboard.press("Tab");
    order.push(await kit.page.evaluate(() => document.activeElement.id || document.activeElement.className));
  }
  // Each field of the ideal cycle, and its slider where it has one; the real cycle's, folded; then the rest.
  const fields = [];
  for (const input of INPUTS.filter((i) => !i.real))
    fields.push(input.name, ...(await kit.page.$(`#${input.name}-cursore`) ? [`${input.name}-cursore`] : []));
  assert.deepEqual(order, [...fields, "ciclo-reale", "passo", "gira", "confronta", "copia-link", "scarica-svg",
    "scarica-resoconto", "scarica-stati", "scarica-stati-virgola"].slice(0, order.length));
  for (const id of [...INPUTS.map((i) => i.name), "passo"]) {
    const label = await kit.page.$eval(`label[for="${id}"]`, (el) => el.textContent);
    assert.match(label, /\(.+\)/, `the label of ${id} says its unit`);
  }
  for (const id of ["T1c", "T3c", "p2", "alesaggio"])
    assert.equal(await kit.page.$eval(`#${id}`, (el) => el.inputMode), "decimal");
  assert.match(await kit.page.$eval("#T1c-cursore", (el) => el.getAttribute("aria-label")), /da −50 a 50/);
});

test("screen readers: the figures named with their values, the report, the play button", async () => {
  await open();
  await drawAll();
  const tree = await kit.page.accessibility.snapshot();
  const all = [];
  (function walk(node) {
    all.push(node);
    for (const child of node.children ?? []) walk(child);
  })(tree);
  for (const title of ["Diagramma pressione–volume del ciclo ideale", "Un giro di manovella, a passi di 10°",
    "Diagramma temperatura–entropia del ciclo ideale"]) {
    const image = all.find((n) => n.role === "image" && n.name === title);
    assert.ok(image, `an image named '${title}'`);
  }
  const pv = await kit.page.$eval("#figura-pv desc", (el) => el.textContent);
  assert.match(pv, /T1c = 20 °C.*Ltag = 18\.0465 J/);
  assert.ok(all.find((n) => n.role === "region" && n.name === "Resoconto"), "the report, named");
  const play = all.find((n) => n.name === "Giro automatico");
  assert.equal(play?.role, "button");
  assert.equal(play.pressed, false);
});

// The contrast of two colours as sRGB "rgb(r, g, b)" texts.
function contrast(a, b) {
  const luminance = (text) => {
    const [r, g, b] = text.match(/[\d.]+/g).slice(0, 3).map(Number).map((c) => {
      const s = c / 255;
      return s <= 0.04045 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const [x, y] = [luminance(a), luminance(b)].sort((p, q) => q - p);
  return (x + 0.05) / (y + 0.05);
}

test("the focus ring stands out on every background it is drawn on, in light and dark mode", async () => {
  for (const scheme of ["light", "dark"]) {
    await kit.page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: scheme }]);
    await open();
    const rings = await kit.page.evaluate(async () => {
      const out = [];
      const background = (el) => {
        for (let e = el.parentElement; e; e = e.parentElement) {
          const c = getComputedStyle(e).backgroundColor;
          if (c !== "rgba(0, 0, 0, 0)" && c !== "transparent") return c;
        }
        return getComputedStyle(document.documentElement).backgroundColor;
      };
      for (const el of document.querySelectorAll("input, button, a[href], pre[tabindex], summary")) {
        if (!el.offsetParent || !el.checkVisibility()) continue;  // not shown, or in a closed group
        el.focus({ focusVisible: true });
        const style = getComputedStyle(el);
        out.push({ id: el.id || el.className, ring: style.outlineColor, width: style.outlineWidth, behind: background(el) });
      }
      return out;
    });
    assert.ok(rings.length > 20);
    for (const r of rings) {
      assert.ok(contrast(r.ring, r.behind) >= 3, `${scheme}: the ring of ${r.id}, ${r.ring} on ${r.behind}`);
    }
    const colours = await kit.page.evaluate(() => ({ page: getComputedStyle(document.body).backgroundColor,
      root: getComputedStyle(document.documentElement).backgroundColor,
      figure: getComputedStyle(document.querySelector(".disegno")).backgroundColor }));
    assert.equal(colours.figure, "rgb(255, 255, 255)", `${scheme}: the figures on their white ground`);
    if (scheme === "dark") assert.ok(contrast(colours.root, "rgb(0, 0, 0)") < 2, `dark: the page is ${colours.root}`);
    await kit.page.screenshot({ path: join(screenshots, `pagina-1280-${scheme}.png`) });
  }
  await kit.page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: "light" }]);
});

test("on a laptop, the downloads are in view without scrolling anything", async () => {
  await kit.page.setViewport({ width: 1280, height: 800 });
  await open();
  const boxes = await kit.page.$$eval("#scarica a", (links) => links.map((a) => {
    const r = a.getBoundingClientRect();
    return { id: a.id, top: r.top, bottom: r.bottom, right: r.right };
  }));
  for (const b of boxes) assert.ok(b.bottom <= 800 && b.right <= 1280, `${b.id} is out of view: ${b.bottom}`);
  const form = await kit.page.$eval("#dati", (el) => ({ scroll: el.scrollHeight, client: el.clientHeight }));
  assert.ok(form.scroll <= form.client + 1, `the fields need scrolling inside their box: ${form.scroll} > ${form.client}`);
  await kit.page.setViewport({ width: 1280, height: 900 });
});

// A page of a browser of its own, where no service worker has kept the
// page's files from an earlier visit.
test("a screenshot at 1280 pixels; nothing wider than the screen", async () => {
  await kit.page.setViewport({ width: 1280, height: 900 });
  await open("?passo=120");
  const scroll = await kit.page.evaluate(() => document.documentElement.scrollWidth);
  assert.ok(scroll <= 1280, `the page is ${scroll} px wide`);
  await kit.page.screenshot({ path: join(screenshots, "pagina-1280.png") });
});

test("no console error, no failed request, nothing from any other origin", noProblems);
