// The page's module under node, against the native programs: the report on
// the report comparison's inputs (against the native report blocks, which
// another test compares with brayton's on the same inputs), the drawing and
// the tables on a varied set of temperatures and engines, byte for byte;
// and the reading of each field.
//
// Usage: node module_test.mjs PAGE_FOLDER DOCUMENTS BRAYTON_PLOT SAME_REPORT_PY
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFile, execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { promisify } from "node:util";

const [page, documents, plot, sameReport] = process.argv.slice(2).map((p) => resolve(p));
const run = promisify(execFile);
const { load, FIGURES, TABLES } = await import(pathToFileURL(join(page, "brayton.js")));
const engine = await load(readFileSync(join(page, "brayton.wasm")));

// The engine's data at their usual values, from the module's table of inputs, and their options.
const USUAL = Object.fromEntries(engine.inputs.filter((i) => i.option).map((i) => [i.name, i.usual]));
const OPTIONS = Object.fromEntries(Object.keys(USUAL).map((f) => [f, `--${f}`]));

// The tests' kit of sample inputs, as brayton-plot's arguments: [T1c, T3c, the engine's data].
const KIT = execFileSync(documents, ["--kit"], { encoding: "utf8" }).trim().split("\n").map((line) => {
  const [options, temperatures] = line.split(" -- ");
  const words = options.split(" ");
  const data = Object.fromEntries(words.filter((_, n) => n % 2 === 0).map((o, n) => [o.slice(2), words[2 * n + 1]]));
  return [...temperatures.split(" "), data];
});

// Sets every field and computes; the fields that did not read.
function compute(T1c, T3c, engineData = {}) {
  const texts = { T1c, T3c, ...USUAL, ...engineData };
  for (const f of engine.fields) engine.set(f, texts[f]);
  return engine.compute().unreadable;
}

async function native(args) {
  const { stdout } = await run(plot, args, { encoding: "buffer", maxBuffer: 1 << 26 });
  return stdout;
}

function engineArgs(engineData) {
  return Object.entries(engineData).flatMap(([f, text]) => [OPTIONS[f], text]);
}

// A document's text, as the page takes it, against brayton-plot's bytes.
function same(actual, expected, what) {
  assert.ok(Buffer.from(actual, "utf8").equals(expected), `${what}: the module's bytes differ from brayton-plot's`);
}

test("the report equals the native report blocks on the report comparison's inputs", () => {
  const lines = execFileSync("python3", [sameReport, "--inputs"], { encoding: "utf8" }).trim().split("\n");
  const expected = execFileSync(documents, ["--resoconto"], { input: lines.map((l) => `${l}\n`).join(""),
    encoding: "utf8", maxBuffer: 1 << 26 }).split("\0");
  let compared = 0;
  lines.forEach((line, n) => {
    const words = line.split(/\s+/);
    const readable = words.length === 2 && compute(words[0], words[1]).length === 0;
    assert.equal(readable, expected[n] !== "", `input '${line}': read as brayton-plot reads it`);
    if (!readable) return;
    assert.equal(engine.report(), expected[n], `input '${line}'`);
    compared++;
  });
  assert.ok(compared > 650, `only ${compared} inputs compared`);
});

