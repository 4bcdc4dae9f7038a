// The engine in the browser: loads brayton.wasm and wraps its entry points.
// The page uses it, and so do the tests under node.

// The figures and the tables it writes, by the names brayton-plot gives them
// (--figura, --csv), in the module's order.
export const FIGURES = ["pv", "manovella", "temperature", "pressioni", "ts", "bilancio", "meccanismo"];
export const TABLES = ["stati", "manovella", "temperature", "pressioni", "entropia", "bilancio", "prestazioni",
  "confronto"];

const ESPIPE = 70;

// The few functions of the system interface that the C library imports:
// there is no environment, and nothing is written anywhere.
function systemInterface(memory) {
  const view = () => new DataView(memory().buffer);
  return {
    environ_sizes_get(count, size) {
      view().setUint32(count, 0, true);
      view().setUint32(size, 0, true);
      return 0;
    },
    environ_get: () => 0,
    fd_write(fd, iovs, count, written) {
      let total = 0;
      for (let n = 0; n < count; n++) total += view().getUint32(iovs + 8 * n + 4, true);
      view().setUint32(written, total, true);
      return 0;
    },
    fd_close: () => 0,
    fd_seek: () => ESPIPE,
    proc_exit(code) {
      throw new Error(`the module ended (status ${code})`);
    },
  };
}

