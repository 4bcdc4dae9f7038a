#!/usr/bin/env node
// Two builds of the page side by side in one run: bench/page.mjs on each
// folder in turn, ROUNDS times, so that the machine's slower and quicker
// minutes fall on both alike.  Prints each round's measures with the CPU
// slowed four times, then, for each measure and build, the median of its
// rounds' medians and 95th percentiles.
//
// Usage: node bench/beside.mjs BEFORE_FOLDER AFTER_FOLDER [ROUNDS]   (default 4)
import { execFileSync } from "node:child_process";
import { basename, dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const [before, after, rounds = "4"] = process.argv.slice(2);
if (!before || !after) {
  console.error("usage: node bench/beside.mjs BEFORE_FOLDER AFTER_FOLDER [ROUNDS]");
  process.exit(2);
}
const bench = join(dirname(fileURLToPath(import.meta.url)), "page.mjs");
const middle = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];
const measures = new Map(); // measure → build → [[median, 95th], ...]

for (let round = 1; round <= Number(rounds); round++) {
  for (const [build, folder] of [["before", before], ["after", after]]) {
    const said = execFileSync("node", [bench, folder, "3"], { encoding: "utf8" });
    for (const line of said.split("\n").filter((l) => l.includes("CPU 4 times slower"))) {
      const name = line.slice(0, line.indexOf(":"));
      const [median, high] = [...line.matchAll(/median ([\d.]+) ms, 95th percentile ([\d.]+) ms/g)][0].slice(1).map(Number);
      if (!measures.has(name)) measures.set(name, { before: [], after: [] });
      measures.get(name)[build].push([median, high]);
      console.log(`round ${round}, ${build} (${basename(folder)}): ${name}: median ${median} ms, 95th ${high} ms`);
    }
  }
}
for (const [name, builds] of measures) {
  const say = (b) => `median ${middle(b.map((m) => m[0])).toFixed(1)} ms, 95th ${middle(b.map((m) => m[1])).toFixed(1)} ms`;
  console.log(`${name}: before ${say(builds.before)}; after ${say(builds.after)} (${rounds} rounds each)`);
}