test("the drawing, each figure and every table equal brayton-plot's, for odd inputs and other engines", async () => {
  const cases = [
    ["20", "650", {}],
    ["-8.2", "1917", {}],
    ["20", "257.754", {}],
    ["20", "200", {}],
    ["-273", "650", {}],
    ["20", "-273", {}],
    ["20", "-300", {}],
    ["1e39", "650", {}],
    ["20", "5000", {}],
    ["20", "1e30", {}],
    ["20", "-1e30", {}],
    ["1e-40", "700", {}],
    ["6.5e1", "+1.2e3", {}],
    ["20", "650", { p2: "12" }],
    ["15", "900", { alesaggio: "70", cilindrata: "250", p2: "12", attrito: "0.08", fseg: "25" }],
    ["-10", "1400", { alesaggio: "40", cilindrata: "60", p2: "30", attrito: "0", fseg: "0" }],
    ["35", "420", { p2: "1.5" }],
    ["20", "650", { p2: "3e38", alesaggio: "1e-3" }],
    // Compared with a reference: the cycle with these values changed.
    ["20", "650", { p2: "12" }, "p2:8"],
    ["20", "650", {}, ""],
    ["-8.2", "1917", { attrito: "0.2" }, "T1c:40,T3c:650,alesaggio:80,cilindrata:300,attrito:0,fseg:0"],
    ["20", "650", {}, "T3c:1e+06"],
    ...KIT,
  ];
  // Every document of every case, from one native process (the same code as
  // brayton-plot's; the programs' own tests check that brayton-plot writes them).
  const lines = cases.map(([T1c, T3c, engineData, changes]) => [...engineArgs(engineData),
    ...(changes === undefined ? [] : [`--confronto=${changes}`]), "--", T1c, T3c].join(" "));
  const all = execFileSync(documents, { input: lines.map((l) => `${l}\n`).join(""), maxBuffer: 1 << 28 });
  const split = [];
  for (let at = 0; at < all.length;) {
    const end = all.indexOf(0, at);
    split.push(all.subarray(at, end));
    at = end + 1;
  }
  const count = 2 + FIGURES.length + 2 * TABLES.length;
  assert.equal(split.length, cases.length * count);
  // One case also from brayton-plot itself, document by document.
  const [T1c0, T3c0, engine0] = cases[14];
  const args0 = [...engineArgs(engine0), "--", T1c0, T3c0];
  const first = split.slice(14 * count, 15 * count);
  assert.ok(first[0].equals(await native(args0)), "brayton-plot's drawing");
  assert.ok(first[2 + 4].equals(await native(["--figura", "ts", ...args0])), "brayton-plot's T–s diagram");
  assert.ok(first[2 + FIGURES.length + 5].equals(await native(["--csv", "bilancio", ...args0])), "brayton-plot's balance");
  for (const [n, [T1c, T3c, engineData, changes]] of cases.entries()) {
    const what = `${T1c} ${T3c} ${JSON.stringify(engineData)}${changes === undefined ? "" : ` --confronto ${changes}`}`;
    assert.deepEqual(compute(T1c, T3c, engineData), [], what);
    if (changes === undefined) engine.unpin();
    else assert.ok(engine.compareWith(changes), what);
    assert.equal(engine.compared(), changes !== undefined, what);
    if (changes !== undefined) assert.equal(engine.referenceChanges(), changes, what);
    const [svg, report, ...documents] = split.slice(n * count, (n + 1) * count);
    same(engine.drawing(), svg, `${what}: the drawing`);
    same(engine.report(), report, `${what}: the report`);
    FIGURES.forEach((f, n) => same(engine.figure(f), documents[n], `${what}: the figure ${f}`));
    TABLES.forEach((t, n) => same(engine.table(t), documents[FIGURES.length + n], `${what}: ${t}`));
    TABLES.forEach((t, n) => same(engine.table(t, true), documents[FIGURES.length + TABLES.length + n],
      `${what}: ${t} with --virgola`));
  }
});

// A reference pinned stays as it was while the cycle changes; changes that
// do not read leave it as it was; removed, the documents are the cycle's alone.
test("the reference: pinned, kept while the cycle changes, read from its changes, removed", () => {
  engine.unpin();
  assert.deepEqual(compute("20", "650"), []);
  const alone = engine.figure("pv");
  engine.pin();
  assert.equal(engine.referenceChanges(), "");
  assert.deepEqual(compute("20", "650", { p2: "12" }), []);
  assert.equal(engine.referenceChanges(), "p2:8");
  assert.match(engine.referenceLine(), /^Riferimento, tratteggiato: P2 = 8 atm; il resto come sopra\.$/);
  for (const bad of ["p2:1", "x:1", "p2:8,p2:9", "T1c=abc", "p2=8,"]) {
    assert.equal(engine.compareWith(bad), false, bad);
    assert.equal(engine.referenceChanges(), "p2:8", bad);
  }
  assert.ok(engine.compareWith("T3c=700"));
  assert.equal(engine.referenceChanges(), "T3c:700");
  engine.unpin();
  assert.equal(engine.compared(), false);
  assert.equal(engine.table("confronto"), "");
  assert.deepEqual(compute("20", "650"), []);
  assert.equal(engine.figure("pv"), alone);
});