class Engine {
  constructor(instance) {
    this.exports = instance.exports;
    this.encoder = new TextEncoder();
    this.decoder = new TextDecoder();
    // The fields the module reads, from its table of inputs: { name, prefix
    // (what the documents write before the value, "P2 = "), unit, usual (the
    // text of the usual value), described, rule (what the value must be; ""
    // for a temperature, which any number is), option (an engine option, not
    // a temperature) }, each found by its name.
    this.inputs = this.#text(this.exports.inputs()).split("\n").filter(Boolean).map((line) => {
      const [name, prefix, unit, usual, described, rule, option, real] = line.split("\t");
      return { name, prefix, unit, usual, described, rule, option: option === "1", real: real === "1" };
    });
    this.fields = this.inputs.map((i) => i.name);
  }

  // Sets the text of a field (by name, or the number of one of the module's
  // own texts), as typed.
  set(field, text) {
    const n = typeof field === "number" ? field : this.#field(field);
    const room = 3 * text.length; // UTF-8 takes at most three bytes for each UTF-16 unit
    const at = this.exports.text(n, room);
    const { written } = this.encoder.encodeInto(text, new Uint8Array(this.exports.memory.buffer, at, room));
    this.exports.written(n, written);
  }

  // Reads every field: the names of those whose text did not read (they
  // keep their last readable values), and whether any value in use changed.
  compute() {
    const bits = this.exports.compute();
    return { unreadable: this.fields.filter((_, n) => bits & (1 << n)), changed: (bits & (1 << 16)) !== 0 };
  }

  // The value in use for a field, as stored in single precision.
  value(field) {
    return this.exports.value(this.#field(field));
  }

  // What the text of an engine field must be ("" for the temperatures).
  rule(field) {
    return this.inputs[this.#field(field)].rule;
  }

  // What the field's text has beyond not reading or breaking the rule (too
  // large for double, 0 or an infinity in single precision), in words; "" if nothing.
  fault(field) {
    return this.#text(this.exports.fault(this.#field(field)));
  }

  // The documents for the values in use, as text, one method for each of
  // the module's entry points: every figure in one document, the report,
  // a figure and a table by brayton-plot's names for them.
  // The mechanism (figure 7) is drawn at the crank step at `angle` degrees.
  drawing(angle = 120) {
    return this.#text(this.exports.drawing(angle));
  }

  report() {
    return this.#text(this.exports.report());
  }

  // The line of the report (from 0) of the row of the crank step at `angle` degrees.
  reportRow(angle) {
    return this.exports.report_row(angle);
  }

  figure(name, angle = 120) {
    return this.#text(this.exports.figure(FIGURES.indexOf(name), angle));
  }

  // A table, for Italian spreadsheets with `comma`.
  table(name, comma = false) {
    return this.#text(this.exports.table(TABLES.indexOf(name), comma ? 1 : 0));
  }

  // The marks of the crank step at `angle` degrees on a figure ("" where it has none).
  marks(figure, angle) {
    return this.#text(this.exports.step_marks(FIGURES.indexOf(figure), angle));
  }

  // The line the page shows beside a figure ("" where it has none).
  caption(figure) {
    return this.#text(this.exports.caption(FIGURES.indexOf(figure)));
  }

  // The shortest text that reads as the value in use of a field.
  valueText(field) {
    return this.#text(this.exports.value_text(this.#field(field)));
  }

  // Why a table has no rows, in brayton-plot's words ("" if it has some).
  whyEmpty(table) {
    return this.#text(this.exports.why_empty(TABLES.indexOf(table)));
  }

  // The worked solution, the crank step at `angle` degrees in full.
  solution(angle) {
    return this.#text(this.exports.solution(angle));
  }

  // The same, a line each: { kind (titolo, capitolo, vuota, nota, dato or
  // passo), symbol (of a datum or a step), text }.
  solutionLines(angle) {
    return this.#text(this.exports.solution_lines(angle)).split("\n").filter(Boolean).map((line) => {
      const [kind, symbol, text] = line.split("\t");
      return { kind, symbol, text };
    });
  }

  // Every question an exercise may ask: { name, unit, step }, the step being
  // the name of its line in the worked solution.
  // { name, unit, step, crank (of the crank step) }.
  questions() {
    return this.#text(this.exports.questions()).split("\n").filter(Boolean).map((line) => {
      const [name, unit, step, crank] = line.split("\t");
      return { name, unit, step, crank: crank === "1" };
    });
  }

  // The names of the questions asked where none are named at `level`, in their order.
  usualQuestions(level = 1) {
    const at = this.exports.usual_questions(level);
    const memory = new Uint8Array(this.exports.memory.buffer);
    let end = at;
    while (memory[end]) end++;
    return this.decoder.decode(memory.subarray(at, end)).split(",");
  }

  // The answer to question number `n` for the crank step at `angle`: as the
  // report prints it, and the shortest text of the stored value.
  answer(n, angle) {
    const [printed, stored] = this.#text(this.exports.answer(n, angle)).split("\t");
    return { printed, stored };
  }

  // Question number `n` as an exercise asks it for the crank step at
  // `angle`: "Ltag, lavoro netto del ciclo tagliato 1-2-3-4-1 (J)".
  questionLabel(n, angle) {
    return this.#text(this.exports.question_label(n, angle));
  }

  // Whether question number `n` is fair to ask of the exercise in use, its
  // crank step at `angle`: a careful student who rounds to 4 digits answers it.
  fair(n, angle) {
    return this.exports.fair(n, angle) === 1;
  }

  // The inputs of the exercise of `seed` at `level`.
  // { values: the shortest text of each input's value, by name; angle }.
  exercise(seed, level) {
    const [angle, ...values] = this.#text(this.exports.exercise(seed, level)).split(" ");
    return { values: Object.fromEntries(values.map((v, n) => [this.fields[n], v])), angle: Number(angle) };
  }

  // The key of a class of `count` exercises from `seed` at `level`, asking
  // `questions` (names separated by commas; "" for the usual ones), as
  // brayton-plot --esercizi writes it: { header: the column names, rows:
  // each row's cells, by column }; null where the class cannot be.
  classKey(seed, count, level, questions = "") {
    this.set(this.fields.length + 2, questions);
    const [header, ...rows] = this.#text(this.exports.class_key(seed, count, level)).split("\n").filter(Boolean);
    return header ? { header: csvCells(header), rows: rows.map(csvCells) } : null;
  }

  // The most exercises a class prints at once, and the largest seed.
  get largestClass() {
    return this.exports.largest_class();
  }

  get largestSeed() {
    return this.exports.largest_seed();
  }

  // The comparison: the values in use pinned as the reference; or the
  // values in use with `changes` ("p2:8,T3c:700", as brayton-plot's
  // --confronto takes them), false if they do not read; or no reference.
  pin() {
    this.exports.pin();
  }

  compareWith(changes) {
    this.set(this.fields.length + 1, changes);
    return this.exports.compare() === 1;
  }

  unpin() {
    this.exports.unpin();
  }

  compared() {
    return this.exports.compared() === 1;
  }

  // The comparison table as the page shows it: the rows of --csv confronto,
  // { name, unit, values: [cycle, reference, difference, ratio], changed
  // (it restates an input the reference changes), why (an efficiency not
  // marked) }, each number as the report prints it ("" where it is not
  // finite, "non segnato" where an efficiency is none).
  comparisonRows() {
    return this.#text(this.exports.comparison_rows()).split("\n").filter(Boolean).map((line) => {
      const [name, unit, mine, theirs, difference, ratio, changed, why] = line.split("\t");
      return { name, unit, values: [mine, theirs, difference, ratio], changed: changed === "1", why };
    });
  }

  // The second law and an engineer's numbers: { symbol, said, unit, value },
  // each value as the report prints numbers.
  performance() {
    return this.#text(this.exports.performance()).split("\n").filter(Boolean).map((line) => {
      const [symbol, said, unit, value] = line.split("\t");
      return { symbol, said, unit, value };
    });
  }

  // The values in which the reference differs, as the address keeps them.
  referenceChanges() {
    return this.#text(this.exports.reference_changes());
  }

  // The line that names the reference under each figure's inputs.
  referenceLine() {
    return this.#text(this.exports.reference_line());
  }

  // A text read alone as a field is read: its value, or NaN if it does not read.
  read(text) {
    this.set(this.fields.length, text);
    return this.exports.read_alone();
  }

  // The number of a field, from its name; a name that is none is refused.
  #field(name) {
    const n = this.fields.indexOf(name);
    if (n < 0) throw new Error(`no field ${name}`);
    return n;
  }

  // A document's text, from where the module wrote it.
  #text(at) {
    return this.decoder.decode(new Uint8Array(this.exports.memory.buffer, at, this.exports.document_length()));
  }
}

