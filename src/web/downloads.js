// The downloads: every figure as SVG and PNG, the whole drawing, the report,
// the worked solution and every table in both CSV forms, each made when it
// is asked for from the values in use, under a name made from them.
import { FIGURES, TABLES } from "./brayton.js";
import { $, shared } from "./state.js";
import { angle } from "./crank.js";
import { engineFields } from "./fields.js";

// A value for a file name: its shortest text, "meno" for a leading minus,
// "_" for any character a name should not have.
function nameText(field) {
  return shared.engine.valueText(field).replace(/^-/, "meno").replace(/[^0-9A-Za-z.+]/g, "_");
}

// The name of a download: what it is, the temperatures, any engine value
// that is not the usual one, and what the reference changes where the
// document shows one (pv-20-650.svg, brayton-20-650-p2_12-rif-p2_8.svg); at
// most 100 characters, the engine and the reference said by a short code
// where their values are long.
function fileName(what, extension, withReference = true) {
  const name = `${what}-${nameText("T1c")}-${nameText("T3c")}`;
  const changed = engineFields().filter((f) => !Object.is(shared.engine.value(f), shared.defaultValues[f]));
  let engineText = changed.map((f) => `-${f}_${nameText(f)}`).join("");
  // What the reference changes, for the documents that show it.
  if (withReference && shared.engine.compared()) {
    engineText += `-rif${shared.engine.referenceChanges().split(",").filter(Boolean).map((c) => {
      const [field, value] = c.split(":");
      return `-${field}_${value.replace(/^-/, "meno").replace(/[^0-9A-Za-z.+]/g, "_")}`;
    }).join("")}`;
  }
  if (name.length + engineText.length + extension.length + 1 > 100) {
    let hash = 0;
    for (const ch of engineText) hash = (Math.imul(hash, 31) + ch.charCodeAt(0)) >>> 0;
    engineText = `-motore_${hash.toString(16).padStart(8, "0")}`;
  }
  return `${name}${engineText}.${extension}`.slice(-100);
}

function save(blob, name) {
  const link = document.createElement("a");
  link.href = URL.createObjectURL(blob);
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

// A figure as PNG, drawn by the browser from its SVG at twice its size.
async function savePng(name) {
  const text = shared.engine.figure(name, angle());
  const saved = fileName(name, "png");
  const [, width, height] = text.match(/<svg [^>]*width="([0-9.]+)" height="([0-9.]+)"/);
  const url = URL.createObjectURL(new Blob([text], { type: "image/svg+xml" }));
  try {
    const image = new Image();
    image.src = url;
    await image.decode();
    const canvas = document.createElement("canvas");
    canvas.width = Math.round(2 * Number(width));
    canvas.height = Math.round(2 * Number(height));
    canvas.getContext("2d").drawImage(image, 0, 0, canvas.width, canvas.height);
    save(await new Promise((resolve) => canvas.toBlob(resolve, "image/png")), saved);
  } finally {
    URL.revokeObjectURL(url);
  }
}

// Each link, what it gives (the document's text from the engine), its name
// and its type.
const downloads = [
  [$("scarica-svg"), (e) => e.drawing(angle()), "brayton", "svg", "image/svg+xml"],
  [$("scarica-resoconto"), (e) => e.report(), "resoconto", "txt", "text/plain"],
  [$("scarica-passaggi"), (e) => e.solution(angle()), "passaggi", "txt", "text/plain", false],
  ...TABLES.flatMap((t) => [[$(`scarica-${t}`), (e) => e.table(t), t, "csv", "text/csv", t === "confronto"],
    [$(`scarica-${t}-virgola`), (e) => e.table(t, true), `${t}-virgola`, "csv", "text/csv", t === "confronto"]]),
  ...FIGURES.map((f) => [$(`riquadro-${f}`).querySelector(".scarica-svg"), (e) => e.figure(f, angle()), f, "svg",
    "image/svg+xml"]),
];
for (const [link, made, what, extension, type, withReference = true] of downloads) {
  link.addEventListener("click", (event) => {
    if (!shared.engine) return event.preventDefault();
    if (link.href.startsWith("blob:")) URL.revokeObjectURL(link.href);
    const bytes = shared.engine.encoder.encode(made(shared.engine));
    link.href = URL.createObjectURL(new Blob([bytes], { type: `${type};charset=utf-8` }));
    link.download = fileName(what, extension, withReference);
  });
}
for (const f of FIGURES) {
  $(`riquadro-${f}`).querySelector(".scarica-png").addEventListener("click", (event) => {
    event.preventDefault();
    if (shared.engine) savePng(f);
  });
}
