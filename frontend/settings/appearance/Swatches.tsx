/** A row of colour samples. */
export function Swatches({ colors }: { colors: readonly string[] }) {
  return (
    <span className="settings-swatches" aria-hidden="true">
      {colors.map((color, i) => (
        <span key={i} className="settings-swatch" style={{ background: color }} />
      ))}
    </span>
  );
}