// The cells of a line of CSV, a quoted cell without its quotes.
function csvCells(line) {
  const cells = [];
  for (let at = 0; at <= line.length;) {
    const quoted = line[at] === '"';
    const end = quoted ? line.indexOf('"', at + 1) + 1 : at;
    const comma = line.indexOf(",", end) < 0 ? line.length : line.indexOf(",", end);
    cells.push(quoted ? line.slice(at + 1, end - 1) : line.slice(at, comma));
    at = comma + 1;
  }
  return cells;
}

// Instantiates the module from a fetch response (streamed where the server
// sends application/wasm, from its bytes where it sends another type) or
// from its bytes.
export async function load(source) {
  let memory = null;
  const imports = { wasi_snapshot_preview1: systemInterface(() => memory) };
  let result;
  if (source instanceof ArrayBuffer || ArrayBuffer.isView(source)) {
    result = await WebAssembly.instantiate(source, imports);
  } else {
    const response = await source;
    const wasmType = (response.headers.get("content-type") || "").split(";")[0].trim() === "application/wasm";
    if (WebAssembly.instantiateStreaming && wasmType) {
      try {
        result = await WebAssembly.instantiateStreaming(response.clone(), imports);
      } catch (error) {
        if (error instanceof WebAssembly.CompileError || error instanceof WebAssembly.LinkError) throw error;
        result = await WebAssembly.instantiate(await response.arrayBuffer(), imports);
      }
    } else {
      result = await WebAssembly.instantiate(await response.arrayBuffer(), imports);
    }
  }
  const instance = result.instance;
  memory = instance.exports.memory;
  instance.exports._initialize();
  return new Engine(instance);
}