// The fields are brayton-plot's inputs, from the same table: the names that
// --confronto takes, the usual values that brayton-plot uses without them,
// the rules of its messages, and the words of its figures.
test("the fields, their usual values, units and rules are brayton-plot's inputs", async () => {
  const { stderr } = await run(plot, ["--confronto", "x"]).catch((e) => e);
  assert.deepEqual(engine.fields, stderr.match(/con NOME tra ([^)]*)\)/)[1].split(", "));
  assert.deepEqual(engine.inputs.filter((i) => !i.option).map((i) => i.name), ["T1c", "T3c"]);
  for (const f of engine.fields) engine.set(f, engine.inputs.find((i) => i.name === f).usual);
  assert.deepEqual(engine.compute().unreadable, []);
  same(engine.drawing(), await native([]), "the usual values");
  for (const input of engine.inputs.filter((i) => i.option)) {
    const { stderr: said } = await run(plot, [`--${input.name}`, "x"]).catch((e) => e);
    assert.ok(said.includes(`(deve essere ${input.rule})`), `${input.name}: ${said}`);
    const help = (await native(["--help"])).toString().replace(/\s+/g, " ");
    assert.ok(help.includes(`${input.described}${input.unit ? `, ${input.unit}` : ""} (${input.usual});`), input.name);
  }
  // The inputs' line of an ideal cycle: all but those of the real cycle.
  const shown = engine.inputs.filter((i) => !i.real).map((i) => `${i.prefix}${i.usual}${i.unit ? ` ${i.unit}` : ""}`)
    .join(", ");
  // An input of the real cycle makes it real, away from its usual value; no other does.
  for (const [T1c, T3c, data] of KIT) {
    assert.deepEqual(compute(T1c, T3c, data), []);
    const real = engine.inputs.some((i) => i.real && Number(data[i.name]) !== Number(i.usual));
    assert.equal(engine.report().includes(" ciclo reale: "), real, JSON.stringify(data));
  }
  assert.ok((await native(["--figura", "bilancio"])).toString().includes(`${shown}.`), shown);
});

test("a field that does not read keeps its last readable value", () => {
  assert.deepEqual(compute("25", "700"), []);
  // Each with what it has beyond not reading or breaking the rule, as brayton-plot says it.
  const cases = [
    ["T1c", "abc", ""],
    ["T1c", "", ""],
    ["T1c", " 20", ""],
    ["T1c", "20,5", ""],
    ["T3c", "1e400", "troppo grande per essere calcolato, oltre circa 1.8e308"],
    ["T3c", "-", ""],
    ["alesaggio", "0", ""],
    ["alesaggio", "1e-50", "troppo piccolo per essere memorizzato, in precisione singola diventa 0"],
    ["cilindrata", "-1", ""],
    ["p2", "1", ""],
    ["p2", "1e39", "troppo grande per essere memorizzato, in precisione singola diventa infinito"],
    ["attrito", "-0.1", ""],
    ["fseg", "x", ""],
  ];
  const before = engine.drawing();
  for (const [field, text, fault] of cases) {
    const texts = { T1c: "25", T3c: "700", ...USUAL, [field]: text };
    for (const f of engine.fields) engine.set(f, texts[f]);
    const { unreadable, changed } = engine.compute();
    assert.deepEqual(unreadable, [field], `${field} '${text}'`);
    assert.equal(changed, false, `${field} '${text}'`);
    assert.equal(engine.drawing(), before, `${field} '${text}'`);
    assert.equal(engine.fault(field), fault, `${field} '${text}'`);
    if (fault && engine.rule(field)) {
      let said = "";
      try {
        execFileSync(plot, [`--${field}`, text], { stdio: "pipe" });
      } catch (error) {
        said = error.stderr.toString();
      }
      assert.ok(said.includes(`(${fault}; deve essere ${engine.rule(field)})`), said);
    }
  }
  assert.equal(engine.value("T1c"), 25);
  assert.equal(engine.rule("p2"), "un numero finito maggiore di 1");
  assert.equal(engine.rule("T1c"), "");
  // 1e39 is a temperature (an infinity once stored), as brayton-plot takes it.
  assert.deepEqual(compute("1e39", "700"), []);
  assert.equal(engine.value("T1c"), Infinity);
});

