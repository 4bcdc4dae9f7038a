// The page on a laptop, in headless Chromium: every file it gives against
// brayton-plot's, under its name; a field of a million characters.
//
// Usage: node download_test.mjs PAGE_FOLDER BRAYTON_PLOT CHROMIUM SCREENSHOT_FOLDER
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { FIGURES, TABLES, nativeFigure, addressIs, download, expectShown, field, invalid, kit, message, native, noProblems, open,
  paste, png, slide, start, stop } from "./page_kit.mjs";

before(start);
after(stop);

test("very long text: a short message, a short address", async () => {
  await open();
  const digits = "1" + "0".repeat(999995) + "e-999"; // about 10^6 characters that read as 1e999996-999
  await paste("T3c", digits);
  assert.equal(await invalid("T3c"), "true"); // beyond double precision: refused, as brayton-plot refuses it
  const said = await message("T3c");
  assert.ok(said.length < 300, `the message is ${said.length} characters`);
  const long = "0.000" + "0".repeat(999990) + "65e999996"; // 10^6 characters that read as 650
  await paste("T3c", long);
  assert.equal(await invalid("T3c"), "false");
  await addressIs(/\?T1c=20&T3c=650$/);
  await expectShown("20", "650", [], ["pv"]);
  const name = (await download("#scarica-stati")).name;
  assert.ok(name.length < 100, name);
});

test("every download is what brayton-plot writes, under a name made from the values", async () => {
  await open("?T1c=-8.2&T3c=1.917e3");
  await expectShown("-8.2", "1.917e3", [], ["pv"]);
  const args = ["--", "-8.2", "1917"];
  const stem = "meno8.2-1917";
  const expected = [
    ["#scarica-svg", `brayton-${stem}.svg`, native(["--angolo", "200", ...args])],
    ["#scarica-resoconto", `resoconto-${stem}.txt`, native(["--resoconto", ...args])],
    ...TABLES.flatMap((t) => [[`#scarica-${t}`, `${t}-${stem}.csv`, native(["--csv", t, ...args])],
      [`#scarica-${t}-virgola`, `${t}-virgola-${stem}.csv`, native(["--csv", t, "--virgola", ...args])]]),
    ...FIGURES.map((f) => [`#riquadro-${f} .scarica-svg`, `${f}-${stem}.svg`, nativeFigure(f, args, 200)]),
  ];
  await slide("passo", "200"); // a marked step stays out of the files
  for (const [selector, name, bytes] of expected) {
    const got = await download(selector);
    assert.equal(got.name, name, selector);
    assert.ok(got.bytes.equals(bytes), `${selector}: the bytes differ from brayton-plot's`);
  }
  // Each figure as PNG, drawn from its SVG at twice its size, not blank.
  for (const f of FIGURES) {
    const got = await download(`#riquadro-${f} .scarica-png`);
    assert.equal(got.name, `${f}-${stem}.png`);
    const svg = nativeFigure(f, args, 200).toString();
    const [, width, height] = svg.match(/<svg [^>]*width="([0-9.]+)" height="([0-9.]+)"/);
    assert.deepEqual(png(got.bytes), { width: Math.round(2 * Number(width)), height: Math.round(2 * Number(height)) });
    assert.ok(got.bytes.length > 20000, `${f}.png has ${got.bytes.length} bytes: blank?`);
  }
});

test("a table without rows says why beside its link", async () => {
  await open("?T1c=1e39&T3c=650");
  assert.equal(await kit.page.$eval("#vuota-temperature", (el) => el.textContent),
    "(vuota: la temperatura di fine compressione T2c non è finita)");
  assert.match(await kit.page.$eval("#vuota-pressioni", (el) => el.textContent), /^\(vuota: /);
  await open();
  assert.equal(await kit.page.$eval("#vuota-temperature", (el) => el.textContent), "");
});

test("no console error, no failed request, nothing from any other origin", noProblems);
