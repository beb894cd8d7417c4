// Summaries and the printed lines of the figures.

export function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}

export function summary(values) {
  if (values.length === 0) return null;
  return {
    median: median(values),
    min: Math.min(...values),
    max: Math.max(...values),
    n: values.length,
  };
}

const fixed = (value, digits) => value.toFixed(digits);

/** "name: median (min …, max …, n runs)" or "name: n/a (why)". */
export function figureLine(name, stats, digits, why = 'not measured') {
  if (!stats) return `${name}: n/a (${why})`;
  if (stats.n === 1) return `${name}: ${fixed(stats.median, digits)}`;
  return `${name}: ${fixed(stats.median, digits)} (min ${fixed(stats.min, digits)}, max ${fixed(stats.max, digits)}, ${stats.n} runs)`;
}

/** "name: ratio (what it compares; target ≤ t: met | missed by …)". */
export function ratioLine(name, value, baseline, { target, compares, why }) {
  if (value == null || baseline == null)
    return `${name}: n/a (${why ?? 'a side was not measured'})`;
  // Against a baseline of zero (an idle side that measured nothing) no ratio tells anything.
  if (baseline === 0) return `${name}: n/a (${compares}: the baseline measured 0)`;
  const ratio = value / baseline;
  let verdict = '';
  if (target != null) {
    // Judged as printed, so that "1.00" is never "missed by 0.00".
    verdict =
      Number(ratio.toFixed(2)) <= target
        ? `; target ≤ ${target.toFixed(2)}: met`
        : `; target ≤ ${target.toFixed(2)}: missed by ${(ratio - target).toFixed(2)}, ${(ratio / target).toFixed(2)}× the target`;
  }
  return `${name}: ${ratio.toFixed(2)} (${compares}${verdict})`;
}