test("the step marks: one group on the p–V diagram and on the crank turn, for steps 1 to 36 only", () => {
  compute("20", "650");
  const group = /^<g class="passo-segnato" pointer-events="none">\n[^]*<\/g>\n$/;
  assert.match(engine.marks("pv", 130), group);
  assert.equal((engine.marks("pv", 130).match(/<circle /g) || []).length, 1, "one ring on the p–V diagram");
  assert.equal((engine.marks("manovella", 130).match(/<circle /g) || []).length, 5, "one ring on each crank panel");
  for (const f of ["temperature", "pressioni", "ts", "bilancio"]) assert.equal(engine.marks(f, 130), "", f);
  for (const angle of [0, 13, 125, 370, -10]) assert.equal(engine.marks("pv", angle), "", `at ${angle}°`);
});

// The mechanism at a crank step, as brayton-plot draws it with --angolo;
// an angle that is not a step draws nothing.
test("the mechanism at each step a user can pick, and nothing at an angle that is not a step", async () => {
  compute("20", "200");
  for (const angle of [10, 180, 320, 360]) {
    const args = ["--angolo", String(angle), "--", "20", "200"];
    assert.ok(Buffer.from(engine.figure("meccanismo", angle)).equals(await native(["--figura", "meccanismo", ...args])),
      `figure 7 at ${angle}°`);
    assert.ok(Buffer.from(engine.drawing(angle)).equals(await native(args)), `the drawing at ${angle}°`);
  }
  for (const angle of [0, 5, 370, -10]) {
    assert.equal(engine.figure("meccanismo", angle), "", `${angle}°`);
    assert.equal(engine.drawing(angle), "", `${angle}°`);
  }
});

test("the values in use as the shortest text that reads as them, and why a table is empty", () => {
  assert.deepEqual(compute("20.50000", "6.5e2", { p2: "12.0" }), []);
  assert.equal(engine.valueText("T1c"), "20.5");
  assert.equal(engine.valueText("T3c"), "650");
  assert.equal(engine.valueText("p2"), "12");
  const long = "1" + "0".repeat(50) + "e-49";  // 10, said at length
  assert.deepEqual(compute(long, "1e39"), []);
  assert.equal(engine.valueText("T1c"), "10");
  assert.equal(engine.valueText("T3c"), "1e39");  // an infinity, as a number that reads as one
  assert.deepEqual(compute("-0", "1e-45"), []);
  assert.equal(engine.valueText("T1c"), "-0");
  assert.equal(engine.valueText("T3c"), "1e-45");
  assert.equal(engine.whyEmpty("temperature"), "");
  assert.deepEqual(compute("1e39", "650"), []);
  assert.equal(engine.whyEmpty("temperature"), "la temperatura di fine compressione T2c non è finita");
  assert.equal(engine.whyEmpty("pressioni"), "la temperatura T1c o T3c non è finita");
  assert.equal(engine.whyEmpty("stati"), "");
});

