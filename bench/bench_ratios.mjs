// Keeps the figures a benchmark prints and prints, at its end, host ÷ Chromium for each figure
// measured on both sides and figure ÷ target for each figure that has a target.

export function figureBook(print) {
  const seen = new Map();
  const line = (name, value, unit = '') => {
    const number = Number(value);
    if (Number.isFinite(number)) seen.set(name, number);
    print(`${name}: ${value}${unit}`);
  };
  /**
   * `names`: figure names with `{side}` where the side goes; `targets`: name → target value.
   * A ratio is printed only when both figures were measured.
   */
  const ratios = (names, targets = {}, sides = ['host', 'chromium']) => {
    for (const name of names) {
      const [host, chromium] = sides.map((side) => seen.get(name.replace('{side}', side)));
      if (host !== undefined && chromium !== undefined && chromium !== 0)
        print(`${name.replace('{side}_', '')}_ratio: ${(host / chromium).toFixed(2)}`);
    }
    for (const [name, target] of Object.entries(targets))
      for (const side of sides) {
        const value = seen.get(name.replace('{side}', side));
        if (value !== undefined)
          print(`${name.replace('{side}', side)}_target_ratio: ${(value / target).toFixed(2)}`);
      }
  };
  return { line, ratios };
}
