// The engine in the browser: loads brayton.wasm and wraps its entry points.
// The page uses it, and so do the tests under node.

// The fields the module reads, in its order: the two temperatures, then the
// engine's data (named as brayton-plot's options, without their dashes).
export const FIELDS = ["T1c", "T3c", "alesaggio", "cilindrata", "p2", "attrito", "fseg"];

// The figures and the tables it writes, by the names brayton-plot gives them
// (--figura, --csv), in the module's order.
export const FIGURES = ["pv", "manovella", "temperature", "pressioni", "ts", "bilancio"];
export const TABLES = ["stati", "manovella", "temperature", "pressioni", "entropia", "bilancio"];

// The kinds of document, as the module numbers them.
const KIND = { svg: 0, resoconto: 1, table: 2, figure: 3, marks: 4, valueText: 5, whyEmpty: 6, caption: 7,
  solution: 8, questions: 9, answer: 10 };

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

export class Engine {
  constructor(instance) {
    this.exports = instance.exports;
    this.encoder = new TextEncoder();
    this.decoder = new TextDecoder();
  }

  // Sets the text of a field (by name or number), as typed.
  set(field, text) {
    const n = typeof field === "number" ? field : FIELDS.indexOf(field);
    const room = 3 * text.length; // UTF-8 takes at most three bytes for each UTF-16 unit
    const at = this.exports.text(n, room);
    const { written } = this.encoder.encodeInto(text, new Uint8Array(this.exports.memory.buffer, at, room));
    this.exports.written(n, written);
  }

  // Reads every field: the names of those whose text did not read (they
  // keep their last readable values), and whether any value in use changed.
  compute() {
    const bits = this.exports.compute();
    return { unreadable: FIELDS.filter((_, n) => bits & (1 << n)), changed: (bits & (1 << 16)) !== 0 };
  }

  // The value in use for a field, as stored in single precision.
  value(field) {
    return this.exports.value(FIELDS.indexOf(field));
  }

  // What the text of an engine field must be ("" for the temperatures).
  rule(field) {
    const at = this.exports.rule(FIELDS.indexOf(field));
    const memory = new Uint8Array(this.exports.memory.buffer);
    let end = at;
    while (memory[end]) end++;
    return this.decoder.decode(memory.subarray(at, end));
  }

  // A document's bytes (a copy), for the values in use: "svg" (every figure),
  // "resoconto", a figure ("figura-pv") or a table ("stati", "stati-virgola").
  bytes(name) {
    return this.#view(...this.#document(name)).slice();
  }

  // A document as text.
  text(name) {
    return this.decoder.decode(this.#view(...this.#document(name)));
  }

  // The marks of crank step `step` (1 to 36) on a figure ("" where it has none).
  marks(figure, step) {
    return this.decoder.decode(this.#view(KIND.marks, FIGURES.indexOf(figure) * 64 + step));
  }

  // The shortest text that reads as the value in use of a field.
  valueText(field) {
    return this.decoder.decode(this.#view(KIND.valueText, FIELDS.indexOf(field)));
  }

  // Why a table has no rows, in brayton-plot's words ("" if it has some).
  whyEmpty(table) {
    return this.decoder.decode(this.#view(KIND.whyEmpty, TABLES.indexOf(table)));
  }

  // The worked solution, the crank step at `angle` degrees in full.
  solution(angle) {
    return this.decoder.decode(this.#view(KIND.solution, angle));
  }

  // Every question an exercise may ask: { name, unit, step }, the step being
  // the name of its line in the worked solution.
  questions() {
    return this.decoder.decode(this.#view(KIND.questions, 0)).split("\n").filter(Boolean).map((line) => {
      const [name, unit, step] = line.split("\t");
      return { name, unit, step };
    });
  }

  // The answer to question number `n` for the crank step at `angle`: as the
  // report prints it, and the shortest text of the stored value.
  answer(n, angle) {
    const [printed, stored] = this.decoder.decode(this.#view(KIND.answer, n * 64 + angle / 10)).split("\t");
    return { printed, stored };
  }

  // The inputs of the exercise of `seed` at `level`.
  exercise(seed, level) {
    const at = this.exports.exercise(seed, level);
    const [T1c, T3c, p2, alesaggio, cilindrata, angle] = this.decoder.decode(
      new Uint8Array(this.exports.memory.buffer, at, this.exports.document_length())).split(" ");
    return { T1c, T3c, p2, alesaggio, cilindrata, angle: Number(angle) };
  }

  // A text read alone as a field is read: its value, or NaN if it does not read.
  read(text) {
    this.set(FIELDS.length, text);
    return this.exports.read_alone();
  }

  // The line the page shows beside a figure ("" where it has none).
  caption(figure) {
    return this.decoder.decode(this.#view(KIND.caption, FIGURES.indexOf(figure)));
  }

  #document(name) {
    if (name === "svg") return [KIND.svg, 0];
    if (name === "resoconto") return [KIND.resoconto, 0];
    if (name.startsWith("figura-")) return [KIND.figure, FIGURES.indexOf(name.slice(7))];
    const comma = name.endsWith("-virgola");
    return [KIND.table, TABLES.indexOf(comma ? name.slice(0, -8) : name) + (comma ? 256 : 0)];
  }

  #view(kind, argument) {
    const at = this.exports.document(kind, argument);
    return new Uint8Array(this.exports.memory.buffer, at, this.exports.document_length());
  }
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