test("an exercise's inputs and answers, in the module as in brayton-plot's key", () => {
  const all = engine.questions();
  // The questions that brayton-plot's key takes, in its order.
  let said = "";
  try {
    execFileSync(plot, ["--esercizi", "1", "--domande", "x"], { stdio: "pipe" });
  } catch (error) {
    said = error.stderr.toString();
  }
  assert.deepEqual(all.map((q) => q.name), said.match(/domanda sconosciuta: 'x' \(([^)]*)\)/)[1].split(", "));
  const names = all.map((q) => q.name).join(",");
  for (const level of [1, 2, 3, 4]) {
    // The generator: the same inputs, seed by seed, for a thousand seeds;
    // at level 4 the real cycle's too.
    const [header, ...inputs] = execFileSync(plot, ["--esercizi", "1000", "--seme", "2147482000", "--livello",
      String(level), "--domande", "T2c"], { encoding: "utf8" }).trim().split("\n");
    const columns = header.split(",");
    inputs.forEach((row, n) => {
      const cell = Object.fromEntries(row.split(",").map((text, k) => [columns[k], text]));
      const e = engine.exercise(2147482000 + n, level);
      assert.equal(cell.seme, String(2147482000 + n));
      // Each input the key gives, under its symbol; the others at their usual values.
      for (const input of engine.inputs) {
        const symbol = input.prefix.replace(/ = $| $/, "");
        assert.equal(e.values[input.name], symbol in cell ? cell[symbol] : input.usual,
          `seed ${cell.seme}, level ${level}: ${input.name}`);
      }
      assert.equal(String(e.angle), cell.angolo, `seed ${cell.seme}, level ${level}`);
    });
    // Every answer, for fifty seeds.
    const [keyHeader, ...key] = execFileSync(plot, ["--esercizi", "50", "--seme", String(100 * level), "--livello",
      String(level), "--domande", names], { encoding: "utf8" }).trim().split("\n");
    const first = keyHeader.split(",").indexOf(all[0].name);  // the first answer's column
    for (const row of key) {
      const fields = row.replace(/"[^"]*"/, "address").split(",");
      const e = engine.exercise(Number(fields[0]), level);
      const { T1c, T3c, ...rest } = e.values;
      compute(T1c, T3c, rest);
      // A question the key leaves out is one the page does not ask.
      all.forEach((q, n) => assert.equal(engine.fair(n, e.angle) ? engine.answer(n, e.angle).stored : "",
        fields[first + n], `${fields[0]}: ${q.name}`));
    }
  }
});

test("the questions in words, as the exercise asks them", () => {
  compute("20", "650");
  const all = engine.questions();
  const label = (name, angle) => engine.questionLabel(all.findIndex((q) => q.name === name), angle);
  assert.equal(label("Ltag", 120), "Ltag, lavoro netto del ciclo tagliato 1-2-3-4-1 (J)");
  assert.equal(label("rend_teor", 120), "rend_teor, rendimento del ciclo teorico 1-2-3-5-1 (frazione, es. 0.25 per il 25 %)");
  assert.equal(label("P", 250), "P, pressione relativa del gas al passo di 250° (atm)");
  assert.equal(engine.fair(all.findIndex((q) => q.name === "Fa"), 180), false);
  assert.equal(engine.fair(all.findIndex((q) => q.name === "Fa"), 170), true);
});

// The panel beside the report: the rows of --csv prestazioni, in its order,
// but the regenerator's where there is none, each value as the report
// prints numbers; for the ideal cycle no entropy generated.
test("the second law and an engineer's numbers as the panel shows them", () => {
  const printed = (field) => String(Number(Math.fround(Number(field)).toPrecision(6)));
  for (const [T1c, T3c, real] of [["20", "650", {}], ["27", "1027", { "eta-c": "0.8", "eta-e": "0.85", rigenerazione: "0.8" }]]) {
    compute(T1c, T3c, real);
    const csv = engine.table("prestazioni").trim().split("\n").slice(1).map((l) => l.split(","))
      .filter(([symbol]) => real.rigenerazione || symbol !== "rend_II_rig");
    const rows = engine.performance();
    assert.deepEqual(rows.map((r) => r.symbol), csv.map(([symbol]) => symbol));
    rows.forEach((r, n) => {
      assert.equal(String(Number(r.value)), printed(csv[n][2]), r.symbol);
      assert.equal(r.unit, csv[n][1], r.symbol);
      assert.ok(r.said.length > 10, r.symbol);
    });
    const S = rows.filter((r) => r.symbol.startsWith("Sgen")).map((r) => Number(r.value));
    assert.equal(S.length, 3);
    assert.ok(Object.keys(real).length ? S.every((s) => s >= 0) && S.some((s) => s > 0) : S.every((s) => s === 0),
      `${T1c} ${T3c}: ${S}`);
  }
});

