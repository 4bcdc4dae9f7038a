// What the page's modules share: the engine's module once it has loaded,
// the usual engine's values as it stores them, the exercise the page shows
// (if any), and the way to the page's elements.
export const $ = (id) => document.getElementById(id);

export const shared = {
  engine: null,
  defaultValues: {}, // field: value, for the engine's data
  exercise: null, // { seed, level, asked: [{ n, name, unit, step }], tolerance, angle, key }
  referenceError: null, // why the address's comparison is not shown, if it is not
};
