/** One figure of a dashboard with its caption. */
export function StatFigure({ value, label }: { value: string | number; label: string }) {
  return (
    <div className="stats-figure">
      <span className="stats-figure__value">{value}</span>
      <span className="stats-figure__label">{label}</span>
    </div>
  );
}