test("the worked solution and a number read alone", async () => {
  compute("-10", "900", { p2: "12" });
  assert.equal(engine.solution(250), (await native(["--passaggi", "--angolo", "250", "--p2", "12", "--", "-10", "900"]))
    .toString());
  for (const [text, value] of [["257.754", Math.fround(257.754)], ["2.57754e2", Math.fround(257.754)], ["-1", -1]])
    assert.equal(engine.read(text), value, text);
  for (const text of ["", "abc", "1,5", " 1", "1e400"]) assert.ok(Number.isNaN(engine.read(text)), text);
});

// The documents the page shows as records: the comparison's rows, the
// report's row of each crank step and the solution's lines, each the same
// as the document's text says.
test("the comparison's rows, the report's crank rows and the solution's lines as records", () => {
  const printed = (field) => (field === "" ? "" : String(Number(Math.fround(Number(field)).toPrecision(6))));
  for (const [T1c, T3c, p2, changes] of [["20", "650", "12", "p2:8"], ["-8.2", "1917", "8", "T1c:40,cilindrata:300"],
    ["20", "650", "8", "T3c:-273"]]) {
    compute(T1c, T3c, { p2 });
    assert.ok(engine.compareWith(changes));
    const csv = engine.table("confronto").trim().split("\n").slice(1).map((l) => l.split(","));
    const rows = engine.comparisonRows();
    assert.equal(rows.length, csv.length);
    rows.forEach((r, n) => {
      const [name, unit, ...values] = csv[n];
      assert.equal(r.name, name);
      assert.equal(r.unit.replace("°C", "C").replace("cm³", "cm3"), unit, name);
      // An efficiency that is none: not marked, nor compared, and why;
      // two values that print the same, a difference of 0 and a ratio of 1.
      const shown = values.map(printed).map((v, k) => (r.values[k] === "non segnato" ? "non segnato" : v));
      if (shown[0] === shown[1] && shown[0] !== "" && shown[0] !== "non segnato") {
        shown[2] = "0";
        if (shown[3] !== "") shown[3] = "1";
      }
      assert.deepEqual(r.values.map((v) => (v === "" || v === "non segnato" ? v : String(Number(v)))), shown, name);
      assert.equal(r.why !== "", r.values.includes("non segnato"), name);
    });
    // The rows that restate the changed inputs: P2 and P3 for p2, T1 for T1c, V1 and V4 for cilindrata.
    const changed = rows.filter((r) => r.changed).map((r) => r.name);
    assert.deepEqual(changed, { "p2:8": ["P2", "P3"], "T1c:40,cilindrata:300": ["V1", "V4", "T1"],
      "T3c:-273": ["T3"] }[changes], changes);
    const report = engine.report().split("\n");
    const reference = report.findIndex((l) => l.startsWith("Riferimento: "));
    assert.ok(reference > 0);
    for (const angle of [10, 120, 360]) {
      assert.match(report[engine.reportRow(angle)], new RegExp(`^px= \\S+ angolo= ${angle} `), `${angle}°`);
      assert.ok(engine.reportRow(angle) < reference, `${angle}°: the cycle's own row, not the reference's`);
    }
    engine.unpin();
  }
  assert.equal(engine.reportRow(125), -1);
  compute("20", "650");
  for (const angle of [10, 180, 250]) {
    const lines = engine.solutionLines(angle);
    assert.equal(lines.map((l) => `${l.text}\n`).join(""), engine.solution(angle));
    const steps = lines.filter((l) => l.kind === "passo");
    assert.deepEqual(steps.map((l) => l.symbol), steps.map((l) => l.text.trim().split(" = ")[0]));
    assert.ok(steps.length >= 43 && lines.some((l) => l.kind === "dato" && l.symbol === "P2"), `${angle}°`);
  }
});
