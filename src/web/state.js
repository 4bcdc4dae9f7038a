// What the page's modules share: the engine's module once it has loaded,
// the usual engine's values as it stores them, the exercise the page shows
// (if any), the way to the page's elements, and the module's inputs as the
// page says them.
export const $ = (id) => document.getElementById(id);

export const shared = {
  engine: null,
  defaultValues: {}, // field: value, for the engine's data
  exercise: null, // { seed, level, asked: [{ n, name, unit, step }], tolerance, angle, key }
  referenceError: null, // why the address's comparison is not shown, if it is not
};

// The module's inputs: each field's name, and its entry by name.
export function fieldNames() {
  return shared.engine.fields;
}
export function info(field) {
  return shared.engine.inputs.find((i) => i.name === field);
}

// A field's unit as the page writes it after a value: " °C", "" for a pure number.
export function unit(field) {
  const u = info(field).unit;
  return u ? ` ${u}` : "";
}

// A value in use, for the reader: the minus sign, an infinity as ∞.
export function shown(field) {
  const v = shared.engine.value(field);
  if (v === Infinity || v === -Infinity) return v > 0 ? "∞" : "−∞";
  return shared.engine.valueText(field).replace(/^-/, "−");
}
